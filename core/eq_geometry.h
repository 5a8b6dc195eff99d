// The equilibria a computation pass finds: points where four planes of the
// calculation list meet, lines where three meet and planes where two meet.
// The system owns them; every other list only refers to them.
#pragma once

#include <array>
#include <memory>
#include <vector>

namespace molvex {

class TPhase;
struct TEqPoint;
struct TEqLine;
struct TEqPlane;

using TEqPointList = std::vector<TEqPoint*>;
using TEqLineList = std::vector<TEqLine*>;
using TEqPlaneList = std::vector<TEqPlane*>;
using TEqPointOwnerList = std::vector<std::unique_ptr<TEqPoint>>;
using TEqLineOwnerList = std::vector<std::unique_ptr<TEqLine>>;
using TEqPlaneOwnerList = std::vector<std::unique_ptr<TEqPlane>>;

struct TEqPoint {
    double X = 0, Y = 0, Z = 0, W = 0;
    std::array<TPhase*, 4> Phase{};  // the four entries, in ascending slot order
};

struct TEqLine {
    TEqPointList EqPntList;          // exactly two in a consistent result
    std::array<TPhase*, 3> Phase{};  // ascending slot order
};

struct TEqPlane {
    TEqPointList EqPntList;
    TEqLineList EqLineList;
    std::array<TPhase*, 2> Phase{};  // ascending slot order
    TEqPointList Polygon;            // the points in boundary order
    std::array<double, 3> Center{};
    std::array<double, 3> Normal{};  // unit normal in X, Y, Z; zero when degenerate
    double PlaneConst = 0;
    double NormalLength = 0;  // 0 marks a degenerate polygon
    int ViewSide = 0;         // -1, 0 or 1: the side from which the plane is seen
};

}  // namespace molvex
