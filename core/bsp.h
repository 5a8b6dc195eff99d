// Pieces of region polygons filed into a binary space partitioning tree, so
// that a three-dimensional diagram can be painted back to front from any
// direction. The tree is built once per computation pass (BuildBsp) and only
// walked again when the view changes (UpdateDrawOrder); both are operations
// of SystemModel, in core/bsp.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace molvex {

struct EquilibriumPlane;

// Where a vertex lies relative to the splitting plane of a node.
enum class BspSide : std::uint8_t { OnPlane = 0, Front = 1, Back = 2 };

// How a piece is filed at a node: every vertex classified against the node's
// plane, or the box around the piece tested first and the vertices classified
// only where the box lies too close to the plane to tell. Both give the same
// tree; the box test only skips work.
enum class BspFiling { Exact, BoundsFirst };

// One vertex of a piece.
struct BspVertex {
    std::array<double, 3> Pos{};  // X, Y, Z of the display axes
    // A working value of the build: the side of the plane the vertex was
    // last classified against.
    BspSide Side = BspSide::OnPlane;
    // The edge from this vertex to the next (cyclically) is a boundary edge of
    // the region; edges made by a split are not, so they are never stroked.
    bool IsEdge = true;
};

// One node of the tree: a piece of one equilibrium plane's polygon.
struct BspPiece {
    int PlaneIndex = -1;              // index in the system's EqPlaneList
    std::vector<BspVertex> Vertices;  // boundary order
    int ParentIndex = -1;             // index in BSPPolygons; -1 for the root
    int FrontIndex = -1;              // root of the front subtree; -1 = none
    int BackIndex = -1;               // root of the back subtree; -1 = none
};

// The box around a piece's vertices in X, Y and Z; not finite when a
// coordinate is not.
struct BspBounds {
    std::array<double, 3> Low{}, High{};
    bool Finite = true;
};

// A node's splitting plane and its places in the tree, kept side by side for
// every piece so that filing walks a compact array instead of the pieces and
// planes.
struct BspNodePlane {
    std::array<double, 3> Normal{};
    double Const = 0;
    bool Finite = true;
    int Front = -1, Back = -1, Parent = -1;
};

// A piece while the tree is built on several threads: what filing reads at
// every node first (the node's plane and children, one cache line), then the
// piece's own box and vertices, and how it came about, from which its index
// in the one-thread build is worked out at the end.
struct alignas(64) BspFragment {
    BspNodePlane Node;  // the plane only; the links are the pointers
    BspFragment* Front = nullptr;
    BspFragment* Back = nullptr;
    BspBounds Bounds;
    BspPiece Piece;  // its plane and vertices; the links are made at the end
    BspFragment* Parent = nullptr;
    // The back parts cut from it, in the order of the cuts (its way down).
    BspFragment* FirstCut = nullptr;
    BspFragment* LastCut = nullptr;
    BspFragment* NextCut = nullptr;  // the next back part cut from the same piece
    int Index = -1;                  // in the one-thread build's numbering
    // Where a tree is built again from the last one: the last tree's
    // subtree kept as it was on each side (its root's index), or -1.
    int KeptFront = -1, KeptBack = -1;
    // The polygon whose vertices the piece has until they are copied
    // (VerticesOf); none once they are.
    const EquilibriumPlane* Uncopied = nullptr;
};

// Fragments in blocks that keep their room, and the fragments' vertex lists
// theirs, from pass to pass. One thread fills a block: it has cache lines of
// its own, so that threads filling neighbouring blocks do not contend.
struct alignas(64) BspFragmentBlock {
    std::vector<BspFragment> Fragments;
    std::size_t Used = 0;  // the fragments of this pass, at the front
};

// Working arrays of the build, by piece index, and the fragments' blocks of
// the build on several threads.
struct BspBuildArrays {
    std::vector<BspNodePlane> Nodes;
    std::vector<BspBounds> Bounds;
    std::deque<BspFragmentBlock> FragmentBlocks;  // a deque: a block never moves
};

using BspPieceOwnerList = std::vector<std::unique_ptr<BspPiece>>;
using BspPieceList = std::vector<BspPiece*>;  // refers

}  // namespace molvex
