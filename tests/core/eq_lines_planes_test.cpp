/*
 * Tests the steps that follow the equilibrium search in a three-dimensional system. These are the
 * check that every equilibrium line has two points (CheckEqLines), the polygon, centre and normal
 * built for each plane (BuildPlanePolygons), and the BSP build on a degenerate region. The fixture
 * builds points, lines and planes by hand, with every entry pointing at a calc-list entry by slot.
 * HandOver then moves the three owner lists into the model, so all of them must be built before it
 * is called. Messages from the checks go to the recording notifier, where the tests compare their
 * exact text.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/system_model.h"
#include "tests/core/diagram_test_support.h"

namespace molvex {
namespace {

// A three-dimensional system and lists the tests fill by hand; HandOver gives
// the lists to the model as a pass would leave them, for the steps that follow
// the search.
class LinesAndPlanes : public ::testing::Test {
protected:
    // One phase P, the plane X + Y + Z = 0, with three axes shown and the fourth left out; P sits
    // in slot 10 of the calc list, the slot that the default slots of Point and Line end with.
    LinesAndPlanes() : system(MakeKJSystem({{"P", {1, 1, 1}, 0}}, {0, 1, 2, kNoAxis})) {
        system->SetNotifier(&notifier);
    }

    // The point keeps the addresses of the calc-list entries at the four given slots; the fixture
    // owns it until HandOver, and the returned pointer is what lines and planes store.
    EquilibriumPoint* Point(double x, double y, double z,
                            std::array<int, 4> slots = {1, 4, 6, 10}) {
        auto point = std::make_unique<EquilibriumPoint>();
        point->X = x;
        point->Y = y;
        point->Z = z;
        for (int k = 0; k < 4; ++k) point->Entries[k] = &system->CalcListAt(slots[k]);
        points.push_back(std::move(point));
        return points.back().get();
    }
    // Same scheme as Point with three entries; the default slots 1, 8, 10 name the first slot, the
    // A lower limit and P, as the expected message in the first test shows.
    EquilibriumLine* Line(std::vector<EquilibriumPoint*> line_points,
                          std::array<int, 3> slots = {1, 8, 10}) {
        auto line = std::make_unique<EquilibriumLine>();
        line->Points = std::move(line_points);
        for (int k = 0; k < 3; ++k) line->Entries[k] = &system->CalcListAt(slots[k]);
        lines.push_back(std::move(line));
        return lines.back().get();
    }
    // A plane whose lines join the points in the order given, as rings.
    EquilibriumPlane& Plane(const std::vector<std::vector<EquilibriumPoint*>>& rings) {
        auto plane = std::make_unique<EquilibriumPlane>();
        for (const auto& ring : rings) {
            for (std::size_t k = 0; k < ring.size(); ++k) {
                plane->Points.push_back(ring[k]);
                // The modulo joins the last point of a ring back to its first, so a ring of n
                // points gives n lines; with several rings the points and lines of each follow one
                // after another.
                plane->Lines.push_back(Line({ring[k], ring[(k + 1) % ring.size()]}));
            }
        }
        planes.push_back(std::move(plane));
        return *planes.back();
    }
    void HandOver() {
        // The owner lists are passed with std::move, so anything added to them after this call
        // does not reach the model.
        ModelTestAccess::ReplaceEquilibria(*system, std::move(points), std::move(lines),
                                           std::move(planes));
    }

    std::unique_ptr<SystemModel> system;
    RecordingNotifier notifier;
    EquilibriumPointOwnerList points;
    EquilibriumLineOwnerList lines;
    EquilibriumPlaneOwnerList planes;
};

// Only the second line has a single point; the message names its index 1, the names of its three
// entries, the point with W = 0 and the point's four entry names, where slot 1 has an empty name.
TEST_F(LinesAndPlanes, ALineWithoutTwoPointsIsReportedAndRetried) {
    Line({Point(0, 0, 0), Point(1, 0, 0)});
    Line({Point(1.5, -2, 0.25, {1, 7, 8, 10})}, {1, 8, 10});
    Line({Point(3, 3, 3)});  // later lines are not examined
    // Read before the check so the test can show that a failed check draws a new random shift for
    // P.
    const double shift = system->CalcList()[10]->RandomShift();
    HandOver();
    EXPECT_FALSE(system->CheckEqLines());
    ASSERT_EQ(notifier.Messages.size(), 1u);
    EXPECT_EQ(notifier.Messages[0],
              "Error: EqLineList[1].EqPntList.Count=1\r\n"
              "Phases: , A lower limit, P\r\n"
              "Point: 1.5, -2, 0.25, 0\r\n"
              "Phases at point: , B upper limit, A lower limit, P\r\n"
              "This implies the existence of many phases of equal energy at a single equilibrium "
              "point. Molvex will try to avoid this error by adding a very small random value to "
              "the energy of each phase.");
    // A failed check asks for another pass, the same flag that a tie sets in the equilibrium
    // tests.
    EXPECT_TRUE(system->Stages().RetryPass);
    EXPECT_NE(system->CalcList()[10]->RandomShift(), shift);
}

TEST_F(LinesAndPlanes, EveryLineWithTwoPointsPasses) {
    Line({Point(0, 0, 0), Point(1, 0, 0)});
    HandOver();
    EXPECT_TRUE(system->CheckEqLines());
    EXPECT_TRUE(notifier.Messages.empty());
    EXPECT_FALSE(system->Stages().RetryPass);
}

// A 2 by 2 square at Z = 2: the centre is the mean (1, 1, 2), and NormalLength 4 is the length of
// (2,0,0) × (0,2,0), the cross product of the first two edges. Dividing by it gives the unit
// normal (0, 0, 1), and PlaneConst = Normal · Center = 2.
TEST_F(LinesAndPlanes, ARingBecomesAPolygonWithCentreAndNormal) {
    EquilibriumPlane& plane =
        Plane({{Point(0, 0, 2), Point(2, 0, 2), Point(2, 2, 2), Point(0, 2, 2)}});
    HandOver();
    system->BuildPlanePolygons();
    ASSERT_EQ(plane.Polygon.size(), 4u);
    EXPECT_EQ(plane.Polygon, plane.Points);
    EXPECT_EQ(plane.Center, (std::array<double, 3>{1, 1, 2}));
    EXPECT_EQ(plane.Normal, (std::array<double, 3>{0, 0, 1}));
    EXPECT_EQ(plane.NormalLength, 4);
    EXPECT_EQ(plane.PlaneConst, 2);
}

TEST_F(LinesAndPlanes, LinesListedOutOfOrderStillChainAlongTheBoundary) {
    EquilibriumPoint* a = Point(0, 0, 0);
    EquilibriumPoint* b = Point(1, 0, 0);
    EquilibriumPoint* c = Point(1, 1, 0);
    EquilibriumPoint* d = Point(0, 1, 0);
    auto plane = std::make_unique<EquilibriumPlane>();
    plane->Points = {a, b, c, d};
    // The chain starts from the first line as listed (b to a), then at each end point takes the
    // line that continues it: d–a, then c–d. This gives b, a, d, c.
    plane->Lines = {Line({b, a}), Line({c, d}), Line({d, a}), Line({b, c})};
    EquilibriumPlane& p = *plane;
    planes.push_back(std::move(plane));
    HandOver();
    system->BuildPlanePolygons();
    EXPECT_EQ(p.Polygon, (EquilibriumPointList{b, a, d, c}));
    // The normal follows the vertex order.
    EXPECT_EQ(p.Normal, (std::array<double, 3>{0, 0, -1}));
}

TEST_F(LinesAndPlanes, PlanesThatAreNoClosedRingGetNoPolygon) {
    // Two separate rings: the chain ends after the first.
    EquilibriumPlane& two_rings = Plane({{Point(0, 0, 0), Point(1, 0, 0), Point(0, 1, 0)},
                                         {Point(5, 5, 0), Point(6, 5, 0), Point(5, 6, 0)}});
    // Fewer lines than points.
    EquilibriumPlane& open = Plane({{Point(0, 0, 1), Point(1, 0, 1), Point(0, 1, 1)}});
    // Drops the line closing the ring, leaving three points and two lines.
    open.Lines.pop_back();
    // Two points only.
    EquilibriumPlane& small = Plane({{Point(0, 0, 2), Point(1, 0, 2)}});
    HandOver();
    system->BuildPlanePolygons();
    // NormalLength 0 marks each of the three planes as having no usable geometry.
    for (const EquilibriumPlane* plane : {&two_rings, &open, &small}) {
        EXPECT_TRUE(plane->Polygon.empty());
        EXPECT_EQ(plane->NormalLength, 0);
    }
}

// The first three vertices lie on the X axis, so their cross product is zero. The polygon is still
// built, but the normal stays zero, and BuildBsp leaves such a region out.
TEST_F(LinesAndPlanes, CollinearFirstVerticesMarkTheRegionDegenerate) {
    EquilibriumPlane& plane =
        Plane({{Point(0, 0, 0), Point(1, 0, 0), Point(2, 0, 0), Point(2, 1, 0), Point(0, 1, 0)}});
    HandOver();
    system->BuildPlanePolygons();
    EXPECT_EQ(plane.Polygon.size(), 5u);
    EXPECT_EQ(plane.NormalLength, 0);
    EXPECT_EQ(plane.Normal, (std::array<double, 3>{0, 0, 0}));
    system->BuildBsp();
    EXPECT_TRUE(system->BspPieces().empty());
}

}  // namespace
}  // namespace molvex
