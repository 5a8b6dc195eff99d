#include "core/stage_pipeline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <string_view>

#include "core/data_table.h"
#include "core/diagram_setup.h"
#include "core/magnitudes.h"
#include "core/system_model.h"
#include "tests/core/diagram_test_support.h"

namespace molvex {
namespace {

std::unique_ptr<SystemModel> Read(const std::string& table) {
    return ReadDataTable(SplitDataFile(table).Rows, RandomSeed::Of(1)).System;
}

bool AnyStageStale(const SystemModel& s) {
    const StageFlags& stages = s.Stages();
    return !s.IsReady() || stages.EnergiesChanged || stages.RetryPass || stages.LayoutChanged ||
           stages.AnglesChanged || stages.OrderChanged || stages.ProjectionChanged ||
           stages.ConditionsChanged || stages.ColorsChanged;
}

TEST(UpdateModelStages, AFreshModelGetsTheDefaultSetUpAndEveryStage) {
    auto system = Read(kFeCrO);
    ASSERT_TRUE(system);
    EXPECT_TRUE(UpdateModelStages(*system));
    EXPECT_FALSE(AnyStageStale(*system));
    EXPECT_EQ(DisplayAxisIndexes(*system), (std::array<int, 4>{0, 1, 2, kNoAxis}));
    EXPECT_EQ(system->DiagramPhases().size(), 7u);
    EXPECT_EQ(system->CutPlaneCount(), 1);
    EXPECT_FALSE(system->Planes().empty());
    EXPECT_EQ(system->DrawOrder().size(), system->BspPieces().size());
    EXPECT_FALSE(system->DrawOrder().empty());
    for (const Phase* phase : system->DiagramPhases()) {
        EXPECT_NE(phase->Color(), 0u) << phase->Name();
    }
}

TEST(UpdateModelStages, ARotationOnlyOrdersAgain) {
    auto system = Read(kFeCrO);
    ASSERT_TRUE(UpdateModelStages(*system));
    const EquilibriumPoint* first = system->Points().front().get();
    const double shift = system->CalcList()[10]->RandomShift();
    system->RotateLeft(false);
    ASSERT_TRUE(UpdateModelStages(*system));
    EXPECT_EQ(system->Points().front().get(), first);  // not computed again
    EXPECT_EQ(system->CalcList()[10]->RandomShift(), shift);
    EXPECT_FALSE(system->Stages().OrderChanged);

    system->CalcListAt(12).SetLogA(-1);  // an energy change computes again
    ASSERT_TRUE(UpdateModelStages(*system));
    EXPECT_FALSE(system->Stages().EnergiesChanged);
}

std::vector<std::array<double, 4>> PointCoordinates(const SystemModel& s) {
    std::vector<std::array<double, 4>> coordinates;
    for (const auto& point : s.Points())
        coordinates.push_back({point->X, point->Y, point->Z, point->W});
    return coordinates;
}

// The window runs the search on another thread and may stop it: a stopped
// pass must leave the diagram on screen as it was, and compute on the next.
TEST(UpdateModelStages, AStoppedSearchKeepsTheLastResultAndComputesNextTime) {
    auto system = Read(kFeCrO);
    system->SetSearch(SearchMode::Reference);  // the enumeration is what runs long
    ASSERT_TRUE(UpdateModelStages(*system));
    const auto before = PointCoordinates(*system);

    system->CalcListAt(12).SetLogA(-3);
    ComputationControl stopped;
    stopped.RequestCancel();
    system->SetControl(&stopped);
    EXPECT_FALSE(UpdateModelStages(*system));
    EXPECT_EQ(PointCoordinates(*system), before);
    EXPECT_TRUE(system->Stages().EnergiesChanged);

    ComputationControl followed;
    system->SetControl(&followed);
    EXPECT_TRUE(UpdateModelStages(*system));
    EXPECT_NE(PointCoordinates(*system), before);
    EXPECT_FALSE(system->Stages().EnergiesChanged);
    EXPECT_GT(followed.Progress(), 0.5);
}

// The axis page, the command line and a model nobody has set up start from
// the same display axes: a temperature axis of two components is Z.
TEST(UpdateModelStages, StartsFromTheSetUpsDefaultDisplayAxes) {
    const std::string two_components_with_entropies =
        "Version,3\nDimension,2\nT,298.15\nTvariability,1\nAxisType,kJ,kJ\n"
        "AxisLabel,mu(A),mu(B)\nCompositionLabel,A,B\nLowerLimit,-100,-100\nUpperLimit,0,0\n"
        "Phase,A,1,0,0,0\nPhase,B,0,1,0,0\nPhase,AB,1,1,-50,10\n";
    for (TemperatureAxisMode mode : {TemperatureAxisMode::None, TemperatureAxisMode::Temperature,
                                     TemperatureAxisMode::InverseTemperature}) {
        auto piped = Read(two_components_with_entropies);
        ASSERT_TRUE(piped);
        piped->SetTemperatureAxisMode(mode);
        ASSERT_TRUE(UpdateModelStages(*piped));
        auto chosen = Read(two_components_with_entropies);
        DiagramChoices choices;
        choices.TemperatureAxis = mode;
        ASSERT_FALSE(ApplyDiagramChoices(*chosen, choices));
        EXPECT_EQ(DisplayAxisIndexes(*piped), DisplayAxisIndexes(*chosen));
        EXPECT_EQ(DisplayAxisIndexes(*piped)[kSlotZ],
                  mode == TemperatureAxisMode::None ? kNoAxis : 2);
    }
}

TEST(UpdateModelStages, ARefusedStageEndsTheUpdate) {
    auto system = Read(
        "Dimension,2\nT,300\nTvariability,2\nAxisType,kJ,logA\nLowerLimit,-300,-100\n"
        "UpperLimit,0,0\nPhase,Fe,1,0,0,0\nPhase,FeO,1,0.5,-251.4,-272\n");
    ASSERT_TRUE(system);
    system->SetTemperatureAxisMode(TemperatureAxisMode::Temperature);
    ASSERT_TRUE(Accepted(system->SetDisplayAxes(0, 1, kNoAxis, kNoAxis)));
    // The temperature axis is neither shown nor a parameter: refused, nothing computed.
    EXPECT_FALSE(UpdateModelStages(*system));
    EXPECT_TRUE(system->Points().empty());
    EXPECT_FALSE(system->IsReady());
}

// Settings whose numbers overflow on the way to the diagram. Each model is
// brought up to date as a caller does (up to three updates): it must either
// give a diagram of finite numbers or say that it overflowed; it must never
// keep a diagram with points that are no numbers without saying so, and
// never take the overflow for a tie between phases.
struct OverflowCase {
    const char* Name;
    std::function<Refusal(SystemModel&)> Change;
    // The message NonFiniteResult must give; null when a finite diagram is
    // as good an answer.
    const char* Expected;
};

class OverflowTest : public ::testing::TestWithParam<OverflowCase> {};

Phase& PhaseNamed(SystemModel& system, std::string_view name) {
    for (int i = 0;; ++i) {
        if (system.PhaseAt(i).Name() == name) return system.PhaseAt(i);
    }
}

TEST_P(OverflowTest, IsReportedAsAnOverflowNeverAsATie) {
    const OverflowCase& c = GetParam();
    auto system = Read(kFeCrO);
    ASSERT_TRUE(system);
    RecordingNotifier notifier;
    system->SetNotifier(&notifier);
    ASSERT_TRUE(UpdateModelStages(*system));
    ASSERT_FALSE(NonFiniteResult(*system));
    if (Refusal refused = c.Change(*system)) {
        SUCCEED() << "refused: " << refused->English();
        return;
    }
    for (int update = 0; update < 3; ++update) {
        ASSERT_TRUE(UpdateModelStages(*system));
        if (!system->Stages().EnergiesChanged && !system->Stages().RetryPass) break;
    }
    // What gets past the setters' bounds and overflows is told as an overflow.
    const auto problem = NonFiniteResult(*system);
    if (c.Expected != nullptr && problem) {
        EXPECT_STREQ(problem->Text, c.Expected);
    }
    for (const std::string& message : notifier.Messages) {
        EXPECT_EQ(message.find("competing phase"), std::string::npos) << message;
    }
    if (problem) {
        // A plane that is no number is not searched: nothing of the old
        // diagram stands for the new settings.
        if (std::string_view(problem->Text) == msg::kNonFinitePlane) {
            EXPECT_TRUE(system->Points().empty());
            EXPECT_TRUE(system->DrawOrder().empty());
        }
        return;
    }
    EXPECT_FALSE(system->Stages().EnergiesChanged || system->Stages().RetryPass);
    for (const auto& point : system->Points()) {
        EXPECT_TRUE(std::isfinite(point->X) && std::isfinite(point->Y) && std::isfinite(point->Z) &&
                    std::isfinite(point->W));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Extremes, OverflowTest,
    ::testing::Values(
        OverflowCase{"LogAOfAPhase",
                     [](SystemModel& s) { return PhaseNamed(s, "FeO").SetLogA(-1e308); },
                     msg::kNonFinitePlane},
        OverflowCase{"LargestLogA",
                     [](SystemModel& s) {
                         return PhaseNamed(s, "Fe2O3").SetLogA(std::numeric_limits<double>::max());
                     },
                     msg::kNonFinitePlane},
        OverflowCase{"CutPlaneConstant",
                     [](SystemModel& s) {
                         return s.AddCutPlane({0, 0, 1, 0}, 1e308);
                     },
                     msg::kNonFinitePlane},
        OverflowCase{"CutPlaneFactor",
                     [](SystemModel& s) {
                         return s.AddCutPlane({1e308, 1e308, 1, 0}, -1e308);
                     },
                     nullptr},
        OverflowCase{"HugeTemperature", [](SystemModel& s) { return s.SetTemperature(1e308); },
                     nullptr},
        OverflowCase{"TemperatureAllButZero",
                     [](SystemModel& s) { return s.SetTemperature(1e-320); }, nullptr},
        OverflowCase{"HugeLimits",
                     [](SystemModel& s) {
                         return s.SetAxisTypeAndLimits(kSlotX, AxisType::EnergyKJ, -1e308, 1e308);
                     },
                     nullptr}),
    [](const auto& info) { return std::string(info.param.Name); });

// Colours are mixed from the composition whatever the temperature: at a
// temperature all but 0 K the weight of a log a axis overflows, and with
// coefficients near the largest double their sum does; the colour is still
// the mixture of the component colours, not whatever an int made of NaN.
TEST(PhaseColours, AreMixedFromTheCompositionAtAnyTemperature) {
    auto system = Read(kFeCrO);
    ASSERT_TRUE(UpdateModelStages(*system));
    std::vector<PackedColor> ordinary;
    for (const Phase* phase : system->DiagramPhases()) ordinary.push_back(phase->Color());
    // The model keeps to its bounds; at their ends the mixture stays.
    for (double kelvin : {1e-320, 5e-324, 1e-300, 1e300}) {
        EXPECT_FALSE(Accepted(system->SetTemperature(kelvin))) << kelvin;
    }
    for (double kelvin : {kSmallestTemperature, kLargestTemperature}) {
        ASSERT_TRUE(Accepted(system->SetTemperature(kelvin)));
        UpdateModelStages(*system);
        for (std::size_t i = 0; i < ordinary.size(); ++i) {
            const Phase& phase = *system->DiagramPhases()[i];
            const Rgb got = ColorToRgb(phase.Color()), want = ColorToRgb(ordinary[i]);
            // Rounding of the weights may move a channel by one.
            EXPECT_LE(std::abs(got.Red - want.Red), 1) << phase.Name() << " at " << kelvin;
            EXPECT_LE(std::abs(got.Green - want.Green), 1) << phase.Name() << " at " << kelvin;
            EXPECT_LE(std::abs(got.Blue - want.Blue), 1) << phase.Name() << " at " << kelvin;
        }
    }
}

TEST(PhaseColours, OfCoefficientsNearTheLargestDoubleAreThoseOfTheirProportions) {
    constexpr double kMax = std::numeric_limits<double>::max();
    auto system = MakeKJSystem({{"Huge", {1, 1, 0}, 0},
                                {"Small", {1, 1, 0}, 0},
                                {"Largest", {1, 1, 1}, 0},
                                {"Even", {2, 2, 2}, 0},
                                {"X", {1, 0, 0}, 0}},
                               {0, 1, 2, kNoAxis});
    // The model refuses such coefficients; the mixing must not rely on it.
    const std::map<std::string, std::vector<double>> beyond{{"Huge", {1.7e308, 1.7e308, 0}},
                                                            {"Largest", {kMax, kMax, kMax}}};
    for (int k = 0; k < static_cast<int>(system->Phases().size()); ++k) {
        Phase& phase = system->PhaseAt(k);
        if (beyond.count(phase.Name()))
            ModelTestAccess::SetCoefficients(phase, beyond.at(phase.Name()));
    }
    system->UpdatePhaseEnergies();
    system->UpdatePhaseColors();
    auto colour = [&](std::string_view name) {
        for (const Phase* phase : system->DiagramPhases()) {
            if (phase->Name() == name) return phase->Color();
        }
        return PackedColor{0};
    };
    EXPECT_EQ(colour("Huge"), colour("Small"));
    EXPECT_EQ(colour("Largest"), colour("Even"));
}

// What a pass found is checked as well: a point that is no number (from
// planes of finite numbers whose solution overflows) is reported with the
// entries that meet there.
TEST(NonFiniteResult, NamesTheEntriesOfAPointThatIsNoNumber) {
    auto system = Read(kFeCrO);
    ASSERT_TRUE(UpdateModelStages(*system));
    EquilibriumPointOwnerList points;
    points.push_back(std::make_unique<EquilibriumPoint>());
    points.back()->X = std::numeric_limits<double>::infinity();
    for (int k = 0; k < 4; ++k) points.back()->Entries[k] = &system->CalcListAt(10 + k);
    ModelTestAccess::ReplaceEquilibria(*system, std::move(points), {}, {});
    const auto problem = NonFiniteResult(*system);
    ASSERT_TRUE(problem);
    EXPECT_STREQ(problem->Text, msg::kNonFiniteEquilibrium);
    EXPECT_EQ(problem->Args, std::vector<std::string>{"Fe, Cr, FeO, Fe3O4"});
}

}  // namespace
}  // namespace molvex
