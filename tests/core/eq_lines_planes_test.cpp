#include <gtest/gtest.h>

#include <cmath>

#include "core/system_model.h"
#include "tests/core/diagram_test_support.h"

namespace molvex {
namespace {

// A three-dimensional system whose lists the tests fill by hand.
class LinesAndPlanes : public ::testing::Test {
  protected:
    LinesAndPlanes() : system(MakeKJSystem({{"P", {1, 1, 1}, 0}}, {0, 1, 2, -1})) {
        system->MessageNotifier = &notifier;
    }

    TEqPoint* Point(double x, double y, double z, std::array<int, 4> slots = {1, 4, 6, 10}) {
        auto point = std::make_unique<TEqPoint>();
        point->X = x;
        point->Y = y;
        point->Z = z;
        for (int k = 0; k < 4; ++k) point->Phase[k] = system->pCalcPhase[slots[k]];
        system->EqPntList.push_back(std::move(point));
        return system->EqPntList.back().get();
    }
    TEqLine* Line(std::vector<TEqPoint*> points, std::array<int, 3> slots = {1, 8, 10}) {
        auto line = std::make_unique<TEqLine>();
        line->EqPntList = std::move(points);
        for (int k = 0; k < 3; ++k) line->Phase[k] = system->pCalcPhase[slots[k]];
        system->EqLineList.push_back(std::move(line));
        return system->EqLineList.back().get();
    }
    // A plane whose lines join the points in the order given, as rings.
    TEqPlane& Plane(const std::vector<std::vector<TEqPoint*>>& rings) {
        auto plane = std::make_unique<TEqPlane>();
        for (const auto& ring : rings) {
            for (std::size_t k = 0; k < ring.size(); ++k) {
                plane->EqPntList.push_back(ring[k]);
                plane->EqLineList.push_back(Line({ring[k], ring[(k + 1) % ring.size()]}));
            }
        }
        system->EqPlaneList.push_back(std::move(plane));
        return *system->EqPlaneList.back();
    }

    std::unique_ptr<TMolvexSystem> system;
    RecordingNotifier notifier;
};

TEST_F(LinesAndPlanes, ALineWithoutTwoPointsIsReportedAndRetried) {
    Line({Point(0, 0, 0), Point(1, 0, 0)});
    Line({Point(1.5, -2, 0.25, {1, 7, 8, 10})}, {1, 8, 10});
    Line({Point(3, 3, 3)});  // later lines are not examined
    const double shift = system->pCalcPhase[10]->RandomShift;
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
    EXPECT_TRUE(system->RetryCalc);
    EXPECT_NE(system->pCalcPhase[10]->RandomShift, shift);
}

TEST_F(LinesAndPlanes, EveryLineWithTwoPointsPasses) {
    Line({Point(0, 0, 0), Point(1, 0, 0)});
    EXPECT_TRUE(system->CheckEqLines());
    EXPECT_TRUE(notifier.Messages.empty());
    EXPECT_FALSE(system->RetryCalc);
}

TEST_F(LinesAndPlanes, ARingBecomesAPolygonWithCentreAndNormal) {
    TEqPlane& plane = Plane({{Point(0, 0, 2), Point(2, 0, 2), Point(2, 2, 2), Point(0, 2, 2)}});
    system->BuildPlanePolygons();
    ASSERT_EQ(plane.Polygon.size(), 4u);
    EXPECT_EQ(plane.Polygon, plane.EqPntList);
    EXPECT_EQ(plane.Center, (std::array<double, 3>{1, 1, 2}));
    EXPECT_EQ(plane.Normal, (std::array<double, 3>{0, 0, 1}));
    EXPECT_EQ(plane.NormalLength, 4);
    EXPECT_EQ(plane.PlaneConst, 2);
}

TEST_F(LinesAndPlanes, LinesListedOutOfOrderStillChainAlongTheBoundary) {
    TEqPoint* a = Point(0, 0, 0);
    TEqPoint* b = Point(1, 0, 0);
    TEqPoint* c = Point(1, 1, 0);
    TEqPoint* d = Point(0, 1, 0);
    auto plane = std::make_unique<TEqPlane>();
    plane->EqPntList = {a, b, c, d};
    plane->EqLineList = {Line({b, a}), Line({c, d}), Line({d, a}), Line({b, c})};
    TEqPlane& p = *plane;
    system->EqPlaneList.push_back(std::move(plane));
    system->BuildPlanePolygons();
    EXPECT_EQ(p.Polygon, (TEqPointList{b, a, d, c}));
    // The normal follows the vertex order.
    EXPECT_EQ(p.Normal, (std::array<double, 3>{0, 0, -1}));
}

TEST_F(LinesAndPlanes, PlanesThatAreNoClosedRingGetNoPolygon) {
    // Two separate rings: the chain ends after the first.
    TEqPlane& twoRings = Plane({{Point(0, 0, 0), Point(1, 0, 0), Point(0, 1, 0)},
                                {Point(5, 5, 0), Point(6, 5, 0), Point(5, 6, 0)}});
    // Fewer lines than points.
    TEqPlane& open = Plane({{Point(0, 0, 1), Point(1, 0, 1), Point(0, 1, 1)}});
    open.EqLineList.pop_back();
    // Two points only.
    TEqPlane& small = Plane({{Point(0, 0, 2), Point(1, 0, 2)}});
    system->BuildPlanePolygons();
    for (const TEqPlane* plane : {&twoRings, &open, &small}) {
        EXPECT_TRUE(plane->Polygon.empty());
        EXPECT_EQ(plane->NormalLength, 0);
    }
}

TEST_F(LinesAndPlanes, CollinearFirstVerticesMarkTheRegionDegenerate) {
    TEqPlane& plane =
        Plane({{Point(0, 0, 0), Point(1, 0, 0), Point(2, 0, 0), Point(2, 1, 0), Point(0, 1, 0)}});
    system->BuildPlanePolygons();
    EXPECT_EQ(plane.Polygon.size(), 5u);
    EXPECT_EQ(plane.NormalLength, 0);
    EXPECT_EQ(plane.Normal, (std::array<double, 3>{0, 0, 0}));
    system->BuildBSP();
    EXPECT_TRUE(system->BSPPolygons.empty());
}

}  // namespace
}  // namespace molvex
