// What a computation pass leaves in the model: the equilibrium points, lines
// and planes, the BSP tree with its draw order, and the objects of the passes
// before, kept for reuse. Only the model's computation reads this header;
// everyone else reads the result through SystemModel.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "core/bsp.h"
#include "core/eq_geometry.h"
#include "core/object_pool.h"

namespace molvex {

// The polygons the last tree was built from, by the plane index of its pass:
// what the next pass compares its own with, to keep the parts of the tree
// that only unchanged polygons reach.
struct FiledPolygons {
    struct Polygon {
        std::array<Phase*, 2> Entries{};
        std::array<double, 3> Normal{};
        double Const = 0;
        std::size_t First = 0, Count = 0;  // its vertices in Coordinates
        bool Filed = false;                // it had a polygon that went into the tree
    };
    std::vector<Polygon> ByPlane;
    std::vector<double> Coordinates;  // X, Y, Z of every vertex, polygon after polygon
};

struct ComputedDiagram {
    EquilibriumPointOwnerList Points;
    EquilibriumLineOwnerList Lines;
    EquilibriumPlaneOwnerList Planes;
    // The BSP tree (index 0 the root) and its pieces in draw order, farthest
    // first; for a two-dimensional section the slots of the chemical phases
    // in draw order.
    BspPieceOwnerList BspPieces;
    BspPieceList DrawOrder;
    // The tree of the pass before, from the time this pass recorded its
    // points until its own tree is built, and what it was built from.
    BspPieceOwnerList PreviousBspPieces;
    FiledPolygons PreviousPolygons;
    // How many pieces of the tree were kept from the last one.
    std::size_t KeptBspPieces = 0;
    std::vector<int> SegmentOrder;
    // Scratch of the BSP build, kept between passes for its memory.
    BspBuildArrays BspScratch;
    // The points, lines, planes and pieces of earlier passes, for reuse.
    EquilibriumPools Pools;
};

}  // namespace molvex
