// The model's boundary: set-up steps that refuse leave the model as it was and
// say why in the program's words; setters mark what they make stale, so that
// a changed model computes what a fresh one with the same data computes; the
// seed is the caller's, not the process's.
#include "core/diagram_setup.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/data_table.h"
#include "core/eq_point_table.h"
#include "core/number_text.h"
#include "core/stage_pipeline.h"
#include "core/system_model.h"
#include "tests/core/diagram_test_support.h"

namespace molvex {
namespace {

// Fe-O with enthalpies, so that T and 1/T can be axes.
const char* const kFeOWithEnthalpies =
    "Version,3\nDimension,2\nT,298.15\nTvariability,2\n"
    "AxisType,kJ,logA\nAxisLabel,mu(Fe),log a(O2)\n"
    "LowerLimit,-300,-100\nUpperLimit,0,0\n"
    "Phase,Fe,1,0,0,0\nPhase,FeO,1,0.5,-251.4,-272.0\n"
    "Phase,Fe3O4,3,2,-1015.4,-1118.4\nPhase,Fe2O3,2,1.5,-742.2,-824.2\n";

// Reads a table with the given seed, and fails the test if the read yields no model.
std::unique_ptr<SystemModel> Read(const char* table, std::uint32_t seed = 5) {
    auto model = ReadDataTable(SplitDataFile(table).Rows, RandomSeed::Of(seed)).System;
    EXPECT_TRUE(model);
    return model;
}

// Reads the table, applies the choices and fails the test on any set-up problem. The text after <<
// is built only when the expectation fails, that is, only when a problem exists.
std::unique_ptr<SystemModel> Prepared(const char* table, const DiagramChoices& choices) {
    auto model = Read(table);
    const auto problem = ApplyDiagramChoices(*model, choices);
    EXPECT_FALSE(problem) << problem->Text();
    return model;
}

// What the point list would show, as text: every coordinate and name.
std::string PointText(SystemModel& model) {
    // UpdateModelStages recomputes what is stale, and fifteen significant digits make any numeric
    // difference between two models show in the text.
    EXPECT_TRUE(UpdateModelStages(model));
    EqPointTableOptions options;
    options.SignificantDigits = 15;
    return EqPointTableText(BuildEqPointTable(model, options), ',', "\n");
}

// Each case prepares two equal models and takes on the first a step that must be refused. The
// first model's axes, cut planes, parameters and temperature must then be unchanged, and its point
// list must match its untouched twin's.
TEST(SetUpStep, ARefusedStepSaysWhyAndLeavesTheModelAsItWas) {
    struct Case {
        const char* name;
        const char* table;
        DiagramChoices before;
        std::function<Refusal(SystemModel&)> step;
        const char* message;
    };
    DiagramChoices temperature_parameter;  // T held as a parameter
    temperature_parameter.TemperatureAxis = TemperatureAxisMode::Temperature;
    temperature_parameter.Axes[kSlotZ] = "none";
    // Z is left empty and log a(O2) is given a value; with these choices, the later AddCutPlane is
    // expected to find no free slot.
    DiagramChoices two_cuts;
    two_cuts.Axes[kSlotZ] = "none";
    two_cuts.ParameterValues = {{"log a(O2)", -50}};
    const Case cases[] = {
        {"an axis twice",
         kFeCrO,
         {},
         [](SystemModel& m) { return m.SetDisplayAxes(0, 0, 2, kNoAxis); },
         msg::kSameAxisTwice},
        {"Z and W the same axis",
         kFeCrO,
         {},
         [](SystemModel& m) { return m.SetDisplayAxes(0, 1, 2, 2); },
         msg::kSameAxisTwice},
        {"the temperature axis left out", kFeOWithEnthalpies, temperature_parameter,
         [](SystemModel& m) { return m.SetParameterAxes({false}); }, msg::kTempAxisMustBeUsed},
        {"a cut plane of zeros",
         kFeCrO,
         {},
         [](SystemModel& m) {
             return m.AddCutPlane({0, 0, 0, 0}, 1);
         },
         msg::kCannotSetAllFactorsZero},
        {"a cut plane without a free slot", kFeCrO, two_cuts,
         [](SystemModel& m) {
             return m.AddCutPlane({1, 0, 0, 0}, -50);
         },
         msg::kNoFreeCutPlaneSlot},
        {"0 K with a log a axis",
         kFeCrO,
         {},
         [](SystemModel& m) { return m.SetTemperature(0); },
         msg::kLogAAxesAtTZero},
    };
    for (const Case& c : cases) {
        auto model = Prepared(c.table, c.before);
        auto same = Prepared(c.table, c.before);
        // This snapshot is taken before the step so the refusal can be shown to have changed
        // nothing.
        const std::array<int, 4> axes_before{model->DisplayAxisIndex(0), model->DisplayAxisIndex(1),
                                             model->DisplayAxisIndex(2),
                                             model->DisplayAxisIndex(3)};
        const int cuts_before = model->CutPlaneCount();
        const std::vector<int> parameters_before = model->ParameterAxisIndexes();
        const double temperature_before = model->Temperature();
        const Refusal refusal = c.step(*model);
        ASSERT_TRUE(refusal) << c.name;
        EXPECT_STREQ(refusal->Text, c.message) << c.name;
        EXPECT_EQ(model->DisplayAxisIndex(0), axes_before[0]) << c.name;
        EXPECT_EQ(model->DisplayAxisIndex(1), axes_before[1]) << c.name;
        EXPECT_EQ(model->DisplayAxisIndex(2), axes_before[2]) << c.name;
        EXPECT_EQ(model->DisplayAxisIndex(3), axes_before[3]) << c.name;
        EXPECT_EQ(model->CutPlaneCount(), cuts_before) << c.name;
        EXPECT_EQ(model->ParameterAxisIndexes(), parameters_before) << c.name;
        EXPECT_EQ(model->Temperature(), temperature_before) << c.name;
        // Points are compared only when the model can compute, and the twin shows what the same
        // model computes without the refused step.
        if (model->IsReady()) {
            EXPECT_EQ(PointText(*model), PointText(*same)) << c.name;
        }
    }
}

// With 1/T chosen and no other axis named, the 1/T axis lands on Z. An empty parameter list is
// then accepted, because the temperature axis is in use by being shown.
TEST(SetUpStep, TheTemperatureAxisCountsAsUsedWhenItIsShown) {
    DiagramChoices choices;
    choices.TemperatureAxis = TemperatureAxisMode::InverseTemperature;
    auto model = Prepared(kFeOWithEnthalpies, choices);  // X, Y and the 1/T axis as Z
    EXPECT_EQ(model->DisplayAxis(kSlotZ).Type(), AxisType::InverseTemperature);
    EXPECT_FALSE(model->SetParameterAxes({}));
}

// Each bad choice must give its kind of problem, say whether the cause is a name that was not
// found, and carry non-empty text.
TEST(ApplyDiagramChoices, NamesWhatItCannotFindOrDo) {
    struct Case {
        const char* name;
        const char* table;
        std::function<void(DiagramChoices&)> choose;
        SetUpProblemKind kind;
        bool unknown_name;
    };
    // "4" is read as an axis number past the last axis. "1" for Y passes the lookup, but the model
    // refuses, so the kind is Refused and no name counts as unknown.
    const Case cases[] = {
        {"unknown axis", kFeCrO, [](DiagramChoices& c) { c.Axes[kSlotX] = "mu(Q)"; },
         SetUpProblemKind::NoSuchAxis, true},
        {"axis number too high", kFeCrO, [](DiagramChoices& c) { c.Axes[kSlotY] = "4"; },
         SetUpProblemKind::NoSuchAxis, true},
        {"unknown parameter", kFeCrO, [](DiagramChoices& c) { c.UncheckedParameters = {"T"}; },
         SetUpProblemKind::NoSuchParameter, true},
        {"unknown phase", kFeCrO,
         [](DiagramChoices& c) {
             // Ni is not a phase of this table, so the lookup fails.
             c.Phases = {{"Fe", "Ni"}};
         },
         SetUpProblemKind::NoSuchPhase, true},
        {"phase with an unused component", kFeCrO,
         [](DiagramChoices& c) {
             c.Axes[kSlotZ] = "none";
             c.UncheckedParameters = {"log a(O2)"};
             // The phase is a known name that these choices make unusable, so IsUnknownName is
             // false.
             c.Phases = {{"FeO"}};
         },
         SetUpProblemKind::PhaseNotSelectable, false},
        {"temperature axis without the data", kFeCrO,
         [](DiagramChoices& c) { c.TemperatureAxis = TemperatureAxisMode::Temperature; },
         SetUpProblemKind::NoTemperatureData, true},
        {"a temperature beside a temperature axis", kFeOWithEnthalpies,
         [](DiagramChoices& c) {
             c.TemperatureAxis = TemperatureAxisMode::Temperature;
             // A fixed temperature conflicts with T being an axis.
             c.Temperature = 500;
         },
         SetUpProblemKind::TemperatureWithAxis, true},
        {"below 0 K", kFeCrO, [](DiagramChoices& c) { c.Temperature = -1; },
         SetUpProblemKind::NegativeTemperature, true},
        {"a third cut plane", kFeCrO,
         [](DiagramChoices& c) {
             // Asking for two cuts runs the model out of free cut-plane slots.
             c.Cuts = {{{1, 0, 0, 0}, -50}, {{0, 1, 0, 0}, -50}};
         },
         SetUpProblemKind::NoFreeCutPlaneSlot, false},
        {"the program refuses", kFeCrO, [](DiagramChoices& c) { c.Axes[kSlotY] = "1"; },
         SetUpProblemKind::Refused, false},
    };
    for (const Case& c : cases) {
        auto model = Read(c.table);
        DiagramChoices choices;
        c.choose(choices);
        const auto problem = ApplyDiagramChoices(*model, choices);
        ASSERT_TRUE(problem) << c.name;
        EXPECT_EQ(problem->Kind, c.kind) << c.name;
        EXPECT_EQ(problem->IsUnknownName(), c.unknown_name) << c.name;
        EXPECT_FALSE(problem->Text().empty()) << c.name;
    }
}

// A phase named in the choices that cannot be shown is told its own reason.
TEST(ApplyDiagramChoices, APhaseThatCannotBeShownIsToldWhy) {
    // The added phase has all coefficients 0, the first of three reasons a named phase cannot be
    // shown.
    const std::string table = std::string(kFeCrO) + "Phase,Nothing,0,0,0,-1\n";
    struct Case {
        const char* phase;
        std::function<void(DiagramChoices&)> choose;
        SetUpProblemKind kind;
        const char* reason;
    };
    auto o2_parameter = [](DiagramChoices& c) {
        c.Axes = {"mu(Fe)", "log a(O2)", "none", std::nullopt};  // Cr is the parameter
    };
    const Case cases[] = {
        {"Nothing", [](DiagramChoices&) {}, SetUpProblemKind::PhaseWithoutComponents,
         "every one of its composition coefficients is 0"},
        {"Cr", o2_parameter, SetUpProblemKind::PhaseOnParametersOnly,
         "none of its components is shown on an axis"},
        {"FeCr2O4",
         [&](DiagramChoices& c) {
             o2_parameter(c);
             // mu(Cr) is also taken out of the parameters, so FeCr2O4 gets the "neither shown nor
             // a parameter" reason.
             c.UncheckedParameters = {"mu(Cr)"};
         },
         SetUpProblemKind::PhaseNotSelectable, "neither shown nor a parameter"},
    };
    for (const Case& c : cases) {
        auto model = Read(table.c_str());
        DiagramChoices choices;
        c.choose(choices);
        // Fe is listed beside the phase under test, and only the phase under test causes the
        // refusal.
        choices.Phases = {{"Fe", c.phase}};
        const auto problem = ApplyDiagramChoices(*model, choices);
        ASSERT_TRUE(problem) << c.phase;
        EXPECT_EQ(problem->Kind, c.kind) << c.phase;
        EXPECT_FALSE(problem->IsUnknownName()) << c.phase;
        EXPECT_NE(problem->Text().find(c.reason), std::string::npos) << problem->Text();
    }
}

// Values of the choices beyond what the model can compute with are refused
// before they reach it, naming the choice, the value and the bound.
TEST(ApplyDiagramChoices, ValuesBeyondTheirBoundAreRefused) {
    // For each choice, every refused value must give ValueOutOfRange with text that starts with
    // the choice, the bound's message and the value. One accepted value must pass, so the bound
    // lies between them.
    struct Case {
        const char* name;
        std::function<void(DiagramChoices&, double)> choose;
        std::vector<double> refused;
        double accepted;
        const char* text_start;
    };
    const Case cases[] = {
        {"--T",
         [](DiagramChoices& c, double x) { c.Temperature = x; },
         {1e308, 1e-320, 2e6},
         1e4,
         "the temperature: The temperature "},
        {"--param log a",
         [](DiagramChoices& c, double x) {
             c.Axes[kSlotZ] = "none";
             c.ParameterValues = {{"log a(O2)", x}};
         },
         {1e308, -1e308, 1e-320},
         -1000,
         "parameter 'log a(O2)': The log activity "},
        {"--param kJ",
         [](DiagramChoices& c, double x) {
             c.Axes = {"log a(O2)", "mu(Cr)", "none", std::nullopt};
             c.ParameterValues = {{"mu(Fe)", x}};
         },
         {1e308, -2e9},
         -1e5,
         "parameter 'mu(Fe)': The energy "},
        {"--log-a",
         [](DiagramChoices& c, double x) {
             c.LogA = {{"FeO", x}};
         },
         {1e308, -1e308},
         -1000,
         "log a of phase 'FeO': The log activity "},
        {"--cut factor",
         [](DiagramChoices& c, double x) {
             // -1e-12 is refused as a factor though 0.5 passes, because a tiny nonzero magnitude
             // is out of range.
             c.Cuts = {{{1, x, 0, 0}, -50}};
         },
         {1e308, 1e-320, -1e-12},
         0.5,
         "cut plane 1: The cut-plane factor "},
        {"--cut constant",
         [](DiagramChoices& c, double x) {
             c.Cuts = {{{0, 0, 1, 0}, x}};
         },
         {1e308, -1e308},
         -70,
         "cut plane 1: The cut-plane constant "},
    };
    for (const Case& c : cases) {
        for (double x : c.refused) {
            auto model = Read(kFeCrO);
            DiagramChoices choices;
            c.choose(choices, x);
            const auto problem = ApplyDiagramChoices(*model, choices);
            ASSERT_TRUE(problem) << c.name << " " << x;
            EXPECT_EQ(problem->Kind, SetUpProblemKind::ValueOutOfRange) << c.name;
            EXPECT_FALSE(problem->IsUnknownName()) << c.name;
            const std::string text = problem->Text();
            // FormatGeneral writes the value as the message does, and rfind at 0 tests the prefix.
            EXPECT_EQ(text.rfind(c.text_start + FormatGeneral(x), 0), 0u) << text;
            EXPECT_NE(text.find("is out of range"), std::string::npos) << text;
        }
        auto model = Read(kFeCrO);
        DiagramChoices choices;
        c.choose(choices, c.accepted);
        const auto problem = ApplyDiagramChoices(*model, choices);
        // The accepted value shows the refusal comes from the value alone.
        EXPECT_FALSE(problem) << c.name << ": " << problem->Text();
    }
}

// A setter on a computed model, and a fresh model that gets the same value
// before its first pass, must list the same points: the setter marked every
// stage its change touches.
TEST(ModelSetters, AChangedModelComputesWhatAFreshOneComputes) {
    // Each setter runs on a model that has already been computed, so only the stages the setter
    // marks are recomputed. A stage left unmarked would keep its old points, and the two texts
    // would differ.
    struct Case {
        const char* name;
        std::function<void(SystemModel&)> change;
    };
    const Case cases[] = {
        {"log a", [](SystemModel& m) { m.PhaseAt(2).SetLogA(-3); }},
        {"standard energies", [](SystemModel& m) { m.PhaseAt(3).SetEnergies(-1030, -1030, 0); }},
        {"exclusion", [](SystemModel& m) { m.PhaseAt(4).SetExcludeFromCalc(true); }},
        {"always shown", [](SystemModel& m) { m.PhaseAt(6).SetAlwaysShow(true); }},
        {"temperature", [](SystemModel& m) { EXPECT_FALSE(m.SetTemperature(600)); }},
        {"a cut plane",
         [](SystemModel& m) {
             EXPECT_FALSE(m.AddCutPlane({0, 0, 1, 0}, -70));
         }},
        {"axis limits",
         [](SystemModel& m) { m.SetAxisTypeAndLimits(kSlotX, AxisType::EnergyKJ, -250, -10); }},
    };
    for (const Case& c : cases) {
        auto changed = Prepared(kFeCrO, {});
        PointText(*changed);
        c.change(*changed);
        auto fresh = Prepared(kFeCrO, {});
        c.change(*fresh);
        EXPECT_EQ(PointText(*changed), PointText(*fresh)) << c.name;
    }
}

// Setting a parameter value directly on its axis must mark the conditions stale. The result must
// then match a model that got the value through the choices.
TEST(ModelSetters, AParameterValueMarksTheConditionsStale) {
    DiagramChoices choices;
    choices.Axes[kSlotZ] = "none";
    auto changed = Prepared(kFeCrO, choices);
    PointText(*changed);
    const int o2 = changed->ParameterAxisIndexes().front();
    changed->AxisAt(o2).SetValue(-60);
    EXPECT_TRUE(changed->Stages().ConditionsChanged);

    choices.ParameterValues = {{"log a(O2)", -60}};
    auto fresh = Prepared(kFeCrO, choices);
    EXPECT_EQ(PointText(*changed), PointText(*fresh));
}

// A style change that keeps the component colours, here the grid switch, does not mark colours
// stale. A new X component colour marks colours but not energies, and recomputing changes phase
// 0's colour.
TEST(ModelSetters, ComponentColoursRecolourThePhasesAndNothingElse) {
    auto model = Prepared(kFeCrO, {});
    PointText(*model);
    DrawingStyle style = model->Style();
    style.ShowGrid = false;
    model->SetStyle(style);
    EXPECT_FALSE(model->Stages().ColorsChanged);
    style.ComponentColors[kSlotX] = Rgb{255, 0, 0};
    model->SetStyle(style);
    EXPECT_TRUE(model->Stages().ColorsChanged);
    EXPECT_FALSE(model->Stages().EnergiesChanged);
    const PackedColor before = model->PhaseAt(0).Color();
    ASSERT_TRUE(UpdateModelStages(*model));
    EXPECT_NE(model->PhaseAt(0).Color(), before);  // pure Fe lies on the X axis
}

// Reading with seed 42 twice gives equal random shifts for every phase, while seed 43 differs for
// each phase. Reading the seed-43 model in between shows no generator state is shared across
// models.
TEST(RandomSeed, TheSameSeedGivesTheSameShiftsAndNothingIsShared) {
    auto first = Read(kFeCrO, 42);
    auto other = Read(kFeCrO, 43);
    auto second = Read(kFeCrO, 42);
    for (std::size_t p = 0; p < first->Phases().size(); ++p) {
        EXPECT_EQ(first->Phases()[p]->RandomShift(), second->Phases()[p]->RandomShift());
        EXPECT_NE(first->Phases()[p]->RandomShift(), other->Phases()[p]->RandomShift());
    }
}

}  // namespace
}  // namespace molvex
