/*
 * Tests SolveEqPoint against a hand-written elimination, then ComputeEquilibria as run by
 * UpdateModelStages. The cases cover a worked Fe–O example, sections of the box by one phase
 * plane, the edge two regions share, user cut planes, always-show and excluded phases, ties and
 * failed passes, and large generated systems. The last test checks in general that each point lies
 * on its entries' planes and below every other plane. Most tests read the result back from the
 * model's point, line and plane lists and from each phase's own Points and Planes.
 */
#include "core/equilibrium.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "core/data_table.h"
#include "core/stage_pipeline.h"
#include "core/system_model.h"
#include "tests/core/diagram_test_support.h"
#include "tests/support/generated_systems.h"

namespace molvex {
namespace {

// Entries holds calc-list pointers, so membership is by identity, not by name.
bool HasMember(const EquilibriumPoint& point, const Phase* phase) {
    return std::find(point.Entries.begin(), point.Entries.end(), phase) != point.Entries.end();
}

std::array<double, 3> Position(const EquilibriumPoint& p) { return {p.X, p.Y, p.Z}; }

// W defaults to 0, the fixed W plane of systems with fewer than four shown axes.
void ExpectPoint(const EquilibriumPoint& p, double x, double y, double z, double w = 0) {
    EXPECT_NEAR(p.X, x, 1e-9);
    EXPECT_NEAR(p.Y, y, 1e-9);
    EXPECT_NEAR(p.Z, z, 1e-9);
    EXPECT_NEAR(p.W, w, 1e-9);
}

// ------------------------------------------------------------ the solve

std::array<double, 4> GaussianSolve(std::array<std::array<double, 5>, 4> a) {
    // Gauss–Jordan elimination with partial pivoting on the 4×5 augmented matrix. The matrix is
    // taken by value, and every other row is cleared in each column, so at the end only the
    // diagonal is left.
    for (int col = 0; col < 4; ++col) {
        int pivot = col;
        for (int row = col + 1; row < 4; ++row) {
            // Takes the row with the largest absolute value in this column as pivot to keep the
            // division by a[col][col] well scaled.
            if (std::fabs(a[row][col]) > std::fabs(a[pivot][col])) pivot = row;
        }
        std::swap(a[col], a[pivot]);
        for (int row = 0; row < 4; ++row) {
            if (row == col) continue;
            const double f = a[row][col] / a[col][col];
            // Columns before col are already zero in the pivot row, so the update starts at col.
            for (int k = col; k < 5; ++k) a[row][k] -= f * a[col][k];
        }
    }
    // With a diagonal matrix, each unknown is its right-hand side over its diagonal element.
    return {a[0][4] / a[0][0], a[1][4] / a[1][1], a[2][4] / a[2][2], a[3][4] / a[3][3]};
}

// Two hundred random 4×4 systems with all values in -3..3 and a fixed seed. The tolerance is
// relative, 1e-9 × (1 + |expected|).
TEST(SolveEqPoint, AgreesWithEliminationOnRandomSystems) {
    std::mt19937 engine(7);
    std::uniform_real_distribution<double> value(-3, 3);
    for (int trial = 0; trial < 200; ++trial) {
        SearchInput input;
        std::array<std::array<double, 5>, 4> augmented{};
        for (int k = 0; k < 4; ++k) {
            SearchPlane plane;
            // The chained assignment puts the same value into the plane and into the augmented
            // matrix.
            for (int c = 0; c < 4; ++c) augmented[k][c] = plane.Coef[c] = value(engine);
            augmented[k][4] = plane.Const = value(engine);
            input.Planes.push_back(plane);
        }
        const auto mu = SolveEqPoint(input, {0, 1, 2, 3});
        ASSERT_TRUE(mu.has_value());
        const auto expected = GaussianSolve(augmented);
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR((*mu)[c], expected[c], 1e-9 * (1 + std::fabs(expected[c])));
    }
}

TEST(SolveEqPoint, DependentPlanesGiveNoPoint) {
    auto input_of = [](std::vector<std::array<double, 4>> rows) {
        SearchInput input;
        // Each plane gets the constant 1 and both flags false; only the coefficients matter here.
        for (const auto& row : rows) input.Planes.push_back({row, 1, false, false});
        return input;
    };
    // Two parallel planes: the determinant vanishes.
    EXPECT_FALSE(SolveEqPoint(input_of({{1, 0, 0, 0}, {2, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 1}}),
                              {0, 1, 2, 3}));
    // Nearly parallel: the ratio is below 10^-12.
    EXPECT_FALSE(SolveEqPoint(
        input_of({{1, 1, 0, 0}, {1, 1 + 1e-13, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}), {0, 1, 2, 3}));
    // No member has a W coefficient: a zero column.
    EXPECT_FALSE(SolveEqPoint(input_of({{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {1, 1, 1, 0}}),
                              {0, 1, 2, 3}));
    // A difference of 1e-11 instead of 1e-13 is enough to clear the 10^-12 ratio, so this system
    // is solved.
    EXPECT_TRUE(SolveEqPoint(
        input_of({{1, 1, 0, 0}, {1, 1 + 1e-11, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}), {0, 1, 2, 3}));
}

// ------------------------------------------------------------ worked examples

TEST(ComputeEquilibria, FeOExampleMeetsTheBoxWhereWorkedOutByHand) {
    const char* table =
        "Version,3\nDimension,2\nT,300\nTvariability,0\nDiagramName,Fe-O system\n"
        "AxisType,kJ,logA\nAxisLabel,mu(Fe),log a(O2)\nCompositionLabel,Fe,O2\n"
        "LowerLimit,-200,-80\nUpperLimit,0,0\n"
        "Phase,Fe,1,0,0\nPhase,FeO,1,0.5,-251\nPhase,Fe3O4,3,2,-986\nPhase,Fe2O3,2,1.5,-743\n";
    // A fixed seed keeps the random shifts, and so the points, the same on every run.
    DataTableResult read = ReadDataTable(SplitDataFile(table).Rows, RandomSeed::Of(1));
    ASSERT_TRUE(read.System);
    SystemModel& system = *read.System;
    ASSERT_TRUE(UpdateModelStages(system));
    // At 300 K one unit of log a(O2) is worth 0.019144779 × 300 kJ/mol. Fe2O3
    // (2 X + 1.5 × 5.7434337 Y = -743) lies below Fe, FeO and Fe3O4 over the
    // whole box, so its line is the diagram: from the bottom edge Y = -80 to
    // the left edge X = -200.
    const double rt = 0.019144779 * 300;
    ASSERT_EQ(system.Points().size(), 2u);
    const EquilibriumPoint& bottom = *system.Points()[0];
    const EquilibriumPoint& left = *system.Points()[1];
    // Y = -80 gives X = (-743 + 689.21) / 2 ≈ -26.89.
    ExpectPoint(bottom, (-743 + 1.5 * rt * 80) / 2, -80, 0);
    // X = -200 gives Y = -343 / 8.615 ≈ -39.81.
    ExpectPoint(left, -200, (-743 + 400) / (1.5 * rt), 0);
    EXPECT_EQ(bottom.Entries[2]->Name(), "log a(O2) lower limit");
    EXPECT_EQ(left.Entries[2]->Name(), "mu(Fe) lower limit");
    for (const EquilibriumPoint* p : {&bottom, &left}) {
        // A two-dimensional diagram fixes both Z and W, so both cut slots sit in every point, with
        // the higher slot first.
        EXPECT_EQ(p->Entries[0], system.CalcList()[kSecondCutSlot]);  // W = 0
        EXPECT_EQ(p->Entries[1], system.CalcList()[kFirstCutSlot]);   // Z = 0
        EXPECT_EQ(p->Entries[3]->Name(), "Fe2O3");
    }
    for (const Phase* phase : system.DiagramPhases()) {
        EXPECT_EQ(phase->Points().size(), phase->Name() == "Fe2O3" ? 2u : 0u) << phase->Name();
    }
    // A two-dimensional diagram has segments, no planes.
    EXPECT_TRUE(system.Planes().empty());
    EXPECT_TRUE(system.BspPieces().empty());
    // Phases follow the table order from slot 10 (Fe, FeO, Fe3O4, Fe2O3), so Fe2O3 is slot 13.
    const Phase& fe2o3 = *system.CalcList()[13];
    // The label of a phase shown as a segment sits at the midpoint of its two points.
    EXPECT_NEAR(fe2o3.LabelPosition()[0], (bottom.X + left.X) / 2, 1e-9);
    EXPECT_NEAR(fe2o3.LabelPosition()[1], (bottom.Y + left.Y) / 2, 1e-9);
}

TEST(ComputeEquilibria, NoSelectedPhaseGivesNoPoint) {
    auto system = MakeKJSystem({{"P", {1, 1, 1}}}, {0, 1, 2, kNoAxis});
    // Deselecting the only phase empties the search.
    ASSERT_TRUE(system->RebuildCalcList({false}));
    ASSERT_TRUE(UpdateModelStages(*system));
    EXPECT_TRUE(system->Points().empty());
    EXPECT_TRUE(system->Lines().empty());
    EXPECT_TRUE(system->Planes().empty());
    // With no phase selected the pass has no random shifts to change.
    EXPECT_FALSE(system->Stages().EnergiesChanged);
}

TEST(ComputeEquilibria, OnePhaseFillingTheBoxIsItsPlanesSection) {
    auto system = MakeKJSystem({{"P", {1, 1, 1}, 0}}, {0, 1, 2, kNoAxis});
    ASSERT_TRUE(UpdateModelStages(*system));
    const Phase& p = *system->CalcList()[10];
    // X + Y + Z = 0 cuts the box -1..1 in a hexagon; every corner lies on two
    // limit planes and the fixed plane W = 0.
    ASSERT_EQ(system->Points().size(), 6u);
    for (const auto& point : system->Points()) {
        EXPECT_EQ(point->Entries[0], system->CalcList()[kFirstCutSlot]);
        EXPECT_EQ(point->Entries[3], &p);
        EXPECT_NEAR(point->X + point->Y + point->Z, 0, 1e-9);
        // The hexagon's corners are the permutations of (1, -1, 0), so |X| + |Y| + |Z| = 2 at
        // each.
        EXPECT_NEAR(std::fabs(point->X) + std::fabs(point->Y) + std::fabs(point->Z), 2, 1e-9);
    }
    ASSERT_EQ(system->Lines().size(), 6u);
    for (const auto& line : system->Lines()) {
        EXPECT_EQ(line->Points.size(), 2u);
        EXPECT_EQ(line->Entries[2], &p);
        EXPECT_TRUE(line->Entries[1]->Kind() == EntryKind::LowerLimit ||
                    line->Entries[1]->Kind() == EntryKind::UpperLimit);
    }
    ASSERT_EQ(system->Planes().size(), 1u);
    EquilibriumPlane& plane = *system->Planes()[0];
    EXPECT_EQ(p.Planes(), EquilibriumPlaneList{&plane});
    ASSERT_EQ(plane.Polygon.size(), 6u);
    // Consecutive vertices share a box face.
    for (std::size_t k = 0; k < 6; ++k) {
        const auto a = Position(*plane.Polygon[k]), b = Position(*plane.Polygon[(k + 1) % 6]);
        int shared = 0;
        for (int c = 0; c < 3; ++c)
            shared += std::fabs(a[c]) > 0.999 && std::fabs(a[c] - b[c]) < 1e-9;
        EXPECT_EQ(shared, 1) << k;
    }
    for (int c = 0; c < 3; ++c) {
        EXPECT_NEAR(plane.Center[c], 0, 1e-9);
        // The unit normal of (1, 1, 1) is (1, 1, 1) / √3; the sign is left open because it follows
        // the vertex order.
        EXPECT_NEAR(std::fabs(plane.Normal[c]), 1 / std::sqrt(3.0), 1e-9);
    }
    EXPECT_NEAR(plane.PlaneConst, 0, 1e-9);
    EXPECT_GT(plane.NormalLength, 0);
    // One region gives one BSP piece and one draw item.
    EXPECT_EQ(system->BspPieces().size(), 1u);
    EXPECT_EQ(system->DrawOrder().size(), 1u);
}

TEST(ComputeEquilibria, TwoRegionsShareTheirEdge) {
    // X + Z ≤ 0.5 and Y + Z ≤ 0.3 meet along Y = X - 0.2, Z = 0.5 - X, from
    // the top face Z = 1 to the right face X = 1.
    auto system =
        MakeKJSystem({{"P1", {1, 0, 1}, 0.5}, {"P2", {0, 1, 1}, 0.3}}, {0, 1, 2, kNoAxis});
    ASSERT_TRUE(UpdateModelStages(*system));
    Phase* p1 = &system->CalcListAt(10);
    Phase* p2 = &system->CalcListAt(11);
    // Entries of a line are kept in slot order, so P1 (slot 10) comes before P2 (slot 11).
    const auto edge = std::find_if(
        system->Lines().begin(), system->Lines().end(),
        [&](const auto& line) { return line->Entries[1] == p1 && line->Entries[2] == p2; });
    ASSERT_NE(edge, system->Lines().end());
    const EquilibriumLine& line = **edge;
    ASSERT_EQ(line.Points.size(), 2u);
    // Y = X - 0.2 = -0.7 and Z = 0.5 - X = 1 at X = -0.5.
    ExpectPoint(*line.Points[0], -0.5, -0.7, 1);
    // Y = 0.8 and Z = -0.5 at X = 1.
    ExpectPoint(*line.Points[1], 1, 0.8, -0.5);
    EXPECT_EQ(line.Points[0]->Entries[1]->Name(), "C upper limit");
    EXPECT_EQ(line.Points[1]->Entries[1]->Name(), "A upper limit");
    ASSERT_EQ(p1->Planes().size(), 1u);
    ASSERT_EQ(p2->Planes().size(), 1u);
    for (const Phase* phase : {p1, p2}) {
        const EquilibriumPlane& region = *phase->Planes()[0];
        // The shared edge appears once in each region, and each closed polygon has one vertex per
        // line.
        EXPECT_EQ(std::count(region.Lines.begin(), region.Lines.end(), &line), 1);
        EXPECT_EQ(region.Polygon.size(), region.Lines.size());
    }
    EXPECT_FALSE(system->Stages().RetryPass);
}

TEST(ComputeEquilibria, EveryPointLiesOnBothCutPlanesOfASection) {
    auto system = MakeKJSystem({{"P", {1, 1, 1}, 0}}, {0, 1, 2, kNoAxis});
    // The user plane X = 0.25 takes a cut slot, which turns the three-dimensional diagram into a
    // section of lines only.
    ASSERT_TRUE(Accepted(system->AddCutPlane({1, 0, 0, 0}, 0.25)));
    ASSERT_TRUE(UpdateModelStages(*system));
    ASSERT_EQ(system->Points().size(), 2u);
    for (const auto& point : system->Points()) {
        // The user's plane X = 0.25 and the fixed W = 0.
        EXPECT_EQ(point->Entries[0], system->CalcList()[kSecondCutSlot]);
        EXPECT_EQ(point->Entries[1], system->CalcList()[kFirstCutSlot]);
    }
    // On the plane X + Y + Z = 0 with X = 0.25 and Z = -1, Y = 0.75.
    ExpectPoint(*system->Points()[0], 0.25, 0.75, -1);  // on the Z lower limit (slot 4)
    ExpectPoint(*system->Points()[1], 0.25, -1, 0.75);  // on the Y lower limit (slot 6)
    EXPECT_EQ(system->CalcList()[10]->Points().size(), 2u);
    // A section has segments only, so there are no planes or BSP pieces.
    EXPECT_TRUE(system->Planes().empty());
    EXPECT_TRUE(system->BspPieces().empty());
}

// ------------------------------------------------------------ always show, exclude

TEST(ComputeEquilibria, AnAlwaysShowPhaseGetsItsWholePlaneInTheBox) {
    // Q lies above P everywhere and is never stable; shown anyway, its region
    // is its plane's hexagon, bounded by the limit planes only.
    auto system = MakeKJSystem({{"P", {1, 1, 1}, 0}, {"Q", {1, 1, 1}, 0.5}}, {0, 1, 2, kNoAxis});
    Phase& p = system->CalcListAt(10);
    Phase& q = system->CalcListAt(11);
    q.SetAlwaysShow(true);
    ASSERT_TRUE(UpdateModelStages(*system));
    ASSERT_EQ(q.Points().size(), 6u);
    for (const EquilibriumPoint* point : q.Points()) {
        for (const Phase* member : point->Entries) {
            // An always-show phase's own points use only itself and non-chemical entries, such as
            // limit and cut planes.
            EXPECT_TRUE(member == &q || member->Kind() != EntryKind::Chemical);
        }
        // Q's plane is X + Y + Z = 0.5, parallel to P's and 0.5 above it.
        EXPECT_NEAR(point->X + point->Y + point->Z, 0.5, 1e-9);
    }
    ASSERT_EQ(q.Planes().size(), 1u);
    EXPECT_EQ(q.Planes()[0]->Polygon.size(), 6u);
    EXPECT_EQ(p.Points().size(), 6u);
    // P's ordinary points never list Q as a member.
    for (const EquilibriumPoint* point : p.Points()) EXPECT_FALSE(HasMember(*point, &q));
}

TEST(ComputeEquilibria, AnAlwaysShowMemberOfAnOrdinaryPointIsNotRecordedWithIt) {
    // Q (always shown) is stable where X > Y: its ordinary points are P's.
    auto system = MakeKJSystem({{"P", {0, 1, 1}, 0}, {"Q", {1, 0, 1}, 0}, {"S", {1, -1, 2}, 0.4}},
                               {0, 1, 2, kNoAxis});
    Phase& p = system->CalcListAt(10);
    Phase& q = system->CalcListAt(11);
    Phase& s = system->CalcListAt(12);
    q.SetAlwaysShow(true);
    s.SetAlwaysShow(true);
    ASSERT_TRUE(UpdateModelStages(*system));
    bool ordinary_with_q = false;
    for (const auto& point : system->Points()) {
        const bool has_p = HasMember(*point, &p);
        // Q wins where X > Y, since its plane X + Z lies below P's Y + Z there, so some ordinary
        // points of P hold Q.
        ordinary_with_q |= has_p && HasMember(*point, &q);
        // Two always-show phases without an ordinary one are never recorded.
        EXPECT_FALSE(!has_p && HasMember(*point, &q) && HasMember(*point, &s));
    }
    EXPECT_TRUE(ordinary_with_q);
    // Points recorded for Q under the always-show search leave out the ordinary phase P.
    for (const EquilibriumPoint* point : q.Points()) EXPECT_FALSE(HasMember(*point, &p));
    for (const EquilibriumPlane* plane : q.Planes()) {
        EXPECT_TRUE(plane->Entries[0] == &q || plane->Entries[1] == &q);
        EXPECT_NE(plane->Entries[0], &p);
    }
    ASSERT_EQ(q.Planes().size(), 1u);
}

TEST(ComputeEquilibria, AnExcludedPhaseIsNeitherMemberNorCompetitor) {
    // E lies below P everywhere and would fill the box if it were counted.
    auto system = MakeKJSystem({{"P", {1, 1, 1}, 0}, {"E", {1, 1, 1}, -0.5}}, {0, 1, 2, kNoAxis});
    Phase& e = system->CalcListAt(11);
    e.SetExcludeFromCalc(true);
    ASSERT_TRUE(UpdateModelStages(*system));
    // Excluded, E neither takes the box from P nor competes with it, so P keeps all six hexagon
    // corners.
    EXPECT_EQ(system->CalcList()[10]->Points().size(), 6u);
    EXPECT_TRUE(e.Points().empty());
    EXPECT_TRUE(e.Planes().empty());
    for (const auto& point : system->Points()) EXPECT_FALSE(HasMember(*point, &e));
}

// ------------------------------------------------------------ ties and failed passes

TEST(ComputeEquilibria, ATieShowsTheMessageAndIsComputedOnceMoreWithNewShifts) {
    // Two identical planes X + Y = 0.5 tie at the first point found.
    auto system = MakeKJSystem({{"P", {1, 1}, 0.5}, {"Q", {1, 1}, 0.5}}, {0, 1, kNoAxis, kNoAxis});
    RecordingNotifier notifier;
    system->SetNotifier(&notifier);
    ASSERT_TRUE(UpdateModelStages(*system));
    ASSERT_EQ(notifier.Messages.size(), 1u);
    // The empty names belong to the two cut slots of a two-dimensional point.
    EXPECT_EQ(notifier.Messages[0],
              "There is a competing phase with the same energy as that of an equilibrium "
              "point.\r\n"
              "Equilibrium point: , , B upper limit, P\r\n"
              "Competing phase: Q\r\n"
              "Molvex will try to avoid this error by adding a very small random value to the "
              "energy of each phase.");
    // The repeat, with new shifts, separates the two planes.
    EXPECT_FALSE(system->Stages().RetryPass);
    EXPECT_FALSE(system->Stages().EnergiesChanged);
    // The retry drew new shifts, which makes the two planes differ.
    EXPECT_NE(system->CalcList()[10]->RandomShift(), system->CalcList()[11]->RandomShift());
    EXPECT_EQ(system->Points().size(), 2u);
    // After the retry only one of the two phases is stable, and it holds both points.
    EXPECT_EQ(system->CalcList()[10]->Points().size() + system->CalcList()[11]->Points().size(),
              2u);
}

TEST(ComputeEquilibria, AFailedPassLeavesNoTreeToFollow) {
    auto system = MakeKJSystem({{"P", {1, 1, 1}, 0}, {"Q", {1, 1, 1}, 0}}, {0, 1, 2, kNoAxis});
    Phase& q = system->CalcListAt(11);
    // Excluded for the first run, Q leaves P alone, so that run ends with one draw item.
    q.SetExcludeFromCalc(true);
    ASSERT_TRUE(UpdateModelStages(*system));
    ASSERT_EQ(system->DrawOrder().size(), 1u);

    RecordingNotifier notifier;
    system->SetNotifier(&notifier);
    q.SetExcludeFromCalc(false);
    // With the shifts cleared, the identical planes tie exactly.
    ModelTestAccess::ClearRandomShifts(*system);
    // Called directly, so no retry follows and the failed pass's state can be inspected.
    system->ComputeEquilibria();
    EXPECT_EQ(notifier.Messages.size(), 1u);
    EXPECT_TRUE(system->Stages().RetryPass);
    EXPECT_TRUE(system->Stages().EnergiesChanged);
    EXPECT_TRUE(system->BspPieces().empty());
    EXPECT_TRUE(system->DrawOrder().empty());
    for (const auto& plane : system->Planes()) EXPECT_TRUE(plane->Polygon.empty());
    // Rebuilding the draw order after a failed pass still gives nothing.
    system->UpdateDrawOrder();
    EXPECT_TRUE(system->DrawOrder().empty());
}

TEST(ComputeEquilibria, APhaseDroppedFromTheSelectionKeepsNoPoints) {
    auto system = MakeKJSystem({{"P", {1, 1, 1}, 0}, {"Q", {1, 0, 1}, -0.2}}, {0, 1, 2, kNoAxis});
    ASSERT_TRUE(UpdateModelStages(*system));
    // Taken from Phases() rather than the calc list, so the object is still there after Q is
    // deselected.
    const Phase& q = *system->Phases()[1];
    ASSERT_FALSE(q.Points().empty());
    ASSERT_TRUE(system->RebuildCalcList({true, false}));
    ASSERT_TRUE(UpdateModelStages(*system));
    // Deselecting Q must clear its point and plane lists, not just leave it out of the next
    // search.
    EXPECT_TRUE(q.Points().empty());
    EXPECT_TRUE(q.Planes().empty());
}

// ------------------------------------------------------------ many phases

TEST(ComputeEquilibria, MoreThan246PhasesAreComputed) {
    auto system = MakeGeneratedSystem(3, 300, 11);
    RecordingNotifier notifier;
    system->SetNotifier(&notifier);
    ASSERT_TRUE(UpdateModelStages(*system));
    // Ten slots before the phases plus 300 phases.
    EXPECT_EQ(system->CalcListSize(), 310);
    EXPECT_TRUE(notifier.Messages.empty());
    EXPECT_FALSE(system->Stages().RetryPass);
    // More regions than 246 slots could hold: the phases beyond take part.
    int stable = 0;
    for (const Phase* phase : system->DiagramPhases()) stable += !phase->Planes().empty();
    // More than 246 stable phases shows that slots past 246 take part in the search.
    EXPECT_GT(stable, 246);
    for (const auto& plane : system->Planes()) {
        EXPECT_EQ(plane->Polygon.size(), plane->Lines.size());
        EXPECT_GT(plane->NormalLength, 0);
    }
    // One draw item per BSP piece.
    EXPECT_EQ(system->DrawOrder().size(), system->BspPieces().size());
}

TEST(ComputeEquilibria, AcceptedPointsLieOnTheirPlanesAndBelowEveryOther) {
    for (int dimension : {2, 3, 4}) {
        auto system = MakeGeneratedSystem(dimension, 30, 5);
        ASSERT_TRUE(UpdateModelStages(*system));
        ASSERT_FALSE(system->Points().empty());
        for (const auto& point : system->Points()) {
            const std::array<double, 4> mu{point->X, point->Y, point->Z, point->W};
            // The tolerance grows with |W|, since W is solved from the other three coordinates.
            const double scale = 1 + std::fabs(point->W);
            // The cut-plane slots in use, the limit planes and the phases.
            for (int slot = 2 - system->CutPlaneCount(); slot < system->CalcListSize(); ++slot) {
                const Phase* entry = system->CalcList()[slot];
                // The residual d = coefficients · mu - constant is 0 on an entry's plane and
                // negative below it.
                double d = -entry->ConstTerm();
                for (int c = 0; c < 4; ++c) d += entry->DisplayEnergyCoefficients()[c] * mu[c];
                if (HasMember(*point, entry)) {
                    EXPECT_NEAR(d, 0, 1e-9 * scale) << entry->Name();
                } else if (entry->Kind() != EntryKind::FixedPlane &&
                           entry->Kind() != EntryKind::UserCutPlane) {
                    // Fixed and user cut planes are equalities, so points are not required to lie
                    // below them.
                    EXPECT_LT(d, 1e-9 * scale) << entry->Name();
                }
            }
        }
    }
}

}  // namespace
}  // namespace molvex
