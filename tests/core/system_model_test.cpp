/*
 * Tests of the model's setters and flags: a fixture builds a model of three kJ composition axes at
 * 300 K, and each test changes it through its public setters and checks what was stored, what was
 * refused and which stage flags or change kinds were raised. Setters return a Refusal that is
 * empty when accepted, read through Accepted and RefusedWith; a refused call must leave the model
 * as it was. A flag is raised by a setter and cleared by the stage that consumes it, so a test
 * first runs that stage (UpdatePhaseCandidates, UpdatePhaseColors or UpdateModelStages) to clear
 * it, then checks that the change raises it again.
 */
#include "core/system_model.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "core/stage_pipeline.h"
#include "tests/core/diagram_test_support.h"

namespace molvex {
namespace {

// Three composition axes A, B, C (kJ, -1..1) at 300 K.
class SystemModelTest : public ::testing::Test {
protected:
    // The model has three composition axes and a temperature axis after them; each composition
    // axis gets the one-letter label 'A' + i, so A, B, C, with limits -1 .. 1.
    SystemModelTest() : system(3, 300) {
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(Accepted(
                system.SetAxis(i, AxisType::EnergyKJ, std::string(1, char('A' + i)), "", -1, 1)));
        }
    }
    SystemModel system;
};

// The random shifts of the ten auxiliary planes (cut and limit planes). They
// are drawn when the model is made; the calculation list, which the set-up
// steps fill (X and Y the first two axes), is where they can be read, and
// none of these steps draws a shift.
std::vector<double> AuxiliaryShifts(SystemModel& system) {
    // Each vector passed below is sized from the current candidate list, because a list of the
    // wrong length is refused as out of date; here no axis is a parameter and every phase
    // candidate is selected.
    EXPECT_TRUE(Accepted(system.SetDisplayAxes(0, 1, kNoAxis, kNoAxis)));
    EXPECT_TRUE(Accepted(
        system.SetParameterAxes(std::vector<bool>(system.ParameterCandidates().size(), false))));
    EXPECT_TRUE(system.RebuildCalcList(std::vector<bool>(system.PhaseCandidates().size(), true)));
    std::vector<double> shifts;
    // The first kAuxiliarySlots entries of the rebuilt calculation list are the auxiliary planes,
    // so their shifts can be read there without adding any phase.
    for (int slot = 0; slot < kAuxiliarySlots; ++slot) {
        shifts.push_back(system.CalcList()[slot]->RandomShift());
    }
    return shifts;
}

// Compares addresses, not limits or labels: a spare axis with the same range as one of the model's
// own still counts as foreign.
bool IsAxisOf(const SystemModel& system, const Axis& axis) {
    for (const auto& own : system.Axes()) {
        if (own.get() == &axis) return true;
    }
    return false;
}

TEST_F(SystemModelTest, CreationSetsDefaultsAndMarksEverySetUpStage) {
    EXPECT_EQ(system.AxisCount(), 4);
    // The temperature axis follows the composition axes, so it sits at index 3 for a dimension of
    // 3.
    EXPECT_EQ(&system.TemperatureAxis(), system.Axes()[3].get());
    EXPECT_EQ(system.LowestTemperature(), 300);
    EXPECT_EQ(system.HighestTemperature(), 800);
    EXPECT_EQ(system.View().Azimuth, 45);
    EXPECT_EQ(system.View().Elevation, 30);
    EXPECT_EQ(system.Style().ComponentColors[1], (Rgb{170, 213, 255}));
    // kAxisNotChosen, not kNoAxis: no display choice has been made yet, which differs from a slot
    // chosen to stay empty.
    EXPECT_EQ(DisplayAxisIndexes(system),
              (std::array<int, 4>{kAxisNotChosen, kAxisNotChosen, kAxisNotChosen, kAxisNotChosen}));
    EXPECT_FALSE(system.IsReady());
    const StageFlags& stages = system.Stages();
    EXPECT_TRUE(stages.AxesChanged && stages.TemperatureAxisModeChanged &&
                stages.ParameterListChanged && stages.DisplayAxesChanged && stages.PhasesChanged &&
                stages.CalcListChanged);
    // Each shift is drawn in the half-open range [-1, 1).
    for (double shift : AuxiliaryShifts(system)) {
        EXPECT_GE(shift, -1);
        EXPECT_LT(shift, 1);
    }
}

TEST_F(SystemModelTest, SetAxisSwapsReversedLimitsAndRefusesEmptyRanges) {
    EXPECT_TRUE(Accepted(system.SetAxis(0, AxisType::EnergyKJ, "X", "x", 5, -3)));
    // The limits 5 and -3 were given in the wrong order and are stored swapped, as -3 .. 5.
    EXPECT_EQ(system.Axes()[0]->LowerLimit(), -3);
    EXPECT_EQ(system.Axes()[0]->UpperLimit(), 5);
    EXPECT_TRUE(
        RefusedWith(system.SetAxis(0, AxisType::EnergyKJ, "Y", "y", 2, 2), msg::kIdenticalLimits));
    // The refused call with equal limits did not take its new label either.
    EXPECT_EQ(system.Axes()[0]->Label(), "X");
    for (int index : {3, -1}) {  // the temperature axis, and none
        EXPECT_TRUE(RefusedWith(system.SetAxis(index, AxisType::EnergyKJ, "T", "", 0, 1),
                                msg::kDimensionNotSet));
    }
}

TEST(SystemModel, AtZeroKelvinLogActivityAxesAreRefused) {
    // A model at 0 K; the log a types are refused there because the model divides by T, while the
    // energy and potential types need no temperature.
    SystemModel cold(2, 0);
    for (AxisType type : {AxisType::LogA, AxisType::MinusLogA}) {
        EXPECT_TRUE(RefusedWith(cold.SetAxis(0, type, "", "", -1, 1), msg::kLogAAxesAtTZero));
    }
    for (AxisType type : {AxisType::EnergyKJ, AxisType::PotentialV, AxisType::EnergyEV}) {
        EXPECT_TRUE(Accepted(cold.SetAxis(0, type, "", "", -1, 1))) << static_cast<int>(type);
    }
}

TEST_F(SystemModelTest, DefaultValueFollowsTheAxisType) {
    const Axis& axis = *system.Axes()[0];
    const std::pair<AxisType, double> cases[] = {
        {AxisType::EnergyKJ, 1},          {AxisType::LogA, 1},     {AxisType::MinusLogA, 4},
        {AxisType::PotentialV, 2.5},      {AxisType::EnergyEV, 1}, {AxisType::Temperature, 1},
        {AxisType::InverseTemperature, 4}};
    for (const auto& [type, value] : cases) {
        // Setting the axis stores the type and the limits 1 .. 4, then takes
        // the type's default value.
        ASSERT_TRUE(Accepted(system.SetAxis(0, type, "A", "", 1, 4)));
        EXPECT_EQ(axis.Value(), value) << static_cast<int>(type);
    }
}

TEST_F(SystemModelTest, TwoDisplayAxesUseSparesAndTheTopView) {
    system.SetAzimuth(10);
    system.SetElevation(20);
    // Only two display axes: the view is forced to the top (azimuth 270, elevation 90), and the
    // angles set just before are kept for later.
    ASSERT_TRUE(Accepted(system.SetDisplayAxes(0, 1, kNoAxis, kNoAxis)));
    EXPECT_TRUE(system.IsDisplaySlotUsed(kSlotX));
    EXPECT_TRUE(system.IsDisplaySlotUsed(kSlotY));
    EXPECT_FALSE(system.IsDisplaySlotUsed(kSlotZ));
    EXPECT_FALSE(system.IsDisplaySlotUsed(kSlotW));
    // Z and W are two spare axes, none of the model's own.
    EXPECT_FALSE(IsAxisOf(system, system.DisplayAxis(kSlotZ)));
    EXPECT_FALSE(IsAxisOf(system, system.DisplayAxis(kSlotW)));
    EXPECT_NE(&system.DisplayAxis(kSlotZ), &system.DisplayAxis(kSlotW));
    // A spare axis spans -1 .. 1.
    EXPECT_EQ(system.DisplayAxis(kSlotZ).LowerLimit(), -1);
    EXPECT_EQ(system.DisplayAxis(kSlotZ).UpperLimit(), 1);
    EXPECT_TRUE(system.View().TopView);
    EXPECT_EQ(system.View().Azimuth, 270);
    EXPECT_EQ(system.View().Elevation, 90);
    EXPECT_EQ(system.Axes()[0]->Slot(), kSlotX);
    // Axis 2 is neither shown nor yet a parameter, so it has no slot; becoming a parameter gives
    // it kParameterSlot.
    EXPECT_EQ(system.Axes()[2]->Slot(), kNoSlot);
    EXPECT_EQ(system.ParameterCandidates(), (std::vector<int>{2}));  // the temperature is not one
    EXPECT_TRUE(system.Stages().DisplayAxesChanged);
    // Choosing display axes leaves the temperature-axis mode flag as it was.
    EXPECT_FALSE(system.Stages().TemperatureAxisModeChanged);

    // Back to three axes: the saved angles return.
    ASSERT_TRUE(Accepted(system.SetDisplayAxes(0, 1, 2, kNoAxis)));
    EXPECT_FALSE(system.View().TopView);
    EXPECT_EQ(system.View().Azimuth, 10);
    EXPECT_EQ(system.View().Elevation, 20);
}

TEST_F(SystemModelTest, DuplicateAxesAreRefusedAndTheChoiceBeforeStays) {
    ASSERT_TRUE(Accepted(system.SetDisplayAxes(0, 1, kNoAxis, kNoAxis)));
    // The refused call keeps the earlier choice 0, 1, with Z and W unused.
    EXPECT_TRUE(RefusedWith(system.SetDisplayAxes(0, 0, kNoAxis, kNoAxis), msg::kSameAxisTwice));
    EXPECT_EQ(DisplayAxisIndexes(system), (std::array<int, 4>{0, 1, kNoAxis, kNoAxis}));
    EXPECT_TRUE(system.HasDuplicateAxes({0, 0, kNoAxis, kNoAxis}));
    // Two unused slots are no duplicate.
    EXPECT_FALSE(system.HasDuplicateAxes({0, 1, kNoAxis, kNoAxis}));
    // Y and Z both on axis 1 counts as a duplicate.
    EXPECT_TRUE(system.HasDuplicateAxes({0, 1, 1, kNoAxis}));
}

TEST(SystemModel, PhaseSelectabilityFollowsTheAxisRoles) {
    // A is shown as X, B is neither, C is a parameter, D is shown as Y.
    SystemModel system(4, 300);
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(Accepted(system.SetAxis(i, AxisType::EnergyKJ, "", "", -1, 1)));
    ASSERT_TRUE(Accepted(system.SetDisplayAxes(0, 3, kNoAxis, kNoAxis)));
    // Axes 1 and 2 are neither shown, so both are parameter candidates.
    ASSERT_EQ(system.ParameterCandidates(), (std::vector<int>{1, 2}));
    system.AddPhase("selectable", {1, 0, 2, 0}, 0, 0, 0, 0);
    system.AddPhase("uses B", {1, 3, 0, 0}, 0, 0, 0, 0);
    system.AddPhase("parameter only", {0, 0, 1, 0}, 0, 0, 0, 0);
    system.AddPhase("on Y", {0, 0, 0, 2}, 0, 0, 0, 0);
    ASSERT_TRUE(Accepted(system.SetParameterAxes({false, true})));
    // The four phases show the rule case by case: a phase on X plus the parameter C, or on Y
    // alone, is selectable; one using the unused axis B, or only the parameter, is not.
    EXPECT_EQ(system.PhaseCandidates(), (std::vector<int>{0, 3}));
    // A changed axis role reselects phases, which marks the calculation list, not the phase list.
    EXPECT_FALSE(system.Stages().PhasesChanged);
    EXPECT_TRUE(system.Stages().CalcListChanged);
}

TEST_F(SystemModelTest, ParameterAxesAndTheTemperatureAxisRule) {
    ASSERT_TRUE(Accepted(system.SetDisplayAxes(0, 1, kNoAxis, kNoAxis)));
    // The wrong length.
    EXPECT_TRUE(RefusedWith(system.SetParameterAxes({true, false}), msg::kSetUpOutOfDate));
    ASSERT_TRUE(Accepted(system.SetParameterAxes({true})));
    ASSERT_EQ(system.ParameterAxes().size(), 1u);
    EXPECT_EQ(system.ParameterAxes()[0], system.Axes()[2].get());
    EXPECT_EQ(system.ParameterAxisIndexes(), (std::vector<int>{2}));
    EXPECT_EQ(system.Axes()[2]->Slot(), kParameterSlot);

    system.SetTemperatureAxisMode(TemperatureAxisMode::Temperature);
    ASSERT_TRUE(Accepted(system.SetDisplayAxes(0, 1, kNoAxis, kNoAxis)));
    // In temperature mode the temperature axis (index 3) joins the candidates once the display
    // axes are set again.
    EXPECT_EQ(system.ParameterCandidates(), (std::vector<int>{2, 3}));
    // T neither shown nor a parameter.
    EXPECT_TRUE(RefusedWith(system.SetParameterAxes({true, false}), msg::kTempAxisMustBeUsed));
    EXPECT_TRUE(Accepted(system.SetParameterAxes({false, true})));
}

TEST_F(SystemModelTest, AddPhaseChecksTheCoefficientCount) {
    // The model has three axes, so two coefficients are refused and no phase is added.
    EXPECT_FALSE(system.AddPhase("short", {1, 2}, 0, 0, 0, 0));
    EXPECT_TRUE(system.Phases().empty());
    system.UpdatePhaseCandidates();  // the stage that clears PhasesChanged
    ASSERT_FALSE(system.Stages().PhasesChanged);
    // The arguments after the coefficients are dG0, dH0, dS0 and the log a offset, in that order,
    // as the reads below check.
    EXPECT_TRUE(system.AddPhase("ok", {1, 2, 3}, -1, -2, 0.5, 0.25));
    EXPECT_TRUE(system.Stages().PhasesChanged);
    const Phase& phase = *system.Phases()[0];
    EXPECT_EQ(phase.DeltaG0(), -1);
    EXPECT_EQ(phase.DeltaH0(), -2);
    EXPECT_EQ(phase.DeltaS0(), 0.5);
    EXPECT_EQ(phase.LogAOffset(), 0.25);
}

TEST_F(SystemModelTest, PhaseSettersMarkOnlyRealChanges) {
    // A computed model has its energies up to date; the second cut-plane slot
    // holds the first auxiliary plane, unused and with the constant 0.
    ASSERT_TRUE(UpdateModelStages(system));
    // The calculation list exists only after an update, which is why the model is computed first.
    Phase& phase = system.CalcListAt(kSecondCutSlot);
    ASSERT_FALSE(system.Stages().EnergiesChanged);
    // Setting a property to the value it already holds raises no flag; only the constant 2, a real
    // change, does.
    phase.SetAlwaysShow(false);
    phase.SetExcludeFromCalc(false);
    phase.SetConstTerm(0);
    EXPECT_FALSE(system.Stages().EnergiesChanged);
    phase.SetConstTerm(2);
    EXPECT_TRUE(system.Stages().EnergiesChanged);

    // The trackbar ends are not simply stored: an upper end of -10 leaves -9, and a lower end of
    // -9 then leaves -10.
    phase.SetLogAUpperLimit(-10);
    EXPECT_EQ(phase.LogAUpperLimit(), -9);
    phase.SetLogALowerLimit(-9);
    EXPECT_EQ(phase.LogALowerLimit(), -10);
}

// What each change touched is recorded by the model itself, as the views
// need it: the diagram's views redraw for any change a picture shows, the
// phase list follows the temperature, the cut editor the display axes.
TEST(ChangeRecord, EachChangeRecordsWhatItTouches) {
    struct Case {
        const char* name;
        std::function<void(SystemModel&)> change;
        ChangeSet expected;
    };
    // The last three cases must record nothing: an equal style, a zero rotation and a refused log
    // a.
    const Case cases[] = {
        {"log a", [](SystemModel& m) { m.PhaseAt(2).SetLogA(-1); }, Change::Phases},
        {"phase colour", [](SystemModel& m) { m.PhaseAt(2).SetColor(7); }, Change::Phases},
        {"phase name", [](SystemModel& m) { m.PhaseAt(2).SetName("W"); }, Change::Phases},
        {"temperature", [](SystemModel& m) { (void)m.SetTemperature(500); }, Change::Temperature},
        {"temperature range", [](SystemModel& m) { m.SetTemperatureRange(200, 900); },
         Change::Undrawn},
        {"phase trackbar end", [](SystemModel& m) { m.PhaseAt(2).SetLogALowerLimit(-20); },
         Change::Undrawn},
        {"display axis label", [](SystemModel& m) { m.AxisAt(0).SetDisplayLabel("iron"); },
         Change::DisplayAxes},
        {"display axis limits",
         [](SystemModel& m) { m.SetAxisTypeAndLimits(kSlotX, AxisType::EnergyKJ, -200, 0); },
         Change::DisplayAxes},
        {"cut plane",
         [](SystemModel& m) {
             (void)m.AddCutPlane({0, 0, 1, 0}, -50);
         },
         Change::CutPlanes},
        {"angles", [](SystemModel& m) { m.RotateBy(5, 5); }, Change::View},
        {"zoom", [](SystemModel& m) { m.SetZoom(kSlotY, 2); }, Change::View},
        {"style",
         [](SystemModel& m) {
             DrawingStyle style = m.Style();
             style.FrameWidth = 5;
             m.SetStyle(style);
         },
         Change::Style},
        {"phase selection",
         [](SystemModel& m) {
             m.RebuildCalcList(std::vector<bool>(m.PhaseCandidates().size(), true));
         },
         Change::SetUp},
        {"nothing new: same style", [](SystemModel& m) { m.SetStyle(m.Style()); }, ChangeSet{}},
        {"nothing new: same angles", [](SystemModel& m) { m.RotateBy(0, 0); }, ChangeSet{}},
        {"refused log a", [](SystemModel& m) { m.PhaseAt(2).SetLogA(1e300); }, ChangeSet{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh model per case keeps one case's change from leaking into the next; its axes span
        // -100 .. 0.
        auto model =
            MakeKJSystem({{"A", {1, 0, 0}, -1}, {"B", {0, 1, 0}, -1}, {"C", {0, 0, 1}, -1}},
                         {0, 1, 2, kNoAxis}, -100, 0);
        ASSERT_NE(model, nullptr);
        ASSERT_TRUE(UpdateModelStages(*model));
        // Drains what set-up and update recorded, so only the change under test is left in the
        // record.
        model->TakeChanges();
        c.change(*model);
        EXPECT_EQ(model->TakeChanges(), c.expected);
        EXPECT_TRUE(model->TakeChanges().Empty()) << "the record starts anew";
    }
}

TEST(ChangeRecord, OnlyTheUndrawnKindLeavesThePictureAlone) {
    // Undrawn alone leaves the picture alone; adding any other kind makes the set concern it, and
    // both kinds stay in the set.
    ChangeSet changes(Change::Undrawn);
    EXPECT_FALSE(changes.ConcernsPicture());
    changes.Add(Change::Parameters);
    EXPECT_TRUE(changes.ConcernsPicture());
    EXPECT_TRUE(changes.Has(Change::Undrawn));
    EXPECT_FALSE(changes.Has(Change::Phases));
}

TEST_F(SystemModelTest, ComponentColorIgnoresOtherIndexes) {
    system.UpdatePhaseColors();  // the stage that clears ColorsChanged
    ASSERT_FALSE(system.Stages().ColorsChanged);
    // Index 4 is beyond the component colours and is ignored without a flag; index 3 is stored and
    // raises ColorsChanged.
    system.SetComponentColor(4, MakeColor(1, 2, 3));
    EXPECT_FALSE(system.Stages().ColorsChanged);
    system.SetComponentColor(3, MakeColor(1, 2, 3));
    EXPECT_EQ(system.Style().ComponentColors[3], (Rgb{1, 2, 3}));
    EXPECT_TRUE(system.Stages().ColorsChanged);
}

TEST(RandomShift, AFixedSeedRepeatsTheShifts) {
    // Two models of the same seed draw the same shifts, while within one model the slots differ.
    SystemModel first(2, 300, RandomSeed::Of(42)), second(2, 300, RandomSeed::Of(42));
    const std::vector<double> first_shifts = AuxiliaryShifts(first);
    EXPECT_EQ(first_shifts, AuxiliaryShifts(second));
    EXPECT_NE(first_shifts[0], first_shifts[1]);
}

// Values that come past the reader and the set-up (a window control, a log a
// worked out from a dG) cannot put the model into arithmetic that overflows:
// the setter refuses them and nothing changes.
TEST_F(SystemModelTest, ValuesBeyondTheBoundsAreRefusedAndChangeNothing) {
    ASSERT_TRUE(system.AddPhase("P", {1, 0, 0}, -5, -5, 0, 0));
    ASSERT_TRUE(Accepted(system.SetDisplayAxes(0, 1, kNoAxis, kNoAxis)));
    // Each setter is tried with the largest finite magnitudes, NaN and both infinities.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        std::function<Refusal(SystemModel&, double)> set;
        std::function<double(const SystemModel&)> read;
    };
    // Reads go through the const phase list, writes through PhaseAt, so a read cannot itself
    // change the model.
    auto phase = [](const SystemModel& m) -> const Phase& { return *m.Phases()[0]; };
    auto edit = [](SystemModel& m) -> Phase& { return m.PhaseAt(0); };
    const Case cases[] = {
        {"log a", [&](SystemModel& m, double x) { return edit(m).SetLogA(x); },
         [&](const SystemModel& m) { return phase(m).LogA(); }},
        {"log a from dG", [&](SystemModel& m, double x) { return edit(m).SetDeltaG(x); },
         [&](const SystemModel& m) { return phase(m).LogA(); }},
        {"dG0", [&](SystemModel& m, double x) { return edit(m).ChangeEnergies(x, -5, 0); },
         [&](const SystemModel& m) { return phase(m).DeltaG0(); }},
        {"dS0", [&](SystemModel& m, double x) { return edit(m).SetEnergies(-5, -5, x); },
         [&](const SystemModel& m) { return phase(m).DeltaS0(); }},
        {"trackbar end", [&](SystemModel& m, double x) { return edit(m).SetLogALowerLimit(x); },
         [&](const SystemModel& m) { return phase(m).LogALowerLimit(); }},
        {"constant term", [&](SystemModel& m, double x) { return edit(m).SetConstTerm(x); },
         [&](const SystemModel& m) { return phase(m).ConstTerm(); }},
        {"parameter value", [](SystemModel& m, double x) { return m.AxisAt(2).SetValue(x); },
         [](const SystemModel& m) { return m.Axes()[2]->Value(); }},
        {"parameter limits",
         [](SystemModel& m, double x) { return m.AxisAt(2).SetParameterLimits(-1, x); },
         [](const SystemModel& m) { return m.Axes()[2]->UpperLimit(); }},
        {"axis limits",
         [](SystemModel& m, double x) { return m.SetAxis(1, AxisType::EnergyKJ, "B", "", -1, x); },
         [](const SystemModel& m) { return m.Axes()[1]->UpperLimit(); }},
        {"temperature range",
         [](SystemModel& m, double x) { return m.SetTemperatureRange(300, x); },
         [](const SystemModel& m) { return m.HighestTemperature(); }},
        {"temperature", [](SystemModel& m, double x) { return m.SetTemperature(x); },
         [](const SystemModel& m) { return m.Temperature(); }},
    };
    for (const Case& c : cases) {
        for (double x : {1e308, -1e308, nan, inf, -inf}) {
            // The value read before each attempt must be the value read after it: a refusal
            // changes nothing, not even in part.
            const double before = c.read(system);
            // Refused with the message that names the value.
            const Refusal refusal = c.set(system, x);
            ASSERT_TRUE(refusal) << c.name << " " << x;
            EXPECT_FALSE(refusal->Args.empty()) << c.name << " " << x;
            EXPECT_EQ(c.read(system), before) << c.name << " " << x;
        }
        // The value 2 is accepted by every setter, so each later case starts from the state the
        // earlier ones left.
        EXPECT_TRUE(Accepted(c.set(system, 2))) << c.name;  // an ordinary value is taken
    }
    // SetTemperature returns a Refusal, truthy when refused: a temperature this close to 0 is not
    // taken.
    EXPECT_TRUE(system.SetTemperature(1e-320));  // a refusal: the model divides by T
    // Huge coefficients, an infinite log a offset and a dG0 of -1e308 are each refused, so only
    // the phase P stays.
    EXPECT_FALSE(system.AddPhase("huge", {1e308, 0, 0}, 0, 0, 0, 0));
    EXPECT_FALSE(system.AddPhase("huge", {1, 0, 0}, 0, 0, 0, inf));
    EXPECT_FALSE(system.AddPhase("huge", {1, 0, 0}, -1e308, 0, 0, 0));
    EXPECT_EQ(system.Phases().size(), 1u);
}

}  // namespace
}  // namespace molvex
