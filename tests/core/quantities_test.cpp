/*
 * Unit tests of how SystemModel converts quantities between axis types. They cover per-axis unit
 * factors, value conversion, relabelling and re-limiting an axis when its type changes, and
 * switching the temperature axis between T, 1/T and none. They also cover a phase's energy plane:
 * its constant term, display coefficients, log activity and colour. Each test builds a small two-
 * or three-component SystemModel at a chosen temperature and checks values and the Stages() flags
 * that calls raise or clear. PhaseEnergyTest shares one phase P so that several tests can trace
 * worked numbers from its energies -100, -94 and 0.02.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/system_model.h"
#include "tests/core/diagram_test_support.h"

namespace molvex {
namespace {

// Energy per kelvin per unit of log a: at temperature T, a log a axis has the factor c·T.
constexpr double c = kLogAEnergyPerKelvin;

// LogA and MinusLogA scale with T and have opposite signs, while PotentialV and EnergyEV have
// fixed factors. Temperature and an out-of-range type give 0.
TEST(UnitFactor, PerAxisTypeAndTemperatureMode) {
    SystemModel system(2, 300);
    EXPECT_DOUBLE_EQ(system.UnitFactor(AxisType::LogA), 300 * c);
    EXPECT_DOUBLE_EQ(system.UnitFactor(AxisType::MinusLogA), -300 * c);
    EXPECT_EQ(system.UnitFactor(AxisType::PotentialV), -96.4853399);
    EXPECT_EQ(system.UnitFactor(AxisType::EnergyEV), 96.48533814720264);
    EXPECT_EQ(system.UnitFactor(AxisType::Temperature), 0);
    // kAxisTypeCount cast to AxisType is one past the last type, and it too yields 0.
    EXPECT_EQ(system.UnitFactor(static_cast<AxisType>(kAxisTypeCount)), 0);  // no type
    system.SetTemperatureAxisMode(TemperatureAxisMode::InverseTemperature);
    // In InverseTemperature mode the log factors drop T, giving c and -c rather than 300c, and
    // they compare exactly.
    EXPECT_EQ(system.UnitFactor(AxisType::LogA), c);
    EXPECT_EQ(system.UnitFactor(AxisType::MinusLogA), -c);
}

// The results fit value·factor(from)/factor(to): -10 log a at 1000 K is -10·1000·c kJ, and
// dividing by the same factor gives back -10.
TEST(ConvertValue, BetweenTypesAndBack) {
    SystemModel system(2, 1000);
    const double kj = system.ConvertValue(AxisType::LogA, AxisType::EnergyKJ, -10);
    EXPECT_DOUBLE_EQ(kj, -10 * 1000 * c);
    EXPECT_DOUBLE_EQ(system.ConvertValue(AxisType::EnergyKJ, AxisType::LogA, kj), -10);
    const double volts_in_ev = system.ConvertValue(AxisType::PotentialV, AxisType::EnergyEV, 1);
    // Exactly -96.4853399/96.48533814720264: the two constants differ in their later digits, so a
    // volt is not exactly -1 eV (next line).
    EXPECT_EQ(volts_in_ev, -96.4853399 / 96.48533814720264);
    EXPECT_NE(volts_in_ev, -1);
    // Log activities convert with c T also while a 1/T axis is in use.
    system.SetTemperatureAxisMode(TemperatureAxisMode::InverseTemperature);
    // This is 1000c even though UnitFactor(LogA) gives c alone in this mode (previous test).
    EXPECT_DOUBLE_EQ(system.ConvertValue(AxisType::LogA, AxisType::EnergyKJ, 1), 1000 * c);
}

// At 0 K the log factors are 0·c. Each pair here involves a zero factor (a log axis, or
// Temperature with factor 0), and the value comes back unchanged instead of being divided by zero
// or becoming 0.
TEST(ConvertValue, WithoutAFactorTheValueIsKept) {
    SystemModel cold(2, 0);
    for (auto [from, to] : {std::pair{AxisType::EnergyKJ, AxisType::LogA},
                            {AxisType::MinusLogA, AxisType::EnergyKJ},
                            {AxisType::Temperature, AxisType::EnergyKJ}}) {
        const double converted = cold.ConvertValue(from, to, -7);
        // The streamed type numbers show which pair failed.
        EXPECT_EQ(converted, -7) << static_cast<int>(from) << "->" << static_cast<int>(to);
    }
}

// An axis of the given type, label and limits at 300 K.
struct AxisFixture {
    // Two components at 300 K, axis 0 with an empty composition. A refused SetAxis fails the test
    // that uses the fixture.
    AxisFixture(AxisType type, const char* label, double lower, double upper) : system(2, 300) {
        EXPECT_TRUE(Accepted(system.SetAxis(0, type, label, "", lower, upper)));
    }
    // The reference points into this fixture's system and is valid while the fixture lives.
    Axis& axis() { return system.AxisAt(0); }
    SystemModel system;
};

// The new label names the component taken from the composition or, when that is empty, from the
// old label (mu(Fe) gives Fe, pO2 gives O2). The old label and type are kept as the previous ones.
TEST(ChangeType, LabelsTheNewQuantityOfTheComponent) {
    struct Case {
        AxisType from;
        const char* label;
        const char* composition;
        AxisType to;
        const char* expected;
    };
    const Case cases[] = {
        {AxisType::LogA, "log a(O2)", "O2", AxisType::EnergyKJ, "RTln a(O2)"},
        {AxisType::EnergyKJ, "mu(Fe)", "Fe", AxisType::LogA, "log a(Fe)"},
        {AxisType::EnergyKJ, "mu(Fe)", "", AxisType::LogA, "log a(Fe)"},
        {AxisType::MinusLogA, "pO2", "", AxisType::EnergyKJ, "RTln a(O2)"},
        {AxisType::PotentialV, "E", "e", AxisType::LogA, "log a(e)"},
        {AxisType::LogA, "log a(H+)", "H+", AxisType::MinusLogA, "-log a(H+)"},
        {AxisType::EnergyKJ, "mu(Cr)", "Cr", AxisType::PotentialV, "E(Cr)"},
        // A new unit of the same quantity keeps the label.
        {AxisType::EnergyKJ, "mu(Fe)", "Fe", AxisType::EnergyEV, "mu(Fe)"},
    };
    // Inside this loop c is the case and shadows the constant c. Each case gets a fresh system so
    // that no change carries over.
    for (const Case& c : cases) {
        SystemModel system(2, 300);
        ASSERT_TRUE(Accepted(system.SetAxis(0, c.from, c.label, c.composition, -1, 1)));
        Axis& axis = system.AxisAt(0);
        axis.ChangeType(c.to);
        EXPECT_EQ(axis.Label(), c.expected) << c.label;
        EXPECT_EQ(axis.PreviousLabel(), c.label);
        EXPECT_EQ(axis.PreviousType(), c.from);
        EXPECT_EQ(axis.Type(), c.to);
    }
}

// Limits are converted and then put back in order. E from -1 to 1 V becomes log a through the
// factor -96.4853399/(300c), so -1 maps to +edge and 1 maps to -edge, and the two are swapped.
TEST(ChangeType, ConvertsAndOrdersLimits) {
    AxisFixture potential(AxisType::PotentialV, "E", -1, 1);
    potential.system.UpdatePhaseEnergies();  // the stage that clears ConditionsChanged
    ASSERT_FALSE(potential.system.Stages().ConditionsChanged);
    potential.axis().ChangeType(AxisType::LogA);
    // 96.4853399 V-to-kJ over 300·c kJ per log a unit.
    const double edge = 96.4853399 / (300 * c);
    EXPECT_DOUBLE_EQ(potential.axis().LowerLimit(), -edge);
    EXPECT_DOUBLE_EQ(potential.axis().UpperLimit(), edge);
    EXPECT_TRUE(potential.system.Stages().ConditionsChanged);

    // The factor is -300c: 0 maps to 0 and 10 maps to -3000c, so after ordering the lower limit is
    // -3000c and the upper limit is 0.
    AxisFixture minus_log_a(AxisType::MinusLogA, "pO2", 0, 10);
    minus_log_a.axis().ChangeType(AxisType::EnergyKJ);
    EXPECT_DOUBLE_EQ(minus_log_a.axis().LowerLimit(), -10 * 300 * c);
    EXPECT_EQ(minus_log_a.axis().UpperLimit(), 0);
}

// Switching to 1/T turns the kJ axis and the volt axis into log a, takes the component for each
// new label from the old label, and leaves the log a axis alone. It raises
// TemperatureAxisModeChanged but not AxesChanged.
TEST(SetTemperatureAxisMode, ReciprocalAxisConvertsEnergyAxes) {
    SystemModel system(3, 300);
    system.SetAxis(0, AxisType::EnergyKJ, "RTln a(O2)", "", -100, 0);
    system.SetAxis(1, AxisType::PotentialV, "E", "", -1, 1);
    system.SetAxis(2, AxisType::LogA, "log a(S2)", "", -10, 0);
    system.SetTemperatureAxisMode(TemperatureAxisMode::InverseTemperature);
    const Axis& t = system.TemperatureAxis();
    EXPECT_EQ(t.Type(), AxisType::InverseTemperature);
    EXPECT_EQ(t.Label(), "1/T");
    // These are the reciprocals of the 300 to 800 K temperature range (next test), swapped so that
    // 1/800 is the lower limit. The value is 1/T at the current 300 K.
    EXPECT_DOUBLE_EQ(t.LowerLimit(), 1.0 / 800);
    EXPECT_DOUBLE_EQ(t.UpperLimit(), 1.0 / 300);
    EXPECT_DOUBLE_EQ(t.Value(), 1.0 / 300);
    EXPECT_EQ(system.ConvertedAxes(), (std::vector<int>{0, 1}));
    EXPECT_EQ(system.Axes()[0]->Type(), AxisType::LogA);
    EXPECT_EQ(system.Axes()[0]->Label(), "log a(O2)");
    EXPECT_EQ(system.Axes()[1]->Label(), "log a(E)");
    EXPECT_TRUE(system.Stages().TemperatureAxisModeChanged);
    EXPECT_FALSE(system.Stages().AxesChanged);
}

// T mode converts log-activity axes to kJ and leaves kJ axes untouched, so only axis 0 is listed.
TEST(SetTemperatureAxisMode, TemperatureAxisConvertsLogActivityAxes) {
    SystemModel system(2, 300);
    system.SetAxis(0, AxisType::MinusLogA, "pO2", "", 0, 10);
    system.SetAxis(1, AxisType::EnergyKJ, "mu", "", -1, 1);
    system.SetTemperatureAxisMode(TemperatureAxisMode::Temperature);
    EXPECT_EQ(system.TemperatureAxis().Label(), "T");
    EXPECT_EQ(system.TemperatureAxis().LowerLimit(), 300);
    EXPECT_EQ(system.TemperatureAxis().UpperLimit(), 800);
    EXPECT_EQ(system.TemperatureAxis().Value(), 300);
    EXPECT_EQ(system.ConvertedAxes(), (std::vector<int>{0}));
    EXPECT_EQ(system.Axes()[0]->Label(), "RTln a(O2)");
    // Without a temperature axis, what the earlier mode converted stays so.
    system.SetTemperatureAxisMode(TemperatureAxisMode::None);
    EXPECT_EQ(system.Axes()[0]->Type(), AxisType::EnergyKJ);
    EXPECT_TRUE(system.ConvertedAxes().empty());
}

// At 0 K, the reciprocal of the 0 K end would be infinite, so the limits must stay finite and
// ordered some other way.
TEST(SetTemperatureAxisMode, ReciprocalLimitsStayFiniteAtZeroKelvin) {
    SystemModel system(2, 0);
    system.SetAxis(0, AxisType::EnergyKJ, "mu", "", -100, 0);
    system.SetTemperatureAxisMode(TemperatureAxisMode::InverseTemperature);
    EXPECT_TRUE(std::isfinite(system.TemperatureAxis().UpperLimit()));
    EXPECT_LT(system.TemperatureAxis().LowerLimit(), system.TemperatureAxis().UpperLimit());
    EXPECT_EQ(system.Axes()[0]->LowerLimit(), -100);  // nothing to convert with at 0 K
    EXPECT_EQ(system.Axes()[0]->UpperLimit(), 0);
}

// A refused temperature changes nothing, including ConditionsChanged. An accepted temperature sets
// the new value and raises that flag.
TEST(SetTemperature, RefusesZeroKelvinWhileALogActivityAxisIsShown) {
    SystemModel system(2, 300);
    system.SetAxis(0, AxisType::EnergyKJ, "", "", -1, 1);
    system.SetAxis(1, AxisType::LogA, "", "", -1, 1);
    // Axis 1, the log a axis, is made Y here.
    ASSERT_TRUE(Accepted(system.SetDisplayAxes(0, 1, kNoAxis, kNoAxis)));
    system.UpdatePhaseEnergies();  // the stage that clears ConditionsChanged
    ASSERT_FALSE(system.Stages().ConditionsChanged);
    EXPECT_TRUE(RefusedWith(system.SetTemperature(0), msg::kLogAAxesAtTZero));
    EXPECT_EQ(system.Temperature(), 300);
    EXPECT_FALSE(system.Stages().ConditionsChanged);
    EXPECT_TRUE(Accepted(system.SetTemperature(400)));
    EXPECT_EQ(system.Temperature(), 400);
    EXPECT_TRUE(system.Stages().ConditionsChanged);
}

// One phase on two kJ axes X and Y, the phase of the worked energies, set up
// as the diagram's only phase at 400 K.
class PhaseEnergyTest : public ::testing::Test {
protected:
    // P has coefficient 1 on both axes and the energies -100, -94 and 0.02. The temperature moves
    // to 400 K only after the calc list is built, so the tests see P away from 300 K.
    PhaseEnergyTest() : system(2, 300) {
        system.SetAxis(0, AxisType::EnergyKJ, "X", "", -1, 1);
        system.SetAxis(1, AxisType::EnergyKJ, "Y", "", -1, 1);
        system.AddPhase("P", {1, 1}, -100, -94, 0.02, 0);
        EXPECT_TRUE(Accepted(system.SetDisplayAxes(0, 1, kNoAxis, kNoAxis)));
        EXPECT_TRUE(Accepted(system.SetParameterAxes({})));
        EXPECT_TRUE(system.RebuildCalcList({true}));  // P's display coefficients: 1, 1, 0, 0
        phase = &system.PhaseAt(0);
        EXPECT_TRUE(Accepted(system.SetTemperature(400)));
    }
    SystemModel system;
    // Points at P inside system.
    Phase* phase;
};

// -94 - 400·0.02 = -102, which is -100 shifted by (400 - 300)·0.02. P's log a of 0 adds nothing,
// so DeltaG equals the constant term.
TEST_F(PhaseEnergyTest, ConstantTermAtAnotherTemperature) {
    system.UpdatePhaseEnergies();
    EXPECT_DOUBLE_EQ(phase->ConstTerm(), -102);
    EXPECT_DOUBLE_EQ(phase->DeltaG(), -102);
    EXPECT_EQ(phase->DisplayEnergyCoefficients(), (std::array<double, 4>{1, 1, 0, 0}));
    EXPECT_TRUE(system.Stages().EnergiesChanged);
    EXPECT_FALSE(system.Stages().ConditionsChanged);
}

// The log a is whatever lifts the 400 K energy of -102 to -90: 12 kJ over c·400, found without an
// UpdatePhaseEnergies call.
TEST_F(PhaseEnergyTest, SetDeltaGFindsTheLogActivity) {
    phase->SetDeltaG(-90);
    EXPECT_DOUBLE_EQ(phase->LogA(), ((400 - 300) * 0.02 + 10) / (c * 400));
    EXPECT_DOUBLE_EQ(phase->DeltaG(), -90);
    EXPECT_GE(phase->LogAUpperLimit(), phase->LogA());  // the range widens to hold it
}

// DeltaG updates without another UpdatePhaseEnergies: -70 - 400·0.025 = -80, matching the constant
// term just set.
TEST_F(PhaseEnergyTest, ChangedEnergiesGiveTheNewDeltaGAtOnce) {
    system.UpdatePhaseEnergies();
    phase->ChangeEnergies(-80, -70, 0.025);
    EXPECT_DOUBLE_EQ(phase->DeltaG(), -70 - 400 * 0.025);
    EXPECT_DOUBLE_EQ(phase->ConstTerm(), -80);
    EXPECT_EQ(phase->DeltaH0(), -70);
    EXPECT_TRUE(system.Stages().EnergiesChanged);
}

// Uses its own three-axis system, not the fixture. The parameter's coefficient times its value is
// taken out of the constant: -50 - 2·(-5) = -40.
TEST_F(PhaseEnergyTest, ParametersAreSubstitutedIntoTheConstant) {
    SystemModel three(3, 300);
    for (int i = 0; i < 3; ++i) three.SetAxis(i, AxisType::EnergyKJ, "", "", -1, 1);
    three.AddPhase("Q", {1, 0, 2}, -50, -50, 0, 0);
    ASSERT_TRUE(Accepted(three.SetDisplayAxes(0, 1, kNoAxis, kNoAxis)));
    // One flag per parameter candidate, and the only candidate is the third axis.
    ASSERT_TRUE(Accepted(three.SetParameterAxes({true})));  // the third axis
    three.AxisAt(2).SetValue(-5);
    ASSERT_TRUE(three.RebuildCalcList({true}));  // Q's parameter coefficient: 2
    three.UpdatePhaseEnergies();
    const Phase& q = *three.Phases()[0];
    EXPECT_EQ(q.ParameterEnergyCoefficients()[0], 2);
    EXPECT_DOUBLE_EQ(q.DeltaG(), -50);
    EXPECT_DOUBLE_EQ(q.ConstTerm(), -50 - 2 * -5);
}

// With T shown on Z, the constant keeps only the -94, and the 0.02 moves to the Z coefficient.
TEST_F(PhaseEnergyTest, TemperatureAxisModes) {
    // The temperature (axis 2) shown as Z.
    system.SetTemperatureAxisMode(TemperatureAxisMode::Temperature);
    ASSERT_TRUE(Accepted(system.SetDisplayAxes(0, 1, 2, kNoAxis)));
    ASSERT_TRUE(Accepted(system.SetParameterAxes({})));
    ASSERT_TRUE(system.RebuildCalcList({true}));
    system.UpdatePhaseEnergies();
    EXPECT_EQ(phase->ConstTerm(), -94);
    EXPECT_DOUBLE_EQ(phase->DisplayEnergyCoefficients()[kSlotZ], 0.02);

    // The same axis as 1/T.
    system.SetTemperatureAxisMode(TemperatureAxisMode::InverseTemperature);
    // The mode switch keeps the temperature on Z and changes only its type.
    ASSERT_EQ(system.DisplayAxis(kSlotZ).Type(), AxisType::InverseTemperature);
    phase->SetLogA(1);
    // A log a of 1 adds c, and the 0.02 enters with a minus sign. The Z coefficient 94 is the -94
    // with its sign turned.
    EXPECT_DOUBLE_EQ(phase->ConstTerm(), c - 0.02);
    EXPECT_EQ(phase->DisplayEnergyCoefficients()[kSlotZ], 94);
}

TEST_F(PhaseEnergyTest, ColourMixesTheComponentColours) {
    system.UpdatePhaseEnergies();
    system.UpdatePhaseColors();
    // Half of (170, 255, 255) plus half of (170, 213, 255), each half rounded down.
    EXPECT_EQ(phase->Color(), MakeColor(170, 127 + 106, 127 + 127));
    // UpdatePhaseColors leaves ColorsChanged clear here.
    EXPECT_FALSE(system.Stages().ColorsChanged);
}

TEST_F(PhaseEnergyTest, ColourWithoutWeightIsNeutralGrey) {
    // At 0 K with a 1/T axis, log-activity axes carry no colour weight: a
    // phase shown on two of them has none on any shown axis.
    SystemModel cold(2, 0);
    cold.SetAxis(0, AxisType::EnergyKJ, "X", "", -1, 1);
    cold.SetAxis(1, AxisType::EnergyKJ, "Y", "", -1, 1);
    cold.AddPhase("P", {1, 1}, -100, -94, 0.02, 0);
    cold.SetTemperatureAxisMode(TemperatureAxisMode::InverseTemperature);  // X and Y become log a
    ASSERT_TRUE(Accepted(cold.SetDisplayAxes(0, 1, kNoAxis, kNoAxis)));
    ASSERT_TRUE(Accepted(cold.SetParameterAxes({true})));  // 1/T a parameter
    ASSERT_TRUE(cold.RebuildCalcList({true}));
    cold.UpdatePhaseEnergies();
    cold.UpdatePhaseColors();
    const Phase& p = *cold.Phases()[0];
    // The coefficient is non-zero, so the grey comes from the missing weight and not from a zero
    // coefficient.
    ASSERT_NE(p.DisplayEnergyCoefficients()[kSlotX], 0);
    EXPECT_EQ(p.Color(), MakeColor(192, 192, 192));
}

// With coefficients 1 and 1 the plane at p is -30 + -40 = -70. Setting the returned log a moves
// the constant term there.
TEST_F(PhaseEnergyTest, LogActivityAtAPointLiesOnThePlane) {
    system.UpdatePhaseEnergies();
    const std::array<double, 4> p{-30, -40, 0, 0};
    const double log_a = phase->LogAAtPoint(p);
    phase->SetLogA(log_a);
    EXPECT_NEAR(phase->ConstTerm(), -70, 1e-9);  // the plane passes through p
}

// No axes are set here. At 0 K, c·T is 0, so no log a can give the energy and the result is NaN.
TEST_F(PhaseEnergyTest, LogActivityAtAPointIsNaNAtZeroKelvin) {
    SystemModel cold(2, 0);
    cold.AddPhase("P", {1, 1}, -1, -1, 0, 0);
    EXPECT_TRUE(std::isnan(cold.Phases()[0]->LogAAtPoint({0, 0, 0, 0})));
}

}  // namespace
}  // namespace molvex
