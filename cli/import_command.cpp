// `molvex-cli import FILE [-o table.csv]`: makes a data table of a file of
// computed entries (a JSON list of entries or the phase-diagram CSV).
#include <algorithm>
#include <ostream>

#include "cli/cli_app.h"
#include "cli/commands.h"
#include "core/data_file.h"
#include "core/entry_import.h"
#include "core/file_write.h"
#include "core/number_text.h"

namespace molvex::cli {

namespace {

const char* const kImportUsage =
    "Usage: molvex-cli import FILE [-o TABLE] [options]\n"
    "\n"
    "Makes a data table of computed entries: a JSON list of PDEntry, ComputedEntry\n"
    "or ComputedStructureEntry objects (energies in eV, corrections added), or the\n"
    "CSV Name,El1,El2,...,Energy (total eV per formula as written). The elements\n"
    "are the components, each axis mu(El) in eV; each reduced formula becomes a\n"
    "phase from its lowest energy per atom, with the atoms of the formula as its\n"
    "coefficients and its energy in kJ/mol (1 eV = 96.48533814720264 kJ/mol).\n"
    "Chemical potentials are formal (the lowest elemental entry of each element at\n"
    "0) unless --absolute is given; the axes run from -25 to 0 eV unless --limits\n"
    "says otherwise. The table goes to standard output or to TABLE.\n"
    "\n";

// An empty Output means the table goes to standard output.
struct ImportOptions {
    std::string File;
    std::string Output;
    EntryImportOptions Import;
};

// Splits at every comma and trims control characters from each piece. Since the loop runs while
// start <= size, each piece is checked, including an empty one from "Fe,,O" or a trailing comma.
// For "Fe,O" (size 4), the pieces are "Fe" (comma at 2, start 3), then "O" (no comma found, so the
// end is 4, start 5), and the loop ends. The problem text names the failing symbol or the
// duplicate.
std::optional<std::vector<std::string>> ElementList(const std::string& text, std::string& problem) {
    std::vector<std::string> elements;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string symbol(TrimControl(text.substr(start, comma - start)));
        if (!IsElementSymbol(symbol)) {
            problem = "--elements: '" + symbol + "' is not the symbol of an element";
            return std::nullopt;
        }
        if (std::find(elements.begin(), elements.end(), symbol) != elements.end()) {
            problem = "--elements: " + symbol + " is named twice";
            return std::nullopt;
        }
        elements.push_back(symbol);
        start = comma + 1;
    }
    // A single element, as in "Fe", is refused even though it is a valid symbol.
    if (elements.size() < 2) {
        problem = "--elements needs at least two elements";
        return std::nullopt;
    }
    return elements;
}

// Splits at the first comma only, so everything after it goes to HIGH. LOW must be strictly below
// HIGH: "-25,0" passes, while "0,0" and "0,-25" give nullopt, and the option's message is then
// used.
std::optional<std::pair<double, double>> Limits(const std::string& text, std::string&) {
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos) return std::nullopt;
    const auto low = ParseStrictFloat(text.substr(0, comma));
    const auto high = ParseStrictFloat(text.substr(comma + 1));
    if (!low || !high || *low >= *high) return std::nullopt;
    return std::pair{*low, *high};
}

// Only --elements has no message of its own, since ElementList writes the problem text itself.
CommandOptions DeclareImportOptions(ImportOptions& options) {
    return {
        {{"-o", "--output"},
         "TABLE",
         "the data table to write (.csv)",
         StoresOutput(options.Output),
         "needs a file name"},
        {{"--elements"},
         "EL,EL,...",
         "the components in this order; entries with other\nelements are left out",
         Stores(options.Import.Elements, ElementList)},
        {{"--all-entries"},
         "",
         "every entry a phase of its own, named formula#k\n(k = 1 for the lowest energy per atom)",
         SetsFlag(options.Import.AllEntries)},
        {{"--absolute"},
         "",
         "absolute chemical potentials (the entries' energies\nas they stand)",
         SetsFlag(options.Import.Absolute)},
        {{"--limits"},
         "LOW,HIGH",
         "range of every axis in eV (default -25,0; with\n--absolute counted from each "
         "element's reference\nunless given)",
         Stores(options.Import.Limits, Limits),
         "takes two numbers LOW,HIGH with LOW below HIGH"},
    };
}

// Each row becomes one newline-terminated line, so an empty table gives an empty string.
std::string TableText(const DataTable& rows) {
    std::string text;
    for (const DataRow& row : rows) text += JoinDataRow(row) + "\n";
    return text;
}

}  // namespace

DeclaredOptions ImportCommandOptions() { return DeclaredWithOwnValues(DeclareImportOptions); }

int RunImport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    ImportOptions options;
    if (const auto stop = ReadCommandLine(args, "import", kImportUsage,
                                          DeclareImportOptions(options), options.File, out, err)) {
        return *stop;
    }
    const FileBytes file = ReadFileBytes(options.File);
    if (!file.Ok) {
        err << "molvex-cli: cannot read " << options.File << ": " << file.Error << "\n";
        return kExitFileError;
    }
    // Keeps only the base name: "data/x.json" gives "x.json". With no '/', find_last_of returns
    // npos, and npos + 1 wraps to 0, so the whole name is kept.
    options.Import.Source = options.File.substr(options.File.find_last_of('/') + 1);
    const EntryImportResult result = ImportEntryFile(file.Bytes, options.Import);
    // A refused input writes nothing to out or to the output file.
    if (result.Refusal) {
        err << result.Refusal->EnglishWithDetails() << "\n";
        return kExitRefused;
    }
    const std::string table = TableText(result.Rows);
    // Without -o, standard output carries only the table and no summary line, so it can be
    // redirected straight into a file.
    if (options.Output.empty()) {
        out << table;
        return kExitOk;
    }
    const FileWriteResult written = WriteFileBytes(options.Output, table);
    if (!written.Ok) {
        err << "molvex-cli: " << written.Error << "\n";
        return kExitFileError;
    }
    out << "Wrote " << options.Output << " (" << result.Phases << " phases of "
        << result.EntriesUsed << " entries)\n";
    return kExitOk;
}

}  // namespace molvex::cli
