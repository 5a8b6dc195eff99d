// The drawing conditions report, line by line: which axes and parameters it
// lists, with which units, which phases, and how their planes are written.
#include "core/drawing_conditions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/data_file.h"
#include "core/data_table.h"
#include "core/diagram_setup.h"
#include "core/stage_pipeline.h"
#include "core/system_model.h"

namespace molvex {
namespace {

using Lines = std::vector<std::string>;

// Four components of four quantities: energy, log activity, electrode
// potential, energy in eV.
const char* const kFourQuantities =
    "Version,3\nDimension,4\nT,300\nTvariability,0\n"
    "AxisType,kJ,logA,E,eV\nAxisLabel,mu(A),log a(B),E,mu(D)\n"
    "LowerLimit,-10,-10,-1,-1\nUpperLimit,0,0,1,1\n"
    "Phase,A,1,0,0,0,0\nPhase,B,0,1,0,0,0\nPhase,AB,1,1,0,0,-5\n"
    "Phase,De,0,0,-1,2,-1.5\n";

// Fe-O with enthalpies, so that T and 1/T can be axes.
const char* const kFeOWithEnthalpies =
    "Version,3\nDimension,2\nT,298.15\nTvariability,2\n"
    "AxisType,kJ,logA\nAxisLabel,mu(Fe),log a(O2)\n"
    "LowerLimit,-300,-100\nUpperLimit,0,0\n"
    "Phase,Fe,1,0,0,0\nPhase,FeO,1,0.5,-251.4,-272.0\n"
    "Phase,Fe3O4,3,2,-1015.4,-1118.4\nPhase,Fe2O3,2,1.5,-742.2,-824.2\n";

// Reads the table with the fixed seed 1, applies the choices, runs the stages and returns the
// report's lines. It uses EXPECT rather than ASSERT because an ASSERT cannot return a value. A
// table that fails to read gives an empty list, so the case's comparison fails instead of the test
// stopping.
Lines ReportOf(const char* table, const DiagramChoices& choices, char decimal_separator = '.') {
    auto model = ReadDataTable(SplitDataFile(table).Rows, RandomSeed::Of(1)).System;
    EXPECT_TRUE(model);
    if (!model) return {};
    const auto problem = ApplyDiagramChoices(*model, choices);
    // gtest streams the message only when the expectation fails, so `problem->Text()` is reached
    // only when a problem was returned.
    EXPECT_FALSE(problem) << problem->Text();
    EXPECT_TRUE(UpdateModelStages(*model));
    // The version line is fixed so that it can be compared as the report's first line.
    DrawingConditionsTexts texts;
    texts.VersionLine = "Molvex test";
    texts.DecimalSeparator = decimal_separator;
    return DrawingConditionsLines(*model, texts);
}

// The four strings fill the X, Y, Z and W slots. "1" to "4" name the table's axes in order, as the
// projection case shows with mu(D) from "4", and "none" leaves a slot empty.
DiagramChoices Axes(const char* x, const char* y, const char* z, const char* w) {
    DiagramChoices choices;
    choices.Axes = {x, y, z, w};
    return choices;
}

// Six cases, each compared as the whole list of lines, so an extra, missing or reordered line
// fails just as a wrong number does.
TEST(DrawingConditions, ReportsAxesParametersAndPhases) {
    // With W left empty, the fourth axis mu(D) becomes a parameter and is listed at -0.25 in its
    // own unit, eV.
    DiagramChoices fixed_parameter = Axes("1", "2", "3", "none");
    fixed_parameter.ParameterValues = {{"mu(D)", -0.25}};
    // E and mu(D) are unchecked, so neither appears under Parameters. AB is excluded, and B is
    // listed among the phases. A at log a 1/3 gets 1.9145 on its right side, a third of the 5.7434
    // that multiplies log a(B).
    DiagramChoices phase_flags = Axes("1", "2", "none", "none");
    phase_flags.UncheckedParameters = {"E", "mu(D)"};
    phase_flags.Exclude = {"AB"};
    phase_flags.AlwaysShow = {"B"};
    phase_flags.LogA = {{"A", 1.0 / 3}};
    // This needs the table with enthalpies (Tvariability 2). T then takes the Z slot from 298.15
    // to 798.15 and is no longer listed as a parameter. Each phase's right side becomes its
    // enthalpy and its T coefficient becomes (H − G) / 298.15. For FeO this is (−272.0 + 251.4) /
    // 298.15 = −0.069093.
    DiagramChoices temperature;
    temperature.TemperatureAxis = TemperatureAxisMode::Temperature;
    // In the 1/T case both axes are given as log a, and each plane is written with the numbers of
    // the temperature case. For FeO, the enthalpy 272 multiplies 1/T, and 0.069093 stands on the
    // right side.
    DiagramChoices reciprocal;
    reciprocal.TemperatureAxis = TemperatureAxisMode::InverseTemperature;
    // `name` is only streamed into the failure message, to tell which case went wrong.
    const struct {
        const char* name;
        const char* table;
        DiagramChoices choices;
        char decimal_separator;
        Lines expected;
    } cases[] = {
        {"a parameter",
         kFourQuantities,
         fixed_parameter,
         '.',
         {"Molvex test", "---------- Axes ----------", "X axis:\tmu(A)\t[kJ/mol]\t-10 .. 0",
          "Y axis:\tlog a(B)\t\t-10 .. 0", "Z axis:\tE\t[V]\t-1 .. 1",
          "---------- Parameters ----------", "T\t=300\t[K]", "mu(D)\t=-0.25\t[eV]",
          "---------- Phases ----------",
          "A\t(log a =0)\t1 * mu(A) + 0 * log a(B) + 0 * E + 0 * mu(D) = 0",
          "B\t(log a =0)\t0 * mu(A) + 5.7434 * log a(B) + 0 * E + 0 * mu(D) = 0",
          "AB\t(log a =0)\t1 * mu(A) + 5.7434 * log a(B) + 0 * E + 0 * mu(D) = -5",
          "De\t(log a =0)\t0 * mu(A) + 0 * log a(B) + 96.485 * E + 192.97 * mu(D) = -1.5",
          "---------- Cut planes ----------"}},
        {"a projection axis, no parameters",
         kFourQuantities,
         Axes("1", "2", "3", "4"),
         '.',
         {"Molvex test", "---------- Axes ----------", "X axis:\tmu(A)\t[kJ/mol]\t-10 .. 0",
          "Y axis:\tlog a(B)\t\t-10 .. 0", "Z axis:\tE\t[V]\t-1 .. 1",
          "Projection axis:\tmu(D)\t[eV]\t-1 .. 1", "---------- Parameters ----------",
          "T\t=300\t[K]", "---------- Phases ----------",
          "De\t(log a =0)\t0 * mu(A) + 0 * log a(B) + 96.485 * E + 192.97 * mu(D) = -1.5",
          "---------- Cut planes ----------"}},
        {"two axes, excluded and always shown phases",
         kFourQuantities,
         phase_flags,
         '.',
         {"Molvex test", "---------- Axes ----------", "X axis:\tmu(A)\t[kJ/mol]\t-10 .. 0",
          "Y axis:\tlog a(B)\t\t-10 .. 0", "---------- Parameters ----------", "T\t=300\t[K]",
          "---------- Phases ----------",
          "A\t(log a =0.333333333333333)\t1 * mu(A) + 0 * log a(B) = 1.9145",
          "B\t(log a =0)\t0 * mu(A) + 5.7434 * log a(B) = 0", "---------- Cut planes ----------"}},
        {"decimal comma",
         kFourQuantities,
         fixed_parameter,
         ',',
         {"Molvex test", "---------- Axes ----------", "X axis:\tmu(A)\t[kJ/mol]\t-10 .. 0",
          "Y axis:\tlog a(B)\t\t-10 .. 0", "Z axis:\tE\t[V]\t-1 .. 1",
          "---------- Parameters ----------", "T\t=300\t[K]", "mu(D)\t=-0,25\t[eV]",
          "---------- Phases ----------",
          "A\t(log a =0)\t1 * mu(A) + 0 * log a(B) + 0 * E + 0 * mu(D) = 0",
          "B\t(log a =0)\t0 * mu(A) + 5,7434 * log a(B) + 0 * E + 0 * mu(D) = 0",
          "AB\t(log a =0)\t1 * mu(A) + 5,7434 * log a(B) + 0 * E + 0 * mu(D) = -5",
          "De\t(log a =0)\t0 * mu(A) + 0 * log a(B) + 96,485 * E + 192,97 * mu(D) = -1,5",
          "---------- Cut planes ----------"}},
        {"temperature axis",
         kFeOWithEnthalpies,
         temperature,
         '.',
         {"Molvex test", "---------- Axes ----------", "X axis:\tmu(Fe)\t[kJ/mol]\t-300 .. 0",
          "Y axis:\tRTln a(O2)\t[kJ/mol]\t-570.801585885 .. 0", "Z axis:\tT\t[K]\t298.15 .. 798.15",
          "---------- Parameters ----------", "---------- Phases ----------",
          "Fe\t(log a =0)\t1 * mu(Fe) + 0 * RTln a(O2) + 0 * T = 0",
          "FeO\t(log a =0)\t1 * mu(Fe) + 0.5 * RTln a(O2) + -0.069093 * T = -272",
          "Fe3O4\t(log a =0)\t3 * mu(Fe) + 2 * RTln a(O2) + -0.34546 * T = -1118.4",
          "Fe2O3\t(log a =0)\t2 * mu(Fe) + 1.5 * RTln a(O2) + -0.27503 * T = -824.2",
          "---------- Cut planes ----------"}},
        {"reciprocal temperature axis",
         kFeOWithEnthalpies,
         reciprocal,
         '.',
         {"Molvex test", "---------- Axes ----------",
          "X axis:\tlog a(Fe)\t\t-52.5576675710991 .. 0", "Y axis:\tlog a(O2)\t\t-100 .. 0",
          "Z axis:\t1/T\t[1/K]\t0.00125289732506421 .. 0.00335401643468053",
          "---------- Parameters ----------", "---------- Phases ----------",
          "Fe\t(log a =0)\t0.019145 * log a(Fe) + 0 * log a(O2) + 0 * 1/T = 0",
          "FeO\t(log a =0)\t0.019145 * log a(Fe) + 0.0095724 * log a(O2) + 272 * 1/T = 0.069093",
          "Fe3O4\t(log a =0)\t0.057434 * log a(Fe) + 0.03829 * log a(O2) + 1118.4 * 1/T = 0.34546",
          "Fe2O3\t(log a =0)\t0.03829 * log a(Fe) + 0.028717 * log a(O2) + 824.2 * 1/T = 0.27503",
          "---------- Cut planes ----------"}},
    };
    // Each case reads its own model through ReportOf, so no choice or stage carries from one case
    // to the next.
    for (const auto& c : cases) {
        const Lines report = ReportOf(c.table, c.choices, c.decimal_separator);
        EXPECT_EQ(report, c.expected) << c.name;
    }
}

}  // namespace
}  // namespace molvex
