// The equilibria a computation pass finds: points where four planes of the
// calculation list meet, lines where three meet and planes where two meet.
// The system owns them; every other list only refers to them.
#pragma once

#include <array>
#include <memory>
#include <vector>

namespace molvex {

class Phase;
struct EquilibriumPoint;
struct EquilibriumLine;
struct EquilibriumPlane;

using EquilibriumPointList = std::vector<EquilibriumPoint*>;
using EquilibriumLineList = std::vector<EquilibriumLine*>;
using EquilibriumPlaneList = std::vector<EquilibriumPlane*>;
using EquilibriumPointOwnerList = std::vector<std::unique_ptr<EquilibriumPoint>>;
using EquilibriumLineOwnerList = std::vector<std::unique_ptr<EquilibriumLine>>;
using EquilibriumPlaneOwnerList = std::vector<std::unique_ptr<EquilibriumPlane>>;

struct EquilibriumPoint {
    double X = 0, Y = 0, Z = 0, W = 0;
    std::array<Phase*, 4> Entries{};  // the four entries, in ascending slot order
};

struct EquilibriumLine {
    EquilibriumPointList Points;      // exactly two in a consistent result
    std::array<Phase*, 3> Entries{};  // ascending slot order
};

struct EquilibriumPlane {
    EquilibriumPointList Points;
    EquilibriumLineList Lines;
    std::array<Phase*, 2> Entries{};  // ascending slot order
    EquilibriumPointList Polygon;     // the points in boundary order
    std::array<double, 3> Center{};
    std::array<double, 3> Normal{};  // unit normal in X, Y, Z; zero when degenerate
    double PlaneConst = 0;
    double NormalLength = 0;  // 0 marks a degenerate polygon
    int ViewSide = 0;         // -1, 0 or 1: the side from which the plane is seen
};

}  // namespace molvex
