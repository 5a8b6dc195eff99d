/*
 * Checks the calculation list a SystemModel rebuilds from its phases and display axes. The cases
 * cover which flag lists RebuildCalcList accepts, the limit planes' coefficients, constants and
 * names, and each phase's display and parameter coefficients. They also cover how fixed and user
 * cut planes share slots 0 and 1, the range set for a cut plane's constant, and how deleting one
 * moves the other. Last, they cover how SetAxisTypeAndLimits refuses contradictions and marks
 * stages changed. MakeKJSystem takes the phases and the composition column shown on X, Y, Z and W,
 * with kNoAxis for none.
 */
#include <gtest/gtest.h>

#include "core/magnitudes.h"
#include "core/messages.h"
#include "core/stage_pipeline.h"
#include "core/system_model.h"
#include "tests/core/diagram_test_support.h"

namespace molvex {
namespace {

// The calculation list starts with the ten auxiliary planes: slot 1 holds the
// first cut plane and slot 0 the second, slots 2 to 9 the limit planes.

std::vector<PhaseData> OnePhase(int dimension) {
    return {{"P", std::vector<double>(dimension, 1.0), -1}};
}

TEST(RebuildCalcList, RefusesAFlagCountThatDiffersFromTheRows) {
    // With two phase rows, only a list of exactly two flags is accepted. The refused calls leave
    // every entry as it was.
    auto system = MakeKJSystem({{"P", {1, 0, 0}}, {"Q", {0, 1, 0}}}, {0, 1, 2, kNoAxis});
    auto entries = [&system] {
        return std::vector<const Phase*>(system->CalcList().begin(), system->CalcList().end());
    };
    const std::vector<const Phase*> before = entries();
    EXPECT_FALSE(system->RebuildCalcList({true}));
    EXPECT_FALSE(system->RebuildCalcList({true, true, true}));
    EXPECT_EQ(entries(), before);
    EXPECT_TRUE(system->RebuildCalcList({false, true}));
    // Only Q is flagged, so the list is the ten auxiliary slots plus Q in slot 10.
    EXPECT_EQ(system->CalcListSize(), 11);
    EXPECT_EQ(system->CalcList()[10]->Name(), "Q");
    EXPECT_EQ(system->SegmentOrder().size(), 1u);
}

TEST(RebuildCalcList, RefusesBeforeTheDisplayAxesAreChosen) {
    SystemModel system(2, 300);
    // A model without chosen display axes refuses even an empty flag list.
    EXPECT_FALSE(system.RebuildCalcList({}));
}

TEST(RebuildCalcList, LimitPlanesBoundTheBoxWithTheirMargins) {
    auto system = MakeKJSystem(OnePhase(3), {0, 1, 2, kNoAxis}, -4, 6);
    // Each limit plane reads coefficient·x ≤ constant, so the lower plane uses -1 with the negated
    // lower limit: -x ≤ 4 gives x ≥ -4. The margin added to the constant is not the same on every
    // axis. The unused W axis keeps 100000 and a generic name.
    const struct {
        int slot;
        EntryKind kind;
        int axis;
        double coefficient, constant;
        const char* name;
    } expected[] = {
        {2, EntryKind::LowerLimit, kSlotW, -1, 100000, "W axis lower limit"},
        {3, EntryKind::UpperLimit, kSlotW, 1, 100000, "W axis upper limit"},
        {4, EntryKind::LowerLimit, kSlotZ, -1, 1e-12 + 4, "C lower limit"},
        {5, EntryKind::UpperLimit, kSlotZ, 1, 1e-12 + 6, "C upper limit"},
        {6, EntryKind::LowerLimit, kSlotY, -1, 3e-12 + 4, "B lower limit"},
        {7, EntryKind::UpperLimit, kSlotY, 1, 3e-12 + 6, "B upper limit"},
        {8, EntryKind::LowerLimit, kSlotX, -1, 2e-12 + 4, "A lower limit"},
        {9, EntryKind::UpperLimit, kSlotX, 1, 2e-12 + 6, "A upper limit"},
    };
    for (const auto& e : expected) {
        const Phase& plane = *system->CalcList()[e.slot];
        EXPECT_EQ(plane.Kind(), e.kind) << e.slot;
        // Only the plane's own axis has a coefficient.
        std::array<double, 4> coef{};
        coef[e.axis] = e.coefficient;
        EXPECT_EQ(plane.DisplayEnergyCoefficients(), coef) << e.slot;
        EXPECT_EQ(plane.ConstTerm(), e.constant) << e.slot;
        EXPECT_EQ(plane.Name(), e.name);
    }
}

TEST(RebuildCalcList, WithoutAZAxisItsLimitsLieFarOut) {
    auto system = MakeKJSystem(OnePhase(2), {0, 1, kNoAxis, kNoAxis});
    // Without a Z axis, both of its limit planes stand at 100000 and carry a generic name.
    EXPECT_EQ(system->CalcList()[4]->ConstTerm(), 100000);
    EXPECT_EQ(system->CalcList()[5]->ConstTerm(), 100000);
    EXPECT_EQ(system->CalcList()[4]->Name(), "Z axis lower limit");
}

TEST(RebuildCalcList, SetsEachPhasesDisplayAndParameterCoefficients) {
    // P has the amounts A = 1, B = 2, C = 3, D = 0. X shows C and Y shows A, so the display
    // coefficients are {3, 1, 0, 0}, and B's 2 becomes the first parameter coefficient.
    auto system = MakeKJSystem({{"P", {1, 2, 3, 0}}}, {2, 0, kNoAxis, kNoAxis});
    system->SetParameterAxes({true, false});  // candidates B and D: B is a parameter
    system->RebuildCalcList({true});
    const Phase& phase = *system->CalcList()[10];
    EXPECT_EQ(phase.Kind(), EntryKind::Chemical);
    EXPECT_EQ(phase.DisplayCoefficients(), (std::array<double, 4>{3, 1, 0, 0}));
    EXPECT_EQ(phase.ParameterCoefficients()[0], 2);
    ASSERT_EQ(system->DiagramPhases().size(), 1u);
    EXPECT_EQ(system->DiagramPhases()[0], system->Phases()[0]);
}

TEST(RebuildCalcList, TheTemperatureAxisHasNoCompositionCoefficient) {
    auto system = MakeKJSystem({{"P", {1, 2}}}, {0, 1, kNoAxis, kNoAxis});
    system->SetTemperatureAxisMode(TemperatureAxisMode::Temperature);
    // With X as temperature, X gets coefficient 0 and Y gets A's amount, 1.
    ASSERT_TRUE(Accepted(system->SetDisplayAxes(2, 0, kNoAxis, kNoAxis)));  // X = T, Y = A
    ASSERT_TRUE(Accepted(system->SetParameterAxes({true})));                // B a parameter
    ASSERT_TRUE(system->RebuildCalcList({true}));
    EXPECT_EQ(system->CalcList()[10]->DisplayCoefficients(), (std::array<double, 4>{0, 1, 0, 0}));

    ASSERT_TRUE(Accepted(system->SetDisplayAxes(0, 1, kNoAxis, kNoAxis)));
    ASSERT_TRUE(Accepted(system->SetParameterAxes({true})));  // the temperature axis as a parameter
    ASSERT_TRUE(system->RebuildCalcList({true}));
    // The temperature axis as a parameter likewise contributes 0, not a composition amount.
    EXPECT_EQ(system->CalcList()[10]->ParameterCoefficients()[0], 0);
}

TEST(CutPlanes, FixedPlanesTakeTheSlotsOfUnusedAxes) {
    auto flat = MakeKJSystem(OnePhase(2), {0, 1, kNoAxis, kNoAxis});
    // In 2D, both cut slots hold fixed planes, slot 1 on Z and slot 0 on W, so a user plane finds
    // no free slot.
    EXPECT_EQ(flat->CutPlaneCount(), 2);
    EXPECT_EQ(flat->UserCutPlaneCount(), 0);
    EXPECT_EQ(flat->CalcList()[1]->Kind(), EntryKind::FixedPlane);
    EXPECT_EQ(flat->CalcList()[1]->DisplayEnergyCoefficients(),
              (std::array<double, 4>{0, 0, 1, 0}));
    EXPECT_EQ(flat->CalcList()[0]->DisplayEnergyCoefficients(),
              (std::array<double, 4>{0, 0, 0, 1}));
    EXPECT_TRUE(RefusedWith(flat->AddCutPlane({1, 0, 0, 0}, 0), msg::kNoFreeCutPlaneSlot));
    EXPECT_EQ(flat->UserCutPlane(0), nullptr);

    auto solid = MakeKJSystem(OnePhase(3), {0, 1, 2, kNoAxis});
    // In 3D, only slot 1 is fixed (on W), so one user plane fits, in slot 0.
    EXPECT_EQ(solid->CutPlaneCount(), 1);
    EXPECT_EQ(solid->CalcList()[1]->DisplayEnergyCoefficients(),
              (std::array<double, 4>{0, 0, 0, 1}));
    EXPECT_TRUE(Accepted(solid->AddCutPlane({1, 0, 0, 0}, 0.5)));
    EXPECT_EQ(solid->CalcList()[0]->Kind(), EntryKind::UserCutPlane);
    EXPECT_EQ(solid->UserCutPlane(0), solid->CalcList()[0]);
    EXPECT_TRUE(RefusedWith(solid->AddCutPlane({0, 1, 0, 0}, 0), msg::kNoFreeCutPlaneSlot));

    auto projected = MakeKJSystem(OnePhase(4), {0, 1, 2, 3});
    // In 4D, neither slot is fixed. The first user plane takes slot 1 and the second slot 0,
    // matching UserCutPlane(0) and (1).
    EXPECT_EQ(projected->CutPlaneCount(), 0);
    EXPECT_TRUE(Accepted(projected->AddCutPlane({1, 0, 0, 0}, 0.1)));
    EXPECT_TRUE(Accepted(projected->AddCutPlane({0, 1, 0, 0}, 0.2)));
    EXPECT_EQ(projected->UserCutPlane(0), projected->CalcList()[1]);
    EXPECT_EQ(projected->UserCutPlane(1), projected->CalcList()[0]);
    EXPECT_EQ(projected->CutPlaneCount(), 2);
    EXPECT_EQ(projected->UserCutPlaneCount(), 2);
}

TEST(CutPlanes, TheConstantsRangeSpansTheBoxCorners) {
    auto system = MakeKJSystem(OnePhase(4), {0, 1, 2, 3});
    const Phase& plane = *system->CalcList()[1];
    // The range spans the box corners' values of coef·x, widened to include the constant. With
    // limits -1..1, {1, -2, 0.5, 0} gives ±3.5, and the constant 9 lifts the top to 9. A
    // zero-width range becomes the constant ± 15.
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
        ASSERT_TRUE(Accepted(system->AddCutPlane(c.coef, c.constant)));
        EXPECT_EQ(plane.ConstTerm(), c.constant);
        EXPECT_EQ(plane.LogALowerLimit(), c.lower);
        EXPECT_EQ(plane.LogAUpperLimit(), c.upper);
        // Deleting the plane frees slot 1 again for the next case.
        ASSERT_TRUE(system->DeleteCutPlane(0));
    }
    EXPECT_TRUE(RefusedWith(system->AddCutPlane({0, 0, 0, 0}, 5), msg::kCannotSetAllFactorsZero));
    // Factors that are all 0 contradict each other: an error, not a warning.
    EXPECT_EQ(system->AddCutPlane({0, 0, 0, 0}, 5)->Kind, MessageKind::Error);
    // Neither refused add left a plane behind.
    EXPECT_EQ(system->CutPlaneCount(), 0);
}

TEST(CutPlanes, DeletingTheFirstOfTwoMovesTheSecondIntoItsSlot) {
    auto system = MakeKJSystem(OnePhase(4), {0, 1, 2, 3});
    ASSERT_TRUE(Accepted(system->AddCutPlane({1, 0, 0, 0}, 0.25)));
    ASSERT_TRUE(Accepted(system->AddCutPlane({0, 2, 0, 0}, 0.5)));
    // The second plane is copied by value before the delete so its fields can be compared after it
    // moves.
    const Phase second = *system->CalcList()[0];
    // Only user planes 0 and 1 exist, so index 2 is refused.
    EXPECT_FALSE(system->DeleteCutPlane(2));
    // Deleting the first moves the second from slot 0 into slot 1, with its coefficients, constant
    // and range.
    EXPECT_TRUE(system->DeleteCutPlane(0));
    const Phase& first = *system->CalcList()[1];
    EXPECT_EQ(first.DisplayEnergyCoefficients(), second.DisplayEnergyCoefficients());
    EXPECT_EQ(first.ConstTerm(), 0.5);
    EXPECT_EQ(first.LogALowerLimit(), second.LogALowerLimit());
    EXPECT_EQ(first.LogAUpperLimit(), second.LogAUpperLimit());
    EXPECT_EQ(system->UserCutPlane(0), &first);
    EXPECT_EQ(system->CutPlaneCount(), 1);

    ASSERT_TRUE(Accepted(system->AddCutPlane({0, 0, 3, 0}, 1)));
    // The new plane sits in slot 0. Deleting user plane 1 empties that slot and leaves slot 1's
    // constant 0.5 alone.
    EXPECT_TRUE(system->DeleteCutPlane(1));  // the second just frees slot 0
    EXPECT_EQ(system->CalcList()[1]->ConstTerm(), 0.5);
    EXPECT_EQ(system->UserCutPlaneCount(), 1);
    // Only one user plane remains, so index 1 is refused.
    EXPECT_FALSE(system->DeleteCutPlane(1));
}

TEST(CutPlanes, RebuildingDropsTheUsersPlanes) {
    auto system = MakeKJSystem(OnePhase(3), {0, 1, 2, kNoAxis});
    ASSERT_TRUE(Accepted(system->AddCutPlane({1, 0, 0, 0}, 0)));
    // The rebuild restores the fixed W plane as the 3D model's one cut plane.
    ASSERT_TRUE(system->RebuildCalcList({true}));
    EXPECT_EQ(system->CutPlaneCount(), 1);
    EXPECT_EQ(system->UserCutPlaneCount(), 0);
}

TEST(SetAxisTypeAndLimits, RefusesContradictionsAndUsesTheSmallMargin) {
    auto system = MakeKJSystem(OnePhase(3), {0, 1, 2, kNoAxis});
    // Equal limits are refused as well as reversed ones.
    EXPECT_TRUE(RefusedWith(system->SetAxisTypeAndLimits(kSlotX, AxisType::EnergyKJ, 2, 2),
                            msg::kLimitsContradict));
    EXPECT_TRUE(RefusedWith(system->SetAxisTypeAndLimits(kSlotX, AxisType::EnergyKJ, 3, 2),
                            msg::kLimitsContradict));
    // Every stage up to date first, so that the flags below are the step's own.
    ASSERT_TRUE(UpdateModelStages(*system));
    ASSERT_FALSE(system->Stages().EnergiesChanged || system->Stages().ProjectionChanged ||
                 system->Stages().ConditionsChanged);
    ASSERT_TRUE(Accepted(system->SetAxisTypeAndLimits(kSlotX, AxisType::EnergyKJ, -5, 5)));
    // Both constants are 5 plus the margin, because the lower plane stores the negated lower limit
    // -5.
    EXPECT_EQ(system->CalcList()[8]->ConstTerm(), 1e-12 + 5);
    EXPECT_EQ(system->CalcList()[9]->ConstTerm(), 1e-12 + 5);
    EXPECT_EQ(system->DisplayAxis(kSlotX).LowerLimit(), -5);
    // One accepted change marks the energies, the projection and the conditions as changed.
    EXPECT_TRUE(system->Stages().EnergiesChanged && system->Stages().ProjectionChanged &&
                system->Stages().ConditionsChanged);

    system->SetTemperatureAxisMode(TemperatureAxisMode::Temperature);
    // With a temperature axis, Y may not be an activity. With 1/T, it may not be an energy or
    // potential.
    for (AxisType type : {AxisType::LogA, AxisType::MinusLogA}) {
        EXPECT_TRUE(RefusedWith(system->SetAxisTypeAndLimits(kSlotY, type, 0, 1),
                                msg::kAxisTypeWithTemperatureAxis));
    }
    system->SetTemperatureAxisMode(TemperatureAxisMode::InverseTemperature);
    for (AxisType type : {AxisType::EnergyKJ, AxisType::PotentialV, AxisType::EnergyEV}) {
        EXPECT_TRUE(RefusedWith(system->SetAxisTypeAndLimits(kSlotY, type, 0, 1),
                                msg::kAxisTypeWithTemperatureAxis))
            << static_cast<int>(type);
    }
    // Limits beyond the bound of the axis's quantity are named.
    EXPECT_TRUE(RefusedWith(system->SetAxisTypeAndLimits(kSlotX, AxisType::LogA, -2e6, 0),
                            BoundOf(Quantity::LogA).Text));
}

TEST(SetAxisTypeAndLimits, CutPlanesKeepTheirPlaceInEnergyTerms) {
    auto system = MakeKJSystem(OnePhase(4), {0, 1, 2, 3});
    ASSERT_TRUE(Accepted(system->AddCutPlane({2, 1, 0, 0}, 0)));
    ASSERT_TRUE(Accepted(system->SetAxisTypeAndLimits(kSlotX, AxisType::EnergyEV, -0.01, 0.01)));
    // Switching X to eV multiplies the plane's X coefficient by kKJPerEV, so the plane keeps its
    // place in kJ terms. Y's coefficient stays 1.
    EXPECT_EQ(system->UserCutPlane(0)->DisplayEnergyCoefficients()[0], 2 * kKJPerEV);
    EXPECT_EQ(system->UserCutPlane(0)->DisplayEnergyCoefficients()[1], 1);
    // The projection axis takes the type, but its limit planes stay far out.
    ASSERT_TRUE(Accepted(system->SetAxisTypeAndLimits(kSlotW, AxisType::EnergyKJ, -3, 3)));
    EXPECT_EQ(system->CalcList()[2]->ConstTerm(), 100000);
    // The W limit planes stay at 100000, and the axis reports -1 rather than the -3 that was
    // asked.
    EXPECT_EQ(system->DisplayAxis(kSlotW).LowerLimit(), -1);
}

}  // namespace
}  // namespace molvex
