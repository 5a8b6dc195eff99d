/*
 * Turns a JSON list of computed entries, or an entry CSV, into data-table rows and a phase count,
 * or else into a refusal whose first detail says where the problem lies. The expected numbers are
 * traced by hand from the entries: energies per atom, adjustments, reduction to one formula unit
 * and, in the formal mode, subtraction of each element's lowest reference. The rows are also read
 * back through ReadDataTable to check that they load. ReduceFormula and IsEntryCsv are checked on
 * their own. RowWithKey finds the rows that the checks compare.
 */
#include "core/entry_import.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/data_table.h"
#include "core/system_model.h"

namespace molvex {
namespace {

// Li, O2 and Li2O as the field's tools write them: a PDEntry, a computed
// entry with a correction, one with energy adjustments (a constant one and
// one per atom) and a structure the import passes over.
const char* const kEntries = R"([
  {"@module": "pymatgen.analysis.phase_diagram", "@class": "PDEntry",
   "composition": {"Li": 2.0}, "energy": -3.8, "name": "Li"},
  {"@class": "ComputedEntry", "composition": {"O": 2}, "energy": -9.0,
   "correction": -0.8, "entry_id": "mp-12957"},
  {"@class": "ComputedStructureEntry", "composition": {"Li": 4, "O": 2},
   "energy": -28.0, "correction": 99,
   "energy_adjustments": [{"@class": "ConstantEnergyAdjustment", "value": -0.5},
                          {"@class": "CompositionEnergyAdjustment", "adj_per_atom": -0.25,
                           "n_atoms": 2}],
   "structure": {"lattice": {"matrix": [[1, 0, 0], [0, 1, 0], [0, 0, 1]]},
                 "sites": [{"species": [{"element": "Li", "occu": 1}], "abc": [0, 0, 0]}]}},
  {"@class": "PDEntry", "composition": {"Li": 1}, "energy": -1.5}
])";

// Returns the first row whose first field is `key` and, when `name` is not empty, whose second
// field is `name`. Rows of a single field are passed over. It returns null when no row matches, so
// the checks that dereference it at once rely on the row being there.
const DataRow* RowWithKey(const DataTable& rows, const std::string& key,
                          const std::string& name = "") {
    for (const DataRow& row : rows) {
        if (row.size() > 1 && row[0] == key && (name.empty() || row[1] == name)) return &row;
    }
    return nullptr;
}

TEST(EntryImport, OnePhasePerFormulaFromItsLowestEnergyInKJPerMol) {
    const EntryImportResult result = ImportEntryFile(kEntries, {});
    ASSERT_FALSE(result.Refusal) << result.Refusal->EnglishWithDetails();
    // Elements by electronegativity, axes in eV from -25 to 0.
    EXPECT_EQ(*RowWithKey(result.Rows, "AxisLabel"), (DataRow{"AxisLabel", "mu(Li)", "mu(O)"}));
    // The axes are in eV while each Phase row's energy is in kJ/mol, which is why the expected
    // energies below are multiplied by kKJPerEV.
    EXPECT_EQ(*RowWithKey(result.Rows, "AxisType"), (DataRow{"AxisType", "eV", "eV"}));
    EXPECT_EQ(*RowWithKey(result.Rows, "LowerLimit"), (DataRow{"LowerLimit", "-25", "-25"}));
    // The two Li entries give one phase, so the four entries make three phases.
    EXPECT_EQ(result.Phases, 3);
    // Formal: Li at -1.9 eV/atom (not -1.5), O at -4.9 eV/atom. Li2O: -28
    // with -0.5 - 0.5 of adjustments (the correction is not added twice),
    // halved to one formula unit, less 2 Li and 1 O.
    const DataRow* li2o = RowWithKey(result.Rows, "Phase", "Li2O");
    ASSERT_NE(li2o, nullptr);
    // The amounts of Li and O for one formula unit: Li4O2 halved gives 2 and 1.
    EXPECT_EQ((*li2o)[2], "2");
    EXPECT_EQ((*li2o)[3], "1");
    // −29 / 2 = −14.5 eV per formula unit; adding back 2 × 1.9 and 4.9 leaves −5.8 eV.
    EXPECT_NEAR(std::stod((*li2o)[4]), (-29.0 / 2 + 2 * 1.9 + 4.9) * kKJPerEV, 1e-9);
    // An element's own reference phase lies at 0 in the formal mode.
    EXPECT_EQ(std::stod((*RowWithKey(result.Rows, "Phase", "O2"))[4]), 0);

    // In the absolute mode no reference is subtracted, so Li2O keeps −14.5 eV per formula unit.
    EntryImportOptions absolute;
    absolute.Absolute = true;
    const EntryImportResult total = ImportEntryFile(kEntries, absolute);
    ASSERT_FALSE(total.Refusal);
    EXPECT_NEAR(std::stod((*RowWithKey(total.Rows, "Phase", "Li2O"))[4]), -14.5 * kKJPerEV, 1e-9);
    // Each axis from its element's reference down by 25 eV.
    EXPECT_EQ(*RowWithKey(total.Rows, "UpperLimit"), (DataRow{"UpperLimit", "-1.9", "-4.9"}));
}

// The rows make a loadable table with no messages: two components, and axes of type EnergyEV from
// the "eV" field.
TEST(EntryImport, TheTableReadsBack) {
    const EntryImportResult result = ImportEntryFile(kEntries, {});
    const DataTableResult table = ReadDataTable(result.Rows, RandomSeed::Of(1));
    ASSERT_TRUE(table.System);
    EXPECT_TRUE(table.Messages.empty());
    EXPECT_EQ(table.System->Dimension(), 2);
    EXPECT_EQ(table.System->Axes()[0]->Type(), AxisType::EnergyEV);
}

// With AllEntries, both Li entries are kept, named Li#1 and Li#2 in order of energy per atom. Li#2
// at −1.5 lies −1.5 − (−1.9) = 0.4 eV above the −1.9 reference.
TEST(EntryImport, AllEntriesKeepsEveryEntryNumberedByEnergyPerAtom) {
    EntryImportOptions options;
    options.AllEntries = true;
    const EntryImportResult result = ImportEntryFile(kEntries, options);
    ASSERT_FALSE(result.Refusal);
    EXPECT_EQ(result.Phases, 4);
    EXPECT_EQ(std::stod((*RowWithKey(result.Rows, "Phase", "Li#1"))[4]), 0);
    EXPECT_NEAR(std::stod((*RowWithKey(result.Rows, "Phase", "Li#2"))[4]), 0.4 * kKJPerEV, 1e-9);
}

// The CSV form has a header of Name, element columns and Energy. The phase is found as "Li2O", not
// by its quoted name, so names follow the formula. The Elements option both selects and orders the
// components: O comes first, so field 2 of Li2O is its one O.
TEST(EntryImport, ElementsChooseAndOrderTheComponents) {
    const char* const csv =
        "Name,Li,Fe,O,Energy\n"
        "Li,1,0,0,-1.9\nFe,0,1,0,-8.3\nO2,0,0,2,-9.8\n"
        "\"Li2O, cubic\",2,0,1,-14\nFeO,0,1,1,-16\n";
    EntryImportOptions options;
    options.Elements = {"O", "Li"};
    const EntryImportResult result = ImportEntryFile(csv, options);
    ASSERT_FALSE(result.Refusal) << result.Refusal->EnglishWithDetails();
    EXPECT_EQ(*RowWithKey(result.Rows, "CompositionLabel"),
              (DataRow{"CompositionLabel", "O", "Li"}));
    EXPECT_EQ(result.Phases, 3);  // Fe and FeO left out
    EXPECT_EQ((*RowWithKey(result.Rows, "Phase", "Li2O"))[2], "1");
}

// The formula is divided by a whole factor, and Units is that factor. Elements are written in a
// fixed order whatever the input order (Fe before O). Li2O2 keeps 1 unit rather than being halved,
// and a fractional amount is written as given, with an explicit 1.
TEST(EntryImport, ReducedFormulasAsTheFieldWritesThem) {
    struct Case {
        std::vector<std::pair<std::string, double>> Composition;
        const char* Formula;
        double Units;
    };
    const Case cases[] = {
        {{{"O", 4}}, "O2", 2},
        {{{"O", 2}, {"Li", 2}}, "Li2O2", 1},
        {{{"Fe", 6}, {"O", 8}}, "Fe3O4", 2},
        {{{"O", 8}, {"P", 2}, {"Fe", 3}}, "Fe3(PO4)2", 1},
        {{{"Li", 4}, {"Fe", 4}, {"P", 4}, {"O", 16}}, "LiFePO4", 4},
        {{{"Li", 0.5}, {"O", 1}}, "Li0.5O1", 1},
    };
    for (const Case& c : cases) {
        const ReducedFormula reduced = ReduceFormula(c.Composition);
        EXPECT_EQ(reduced.Formula, c.Formula);
        EXPECT_EQ(reduced.Units, c.Units) << c.Formula;
    }
}

// Each case must refuse, give no rows and match the message text. Its first detail, or "" when
// there is none, must also match. Entries are counted from 0 and lines from 1.
TEST(EntryImport, RefusalsSayWhere) {
    struct Case {
        const char* Name;
        std::string File;
        EntryImportOptions Options;
        const char* Message;
        const char* Where;
    };
    // A valid elemental entry put first, so that a refusal must point at entry 1 rather than entry
    // 0.
    const std::string li = R"({"@class": "PDEntry", "composition": {"Li": 1}, "energy": -1.9})";
    const std::string o = R"({"@class": "PDEntry", "composition": {"O": 1}, "energy": -4.9})";
    EntryImportOptions only_fe_cu;
    only_fe_cu.Elements = {"Fe", "Cu"};
    const Case cases[] = {
        {"not JSON",
         "[" + li + ",\n {\"composition\": }]",
         {},
         "The file cannot be read as JSON: expected a value.",
         "Line 2"},
        {"no list", R"({"energy": 1})", {}, msg::kNoEntryList, ""},
        {"empty list", "[]", {}, msg::kNoEntries, ""},
        {"no energy",
         "[" + li + ",\n" + R"({"@class": "PDEntry", "composition": {"O": 1}}])",
         {},
         msg::kEntryWithoutEnergy,
         "Entry 1 of the list, line 2"},
        {"energy null",
         "[" + li + ",\n" + R"({"composition": {"O": 1}, "energy": null}])",
         {},
         msg::kEntryWithoutEnergy,
         "Entry 1 of the list, line 2"},
        {"no composition",
         "[" + li + ", {\"energy\": 1}]",
         {},
         msg::kEntryWithoutComposition,
         "Entry 1 of the list, line 1"},
        {"not an object",
         "[" + li + ", 3]",
         {},
         msg::kEntryNotObject,
         "Entry 1 of the list, line 1"},
        {"other class",
         "[{\"@class\": \"GibbsComputedStructureEntry\"}]",
         {},
         "Entries of class \"GibbsComputedStructureEntry\" cannot be imported; PDEntry, "
         "ComputedEntry and ComputedStructureEntry can.",
         "Entry 0 of the list, line 1"},
        {"unknown element",
         "[" + li + ",\n\n" + R"({"composition": {"Xx": 1}, "energy": -1}])",
         {},
         "\"Xx\" is not the symbol of an element.",
         "Entry 1 of the list, line 3"},
        {"NaN energy",
         "[" + li + ", " + R"({"composition": {"O": 1}, "energy": NaN}])",
         {},
         "The energy of an entry is not a finite number.",
         "Entry 1 of the list, line 1"},
        {"infinite correction",
         "[" + li + ", " + R"({"composition": {"O": 1}, "energy": 1, "correction": -Infinity}])",
         {},
         "The correction of an entry is not a finite number.",
         "Entry 1 of the list, line 1"},
        {"huge number",
         "[" + li + ", " + R"({"composition": {"O": 1}, "energy": 1e999}])",
         {},
         "The energy of an entry is not a finite number.",
         "Entry 1 of the list, line 1"},
        {"negative amount",
         "[" + li + ", " + R"({"composition": {"O": -1}, "energy": 1}])",
         {},
         "The amount of O is negative.",
         "Entry 1 of the list, line 1"},
        {"no elemental entry",
         "[" + li + ", " + R"({"composition": {"Li": 2, "O": 1}, "energy": -14}])",
         {},
         "O has no elemental entry: formal chemical potentials are counted from it. Import "
         "absolute chemical potentials with limits instead.",
         ""},
        {"energy beyond the bound",
         "[" + li + ", " + o + ",\n" + R"({"composition": {"Li": 1, "O": 1}, "energy": -2e7}])",
         {},
         "The energy of an entry (-3.8594E9 kJ/mol) is beyond what the program takes.",
         "Entry 2 of the list, line 2"},
        {"none of the elements", "[" + li + ", " + o + "]", only_fe_cu,
         "No entry is made of the elements Fe, Cu alone.", ""},
        {"CSV header", "Li,O,Energy\n1,0,-1.9\n", {}, msg::kEntryCsvHeader, "Line 1"},
        {"CSV element",
         "Name,Li,Qq,Energy\nLi,1,0,-1.9\n",
         {},
         "\"Qq\" is not the symbol of an element.",
         "Line 1, field 3"},
        {"CSV short line",
         "Name,Li,O,Energy\nLi,1,0,-1.9\nO,0,1\n",
         {},
         "The line has 3 fields; the first line names 4.",
         "Line 3"},
        {"CSV number",
         "Name,Li,O,Energy\nLi,1,0,-1.9\nO2,0,2,nan\n",
         {},
         "\"nan\" is an invalid float",
         "Line 3, field 4"},
    };
    // Each case imports its own text with its own options; nothing is shared between cases.
    for (const Case& c : cases) {
        const EntryImportResult result = ImportEntryFile(c.File, c.Options);
        ASSERT_TRUE(result.Refusal) << c.Name;
        EXPECT_TRUE(result.Rows.empty()) << c.Name;
        EXPECT_EQ(result.Refusal->English(), c.Message) << c.Name;
        const std::string where =
            result.Refusal->Details.empty() ? "" : result.Refusal->Details.front().English();
        EXPECT_EQ(where, c.Where) << c.Name;
    }
}

// A header led by Name with an energy column ("Final energy" included) counts as entries. A second
// row starting with Phase, or a file of Version and Dimension rows, does not.
TEST(EntryImport, IsEntryCsvTellsEntriesFromATable) {
    EXPECT_TRUE(IsEntryCsv(SplitDataFile("Name,Li,O,Final energy\nLi,1,0,-1.9\n").Rows));
    EXPECT_FALSE(IsEntryCsv(SplitDataFile("Name,Li,O,Energy\nPhase,Li,1,0,0\n").Rows));
    EXPECT_FALSE(IsEntryCsv(SplitDataFile("Version,3\nDimension,2\n").Rows));
}

}  // namespace
}  // namespace molvex
