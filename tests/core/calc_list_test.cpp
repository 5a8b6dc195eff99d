#include <gtest/gtest.h>

#include "core/system_model.h"
#include "tests/core/diagram_test_support.h"

namespace molvex {
namespace {

std::vector<PhaseData> OnePhase(int dimension) {
    return {{"P", std::vector<double>(dimension, 1.0), -1}};
}

TEST(RebuildCalcList, RefusesAFlagCountThatDiffersFromTheRows) {
    auto system = MakeKJSystem({{"P", {1, 0, 0}}, {"Q", {0, 1, 0}}}, {0, 1, 2, -1});
    const TPhaseList before = system->pCalcPhase;
    EXPECT_FALSE(system->RebuildCalcList({true}));
    EXPECT_FALSE(system->RebuildCalcList({true, true, true}));
    EXPECT_EQ(system->pCalcPhase, before);
    EXPECT_TRUE(system->RebuildCalcList({false, true}));
    EXPECT_EQ(system->CalcPhaseCount, 11);
    EXPECT_EQ(system->pCalcPhase[10]->Name, "Q");
    EXPECT_EQ(system->SegmentOrder.size(), 1u);
}

TEST(RebuildCalcList, RefusesBeforeTheDisplayAxesAreChosen) {
    TMolvexSystem system(2, 300);
    EXPECT_FALSE(system.RebuildCalcList({}));
}

TEST(RebuildCalcList, LimitPlanesBoundTheBoxWithTheirMargins) {
    auto system = MakeKJSystem(OnePhase(3), {0, 1, 2, -1}, -4, 6);
    const struct {
        int slot, kind, axis;
        double coefficient, constant;
        const char* name;
    } expected[] = {
        {2, pkLowerLimit, slotW, -1, 100000, "W axis lower limit"},
        {3, pkUpperLimit, slotW, 1, 100000, "W axis upper limit"},
        {4, pkLowerLimit, slotZ, -1, 1e-12 + 4, "C lower limit"},
        {5, pkUpperLimit, slotZ, 1, 1e-12 + 6, "C upper limit"},
        {6, pkLowerLimit, slotY, -1, 3e-12 + 4, "B lower limit"},
        {7, pkUpperLimit, slotY, 1, 3e-12 + 6, "B upper limit"},
        {8, pkLowerLimit, slotX, -1, 2e-12 + 4, "A lower limit"},
        {9, pkUpperLimit, slotX, 1, 2e-12 + 6, "A upper limit"},
    };
    for (const auto& e : expected) {
        const TPhase& plane = *system->pCalcPhase[e.slot];
        EXPECT_EQ(plane.Kind, e.kind) << e.slot;
        std::array<double, 4> coef{};
        coef[e.axis] = e.coefficient;
        EXPECT_EQ(plane.DispEnergyCoef, coef) << e.slot;
        EXPECT_EQ(plane.ConstTerm, e.constant) << e.slot;
        EXPECT_EQ(plane.Name, e.name);
    }
}

TEST(RebuildCalcList, WithoutAZAxisItsLimitsLieFarOut) {
    auto system = MakeKJSystem(OnePhase(2), {0, 1, -1, -1});
    EXPECT_EQ(system->pCalcPhase[4]->ConstTerm, 100000);
    EXPECT_EQ(system->pCalcPhase[5]->ConstTerm, 100000);
    EXPECT_EQ(system->pCalcPhase[4]->Name, "Z axis lower limit");
}

TEST(RebuildCalcList, SetsEachPhasesDisplayAndParameterCoefficients) {
    auto system = MakeKJSystem({{"P", {1, 2, 3, 0}}}, {2, 0, -1, -1});
    system->SetParamAxes({true, false});  // candidates B and D: B is a parameter
    system->RebuildCalcList({true});
    const TPhase& phase = *system->pCalcPhase[10];
    EXPECT_EQ(phase.Kind, pkChemical);
    EXPECT_EQ(phase.DispCoef, (std::array<double, 4>{3, 1, 0, 0}));
    EXPECT_EQ(phase.ParamCoef[0], 2);
    EXPECT_EQ(system->pDiaChemPhase, TPhaseList{system->pChemPhase[0].get()});
}

TEST(RebuildCalcList, TheTemperatureAxisHasNoCompositionCoefficient) {
    auto system = MakeKJSystem({{"P", {1, 2}}}, {0, 1, -1, -1});
    system->SetTAxisMode(atTemperature);
    ASSERT_TRUE(system->SetDisplayAxes(2, 0, -1, -1));  // X = T, Y = A
    ASSERT_TRUE(system->SetParamAxes({true}));          // B a parameter
    ASSERT_TRUE(system->RebuildCalcList({true}));
    EXPECT_EQ(system->pCalcPhase[10]->DispCoef, (std::array<double, 4>{0, 1, 0, 0}));

    ASSERT_TRUE(system->SetDisplayAxes(0, 1, -1, -1));
    ASSERT_TRUE(system->SetParamAxes({true}));  // the temperature axis as a parameter
    ASSERT_TRUE(system->RebuildCalcList({true}));
    EXPECT_EQ(system->pCalcPhase[10]->ParamCoef[0], 0);
}

TEST(CutPlanes, FixedPlanesTakeTheSlotsOfUnusedAxes) {
    auto flat = MakeKJSystem(OnePhase(2), {0, 1, -1, -1});
    EXPECT_EQ(flat->CutPlaneCount, 2);
    EXPECT_EQ(flat->UserCutPlaneCount, 0);
    EXPECT_EQ(flat->AuxPlane[1]->Kind, pkFixedPlane);
    EXPECT_EQ(flat->AuxPlane[1]->DispEnergyCoef, (std::array<double, 4>{0, 0, 1, 0}));
    EXPECT_EQ(flat->AuxPlane[0]->DispEnergyCoef, (std::array<double, 4>{0, 0, 0, 1}));
    EXPECT_FALSE(flat->AddCutPlane({1, 0, 0, 0}, 0));
    EXPECT_EQ(flat->UserCutPlane(0), nullptr);

    auto solid = MakeKJSystem(OnePhase(3), {0, 1, 2, -1});
    EXPECT_EQ(solid->CutPlaneCount, 1);
    EXPECT_EQ(solid->AuxPlane[1]->DispEnergyCoef, (std::array<double, 4>{0, 0, 0, 1}));
    EXPECT_TRUE(solid->AddCutPlane({1, 0, 0, 0}, 0.5));
    EXPECT_EQ(solid->AuxPlane[0]->Kind, pkUserCutPlane);
    EXPECT_EQ(solid->UserCutPlane(0), solid->AuxPlane[0].get());
    EXPECT_FALSE(solid->AddCutPlane({0, 1, 0, 0}, 0));

    auto projected = MakeKJSystem(OnePhase(4), {0, 1, 2, 3});
    EXPECT_EQ(projected->CutPlaneCount, 0);
    EXPECT_TRUE(projected->AddCutPlane({1, 0, 0, 0}, 0.1));
    EXPECT_TRUE(projected->AddCutPlane({0, 1, 0, 0}, 0.2));
    EXPECT_EQ(projected->UserCutPlane(0), projected->AuxPlane[1].get());
    EXPECT_EQ(projected->UserCutPlane(1), projected->AuxPlane[0].get());
    EXPECT_EQ(projected->CutPlaneCount, 2);
    EXPECT_EQ(projected->UserCutPlaneCount, 2);
}

TEST(CutPlanes, TheConstantsRangeSpansTheBoxCorners) {
    auto system = MakeKJSystem(OnePhase(4), {0, 1, 2, 3});
    const TPhase& plane = *system->AuxPlane[1];
    const struct {
        std::array<double, 4> coef;
        double constant, lower, upper;
    } cases[] = {
        {{0, 0, 0, 1}, 7, 0, 7},        // d plays no part: every corner gives 0
        {{0, 0, 0, 1}, 0, -15, 15},     // all equal: the constant ± 15
        {{1, 1, 0, 0}, 0.5, -2, 2},     // corners of the box -1..1
        {{1, -2, 0.5, 0}, 9, -3.5, 9},  // the constant widens the range
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(system->AddCutPlane(c.coef, c.constant));
        EXPECT_EQ(plane.ConstTerm, c.constant);
        EXPECT_EQ(plane.LogALowerLimit, c.lower);
        EXPECT_EQ(plane.LogAUpperLimit, c.upper);
        ASSERT_TRUE(system->DeleteCutPlane(0));
    }
    EXPECT_FALSE(system->AddCutPlane({0, 0, 0, 0}, 5));
    EXPECT_EQ(system->CutPlaneCount, 0);
}

TEST(CutPlanes, DeletingTheFirstOfTwoMovesTheSecondIntoItsSlot) {
    auto system = MakeKJSystem(OnePhase(4), {0, 1, 2, 3});
    ASSERT_TRUE(system->AddCutPlane({1, 0, 0, 0}, 0.25));
    ASSERT_TRUE(system->AddCutPlane({0, 2, 0, 0}, 0.5));
    const TPhase second = *system->AuxPlane[0];
    EXPECT_FALSE(system->DeleteCutPlane(2));
    EXPECT_TRUE(system->DeleteCutPlane(0));
    const TPhase& first = *system->AuxPlane[1];
    EXPECT_EQ(first.DispEnergyCoef, second.DispEnergyCoef);
    EXPECT_EQ(first.ConstTerm, 0.5);
    EXPECT_EQ(first.LogALowerLimit, second.LogALowerLimit);
    EXPECT_EQ(first.LogAUpperLimit, second.LogAUpperLimit);
    EXPECT_EQ(system->UserCutPlane(0), &first);
    EXPECT_EQ(system->CutPlaneCount, 1);

    ASSERT_TRUE(system->AddCutPlane({0, 0, 3, 0}, 1));
    EXPECT_TRUE(system->DeleteCutPlane(1));  // the second just frees slot 0
    EXPECT_EQ(system->AuxPlane[1]->ConstTerm, 0.5);
    EXPECT_EQ(system->UserCutPlaneCount, 1);
    EXPECT_FALSE(system->DeleteCutPlane(1));
}

TEST(CutPlanes, RebuildingDropsTheUsersPlanes) {
    auto system = MakeKJSystem(OnePhase(3), {0, 1, 2, -1});
    ASSERT_TRUE(system->AddCutPlane({1, 0, 0, 0}, 0));
    ASSERT_TRUE(system->RebuildCalcList({true}));
    EXPECT_EQ(system->CutPlaneCount, 1);
    EXPECT_EQ(system->UserCutPlaneCount, 0);
}

TEST(SetAxisTypeAndLimits, RefusesContradictionsAndUsesTheSmallMargin) {
    auto system = MakeKJSystem(OnePhase(3), {0, 1, 2, -1});
    EXPECT_FALSE(system->SetAxisTypeAndLimits(slotX, atEnergyKJ, 2, 2));
    EXPECT_FALSE(system->SetAxisTypeAndLimits(slotX, atEnergyKJ, 3, 2));
    system->EnergiesChanged = system->ProjectionChanged = system->ConditionsChanged = false;
    ASSERT_TRUE(system->SetAxisTypeAndLimits(slotX, atEnergyKJ, -5, 5));
    EXPECT_EQ(system->AuxPlane[8]->ConstTerm, 1e-12 + 5);
    EXPECT_EQ(system->AuxPlane[9]->ConstTerm, 1e-12 + 5);
    EXPECT_EQ(system->DispAxis[slotX]->LowerLimit, -5);
    EXPECT_TRUE(system->EnergiesChanged && system->ProjectionChanged && system->ConditionsChanged);

    system->SetTAxisMode(atTemperature);
    EXPECT_FALSE(system->SetAxisTypeAndLimits(slotY, atLogA, 0, 1));
    EXPECT_FALSE(system->SetAxisTypeAndLimits(slotY, atMinusLogA, 0, 1));
    system->SetTAxisMode(atInverseTemperature);
    for (int type : {atEnergyKJ, atPotentialV, atEnergyEV}) {
        EXPECT_FALSE(system->SetAxisTypeAndLimits(slotY, type, 0, 1)) << type;
    }
}

TEST(SetAxisTypeAndLimits, CutPlanesKeepTheirPlaceInEnergyTerms) {
    auto system = MakeKJSystem(OnePhase(4), {0, 1, 2, 3});
    ASSERT_TRUE(system->AddCutPlane({2, 1, 0, 0}, 0));
    ASSERT_TRUE(system->SetAxisTypeAndLimits(slotX, atEnergyEV, -0.01, 0.01));
    EXPECT_EQ(system->UserCutPlane(0)->DispEnergyCoef[0], 2 * kKJPerEV);
    EXPECT_EQ(system->UserCutPlane(0)->DispEnergyCoef[1], 1);
    // The projection axis takes the type, but its limit planes stay far out.
    ASSERT_TRUE(system->SetAxisTypeAndLimits(slotW, atEnergyKJ, -3, 3));
    EXPECT_EQ(system->AuxPlane[2]->ConstTerm, 100000);
    EXPECT_EQ(system->DispAxis[slotW]->LowerLimit, -1);
}

}  // namespace
}  // namespace molvex
