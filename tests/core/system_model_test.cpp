#include "core/system_model.h"

#include <gtest/gtest.h>

#include "core/random_source.h"

namespace molvex {
namespace {

// Three composition axes A, B, C (kJ, -1..1) at 300 K.
class SystemModelTest : public ::testing::Test {
protected:
    SystemModelTest() : system(3, 300) {
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(system.SetAxis(i, atEnergyKJ, std::string(1, char('A' + i)), "", -1, 1));
        }
    }
    TMolvexSystem system;
};

TEST_F(SystemModelTest, CreationSetsDefaultsAndMarksEverySetUpStage) {
    EXPECT_EQ(system.NumAxes, 4);
    EXPECT_EQ(system.TempAxis, system.pAxis[3].get());
    EXPECT_EQ(system.TMin, 300);
    EXPECT_EQ(system.TMax, 800);
    EXPECT_EQ(system.Azimuth, 45);
    EXPECT_EQ(system.Elevation, 30);
    EXPECT_EQ(system.ComponentColor[1], (RGB{170, 213, 255}));
    EXPECT_EQ(system.DispAxisIndex, (std::array<int, 4>{-2, -2, -2, -2}));
    EXPECT_FALSE(system.IsReady());
    EXPECT_TRUE(system.AxesChanged && system.TAxisModeChanged && system.ParamListChanged &&
                system.DispAxesChanged && system.PhasesChanged && system.CalcListChanged);
    for (const auto& plane : system.AuxPlane) {
        EXPECT_GE(plane->RandomShift, -1);
        EXPECT_LT(plane->RandomShift, 1);
    }
}

TEST_F(SystemModelTest, SetAxisSwapsReversedLimitsAndRefusesEmptyRanges) {
    EXPECT_TRUE(system.SetAxis(0, atEnergyKJ, "X", "x", 5, -3));
    EXPECT_EQ(system.pAxis[0]->LowerLimit, -3);
    EXPECT_EQ(system.pAxis[0]->UpperLimit, 5);
    EXPECT_FALSE(system.SetAxis(0, atEnergyKJ, "Y", "y", 2, 2));
    EXPECT_EQ(system.pAxis[0]->Label, "X");
    EXPECT_FALSE(system.SetAxis(3, atEnergyKJ, "T", "", 0, 1));  // the temperature axis
    EXPECT_FALSE(system.SetAxis(-1, atEnergyKJ, "", "", 0, 1));
}

TEST(SystemModel, AtZeroKelvinLogActivityAxesAreRefused) {
    TMolvexSystem cold(2, 0);
    EXPECT_FALSE(cold.SetAxis(0, atLogA, "", "", -1, 1));
    EXPECT_FALSE(cold.SetAxis(0, atMinusLogA, "", "", -1, 1));
    for (int type : {atEnergyKJ, atPotentialV, atEnergyEV}) {
        EXPECT_TRUE(cold.SetAxis(0, type, "", "", -1, 1)) << type;
    }
}

TEST_F(SystemModelTest, DefaultValueFollowsTheAxisType) {
    TAxis& axis = *system.pAxis[0];
    axis.LowerLimit = -1;
    axis.UpperLimit = 2;
    const std::pair<int, double> cases[] = {{atEnergyKJ, -1}, {atLogA, -1}, {atMinusLogA, 2},
                                            {atPotentialV, 0.5}, {atEnergyEV, -1},
                                            {atTemperature, -1}, {atInverseTemperature, 2}};
    for (const auto& [type, value] : cases) {
        axis.AxisType = type;
        axis.UpdateDefaultValue();
        EXPECT_EQ(axis.Value, value) << type;
    }
}

TEST_F(SystemModelTest, TwoDisplayAxesUseSparesAndTheTopView) {
    system.SetAzimuth(10);
    system.SetElevation(20);
    ASSERT_TRUE(system.SetDisplayAxes(0, 1, -1, -1));
    EXPECT_EQ(system.DispAxisUsed, (std::array<int, 4>{1, 1, 0, 0}));
    EXPECT_EQ(system.DispAxis[slotZ], system.SpareAxis[0].get());
    EXPECT_EQ(system.DispAxis[slotW], system.SpareAxis[1].get());
    EXPECT_EQ(system.DispAxis[slotZ]->LowerLimit, -1);
    EXPECT_EQ(system.DispAxis[slotZ]->UpperLimit, 1);
    EXPECT_TRUE(system.TopView);
    EXPECT_EQ(system.Azimuth, 270);
    EXPECT_EQ(system.Elevation, 90);
    EXPECT_EQ(system.pAxis[0]->SlotIndex, slotX);
    EXPECT_EQ(system.pAxis[2]->SlotIndex, -1);
    EXPECT_EQ(system.ParamCandidateIndex, (std::vector<int>{2}));  // the temperature is not one
    EXPECT_TRUE(system.DispAxesChanged);
    EXPECT_FALSE(system.TAxisModeChanged);

    // Back to three axes: the saved angles return.
    ASSERT_TRUE(system.SetDisplayAxes(0, 1, 2, -1));
    EXPECT_FALSE(system.TopView);
    EXPECT_EQ(system.Azimuth, 10);
    EXPECT_EQ(system.Elevation, 20);
}

TEST_F(SystemModelTest, DuplicateAxesAreRefusedButKept) {
    EXPECT_FALSE(system.SetDisplayAxes(0, 0, -1, -1));
    EXPECT_EQ(system.DispAxisIndex, (std::array<int, 4>{0, 0, -1, -1}));
    EXPECT_TRUE(system.HasDuplicateAxes());
    system.DispAxisIndex = {0, 1, -1, -1};  // two unused slots are no duplicate
    EXPECT_FALSE(system.HasDuplicateAxes());
    system.DispAxisIndex = {0, 1, 1, -1};
    EXPECT_TRUE(system.HasDuplicateAxes());
}

TEST(SystemModel, PhaseSelectabilityFollowsTheAxisRoles) {
    // A is shown as X, B is neither, C is a parameter, D is shown as Y.
    TMolvexSystem system(4, 300);
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(system.SetAxis(i, atEnergyKJ, "", "", -1, 1));
    ASSERT_TRUE(system.SetDisplayAxes(0, 3, -1, -1));
    ASSERT_EQ(system.ParamCandidateIndex, (std::vector<int>{1, 2}));
    system.AddPhase("selectable", {1, 0, 2, 0}, 0, 0, 0, 0);
    system.AddPhase("uses B", {1, 3, 0, 0}, 0, 0, 0, 0);
    system.AddPhase("parameter only", {0, 0, 1, 0}, 0, 0, 0, 0);
    system.AddPhase("on Y", {0, 0, 0, 2}, 0, 0, 0, 0);
    ASSERT_TRUE(system.SetParamAxes({false, true}));
    EXPECT_EQ(system.PhaseListIndex, (std::vector<int>{0, 3}));
    EXPECT_FALSE(system.PhasesChanged);
    EXPECT_TRUE(system.CalcListChanged);
}

TEST_F(SystemModelTest, ParameterAxesAndTheTemperatureAxisRule) {
    ASSERT_TRUE(system.SetDisplayAxes(0, 1, -1, -1));
    EXPECT_FALSE(system.SetParamAxes({true, false}));  // wrong length
    ASSERT_TRUE(system.SetParamAxes({true}));
    ASSERT_EQ(system.pParamAxis.size(), 1u);
    EXPECT_EQ(system.pParamAxis[0], system.pAxis[2].get());
    EXPECT_EQ(system.ParamAxisIndex, (std::vector<int>{2}));
    EXPECT_EQ(system.pAxis[2]->SlotIndex, slotParam);

    system.SetTAxisMode(atTemperature);
    ASSERT_TRUE(system.SetDisplayAxes(0, 1, -1, -1));
    EXPECT_EQ(system.ParamCandidateIndex, (std::vector<int>{2, 3}));
    EXPECT_FALSE(system.SetParamAxes({true, false}));  // T neither shown nor a parameter
    EXPECT_TRUE(system.SetParamAxes({false, true}));
}

TEST_F(SystemModelTest, AddPhaseChecksTheCoefficientCount) {
    EXPECT_FALSE(system.AddPhase("short", {1, 2}, 0, 0, 0, 0));
    EXPECT_TRUE(system.pChemPhase.empty());
    system.PhasesChanged = false;
    EXPECT_TRUE(system.AddPhase("ok", {1, 2, 3}, -1, -2, 0.5, 0.25));
    EXPECT_TRUE(system.PhasesChanged);
    const TPhase& phase = *system.pChemPhase[0];
    EXPECT_EQ(phase.dG0, -1);
    EXPECT_EQ(phase.dH0, -2);
    EXPECT_EQ(phase.dS0, 0.5);
    EXPECT_EQ(phase.LogAOffset, 0.25);
}

TEST_F(SystemModelTest, PhaseSettersMarkOnlyRealChanges) {
    TPhase& phase = *system.AuxPlane[0];
    system.EnergiesChanged = false;
    phase.SetAlwaysShow(false);
    phase.SetExcludeFromCalc(false);
    phase.SetConstTerm(0);
    EXPECT_FALSE(system.EnergiesChanged);
    phase.SetConstTerm(2);
    EXPECT_TRUE(system.EnergiesChanged);

    phase.SetLogAUpperLimit(-10);
    EXPECT_EQ(phase.LogAUpperLimit, -9);
    phase.SetLogALowerLimit(-9);
    EXPECT_EQ(phase.LogALowerLimit, -10);
}

TEST_F(SystemModelTest, ComponentColorIgnoresOtherIndexes) {
    system.ColorsChanged = false;
    system.SetComponentColor(4, MakeColor(1, 2, 3));
    EXPECT_FALSE(system.ColorsChanged);
    system.SetComponentColor(3, MakeColor(1, 2, 3));
    EXPECT_EQ(system.ComponentColor[3], (RGB{1, 2, 3}));
    EXPECT_TRUE(system.ColorsChanged);
}

TEST(RandomShift, AFixedSeedRepeatsTheShifts) {
    SetFixedRandomSeed(42);
    TMolvexSystem first(2, 300), second(2, 300);
    SetFixedRandomSeed(std::nullopt);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(first.AuxPlane[i]->RandomShift, second.AuxPlane[i]->RandomShift);
    }
    EXPECT_NE(first.AuxPlane[0]->RandomShift, first.AuxPlane[1]->RandomShift);
}

}  // namespace
}  // namespace molvex
