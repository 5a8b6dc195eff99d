// Entries of computed databases made into a data table: the JSON lists of
// entries and the phase-diagram CSV that the field's Python tools write. Each
// entry is a composition and a total energy in eV; the import keeps one phase
// per reduced formula (its lowest energy per atom), makes the elements the
// components with eV axes, and writes the energies in the table's kJ/mol.
// Every refusal names the entry (its index in the list and its line) or the
// line and field of the CSV where it was found.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/data_file.h"
#include "core/messages.h"

namespace molvex {

// One entry as the file gives it.
struct ImportedEntry {
    std::string Name;  // the entry's id or name; may be empty
    // Element symbols with their amounts, in the order the file gives them.
    std::vector<std::pair<std::string, double>> Composition;
    double Energy = 0;  // eV for this composition, corrections included
    // Where it is: its index in the list (0-based, as a script indexes it)
    // and its line in the file; CSV rows have no index (−1).
    int Index = -1;
    int Line = 0;
};

struct EntryFileContents {
    std::vector<ImportedEntry> Entries;
    std::optional<UserMessage> Refusal;
};

// Reads a JSON list of entries (PDEntry, ComputedEntry, ComputedStructureEntry)
// or the phase-diagram CSV (Name, the elements, Energy or "Final energy");
// JSON is told apart by its first character.
EntryFileContents ReadEntryFile(std::string_view bytes);

// Whether rows split from a CSV file are the phase-diagram CSV of entries
// rather than a data table: a first line "Name,El1,...,Energy" and no row
// with a data-table key.
bool IsEntryCsv(const DataTable& rows);

// The default range of every chemical potential in eV; in absolute mode it
// is counted from each element's reference energy.
inline constexpr double kDefaultLowerPotentialEV = -25;
inline constexpr double kDefaultUpperPotentialEV = 0;

struct EntryImportOptions {
    // The components, in this order; empty: every element of the entries,
    // ordered as the field's formulas order them (by electronegativity).
    // Entries with other elements are left out.
    std::vector<std::string> Elements;
    bool AllEntries = false;  // every entry a phase, named formula#k
    bool Absolute = false;    // total energies instead of formation energies
    // The axis range in eV. Formal: the range of every chemical potential.
    // Absolute: given, the range of every axis as it stands; not given, the
    // default range counted from each element's reference energy.
    std::optional<std::pair<double, double>> Limits;
    double Temperature = 298.15;  // the table's T, for log a shown later
    std::string Source;           // the file's name for the table's comment row
};

struct EntryImportResult {
    DataTable Rows;  // the data table; empty when refused
    std::optional<UserMessage> Refusal;
    int EntriesUsed = 0;
    int Phases = 0;
};

// The data table of `entries`.
EntryImportResult ImportEntries(const std::vector<ImportedEntry>& entries,
                                const EntryImportOptions& options);

// ReadEntryFile, then ImportEntries.
EntryImportResult ImportEntryFile(std::string_view bytes, const EntryImportOptions& options);

// An element's symbol as written ("Fe"), or false when it is none.
bool IsElementSymbol(std::string_view symbol);

// The reduced formula of a composition as the field's tools write it
// (elements by electronegativity, whole amounts divided by their greatest
// common divisor, O2, H2, N2, ... for the diatomic elements) and the number
// of formula units in the composition.
struct ReducedFormula {
    std::string Formula;
    double Units = 1;
};
ReducedFormula ReduceFormula(const std::vector<std::pair<std::string, double>>& composition);

}  // namespace molvex
