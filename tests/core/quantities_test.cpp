#include <gtest/gtest.h>

#include <cmath>

#include "core/system_model.h"

namespace molvex {
namespace {

constexpr double c = kLogAEnergyPerKelvin;

TEST(UnitFactor, PerAxisTypeAndTemperatureMode) {
    TMolvexSystem system(2, 300);
    EXPECT_DOUBLE_EQ(system.UnitFactor(atLogA), 300 * c);
    EXPECT_DOUBLE_EQ(system.UnitFactor(atMinusLogA), -300 * c);
    EXPECT_EQ(system.UnitFactor(atPotentialV), -96.4853399);
    EXPECT_EQ(system.UnitFactor(atEnergyEV), 96.48533814720264);
    EXPECT_EQ(system.UnitFactor(atTemperature), 0);
    EXPECT_EQ(system.UnitFactor(7), 0);
    system.TAxisMode = atInverseTemperature;
    EXPECT_EQ(system.UnitFactor(atLogA), c);
    EXPECT_EQ(system.UnitFactor(atMinusLogA), -c);
}

TEST(ConvertValue, BetweenTypesAndBack) {
    TMolvexSystem system(2, 1000);
    const double kj = system.ConvertValue(atLogA, atEnergyKJ, -10);
    EXPECT_DOUBLE_EQ(kj, -10 * 1000 * c);
    EXPECT_DOUBLE_EQ(system.ConvertValue(atEnergyKJ, atLogA, kj), -10);
    const double voltsInEV = system.ConvertValue(atPotentialV, atEnergyEV, 1);
    EXPECT_EQ(voltsInEV, -96.4853399 / 96.48533814720264);
    EXPECT_NE(voltsInEV, -1);
    // Log activities convert with c T also while a 1/T axis is in use.
    system.TAxisMode = atInverseTemperature;
    EXPECT_DOUBLE_EQ(system.ConvertValue(atLogA, atEnergyKJ, 1), 1000 * c);
}

TEST(ConvertValue, WithoutAFactorTheValueIsKept) {
    TMolvexSystem cold(2, 0);
    for (auto [from, to] : {std::pair{atEnergyKJ, atLogA}, {atMinusLogA, atEnergyKJ},
                            {atTemperature, atEnergyKJ}}) {
        const double converted = cold.ConvertValue(from, to, -7);
        EXPECT_EQ(converted, -7) << from << "->" << to;
    }
}

// An axis of the given type, label and limits at 300 K.
struct AxisFixture {
    AxisFixture(int type, const char* label, double lower, double upper) : system(2, 300) {
        EXPECT_TRUE(system.SetAxis(0, type, label, "", lower, upper));
    }
    TAxis& axis() { return *system.pAxis[0]; }
    TMolvexSystem system;
};

TEST(ChangeType, RewritesLabels) {
    struct Case {
        int from;
        const char* label;
        int to;
        const char* expected;
    };
    const Case cases[] = {
        {atLogA, "log a(O2)", atEnergyKJ, "RTln a(O2)"},
        {atLogA, "LOG a(O2)", atEnergyKJ, "RTln a(O2)"},
        {atMinusLogA, "pO2", atEnergyKJ, "RTlnO2"},
        {atMinusLogA, "pH", atEnergyKJ, "RTlnH"},
        {atEnergyKJ, "RTln a(O2)", atLogA, "log a(O2)"},
        {atEnergyEV, "rtln a", atLogA, "log a"},
        {atPotentialV, "E", atLogA, "mu(e)/2.303RT"},
        {atPotentialV, "eh", atLogA, "mu(e)/2.303RT"},
        {atEnergyKJ, "mu(Fe)", atEnergyEV, "mu(Fe)"},  // other changes keep the label
        {atLogA, "log a", atMinusLogA, "log a"},
    };
    for (const Case& c : cases) {
        AxisFixture f(c.from, c.label, -1, 1);
        f.axis().ChangeType(c.to);
        EXPECT_EQ(f.axis().Label, c.expected) << c.label;
        EXPECT_EQ(f.axis().PrevLabel, c.label);
        EXPECT_EQ(f.axis().PrevType, c.from);
        EXPECT_EQ(f.axis().AxisType, c.to);
    }
}

TEST(ChangeType, ConvertsAndOrdersLimits) {
    AxisFixture potential(atPotentialV, "E", -1, 1);
    potential.system.ConditionsChanged = false;
    potential.axis().ChangeType(atLogA);
    const double edge = 96.4853399 / (300 * c);
    EXPECT_DOUBLE_EQ(potential.axis().LowerLimit, -edge);
    EXPECT_DOUBLE_EQ(potential.axis().UpperLimit, edge);
    EXPECT_TRUE(potential.system.ConditionsChanged);

    AxisFixture minusLogA(atMinusLogA, "pO2", 0, 10);
    minusLogA.axis().ChangeType(atEnergyKJ);
    EXPECT_DOUBLE_EQ(minusLogA.axis().LowerLimit, -10 * 300 * c);
    EXPECT_EQ(minusLogA.axis().UpperLimit, 0);
}

TEST(SetTAxisMode, ReciprocalAxisConvertsEnergyAxes) {
    TMolvexSystem system(3, 300);
    system.SetAxis(0, atEnergyKJ, "RTln a(O2)", "", -100, 0);
    system.SetAxis(1, atPotentialV, "E", "", -1, 1);
    system.SetAxis(2, atLogA, "log a(S2)", "", -10, 0);
    system.SetTAxisMode(atInverseTemperature);
    const TAxis& t = *system.TempAxis;
    EXPECT_EQ(t.AxisType, atInverseTemperature);
    EXPECT_EQ(t.Label, "1/T");
    EXPECT_DOUBLE_EQ(t.LowerLimit, 1.0 / 800);
    EXPECT_DOUBLE_EQ(t.UpperLimit, 1.0 / 300);
    EXPECT_DOUBLE_EQ(t.Value, 1.0 / 300);
    EXPECT_EQ(system.ConvertedAxisIndex, (std::vector<int>{0, 1}));
    EXPECT_EQ(system.pAxis[0]->AxisType, atLogA);
    EXPECT_EQ(system.pAxis[0]->Label, "log a(O2)");
    EXPECT_EQ(system.pAxis[1]->Label, "mu(e)/2.303RT");
    EXPECT_TRUE(system.TAxisModeChanged);
    EXPECT_FALSE(system.AxesChanged);
}

TEST(SetTAxisMode, TemperatureAxisConvertsLogActivityAxes) {
    TMolvexSystem system(2, 300);
    system.SetAxis(0, atMinusLogA, "pO2", "", 0, 10);
    system.SetAxis(1, atEnergyKJ, "mu", "", -1, 1);
    system.SetTAxisMode(atTemperature);
    EXPECT_EQ(system.TempAxis->Label, "T");
    EXPECT_EQ(system.TempAxis->LowerLimit, 300);
    EXPECT_EQ(system.TempAxis->UpperLimit, 800);
    EXPECT_EQ(system.TempAxis->Value, 300);
    EXPECT_EQ(system.ConvertedAxisIndex, (std::vector<int>{0}));
    EXPECT_EQ(system.pAxis[0]->Label, "RTlnO2");
    // Mode 0 keeps what the earlier mode converted.
    system.SetTAxisMode(0);
    EXPECT_EQ(system.pAxis[0]->AxisType, atEnergyKJ);
    EXPECT_TRUE(system.ConvertedAxisIndex.empty());
}

TEST(SetTAxisMode, ReciprocalLimitsStayFiniteAtZeroKelvin) {
    TMolvexSystem system(2, 0);
    system.SetAxis(0, atEnergyKJ, "mu", "", -100, 0);
    system.SetTAxisMode(atInverseTemperature);
    EXPECT_TRUE(std::isfinite(system.TempAxis->UpperLimit));
    EXPECT_LT(system.TempAxis->LowerLimit, system.TempAxis->UpperLimit);
    EXPECT_EQ(system.pAxis[0]->LowerLimit, -100);  // nothing to convert with at 0 K
    EXPECT_EQ(system.pAxis[0]->UpperLimit, 0);
}

TEST(SetT, RefusesZeroKelvinWhileALogActivityAxisIsShown) {
    TMolvexSystem system(2, 300);
    system.SetAxis(0, atEnergyKJ, "", "", -1, 1);
    system.SetAxis(1, atLogA, "", "", -1, 1);
    ASSERT_TRUE(system.SetDisplayAxes(0, 1, -1, -1));
    system.ConditionsChanged = false;
    system.SetT(0);
    EXPECT_EQ(system.T, 300);
    EXPECT_FALSE(system.ConditionsChanged);
    system.SetT(400);
    EXPECT_EQ(system.T, 400);
    EXPECT_TRUE(system.ConditionsChanged);
}

// One phase on two kJ axes X and Y, the phase of the worked energies.
class PhaseEnergyTest : public ::testing::Test {
protected:
    PhaseEnergyTest() : system(2, 300) {
        system.SetAxis(0, atEnergyKJ, "X", "", -1, 1);
        system.SetAxis(1, atEnergyKJ, "Y", "", -1, 1);
        system.SetDisplayAxes(0, 1, -1, -1);
        system.AddPhase("P", {1, 1}, -100, -94, 0.02, 0);
        phase = system.pChemPhase[0].get();
        phase->DispCoef = {1, 1, 0, 0};
        system.pDiaChemPhase.push_back(phase);
        system.SetT(400);
    }
    TMolvexSystem system;
    TPhase* phase;
};

TEST_F(PhaseEnergyTest, ConstantTermAtAnotherTemperature) {
    system.UpdatePhaseEnergies();
    EXPECT_DOUBLE_EQ(phase->ConstTerm, -102);
    EXPECT_DOUBLE_EQ(phase->dG, -102);
    EXPECT_EQ(phase->DispEnergyCoef, (std::array<double, 4>{1, 1, 0, 0}));
    EXPECT_TRUE(system.EnergiesChanged);
    EXPECT_FALSE(system.ConditionsChanged);
}

TEST_F(PhaseEnergyTest, SetdGFindsTheLogActivity) {
    phase->SetdG(-90);
    EXPECT_DOUBLE_EQ(phase->LogA, ((400 - 300) * 0.02 + 10) / (c * 400));
    EXPECT_DOUBLE_EQ(phase->dG, -90);
    EXPECT_GE(phase->LogAUpperLimit, phase->LogA);  // the range widens to hold it
}

TEST_F(PhaseEnergyTest, ParametersAreSubstitutedIntoTheConstant) {
    TMolvexSystem three(3, 300);
    for (int i = 0; i < 3; ++i) three.SetAxis(i, atEnergyKJ, "", "", -1, 1);
    three.SetDisplayAxes(0, 1, -1, -1);
    three.SetParamAxes({true});
    three.pAxis[2]->SetValue(-5);
    three.AddPhase("Q", {1, 0, 2}, -50, -50, 0, 0);
    TPhase& q = *three.pChemPhase[0];
    q.ParamCoef[0] = 2;
    q.UpdateEnergy();
    EXPECT_EQ(q.ParamEnergyCoef[0], 2);
    EXPECT_DOUBLE_EQ(q.dG, -50);
    EXPECT_DOUBLE_EQ(q.ConstTerm, -50 - 2 * -5);
}

TEST_F(PhaseEnergyTest, TemperatureAxisModes) {
    system.TAxisMode = atTemperature;
    system.DispAxis[slotZ] = system.TempAxis;
    system.TempAxis->AxisType = atTemperature;
    phase->UpdateEnergy();
    EXPECT_EQ(phase->ConstTerm, -94);
    EXPECT_DOUBLE_EQ(phase->DispEnergyCoef[slotZ], 0.02);

    system.TAxisMode = atInverseTemperature;
    system.TempAxis->AxisType = atInverseTemperature;
    phase->LogA = 1;
    phase->UpdateEnergy();
    EXPECT_DOUBLE_EQ(phase->ConstTerm, c - 0.02);
    EXPECT_EQ(phase->DispEnergyCoef[slotZ], 94);
}

TEST_F(PhaseEnergyTest, ColourMixesTheComponentColours) {
    system.UpdatePhaseEnergies();
    system.UpdatePhaseColors();
    // Half of (170, 255, 255) plus half of (170, 213, 255), each half rounded down.
    EXPECT_EQ(phase->Color, MakeColor(170, 127 + 106, 127 + 127));
    EXPECT_FALSE(system.ColorsChanged);
}

TEST_F(PhaseEnergyTest, ColourWithoutWeightIsNeutralGrey) {
    phase->DispCoef = {0, 0, 0, 0};
    system.UpdatePhaseEnergies();
    phase->UpdateColor();
    EXPECT_EQ(phase->Color, MakeColor(192, 192, 192));
}

TEST_F(PhaseEnergyTest, LogActivityAtAPointLiesOnThePlane) {
    system.UpdatePhaseEnergies();
    const std::array<double, 4> p{-30, -40, 0, 0};
    const double logA = phase->LogAAtPoint(p);
    phase->SetLogA(logA);
    EXPECT_NEAR(phase->ConstTerm, -70, 1e-9);  // the plane passes through p
}

TEST_F(PhaseEnergyTest, LogActivityAtAPointIsNaNAtZeroKelvin) {
    TMolvexSystem cold(2, 0);
    cold.AddPhase("P", {1, 1}, -1, -1, 0, 0);
    EXPECT_TRUE(std::isnan(cold.pChemPhase[0]->LogAAtPoint({0, 0, 0, 0})));
}

}  // namespace
}  // namespace molvex
