/*
 * Tests how split file rows become a system model through ReadDataTable. Keys, matched trimmed and
 * case-blind, set the dimension, temperature, temperature mode, axis types, labels, limits and
 * phases, and checks then run in a fixed order. A failed read gives no model and at least one
 * message: a warning for a broken rule, or an error for a field that does not convert or a value
 * beyond its quantity's bound. The details of each message locate it by line and field. Input that
 * reads but may not be what the writer meant gives a model plus warnings.
 */
#include "core/data_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/magnitudes.h"

namespace molvex {
namespace {

// Every read uses seed 1, so no test depends on the seed a run would pick.
DataTableResult Read(const std::string& text) {
    return ReadDataTable(SplitDataFile(text).Rows, RandomSeed::Of(1));
}

// Returns an empty string when there are no messages, so it can follow any failed ASSERT without
// indexing an empty list.
std::string FirstMessage(const DataTableResult& result) {
    return result.Messages.empty() ? "" : result.Messages.front().English();
}

// A Phase row holds the name, one coefficient per dimension, then dG0. For example,
// "Phase,FeO,1,0.5,-251" has coefficients 1 and 0.5 and dG0 -251. The first line matches no key
// and is skipped.
const char* const kWorkedExample =
    "Example of a data file (this line is ignored)\n"
    "Version,3\n"
    "Dimension,2\n"
    "T,300\n"
    "Tvariability,0\n"
    "DiagramName,Fe-O system\n"
    "AxisType,kJ,logA\n"
    "AxisLabel,mu(Fe),log a(O2)\n"
    "CompositionLabel,Fe,O2\n"
    "LowerLimit,-200,-80\n"
    "UpperLimit,0,0\n"
    "Phase,Fe,1,0,0\n"
    "Phase,FeO,1,0.5,-251\n"
    "Phase,Fe3O4,3,2,-986\n"
    "Phase,Fe2O3,2,1.5,-743\n";

TEST(ReadDataTable, WorkedExample) {
    const DataTableResult result = Read(kWorkedExample);
    ASSERT_TRUE(result.System) << FirstMessage(result);
    EXPECT_TRUE(result.Messages.empty());
    const SystemModel& system = *result.System;
    EXPECT_EQ(system.Dimension(), 2);
    EXPECT_EQ(system.AxisCount(), 3);
    EXPECT_EQ(system.Temperature(), 300);
    EXPECT_EQ(system.FileTemperature(), 300);
    EXPECT_FALSE(system.IsTemperatureDependent());
    EXPECT_EQ(system.DiagramName(), "Fe-O system");

    const Axis& mu = *system.Axes()[0];
    EXPECT_EQ(mu.Label(), "mu(Fe)");
    EXPECT_EQ(mu.CompositionLabel(), "Fe");
    EXPECT_EQ(mu.Type(), AxisType::EnergyKJ);
    EXPECT_EQ(mu.LowerLimit(), -200);
    EXPECT_EQ(mu.UpperLimit(), 0);
    const Axis& log_a = *system.Axes()[1];
    EXPECT_EQ(log_a.Label(), "log a(O2)");
    EXPECT_EQ(log_a.Type(), AxisType::LogA);
    EXPECT_EQ(log_a.LowerLimit(), -80);
    EXPECT_EQ(log_a.UpperLimit(), 0);
    // The log a axis starts at its lower limit, -80.
    EXPECT_EQ(log_a.Value(), -80);

    ASSERT_EQ(system.Phases().size(), 4u);
    const char* names[] = {"Fe", "FeO", "Fe3O4", "Fe2O3"};
    const double d_g0[] = {0, -251, -986, -743};
    for (int i = 0; i < 4; ++i) {
        const Phase& phase = *system.Phases()[i];
        EXPECT_EQ(phase.Name(), names[i]);
        // With Tvariability 0, the enthalpy is taken equal to dG0 and the entropy is 0.
        EXPECT_EQ(phase.DeltaG0(), d_g0[i]);
        EXPECT_EQ(phase.DeltaH0(), d_g0[i]);
        EXPECT_EQ(phase.DeltaS0(), 0);
        EXPECT_EQ(phase.LogAOffset(), 0);
    }
    EXPECT_EQ(system.Phases()[2]->Coefficients(), (std::vector<double>{3, 2}));
}

// A small valid table; each case below breaks one thing.
const char* const kHeader = "Dimension,2\nT,300\nLowerLimit,-1,-1\nUpperLimit,1,1\n";
// Name A, coefficients 1 and 0 for the two dimensions, and dG0 -5.
const char* const kPhase = "Phase,A,1,0,-5\n";

// Each table breaks one check and, where the order matters, passes every earlier one. These rule
// breaks are warnings and leave no model. "Phases" is not the Phase key, "Tvariable" is read like
// Tvariability, Dimension 1 and 257 are refused, and a table without limit rows has equal limits.
TEST(ReadDataTable, ChecksInOrderWithTheirExactMessages) {
    struct Case {
        const char* table;
        const char* message;
    };
    const Case cases[] = {
        {"Dimension,2\nT,300\nAxisType,kJ,kJ\nLowerLimit,-1,-1\nUpperLimit,1,1\n",
         "No phase data found."},
        {"Phases,A,1,0,-5\nDimension,2\nT,300\n", "No phase data found."},
        {"Version,3.5\nDimension,2\nT,300\nPhase,A,1,0,-5\n",
         "Newer version of Molvex is required for reading this file."},
        {"Dimension,1\nT,300\nPhase,A,1,-5\n", "Dimension is not appropriately set."},
        {"T,300\nPhase,A,1,0,-5\n", "Dimension is not appropriately set."},
        {"Dimension,257\nT,300\nPhase,A,1,0,-5\n", "Dimension is not appropriately set."},
        {"Dimension,2\nPhase,A,1,0,-5\n", "Temperature is not appropriately set."},
        {"Dimension,2\nT,-1\nPhase,A,1,0,-5\n", "Temperature is not appropriately set."},
        {"Dimension,2\nT,300\nTvariability,3\nPhase,A,1,0,-5\n",
         "Temperature variability (Tvariability) is not appropriately set."},
        {"Dimension,2\nT,300\nTvariable,-1\nPhase,A,1,0,-5\n",
         "Temperature variability (Tvariability) is not appropriately set."},
        {"Dimension,2\nT,0\nTvariability,2\nLowerLimit,-1,-1\nUpperLimit,1,1\n"
         "Phase,A,1,0,-5,-3\n",
         "Temperature must not be 0 K with this Tvariable mode."},
        {"Dimension,2\nT,300\nPhase,A,1,0,-5\n", "Upper limit and lower limit are identical."},
        {"Dimension,2\nT,0\nAxisType,logA,kJ\nLowerLimit,-1,-1\nUpperLimit,1,1\n"
         "Phase,A,1,0,-5\n",
         "loga or pL axes cannot be used when T = 0 K."},
    };
    for (const Case& c : cases) {
        const DataTableResult result = Read(c.table);
        EXPECT_FALSE(result.System) << c.table;
        ASSERT_EQ(result.Messages.size(), 1u) << c.table;
        EXPECT_EQ(result.Messages[0].English(), c.message) << c.table;
        EXPECT_EQ(result.Messages[0].Kind, MessageKind::Warning) << c.table;
    }
}

// The identical-limits check does not stop the reader. With no limit rows and a log a axis at 0 K,
// both warnings arrive, in this order.
TEST(ReadDataTable, IdenticalLimitsAtZeroKelvinOnALogAxisGiveBothMessages) {
    const DataTableResult result = Read("Dimension,2\nT,0\nAxisType,logA,kJ\nPhase,A,1,0,-5\n");
    ASSERT_EQ(result.Messages.size(), 2u);
    EXPECT_EQ(result.Messages[0].English(), "Upper limit and lower limit are identical.");
    EXPECT_EQ(result.Messages[1].English(), "loga or pL axes cannot be used when T = 0 K.");
}

// A field is trimmed before it is quoted, so " x1 " becomes "x1". Integers refuse "2.0"; floats
// refuse nan, inf, hex and trailing text; a missing field is quoted as empty. These conversion
// failures are errors, unlike the warnings of the checks.
TEST(ReadDataTable, ConversionErrorsQuoteTheTrimmedField) {
    struct Case {
        std::string table;
        const char* message;
    };
    const std::string header = kHeader;
    const Case cases[] = {
        {"Version, x1 \n" + header + kPhase, "\"x1\" is an invalid float"},
        {"Dimension,2.0\nT,300\n" + std::string(kPhase), "\"2.0\" is an invalid integer"},
        {"Dimension,2\nT,nan\n" + std::string(kPhase), "\"nan\" is an invalid float"},
        {header + "Tvariability,one\n" + kPhase, "\"one\" is an invalid integer"},
        {header + "Phase,A,1,1;5,-5\n", "\"1;5\" is an invalid float"},
        {header + "Phase,A,1,0\n", "\"\" is an invalid float"},  // d_g0 missing
        {header + "Phase,A,1,0,12abc\n", "\"12abc\" is an invalid float"},
        {header + "Tvariability,1\nPhase,A,1,0,-5\n", "\"\" is an invalid float"},
        {header + "LowerLimit,-1,inf\n" + kPhase, "\"inf\" is an invalid float"},
        {header + "UpperLimit,0x1,1\n" + kPhase, "\"0x1\" is an invalid float"},
    };
    for (const Case& c : cases) {
        const DataTableResult result = Read(c.table);
        EXPECT_FALSE(result.System) << c.table;
        ASSERT_EQ(result.Messages.size(), 1u) << c.table;
        EXPECT_EQ(result.Messages[0].English(), c.message) << c.table;
        EXPECT_EQ(result.Messages[0].Kind, MessageKind::Error) << c.table;
    }
}

// " Phase " and "PHASE" both read as Phase rows, while "Phases" is another key, so A and B are
// read and C is not.
TEST(ReadDataTable, KeysAreTrimmedAndCaseBlind) {
    const DataTableResult result =
        Read(std::string(kHeader) + " Phase ,A,1,0,-5\nPHASE,B,0,1,-5\nPhases,C,1,1,-5\n");
    ASSERT_TRUE(result.System);
    ASSERT_EQ(result.System->Phases().size(), 2u);
    EXPECT_EQ(result.System->Phases()[1]->Name(), "B");
}

// Only the last AxisType, label and DiagramName rows count. "Axis" sets labels like AxisLabel and,
// coming later, replaces the whole label row, so axis 3 gets no label.
TEST(ReadDataTable, AxisTypesLabelsAndLastRowWins) {
    const DataTableResult result = Read(
        "Dimension,5\nT,300\nAxisType,kJ,logA,pL,xyz,\nAxisType,kJ,p,E,eV,xyz\n"
        "AxisLabel,a,b\nAxis,A,B,C\nDiagramName,first\nDiagramName,second\n"
        "LowerLimit,5,-1,-1,-1,-1\nUpperLimit,-3,1,1,1,1\n"
        "Phase,P,1,0,0,0,0,-5\n");
    ASSERT_TRUE(result.System) << FirstMessage(result);
    const SystemModel& system = *result.System;
    const AxisType types[] = {AxisType::EnergyKJ, AxisType::MinusLogA, AxisType::PotentialV,
                              AxisType::EnergyEV, AxisType::LogA};
    // The codes kJ, p, E and eV give EnergyKJ, MinusLogA, PotentialV and EnergyEV, and the unknown
    // "xyz" gives LogA.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(system.Axes()[i]->Type(), types[i]) << i;
    EXPECT_EQ(system.Axes()[0]->Label(), "A");
    EXPECT_EQ(system.Axes()[2]->Label(), "C");
    EXPECT_EQ(system.Axes()[3]->Label(), "");  // the row was short
    EXPECT_EQ(system.DiagramName(), "second");
    EXPECT_EQ(system.Axes()[0]->LowerLimit(), -3);  // limits in reverse order are swapped
    EXPECT_EQ(system.Axes()[0]->UpperLimit(), 5);
}

// A table with no AxisType row reads every axis as kJ, but an empty code inside the row reads as
// LogA.
TEST(ReadDataTable, MissingAxisTypeRowMeansEnergyAxesAndEmptyCodeMeansLogA) {
    const auto without_row = Read(std::string(kHeader) + kPhase);
    ASSERT_TRUE(without_row.System);
    EXPECT_EQ(without_row.System->Axes()[1]->Type(), AxisType::EnergyKJ);
    const auto with_empty = Read(std::string(kHeader) + "AxisType,kJ,\n" + kPhase);
    ASSERT_TRUE(with_empty.System);
    EXPECT_EQ(with_empty.System->Axes()[1]->Type(), AxisType::LogA);
}

// Mode 1 reads dS0 in J/(mol K) from field 6, so 20 becomes 0.02, and dH0 = dG0 + T dS0 = -100 +
// 300 x 0.02 = -94. Mode 2, set here under the key Tvariable, reads dH0 and derives dS0 = (dH0 -
// dG0) / T = (-94 + 100) / 300 = 0.02.
TEST(ReadDataTable, TemperatureModesDeriveEnthalpyAndEntropy) {
    const auto mode1 = Read(std::string(kHeader) + "Tvariability,1\nPhase,A,1,0,-100,20\n");
    ASSERT_TRUE(mode1.System) << FirstMessage(mode1);
    const Phase& a = *mode1.System->Phases()[0];
    EXPECT_DOUBLE_EQ(a.DeltaS0(), 0.02);
    EXPECT_DOUBLE_EQ(a.DeltaH0(), -94);
    EXPECT_TRUE(mode1.System->IsTemperatureDependent());

    const auto mode2 = Read(std::string(kHeader) + "Tvariable,2\nPhase,A,1,0,-100,-94\n");
    ASSERT_TRUE(mode2.System) << FirstMessage(mode2);
    EXPECT_DOUBLE_EQ(mode2.System->Phases()[0]->DeltaS0(), 0.02);
    EXPECT_DOUBLE_EQ(mode2.System->Phases()[0]->DeltaH0(), -94);
}

// The log a offset follows the energy fields and is read only from Version 2.1 on. Unlike dG0, an
// empty or non-numeric offset is not an error but 0.
TEST(ReadDataTable, LogActivityFieldFromVersionTwoPointOne) {
    struct Case {
        const char* version;
        const char* rest;
        double offset;
    };
    const Case cases[] = {
        {"2", "Phase,A,1,0,-5,-3\n", 0},                      // not read before 2.1
        {"2.1", "Phase,A,1,0,-5,-3\n", -3},                   // field D+4 in mode 0
        {"3", "Phase,A,1,0,-5,\n", 0},                        // empty counts as 0
        {"3", "Phase,A,1,0,-5,abc\n", 0},                     // not a number counts as 0
        {"3", "Tvariability,1\nPhase,A,1,0,-5,10,-2\n", -2},  // field D+5 in mode 1
    };
    for (const Case& c : cases) {
        const auto result = Read(std::string("Version,") + c.version + "\n" + kHeader + c.rest);
        ASSERT_TRUE(result.System) << c.rest << FirstMessage(result);
        EXPECT_EQ(result.System->Phases()[0]->LogAOffset(), c.offset) << c.version << c.rest;
    }
}

// Every message that stops reading keeps its text and says on the lines
// under it where it was found: the line as the data grid numbers its rows,
// and the field (the grid column) where one applies.
TEST(ReadDataTable, EveryErrorSaysWhereItWasFound) {
    struct Case {
        std::string table;
        const char* expected;  // the message with its details, one per line
    };
    const std::string header = kHeader;  // lines 1 to 4
    const Case cases[] = {
        {"Version, x1 \n" + header + kPhase, "\"x1\" is an invalid float\nLine 1, field 2"},
        {"Note\nDimension,2.0\nT,300\n" + std::string(kPhase),
         "\"2.0\" is an invalid integer\nLine 2, field 2"},
        {header + "Phase,A,1,1;5,-5\n", "\"1;5\" is an invalid float\nLine 5, field 4"},
        {header + "LowerLimit,-1,inf\n" + kPhase, "\"inf\" is an invalid float\nLine 5, field 3"},
        // A short row says how many fields it has and needs.
        {header + "Phase,A,1,0\n",
         "\"\" is an invalid float\nLine 5, field 5\nThe row has 4 fields; it needs at least 5."},
        {header + "UpperLimit,1\n" + kPhase,
         "\"\" is an invalid float\nLine 5, field 3\nThe row has 2 fields; it needs at least 3."},
        // A missing Tvariability column is named, short row or empty field.
        {header + "Tvariability,1\nPhase,A,1,0,-5\n",
         "\"\" is an invalid float\nLine 6, field 6\n"
         "With Tvariability 1 a Phase row needs dS0 in field 6."},
        {header + "Tvariability,2\nPhase,A,1,0,-5, \n",
         "\"\" is an invalid float\nLine 6, field 6\n"
         "With Tvariability 2 a Phase row needs dH0 in field 6."},
        {"Version,3.5\n" + header + kPhase,
         "Newer version of Molvex is required for reading this file.\nLine 1, field 2"},
        {"T,300\n" + std::string(kPhase),
         "Dimension is not appropriately set.\nThe table has no Dimension row."},
        {"Dimension,1\nT,300\nPhase,A,1,-5\n",
         "Dimension is not appropriately set.\nLine 1, field 2"},
        {"Dimension,2\n" + std::string(kPhase),
         "Temperature is not appropriately set.\nThe table has no T row."},
        {"Dimension,2\nT,-1e308\n" + std::string(kPhase),
         "Temperature is not appropriately set.\nLine 2, field 2"},
        {header + "Tvariable,3\n" + kPhase,
         "Temperature variability (Tvariability) is not appropriately set.\nLine 5, field 2"},
        {"Dimension,2\nT,0\nTvariability,2\nLowerLimit,-1,-1\nUpperLimit,1,1\n"
         "Phase,A,1,0,-5,-3\n",
         "Temperature must not be 0 K with this Tvariable mode.\nLine 6"},
        // Missing limit rows are named; present ones are located.
        {"Dimension,2\nT,300\n" + std::string(kPhase),
         "Upper limit and lower limit are identical.\nThe table has no LowerLimit row.\n"
         "The table has no UpperLimit row."},
        {"Dimension,2\nT,300\nLowerLimit,-1,2\nUpperLimit,1,2\n" + std::string(kPhase),
         "Upper limit and lower limit are identical.\nLine 3, field 3\nLine 4, field 3"},
        {"Dimension,2\nT,0\nAxisType,kJ,pL\nLowerLimit,-1,-1\nUpperLimit,1,1\n" +
             std::string(kPhase),
         "loga or pL axes cannot be used when T = 0 K.\nLine 3, field 3\nLine 2, field 2"},
    };
    // EnglishWithDetails puts each detail on its own line under the message.
    for (const Case& c : cases) {
        const DataTableResult result = Read(c.table);
        EXPECT_FALSE(result.System) << c.table;
        ASSERT_EQ(result.Messages.size(), 1u) << c.table;
        EXPECT_EQ(result.Messages[0].EnglishWithDetails(), c.expected) << c.table;
    }
}

// Numbers that parse but that no quantity of a diagram can take are refused
// wherever they stand, with the bound's message and the place.
TEST(ReadDataTable, NumbersBeyondTheirBoundAreRefusedWithTheirPlace) {
    // Each table holds a single X, which is replaced by the value under test; line and field say
    // where the value lands.
    struct Position {
        const char* name;
        std::string table;  // "X" marks the value
        int line, field;
        const char* message_start;
    };
    const std::string limits = "LowerLimit,-1,-1\nUpperLimit,1,1\n";
    // With D = 2, the second coefficient in "Phase,A,1,X,-5" is field 4, and the dS0, dH0 or log a
    // field after dG0 is field 6.
    const Position positions[] = {
        {"T", "Dimension,2\nT,X\n" + limits + kPhase, 2, 2, "The temperature X K"},
        {"coefficient", "Dimension,2\nT,300\n" + limits + "Phase,A,1,X,-5\n", 5, 4,
         "The composition coefficient X"},
        {"dG0", "Dimension,2\nT,300\n" + limits + "Phase,A,1,0,X\n", 5, 5, "The energy X kJ/mol"},
        {"dS0", "Dimension,2\nT,300\nTvariability,1\n" + limits + "Phase,A,1,0,-5,X\n", 6, 6,
         "The entropy X J/(mol K)"},
        {"dH0", "Dimension,2\nT,300\nTvariability,2\n" + limits + "Phase,A,1,0,-5,X\n", 6, 6,
         "The energy X kJ/mol"},
        {"log-a offset", "Version,3\nDimension,2\nT,300\n" + limits + "Phase,A,1,0,-5,X\n", 6, 6,
         "The log activity X"},
        {"lower limit (kJ)",
         "Dimension,2\nT,300\nAxisType,kJ,kJ\nLowerLimit,X,-1\nUpperLimit,1,1\n" +
             std::string(kPhase),
         4, 2, "The energy X kJ/mol"},
        {"upper limit (log a)",
         "Dimension,2\nT,300\nAxisType,kJ,logA\nLowerLimit,-1,-1\nUpperLimit,1,X\n" +
             std::string(kPhase),
         5, 3, "The log activity X"},
        {"upper limit (V)",
         "Dimension,2\nT,300\nAxisType,E,kJ\nLowerLimit,-1,-1\nUpperLimit,X,1\n" +
             std::string(kPhase),
         5, 2, "The potential X V"},
    };
    // T = -1e308 is the table's own "not appropriately set" (see above).
    for (const char* value : {"1e308", "1e-320", "-1e308", "2e9", "-1E-31"}) {
        // Every value is refused at every place. 1e308, -1e308 and 2e9 are too large in magnitude,
        // while 1e-320 and -1E-31 parse but are nonzero magnitudes too small.
        for (const Position& p : positions) {
            // A negative temperature never reaches the range check, because the earlier
            // temperature check stops it with its own warning.
            if (std::string(p.name) == "T" && value[0] == '-') continue;
            std::string table = p.table;
            table.replace(table.find('X'), 1, value);
            const DataTableResult result = Read(table);
            EXPECT_FALSE(result.System) << p.name << " " << value;
            ASSERT_EQ(result.Messages.size(), 1u) << p.name << " " << value;
            const UserMessage& message = result.Messages[0];
            EXPECT_EQ(message.Kind, MessageKind::Error);
            std::string start = p.message_start;
            start.replace(start.find('X'), 1, value);
            // rfind with position 0 matches only at the start, so this tests a prefix. The value
            // is echoed as written, uppercase E included.
            EXPECT_EQ(message.English().rfind(start + " is out of range", 0), 0u)
                << p.name << ": " << message.English();
            // An out-of-range value gets only its place as detail, with no note about the row's
            // length.
            ASSERT_EQ(message.Details.size(), 1u) << p.name << " " << value;
            EXPECT_EQ(message.Details[0].English(),
                      "Line " + std::to_string(p.line) + ", field " + std::to_string(p.field))
                << p.name << " " << value;
        }
    }
}

// Wide but plausible values pass: T 10000 K, dG0 -100000 and 1e-12, dS0 250 and -1e-5,
// coefficients 0.001 and 200, log a offsets of -1000 and 1000, and a kJ limit of -100000.
TEST(ReadDataTable, RealChemistryStaysWithinTheBounds) {
    const DataTableResult result = Read(
        "Version,3\nDimension,3\nT,10000\nTvariability,1\nAxisType,kJ,logA,E\n"
        "LowerLimit,-100000,-1000,-5\nUpperLimit,0,1000,5\n"
        "Phase,A,1,0,0,-100000,250,-1000\nPhase,B,0.001,200,0,0.5,-1e-5,1000\n"
        "Phase,C,0,0,1,1e-12,0,0\n");
    ASSERT_TRUE(result.System) << result.Messages[0].EnglishWithDetails();
    EXPECT_TRUE(result.Messages.empty());
    // In mode 1 the offset is field D + 5, which here is phase A's eighth field, -1000.
    EXPECT_EQ(result.System->Phases()[0]->LogAOffset(), -1000);
}

TEST(ReadDataTable, TheLowestAndHighestTemperatures) {
    // 0, 0.001 and 1e6 are accepted. Just outside them, 0.0009 and 1000001 are refused, and so is
    // the nonzero 1e-320.
    for (const char* t : {"0", "0.001", "1000000"}) {
        const DataTableResult result = Read(std::string("Dimension,2\nT,") + t +
                                            "\nLowerLimit,-1,-1\nUpperLimit,1,1\n" + kPhase);
        EXPECT_TRUE(result.System) << t;
    }
    for (const char* t : {"0.0009", "1000001", "1e-320"}) {
        const DataTableResult result = Read(std::string("Dimension,2\nT,") + t +
                                            "\nLowerLimit,-1,-1\nUpperLimit,1,1\n" + kPhase);
        EXPECT_FALSE(result.System) << t;
    }
}

// A field of a megabyte is quoted by its start, never echoed whole; control
// characters in it do not reach a terminal.
TEST(ReadDataTable, BadFieldsAreQuotedShortened) {
    // A field of 2^20 sevens is placed as a coefficient of the Phase row.
    const std::string huge(1 << 20, '7');
    struct Case {
        std::string field;
        std::string quoted;
    };
    // The quote keeps the field's first 40 bytes and adds an ellipsis, as in "x" plus 39 sevens,
    // and a control byte becomes "?". For 39 "a" plus the two-byte "é", keeping "é" would reach 41
    // bytes, so the cut falls before it.
    const Case cases[] = {
        {"x" + huge, "x" + std::string(39, '7') + "\u2026"},
        {huge + "e9", std::string(40, '7') + "\u2026"},  // a number beyond the bound
        {"a\x1b[2Jb", "a?[2Jb"},
        // Cut at a character boundary: "é" is two bytes.
        {std::string(39, 'a') + "\xc3\xa9zz", std::string(39, 'a') + "\u2026"},
    };
    for (const Case& c : cases) {
        const DataTableResult result =
            Read(std::string(kHeader) + "Phase,A,1," + c.field + ",-5\n");
        ASSERT_EQ(result.Messages.size(), 1u);
        const std::string text = result.Messages[0].EnglishWithDetails();
        // The whole message with details stays under 300 bytes however long the field is.
        EXPECT_LT(text.size(), 300u);
        EXPECT_NE(text.find("\"" + c.quoted + "\""), std::string::npos) << text;
    }
}

// What the format reads in a way the writer may not have meant is read as
// the format says, and told as a warning beside the model.
TEST(ReadDataTable, WarnsOfWhatItReadsAsTheFormatSays) {
    // These tables must still give a model. Every message must be a warning, and all of them are
    // joined with newlines to compare with the expected text.
    struct Case {
        const char* name;
        std::string table;
        std::string warnings;  // every message with its details
    };
    const std::string limits = "LowerLimit,-1,-1,-1\nUpperLimit,1,1,1\n";
    const std::string head = "Dimension,3\nT,300\n" + limits;  // lines 1 to 4
    const std::string phase = "Phase,A,1,0,0,-5\n";
    const Case cases[] = {
        {"known codes", head + "AxisType,kJ,logA,p\n" + phase, ""},
        {"unknown, empty and missing codes", head + "AxisType,kJ,xyz,\n" + phase,
         "Axis type codes that are not kJ, logA, p, pL, E or eV are read as log a:\n"
         "Line 5, field 3: \"xyz\"\nLine 5, field 4: \"\""},
        {"only the last AxisType row counts",
         head + "AxisType,bad,bad,bad\nAxisType,kJ,KJ,eV\n" + phase,
         "Axis type codes that are not kJ, logA, p, pL, E or eV are read as log a:\n"
         "Line 6, field 3: \"KJ\""},
        {"no AxisType row", head + phase,
         "The table has no AxisType row: every axis is read as an energy in kJ/mol."},
        {"duplicate names",
         head + "AxisType,kJ,kJ,kJ\n" + phase + "Phase,B,0,1,0,-5\n" + phase + phase +
             "Phase,B,0,0,1,-5\n",
         "Phase names occur more than once; each row is read as a phase of its own:\n"
         "\"A\": lines 6, 8, 9\n\"B\": lines 7, 10"},
    };
    for (const Case& c : cases) {
        const DataTableResult result = Read(c.table);
        ASSERT_TRUE(result.System) << c.name;
        std::string warnings;
        for (const UserMessage& m : result.Messages) {
            EXPECT_EQ(m.Kind, MessageKind::Warning) << c.name;
            warnings += (warnings.empty() ? "" : "\n") + m.EnglishWithDetails();
        }
        EXPECT_EQ(warnings, c.warnings) << c.name;
    }
    // The table is still read as the format says.
    const auto read = Read(head + "AxisType,kJ,xyz\n" + phase + phase);
    ASSERT_TRUE(read.System);
    EXPECT_EQ(read.System->Axes()[1]->Type(), AxisType::LogA);
    EXPECT_EQ(read.System->Axes()[2]->Type(), AxisType::LogA);
    EXPECT_EQ(read.System->Phases().size(), 2u);
}

// Long lists under a warning stop after ten items.
TEST(ReadDataTable, LongWarningListsAreCut) {
    std::string table = "Dimension,40\nT,300\nAxisType\n";
    std::string phase = "Phase,P,1";
    // The row gets 40 coefficients, 1 and then 39 zeros, before dG0.
    for (int i = 1; i < 40; ++i) phase += ",0";
    phase += ",-5\n";
    std::string lower = "LowerLimit", upper = "UpperLimit";
    for (int i = 0; i < 40; ++i) {
        lower += ",-1";
        upper += ",1";
    }
    table += lower + "\n" + upper + "\n";
    for (int i = 0; i < 15; ++i) table += phase;
    const DataTableResult result = Read(table);
    ASSERT_TRUE(result.System);
    ASSERT_EQ(result.Messages.size(), 2u);
    const UserMessage& codes = result.Messages[0];
    ASSERT_EQ(codes.Details.size(), 11u);
    EXPECT_EQ(codes.Details.back().English(), "... and 30 more");
    EXPECT_EQ(result.Messages[1].Details[0].English(),
              "\"P\": lines 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, \u2026");
}

}  // namespace
}  // namespace molvex
