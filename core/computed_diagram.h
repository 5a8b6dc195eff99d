// What a computation pass leaves in the model: the equilibrium points, lines
// and planes, the BSP tree with its draw order, and the objects of the passes
// before, kept for reuse. Only the model's computation reads this header;
// everyone else reads the result through SystemModel.
#pragma once

#include <vector>

#include "core/bsp.h"
#include "core/eq_geometry.h"
#include "core/object_pool.h"

namespace molvex {

struct ComputedDiagram {
    EquilibriumPointOwnerList Points;
    EquilibriumLineOwnerList Lines;
    EquilibriumPlaneOwnerList Planes;
    // The BSP tree (index 0 the root) and its pieces in draw order, farthest
    // first; for a two-dimensional section the slots of the chemical phases
    // in draw order.
    BspPieceOwnerList BspPieces;
    BspPieceList DrawOrder;
    std::vector<int> SegmentOrder;
    // Scratch of the BSP build, kept between passes for its memory.
    BspBuildArrays BspScratch;
    // The points, lines, planes and pieces of earlier passes, for reuse.
    EquilibriumPools Pools;
};

}  // namespace molvex
