#include "core/data_table.h"

#include <gtest/gtest.h>

#include <string>

namespace molvex {
namespace {

DataTableResult Read(const std::string& text) {
    return ReadDataTable(SplitDataFile(text).Rows, RandomSeed::Of(1));
}

std::string FirstMessage(const DataTableResult& result) {
    return result.Messages.empty() ? "" : result.Messages.front().English();
}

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
    EXPECT_EQ(log_a.Value(), -80);

    ASSERT_EQ(system.Phases().size(), 4u);
    const char* names[] = {"Fe", "FeO", "Fe3O4", "Fe2O3"};
    const double d_g0[] = {0, -251, -986, -743};
    for (int i = 0; i < 4; ++i) {
        const Phase& phase = *system.Phases()[i];
        EXPECT_EQ(phase.Name(), names[i]);
        EXPECT_EQ(phase.DeltaG0(), d_g0[i]);
        EXPECT_EQ(phase.DeltaH0(), d_g0[i]);
        EXPECT_EQ(phase.DeltaS0(), 0);
        EXPECT_EQ(phase.LogAOffset(), 0);
    }
    EXPECT_EQ(system.Phases()[2]->Coefficients(), (std::vector<double>{3, 2}));
}

// A small valid table; each case below breaks one thing.
const char* const kHeader = "Dimension,2\nT,300\nLowerLimit,-1,-1\nUpperLimit,1,1\n";
const char* const kPhase = "Phase,A,1,0,-5\n";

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

TEST(ReadDataTable, IdenticalLimitsAtZeroKelvinOnALogAxisGiveBothMessages) {
    const DataTableResult result = Read("Dimension,2\nT,0\nAxisType,logA,kJ\nPhase,A,1,0,-5\n");
    ASSERT_EQ(result.Messages.size(), 2u);
    EXPECT_EQ(result.Messages[0].English(), "Upper limit and lower limit are identical.");
    EXPECT_EQ(result.Messages[1].English(), "loga or pL axes cannot be used when T = 0 K.");
}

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

TEST(ReadDataTable, KeysAreTrimmedAndCaseBlind) {
    const DataTableResult result =
        Read(std::string(kHeader) + " Phase ,A,1,0,-5\nPHASE,B,0,1,-5\nPhases,C,1,1,-5\n");
    ASSERT_TRUE(result.System);
    ASSERT_EQ(result.System->Phases().size(), 2u);
    EXPECT_EQ(result.System->Phases()[1]->Name(), "B");
}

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
    for (int i = 0; i < 5; ++i) EXPECT_EQ(system.Axes()[i]->Type(), types[i]) << i;
    EXPECT_EQ(system.Axes()[0]->Label(), "A");
    EXPECT_EQ(system.Axes()[2]->Label(), "C");
    EXPECT_EQ(system.Axes()[3]->Label(), "");  // the row was short
    EXPECT_EQ(system.DiagramName(), "second");
    EXPECT_EQ(system.Axes()[0]->LowerLimit(), -3);  // limits in reverse order are swapped
    EXPECT_EQ(system.Axes()[0]->UpperLimit(), 5);
}

TEST(ReadDataTable, MissingAxisTypeRowMeansEnergyAxesAndEmptyCodeMeansLogA) {
    const auto without_row = Read(std::string(kHeader) + kPhase);
    ASSERT_TRUE(without_row.System);
    EXPECT_EQ(without_row.System->Axes()[1]->Type(), AxisType::EnergyKJ);
    const auto with_empty = Read(std::string(kHeader) + "AxisType,kJ,\n" + kPhase);
    ASSERT_TRUE(with_empty.System);
    EXPECT_EQ(with_empty.System->Axes()[1]->Type(), AxisType::LogA);
}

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

}  // namespace
}  // namespace molvex
