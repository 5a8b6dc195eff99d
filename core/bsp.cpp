// Back-to-front order of the region polygons. The tree is built once per
// computation pass; a view change only walks it again. For a two-dimensional
// section, where regions are segments, a depth sort takes its place.
#include "core/bsp.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/computed_diagram.h"
#include "core/equilibrium.h"
#include "core/object_pool.h"
#include "core/sign.h"
#include "core/system_model.h"
#include "core/worker_pool.h"

namespace molvex {

namespace {

// A vertex this close to a splitting plane lies on it.
constexpr double kOnPlaneDistance = 1e-12;

double PlaneDistance(const BspNodePlane& plane, const BspVertex& vertex) {
    const auto& n = plane.Normal;
    const auto& p = vertex.Pos;
    return ((n[0] * p[0] + n[1] * p[1]) + n[2] * p[2]) - plane.Const;
}

// Stores every vertex's side and, in `distances`, its distance from the
// plane, and returns the side the whole piece lies on: BspSide::OnPlane when
// it has vertices on both sides; BspSide::Back when it has some behind the
// plane; BspSide::Front otherwise, a piece in the plane included.
BspSide ClassifyVertices(BspPiece& piece, const BspNodePlane& plane,
                         std::vector<double>& distances) {
    unsigned sides_met = 0;
    distances.clear();
    for (BspVertex& vertex : piece.Vertices) {
        const double distance = PlaneDistance(plane, vertex);
        distances.push_back(distance);
        const BspSide off_side = distance > 0 ? BspSide::Front : BspSide::Back;
        vertex.Side = std::fabs(distance) <= kOnPlaneDistance ? BspSide::OnPlane : off_side;
        sides_met |= 1u << static_cast<unsigned>(vertex.Side);
    }
    constexpr unsigned kFrontMet = 1u << static_cast<unsigned>(BspSide::Front);
    constexpr unsigned kBackMet = 1u << static_cast<unsigned>(BspSide::Back);
    if ((sides_met & kFrontMet) != 0 && (sides_met & kBackMet) != 0) return BspSide::OnPlane;
    return (sides_met & kBackMet) != 0 ? BspSide::Back : BspSide::Front;
}

// The point where the edge from `from` to `to`, whose ends lie on opposite
// sides of the plane at these distances, crosses it.
std::array<double, 3> CrossingOf(const BspVertex& from, const BspVertex& to, double from_distance,
                                 double to_distance) {
    const double d = std::fabs(from_distance / (to_distance - from_distance));
    std::array<double, 3> crossing{};
    for (int k = 0; k < 3; ++k) crossing[k] = d * to.Pos[k] + (1 - d) * from.Pos[k];
    return crossing;
}

// Appends a vertex on the cut at `position`; its edge is a boundary edge
// unless the ring goes on to the other side from here.
void AppendCrossing(std::vector<BspVertex>& part, const std::array<double, 3>& position,
                    bool boundary_edge) {
    BspVertex& crossing = part.emplace_back();
    crossing.Pos = position;
    crossing.IsEdge = boundary_edge;
}

// Appends a vertex to one part of a cut. Its edge stays a boundary edge
// unless the next vertex of the whole ring lies on the other side: then the
// edge in this part runs along the cut.
void AppendToPart(std::vector<BspVertex>& part, const BspVertex& vertex, BspSide next_side,
                  BspSide other_side) {
    part.push_back(vertex);
    part.back().IsEdge = vertex.IsEdge && next_side != other_side;
}

// Cuts a ring of vertices classified with these distances: `front` gets
// the part in front of the plane and `back` the part behind it, each with
// the vertices on the plane and a new vertex on every edge whose ends lie on
// opposite sides. The edges along the cut are boundary edges of neither
// part.
void CutRing(const std::vector<BspVertex>& ring, const std::vector<double>& distances,
             std::vector<BspVertex>& front, std::vector<BspVertex>& back) {
    const std::size_t count = ring.size();
    for (std::size_t j = 0; j < count; ++j) {
        const BspVertex& from = ring[j];
        const BspVertex& to = ring[(j + 1) % count];
        const bool crosses =
            from.Side != BspSide::OnPlane && to.Side != BspSide::OnPlane && from.Side != to.Side;
        const BspSide next_side = crosses ? BspSide::OnPlane : to.Side;
        if (from.Side != BspSide::Back) AppendToPart(front, from, next_side, BspSide::Back);
        if (from.Side != BspSide::Front) AppendToPart(back, from, next_side, BspSide::Front);
        if (!crosses) continue;
        const std::array<double, 3> crossing =
            CrossingOf(from, to, distances[j], distances[(j + 1) % count]);
        AppendCrossing(front, crossing, from.IsEdge && to.Side != BspSide::Back);
        AppendCrossing(back, crossing, from.IsEdge && to.Side != BspSide::Front);
    }
}

// A convex piece gains at most two vertices when it is cut; room for them is
// made beforehand, so that filling a part never moves its list.
constexpr std::size_t kCrossingsPerSplit = 2;

// The box around a list of vertices, `position` giving each one's X, Y, Z.
template <typename Vertices, typename PositionOf>
BspBounds BoundsOf(const Vertices& vertices, PositionOf position) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    BspBounds box{{kInfinity, kInfinity, kInfinity}, {-kInfinity, -kInfinity, -kInfinity}, true};
    for (const auto& vertex : vertices) {
        const std::array<double, 3> p = position(vertex);
        for (int k = 0; k < 3; ++k) {
            const double c = p[k];
            // c − c is 0 for every finite c, and NaN for infinities and NaN.
            box.Finite &= c - c == 0;
            box.Low[k] = std::min(box.Low[k], c);
            box.High[k] = std::max(box.High[k], c);
        }
    }
    return box;
}

BspBounds BoundsOf(const BspPiece& piece) {
    return BoundsOf(piece.Vertices, [](const BspVertex& vertex) { return vertex.Pos; });
}

std::array<double, 3> PositionOf(const EquilibriumPoint* point) {
    return {point->X, point->Y, point->Z};
}

// A polygon's vertices as the first piece of it has them.
void CopyPolygon(const EquilibriumPlane& plane, std::vector<BspVertex>& vertices) {
    vertices.reserve(plane.Polygon.size() + kCrossingsPerSplit);
    for (const EquilibriumPoint* point : plane.Polygon) {
        BspVertex& copy = vertices.emplace_back();
        copy.Pos = PositionOf(point);
    }
}

// The box test's allowance for rounding: a thousand times more than the
// distance of a vertex and the box's corner can differ by in double precision.
constexpr double kBoundsRounding = 1e-12;

// BspSide::Front when every vertex in the box lies farther in front of the plane than
// the on-plane distance, whatever the rounding of its distance; BspSide::Back when
// every one lies that far behind; BspSide::OnPlane when the box cannot tell, and the
// vertices must be classified one by one.
BspSide SideOfBounds(const BspBounds& box, const BspNodePlane& node) {
    if (!box.Finite || !node.Finite) return BspSide::OnPlane;
    double low = 0, high = 0, scale = std::fabs(node.Const);
    for (int k = 0; k < 3; ++k) {
        const double a = node.Normal[k] * box.Low[k], b = node.Normal[k] * box.High[k];
        low += std::min(a, b);
        high += std::max(a, b);
        scale += std::max(std::fabs(a), std::fabs(b));
    }
    const double margin = kOnPlaneDistance + scale * kBoundsRounding;
    if (low - node.Const > margin) return BspSide::Front;
    if (high - node.Const < -margin) return BspSide::Back;
    return BspSide::OnPlane;
}

BspNodePlane NodePlaneOf(const EquilibriumPlane& plane) {
    BspNodePlane node{plane.Normal, plane.PlaneConst, true};
    node.Finite = std::isfinite(node.Const);
    for (double c : node.Normal) node.Finite = node.Finite && std::isfinite(c);
    return node;
}

// Whether a plane's polygon goes into the tree: a degenerate one has no
// plane to split along and is never drawn.
bool GoesIntoTree(const EquilibriumPlane& plane) {
    return !plane.Polygon.empty() && plane.NormalLength != 0;
}

// Files the pieces of the planes' polygons one after the other, each from the
// root down. A piece that a node's plane leaves whole goes to the child on its
// side; one it crosses is cut into a front and a back part, filed on in turn.
class BspBuilder {
public:
    BspBuilder(ComputedDiagram& result, BspFiling filing)
        : result_(result),
          filing_(filing),
          nodes_(result.BspScratch.Nodes),
          bounds_(result.BspScratch.Bounds) {
        result_.DrawOrder.clear();
        result_.Pools.Pieces.Reclaim(result_.BspPieces);
        nodes_.clear();
        bounds_.clear();
    }

    // Gives the pieces their places in the tree, once every piece is filed.
    void LinkPieces() {
        for (std::size_t k = 0; k < nodes_.size(); ++k) {
            BspPiece& piece = *result_.BspPieces[k];
            piece.ParentIndex = nodes_[k].Parent;
            piece.FrontIndex = nodes_[k].Front;
            piece.BackIndex = nodes_[k].Back;
        }
    }

    void AddPolygonOf(int plane_index) {
        const EquilibriumPlane& plane = *result_.Planes[plane_index];
        if (!GoesIntoTree(plane)) return;
        std::unique_ptr<BspPiece> piece = result_.Pools.Pieces.Take();
        piece->PlaneIndex = plane_index;
        CopyPolygon(plane, piece->Vertices);
        const int index = Keep(std::move(piece), NodePlaneOf(plane));
        if (index > 0) File(index);
    }

private:
    // Registers a piece that splits along the plane of `node` (only the
    // plane is taken: the new node has no children or parent yet), and
    // returns its index.
    int Keep(std::unique_ptr<BspPiece> piece, const BspNodePlane& node) {
        nodes_.push_back({node.Normal, node.Const, node.Finite});
        bounds_.push_back(BoundsOf(*piece));
        result_.BspPieces.push_back(std::move(piece));
        return static_cast<int>(result_.BspPieces.size()) - 1;
    }

    // The side of the node's plane that the whole piece lies on, or BspSide::OnPlane
    // when it lies on both (its vertices' sides and distances are then set).
    BspSide WholeSide(int node, int piece) {
        if (filing_ == BspFiling::BoundsFirst) {
            const BspSide side = SideOfBounds(bounds_[piece], nodes_[node]);
            if (side != BspSide::OnPlane) return side;
        }
        return ClassifyVertices(*result_.BspPieces[piece], nodes_[node], distances_);
    }

    void Place(int node, bool front, int piece) {
        (front ? nodes_[node].Front : nodes_[node].Back) = piece;
        nodes_[piece].Parent = node;
    }

    // Files a piece into the subtree of `node` on one side: it becomes the
    // child there, or goes on down from the child there. False when it has
    // found its place.
    bool Descend(int& node, bool front, int piece) {
        const int child = front ? nodes_[node].Front : nodes_[node].Back;
        if (child == -1) {
            Place(node, front, piece);
            return false;
        }
        node = child;
        return true;
    }

    // Filing goes down the tree in a loop, with the back parts of cuts kept on
    // an explicit stack, so an unlucky plane order cannot exhaust the call
    // stack. The front part of a cut, with everything its filing splits off,
    // is filed before the back part, in exactly the order a recursive descent
    // would file them.
    void File(int piece) {
        pending_.assign(1, {0, piece});
        while (!pending_.empty()) {
            auto [node, filed] = pending_.back();
            pending_.pop_back();
            for (bool going_on = true; going_on;) {
                const BspSide side = WholeSide(node, filed);
                if (side != BspSide::OnPlane) {
                    going_on = Descend(node, side == BspSide::Front, filed);
                    continue;
                }
                int back_node = node;
                const int back = Split(filed);
                if (Descend(back_node, false, back)) pending_.emplace_back(back_node, back);
                going_on = Descend(node, true, filed);
            }
        }
    }

    // Cuts a classified piece; it keeps the front part, and the back part
    // becomes a new piece, whose index is returned.
    int Split(int piece) {
        BspPiece& filed = *result_.BspPieces[piece];
        std::unique_ptr<BspPiece> back = result_.Pools.Pieces.Take();
        back->PlaneIndex = filed.PlaneIndex;
        back->Vertices.reserve(filed.Vertices.size() + kCrossingsPerSplit);
        front_part_.clear();
        CutRing(filed.Vertices, distances_, front_part_, back->Vertices);
        // Copied rather than swapped: every piece keeps the list it has, whose
        // room later passes reuse.
        filed.Vertices.assign(front_part_.begin(), front_part_.end());
        bounds_[piece] = BoundsOf(filed);
        // The back part lies in the same plane: it splits like the front part.
        const BspNodePlane node = nodes_[piece];
        return Keep(std::move(back), node);
    }

    ComputedDiagram& result_;
    const BspFiling filing_;
    // Working arrays, by piece index, kept in the model: they keep their
    // memory from pass to pass, since a large tree's arrays freed and taken
    // anew would cost the pages fresh memory needs on every pass.
    std::vector<BspNodePlane>& nodes_;
    std::vector<BspBounds>& bounds_;
    std::vector<std::pair<int, int>> pending_;  // (node, piece) still to be filed
    std::vector<BspVertex> front_part_;         // the front part of a cut, being made
    std::vector<double> distances_;             // of the vertices of the piece classified last
};

// ------------------------------------------------------------ on several threads
//
// The tree of the one-thread build is also what this recursion makes: the
// first piece of a sequence becomes the node, every later piece is filed at
// it (whole to one side, or cut into a front and a back part), and the
// pieces on each side, in their order, make the subtree there. Each node
// sees exactly the pieces, in the same order and in the same state, as in
// the one-thread build: a convex polygon reaches a node in one piece at most
// (the part of it inside the node's cell), the pieces of one polygon go to
// different subtrees, and the polygons keep their order on both sides. The
// subtrees of the upper nodes are independent and are built on several
// threads. The pieces are then numbered as the one-thread build numbers
// them: a polygon's pieces follow those of the polygons before it, its first
// piece first; a piece that is cut keeps its number and the back part gets
// the next free one; the back parts cut from one piece on its way down are
// numbered in that order, then filed, the last one first.

using Fragment = BspFragment;

// A sequence of pieces still to be filed into the subtree on one side of a
// node (none for the whole tree).
struct OpenSubtree {
    Fragment* Parent = nullptr;
    bool Front = true;
    std::vector<Fragment*> Pieces;
};

// Where the tasks take fragments from: blocks of them, handed out under a
// lock. The blocks are kept in the model from pass to pass, with their
// memory.
class FragmentSupply {
public:
    explicit FragmentSupply(ComputedDiagram& result) : blocks_(result.BspScratch.FragmentBlocks) {}

    BspFragmentBlock& NewBlock() {
        std::lock_guard lock(mutex_);
        if (used_ == blocks_.size()) blocks_.emplace_back().Fragments.resize(kBlockSize);
        BspFragmentBlock& block = blocks_[used_++];
        block.Used = 0;
        return block;
    }

    template <typename Visit>
    void ForEachFragment(Visit visit) {
        for (std::size_t b = 0; b < used_; ++b) {
            for (std::size_t k = 0; k < blocks_[b].Used; ++k) visit(blocks_[b].Fragments[k]);
        }
    }

    static constexpr std::size_t kBlockSize = 512;

private:
    std::mutex mutex_;
    std::deque<BspFragmentBlock>& blocks_;
    std::size_t used_ = 0;
};

// What one task owns: the fragments it makes and its scratch; on cache
// lines of its own, as the tasks run side by side.
class alignas(64) FilingTask {
public:
    explicit FilingTask(FragmentSupply& supply) : supply_(supply) {}

    // A fragment in the state of a new one; its vertex list keeps its room.
    Fragment& NewFragment() {
        if (block_ == nullptr || block_->Used == FragmentSupply::kBlockSize) {
            block_ = &supply_.NewBlock();
        }
        Fragment& fragment = block_->Fragments[block_->Used++];
        std::vector<BspVertex> vertices = std::move(fragment.Piece.Vertices);
        vertices.clear();
        fragment = Fragment{};
        fragment.Piece.Vertices = std::move(vertices);
        return fragment;
    }

    std::vector<BspVertex> FrontPart;
    std::vector<double> Distances;  // of the vertices of the piece classified last
    std::vector<std::pair<Fragment*, Fragment*>> Pending;  // (node, piece) still to be filed

private:
    FragmentSupply& supply_;
    BspFragmentBlock* block_ = nullptr;
};

// A fragment's vertices, copied from its polygon if they are not yet.
std::vector<BspVertex>& VerticesOf(Fragment& fragment) {
    if (fragment.Uncopied != nullptr) {
        CopyPolygon(*fragment.Uncopied, fragment.Piece.Vertices);
        fragment.Uncopied = nullptr;
    }
    return fragment.Piece.Vertices;
}

BspSide WholeSideOf(BspFiling filing, FilingTask& task, const Fragment& node, Fragment& piece) {
    if (filing == BspFiling::BoundsFirst) {
        const BspSide side = SideOfBounds(piece.Bounds, node.Node);
        if (side != BspSide::OnPlane) return side;
    }
    VerticesOf(piece);
    return ClassifyVertices(piece.Piece, node.Node, task.Distances);
}

// Cuts a classified piece: it keeps the front part, and the back
// part, returned, is a new fragment of the task.
Fragment* CutFragment(FilingTask& task, Fragment& piece) {
    Fragment& back = task.NewFragment();
    back.Piece.PlaneIndex = piece.Piece.PlaneIndex;
    back.Piece.Vertices.reserve(VerticesOf(piece).size() + kCrossingsPerSplit);
    task.FrontPart.clear();
    CutRing(piece.Piece.Vertices, task.Distances, task.FrontPart, back.Piece.Vertices);
    piece.Piece.Vertices.assign(task.FrontPart.begin(), task.FrontPart.end());
    piece.Bounds = BoundsOf(piece.Piece);
    back.Node = {piece.Node.Normal, piece.Node.Const, piece.Node.Finite};
    back.Bounds = BoundsOf(back.Piece);
    (piece.LastCut != nullptr ? piece.LastCut->NextCut : piece.FirstCut) = &back;
    piece.LastCut = &back;
    return &back;
}

void Attach(Fragment& parent, bool front, Fragment& child) {
    (front ? parent.Front : parent.Back) = &child;
    child.Parent = &parent;
}

// The first piece of the subtree becomes its node; the others are split
// between the two sides of its plane, in their order.
std::pair<OpenSubtree, OpenSubtree> OpenNode(BspFiling filing, FilingTask& task,
                                             const OpenSubtree& subtree) {
    Fragment& node = *subtree.Pieces.front();
    if (subtree.Parent != nullptr) Attach(*subtree.Parent, subtree.Front, node);
    OpenSubtree front{&node, true, {}}, back{&node, false, {}};
    for (std::size_t k = 1; k < subtree.Pieces.size(); ++k) {
        Fragment& piece = *subtree.Pieces[k];
        const BspSide side = WholeSideOf(filing, task, node, piece);
        if (side != BspSide::Back) front.Pieces.push_back(&piece);
        if (side == BspSide::Back) back.Pieces.push_back(&piece);
        if (side == BspSide::OnPlane) back.Pieces.push_back(CutFragment(task, piece));
    }
    return {std::move(front), std::move(back)};
}

// The one-thread build's filing of a sequence of pieces into one subtree.
void FileSubtree(BspFiling filing, FilingTask& task, const OpenSubtree& subtree) {
    Fragment& root = *subtree.Pieces.front();
    if (subtree.Parent != nullptr) Attach(*subtree.Parent, subtree.Front, root);
    // Goes on to the child on one side, or places the piece there.
    auto descend = [](Fragment*& node, bool front, Fragment& piece) {
        Fragment* child = front ? node->Front : node->Back;
        if (child == nullptr) {
            Attach(*node, front, piece);
            return false;
        }
        node = child;
        return true;
    };
    for (std::size_t k = 1; k < subtree.Pieces.size(); ++k) {
        task.Pending.assign(1, {&root, subtree.Pieces[k]});
        while (!task.Pending.empty()) {
            auto [node, filed] = task.Pending.back();
            task.Pending.pop_back();
            for (bool going_on = true; going_on;) {
                const BspSide side = WholeSideOf(filing, task, *node, *filed);
                if (side != BspSide::OnPlane) {
                    going_on = descend(node, side == BspSide::Front, *filed);
                    continue;
                }
                Fragment* back_node = node;
                Fragment* back = CutFragment(task, *filed);
                if (descend(back_node, false, *back)) task.Pending.emplace_back(back_node, back);
                going_on = descend(node, true, *filed);
            }
        }
    }
}

// Numbers the pieces of one polygon from `next` on, as the one-thread build
// makes them; returns the next free number.
int NumberPolygon(Fragment& first, int next, std::vector<Fragment*>& stack) {
    first.Index = next++;
    stack.assign(1, &first);
    while (!stack.empty()) {
        Fragment* piece = stack.back();
        stack.pop_back();
        for (Fragment* cut = piece->FirstCut; cut != nullptr; cut = cut->NextCut) {
            cut->Index = next++;
            stack.push_back(cut);
        }
    }
    return next;
}

// The pieces of the polygons as they are before any cut, in plane order.
// Their vertices are copied when they are first needed: a tree built from
// the last one never needs those of most.
std::vector<Fragment*> FirstFragments(const ComputedDiagram& result, FilingTask& task) {
    std::vector<Fragment*> first;
    for (std::size_t i = 0; i < result.Planes.size(); ++i) {
        const EquilibriumPlane& plane = *result.Planes[i];
        if (!GoesIntoTree(plane)) continue;
        Fragment& piece = task.NewFragment();
        piece.Piece.PlaneIndex = static_cast<int>(i);
        piece.Uncopied = &plane;
        piece.Node = NodePlaneOf(plane);
        piece.Bounds = BoundsOf(plane.Polygon, PositionOf);
        first.push_back(&piece);
    }
    return first;
}

// Subtrees with more pieces than this share of the polygons are opened
// further, so that the threads get tasks of about even size.
constexpr std::size_t kTasksPerThread = 8;
// Opening a level costs a pass over its pieces: an unlucky plane order, with
// nearly every piece on one side, is filed as it is after this many.
constexpr int kMostOpenedLevels = 8;
// Below this many polygons the threads cost more than they save.
constexpr std::size_t kLeastPolygonsForThreads = 64;

class ThreadedBspBuild {
public:
    ThreadedBspBuild(ComputedDiagram& result, BspFiling filing)
        : result_(result), filing_(filing), supply_(result) {}

    void Run() {
        MakeFirstPieces();
        if (first_.empty()) return;
        std::vector<OpenSubtree> leaves = OpenUpperNodes(OpenSubtree{nullptr, true, first_});
        FileLeaves(std::move(leaves));
        PlacePieces();
    }

private:
    void MakeFirstPieces() { first_ = FirstFragments(result_, tasks_.emplace_back(supply_)); }

    // Runs `work` on every subtree side by side, each with a task of its own.
    template <typename Work>
    void ForEachSubtree(const std::vector<OpenSubtree>& subtrees, Work work) {
        std::vector<FilingTask*> tasks;
        for (std::size_t k = 0; k < subtrees.size(); ++k)
            tasks.push_back(&tasks_.emplace_back(supply_));
        WorkerPool::Shared().ForEach(static_cast<int>(subtrees.size()), [&](int i) {
            work(*tasks[static_cast<std::size_t>(i)], subtrees[static_cast<std::size_t>(i)], i);
        });
    }

    // Opens the nodes of the large subtrees level by level, the subtrees of
    // one level side by side; returns the subtrees left to file.
    std::vector<OpenSubtree> OpenUpperNodes(OpenSubtree whole) {
        const std::size_t largest_leaf =
            first_.size() / (kTasksPerThread * static_cast<std::size_t>(ComputationThreads()));
        std::vector<OpenSubtree> open, leaves;
        open.push_back(std::move(whole));
        for (int level = 0; level < kMostOpenedLevels && !open.empty(); ++level) {
            std::vector<OpenSubtree> opening;
            for (OpenSubtree& subtree : open) {
                (subtree.Pieces.size() <= largest_leaf ? leaves : opening)
                    .push_back(std::move(subtree));
            }
            std::vector<std::pair<OpenSubtree, OpenSubtree>> sides(opening.size());
            ForEachSubtree(opening, [&](FilingTask& task, const OpenSubtree& subtree, int i) {
                sides[static_cast<std::size_t>(i)] = OpenNode(filing_, task, subtree);
            });
            open.clear();
            for (auto& [front, back] : sides) {
                if (!front.Pieces.empty()) open.push_back(std::move(front));
                if (!back.Pieces.empty()) open.push_back(std::move(back));
            }
        }
        for (OpenSubtree& subtree : open) leaves.push_back(std::move(subtree));
        return leaves;
    }

    // Files the subtrees side by side, the largest first.
    void FileLeaves(std::vector<OpenSubtree> leaves) {
        std::stable_sort(leaves.begin(), leaves.end(), [](const auto& a, const auto& b) {
            return a.Pieces.size() > b.Pieces.size();
        });
        ForEachSubtree(leaves, [&](FilingTask& task, const OpenSubtree& subtree, int) {
            FileSubtree(filing_, task, subtree);
        });
    }

    // Numbers the pieces as the one-thread build does and makes them in that
    // order from the model's pool, as that build does; the vertex lists are
    // swapped, so that every list keeps its room for a later pass.
    void PlacePieces() {
        int count = 0;
        std::vector<Fragment*> stack;
        for (Fragment* piece : first_) count = NumberPolygon(*piece, count, stack);
        std::vector<Fragment*> by_index(static_cast<std::size_t>(count));
        supply_.ForEachFragment(
            [&](Fragment& f) { by_index[static_cast<std::size_t>(f.Index)] = &f; });
        auto index_of = [](const Fragment* f) { return f != nullptr ? f->Index : -1; };
        result_.BspPieces.reserve(by_index.size());
        for (Fragment* f : by_index) {
            std::unique_ptr<BspPiece> piece = result_.Pools.Pieces.Take();
            piece->PlaneIndex = f->Piece.PlaneIndex;
            piece->Vertices.swap(VerticesOf(*f));
            piece->ParentIndex = index_of(f->Parent);
            piece->FrontIndex = index_of(f->Front);
            piece->BackIndex = index_of(f->Back);
            result_.BspPieces.push_back(std::move(piece));
        }
    }

    ComputedDiagram& result_;
    const BspFiling filing_;
    FragmentSupply supply_;
    std::vector<Fragment*> first_;
    std::deque<FilingTask> tasks_;  // hand their spare pieces back as they go
};

// ------------------------------------------------------------ from the last tree
//
// A slider step moves one phase's plane: most polygons stay exactly as they
// were, and so does most of the tree. In the recursion above, the subtree of
// a node is a function of the sequence of pieces that reach the node, and
// those are the parts of the polygons inside the node's cell, cut by the
// planes of its ancestors. Where a node's ancestors are the same pieces as
// in the last tree, its cell is the same, and an unchanged polygon reaches
// it now exactly when, and in the same state as, it did then. So when no
// changed polygon reaches a node, neither in the last tree nor now, the
// sequence is the same, and so is the subtree, which is kept as it was.
// The build goes down from the root as the threaded build does, opens only
// the nodes that a changed polygon reaches, and keeps every subtree below
// them that none reaches. A polygon counts as unchanged when it has the same
// two entries, normal, constant and vertices, bit for bit, as one of the
// last pass, and the unchanged polygons come in the same order as then.
//
// A node's cell and its children's cells depend on the planes of the node
// and its ancestors, not on their polygons: the faces of the regions on one
// side of the box all lie in that side's plane, and they make the top of
// the tree. So a node whose piece changed, or is another polygon's, still
// leads to the same cells as long as it splits along the same plane. Only
// the polygon that was the node and the one that is now no longer reach the
// same cells below it: the first now goes on down, and the second no longer
// does, so both count as changed from there on.

bool SameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

bool SamePolygon(const FiledPolygons& filed, const FiledPolygons::Polygon& was,
                 const EquilibriumPlane& plane) {
    if (!was.Filed || was.Entries != plane.Entries || was.Count != plane.Polygon.size() ||
        !SameBits(was.Const, plane.PlaneConst)) {
        return false;
    }
    for (int k = 0; k < 3; ++k) {
        if (!SameBits(was.Normal[k], plane.Normal[k])) return false;
    }
    const double* c = filed.Coordinates.data() + was.First;
    for (const EquilibriumPoint* vertex : plane.Polygon) {
        if (!SameBits(c[0], vertex->X) || !SameBits(c[1], vertex->Y) || !SameBits(c[2], vertex->Z))
            return false;
        c += 3;
    }
    return true;
}

struct EntryPairHash {
    std::size_t operator()(const std::array<Phase*, 2>& entries) const {
        const std::hash<const void*> hash;
        return hash(entries[0]) * 31 + hash(entries[1]);
    }
};

// Visits every piece of a list in the list's order, asking for each some
// steps before it is visited: pieces read one after the other cost far less
// than pieces followed through the tree, which lie all over memory.
template <typename Visit>
void ForEachInListOrder(const BspPieceOwnerList& pieces, Visit visit) {
    constexpr std::size_t kAhead = 16;
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        if (k + kAhead < pieces.size()) __builtin_prefetch(pieces[k + kAhead].get());
        visit(k, *pieces[k]);
    }
}

class TreeFromLastTree {
public:
    TreeFromLastTree(ComputedDiagram& result, BspFiling filing)
        : result_(result),
          filing_(filing),
          last_(result.PreviousBspPieces),
          filed_(result.PreviousPolygons),
          supply_(result),
          task_(supply_) {}

    // Builds the tree, keeping what it can of the last one; false, with
    // nothing built, when the last tree's root is not kept (then nothing of
    // it can be).
    bool Run() {
        if (last_.empty() || !MatchPolygons()) return false;
        MarkChangedCells();
        const std::vector<Fragment*> first = FirstFragments(result_, task_);
        OpenChangedNodes(first);
        PlacePieces(*first.front());
        return true;
    }

private:
    // Whether a piece splits along the same plane, bit for bit, as a node of
    // the last tree.
    bool SameSplit(const BspNodePlane& node, int last_node) const {
        const int plane = last_[static_cast<std::size_t>(last_node)]->PlaneIndex;
        const FiledPolygons::Polygon& was = filed_.ByPlane[static_cast<std::size_t>(plane)];
        return SameBits(node.Const, was.Const) && SameBits(node.Normal[0], was.Normal[0]) &&
               SameBits(node.Normal[1], was.Normal[1]) && SameBits(node.Normal[2], was.Normal[2]);
    }

    // Pairs every polygon with the same one of the last pass, in an order
    // that rises in both; true when the first, the root, splits along the
    // last root's plane.
    bool MatchPolygons() {
        const auto& planes = result_.Planes;
        now_to_last_.assign(planes.size(), -1);
        last_to_now_.assign(filed_.ByPlane.size(), -1);
        int first = -1, last_matched = -1;
        for (std::size_t i = 0; i < planes.size(); ++i) {
            const EquilibriumPlane& plane = *planes[i];
            if (!GoesIntoTree(plane)) continue;
            if (first == -1) first = static_cast<int>(i);
            const int was = LastPlaneWith(plane.Entries, last_matched);
            if (was == -1 ||
                !SamePolygon(filed_, filed_.ByPlane[static_cast<std::size_t>(was)], plane)) {
                continue;
            }
            now_to_last_[i] = was;
            last_to_now_[static_cast<std::size_t>(was)] = static_cast<int>(i);
            last_matched = was;
        }
        return first != -1 && SameSplit(NodePlaneOf(*planes[static_cast<std::size_t>(first)]), 0);
    }

    // A plane of the last pass after `after` with these entries that went
    // into the tree, or -1. The planes keep their order from pass to pass,
    // so it is nearly always among the next few; otherwise the first with
    // the entries is looked up.
    int LastPlaneWith(const std::array<Phase*, 2>& entries, int after) {
        constexpr int kLookAhead = 4;
        const auto& was = filed_.ByPlane;
        const int end = std::min(after + 1 + kLookAhead, static_cast<int>(was.size()));
        for (int p = after + 1; p < end; ++p) {
            const FiledPolygons::Polygon& polygon = was[static_cast<std::size_t>(p)];
            if (polygon.Filed && polygon.Entries == entries) return p;
        }
        const int found = FirstWith(entries);
        return found > after ? found : -1;
    }

    int FirstWith(const std::array<Phase*, 2>& entries) {
        if (first_with_entries_.empty()) {
            for (std::size_t p = 0; p < filed_.ByPlane.size(); ++p) {
                const FiledPolygons::Polygon& was = filed_.ByPlane[p];
                if (was.Filed) first_with_entries_.emplace(was.Entries, static_cast<int>(p));
            }
        }
        const auto found = first_with_entries_.find(entries);
        return found == first_with_entries_.end() ? -1 : found->second;
    }

    bool Changed(const Fragment& piece) const {
        const auto plane = static_cast<std::size_t>(piece.Piece.PlaneIndex);
        return now_to_last_[plane] == -1 || displaced_[plane];
    }

    // Marks a node of the last tree and its ancestors as reached by a
    // change.
    void MarkUpFrom(int node) {
        for (; node != -1 && !reached_by_change_[static_cast<std::size_t>(node)];
             node = last_[static_cast<std::size_t>(node)]->ParentIndex) {
            reached_by_change_[static_cast<std::size_t>(node)] = 1;
        }
    }

    // Marks every node of the last tree whose cell a changed polygon
    // reached: the nodes it became, and their ancestors.
    void MarkChangedCells() {
        reached_by_change_.assign(last_.size(), 0);
        displaced_.assign(result_.Planes.size(), 0);
        pieces_of_last_.clear();
        ForEachInListOrder(last_, [this](std::size_t k, const BspPiece& piece) {
            if (last_to_now_[static_cast<std::size_t>(piece.PlaneIndex)] == -1)
                MarkUpFrom(static_cast<int>(k));
        });
    }

    // Marks the cells of the last tree that a polygon reached, from the
    // nodes its pieces became up.
    void MarkCellsOf(int last_plane) {
        if (pieces_of_last_.empty()) {
            pieces_of_last_.resize(filed_.ByPlane.size());
            ForEachInListOrder(last_, [this](std::size_t k, const BspPiece& piece) {
                pieces_of_last_[static_cast<std::size_t>(piece.PlaneIndex)].push_back(
                    static_cast<int>(k));
            });
        }
        for (int piece : pieces_of_last_[static_cast<std::size_t>(last_plane)]) MarkUpFrom(piece);
    }

    // Another polygon than the last time splits at a node, along the same
    // plane: the one that split there then now goes on down, and the one
    // that splits there now no longer does; both change the cells below.
    void SwapNodePolygons(int now_plane, int last_plane) {
        const int was = now_to_last_[static_cast<std::size_t>(now_plane)];
        if (was != -1) MarkCellsOf(was);
        const int is = last_to_now_[static_cast<std::size_t>(last_plane)];
        if (is != -1) displaced_[static_cast<std::size_t>(is)] = 1;
    }

    // A subtree still to be made, and the node of the last tree in its
    // place, when its ancestors are all the same as then (-1 otherwise).
    struct Opening {
        OpenSubtree Subtree;
        int Last = -1;
    };

    void OpenChangedNodes(const std::vector<Fragment*>& first) {
        std::vector<Opening> open;
        open.push_back({OpenSubtree{nullptr, true, first}, 0});
        while (!open.empty()) {
            Opening opening = std::move(open.back());
            open.pop_back();
            const Fragment& head = *opening.Subtree.Pieces.front();
            if (opening.Last == -1 || !SameSplit(head.Node, opening.Last)) {
                if (opening.Last != -1) FreeSubtree(opening.Last);
                FileSubtree(filing_, task_, opening.Subtree);
                continue;
            }
            const BspPiece& was = *last_[static_cast<std::size_t>(opening.Last)];
            freed_.push_back(opening.Last);
            const int now_plane = head.Piece.PlaneIndex;
            if (now_to_last_[static_cast<std::size_t>(now_plane)] != was.PlaneIndex)
                SwapNodePolygons(now_plane, was.PlaneIndex);
            auto [front, back] = OpenNode(filing_, task_, opening.Subtree);
            KeepOrOpen(std::move(front), was.FrontIndex, open);
            KeepOrOpen(std::move(back), was.BackIndex, open);
        }
    }

    // Keeps the last tree's subtree on one side of a node when no changed
    // polygon reaches it, then or now; opens it otherwise.
    void KeepOrOpen(OpenSubtree side, int last_child, std::vector<Opening>& open) {
        if (side.Pieces.empty()) {
            if (last_child != -1) FreeSubtree(last_child);
            return;
        }
        const bool kept = last_child != -1 &&
                          !reached_by_change_[static_cast<std::size_t>(last_child)] &&
                          std::none_of(side.Pieces.begin(), side.Pieces.end(),
                                       [this](const Fragment* piece) { return Changed(*piece); });
        if (kept) {
            (side.Front ? side.Parent->KeptFront : side.Parent->KeptBack) = last_child;
            return;
        }
        open.push_back({std::move(side), last_child});
    }

    // The places of a subtree of the last tree that nothing keeps.
    void FreeSubtree(int last_node) {
        std::vector<int> next{last_node};
        while (!next.empty()) {
            const int node = next.back();
            next.pop_back();
            if (node == -1) continue;
            freed_.push_back(node);
            const BspPiece& piece = *last_[static_cast<std::size_t>(node)];
            next.push_back(piece.FrontIndex);
            next.push_back(piece.BackIndex);
        }
    }

    // Makes the tree in the last tree's list: the kept pieces stay where
    // they are, with their links, and are not even looked at unless the
    // planes' indices moved; the new pieces take the places the last
    // tree's other pieces leave (the root the root's), then new places at
    // the end. Places still free are then filled from the end of the list.
    void PlacePieces(Fragment& root) {
        BspPieceOwnerList& pieces = result_.BspPieces;
        pieces = std::move(last_);
        last_.clear();
        if (!PlanesKeepTheirIndices()) RenumberKeptPlanes();
        std::sort(freed_.begin(), freed_.end());
        std::size_t used = 0;
        auto place_for_new = [&] {
            if (used < freed_.size()) return freed_[used++];
            pieces.emplace_back();
            return static_cast<int>(pieces.size()) - 1;
        };
        struct Next {
            Fragment* Made;
            int Parent;
            bool Front;
        };
        std::vector<Next> next{{&root, -1, true}};
        std::size_t made_pieces = 0;
        while (!next.empty()) {
            const Next at = next.back();
            next.pop_back();
            const int index = place_for_new();
            BspPiece& piece = NewPieceAt(pieces, index);
            ++made_pieces;
            Fragment& made = *at.Made;
            piece.PlaneIndex = made.Piece.PlaneIndex;
            piece.Vertices.swap(VerticesOf(made));
            piece.ParentIndex = at.Parent;
            if (at.Parent != -1) {
                BspPiece& parent = *pieces[static_cast<std::size_t>(at.Parent)];
                (at.Front ? parent.FrontIndex : parent.BackIndex) = index;
            }
            for (const bool front : {false, true}) {
                Fragment* child = front ? made.Front : made.Back;
                const int kept = front ? made.KeptFront : made.KeptBack;
                if (child != nullptr) next.push_back({child, index, front});
                if (kept == -1) continue;
                (front ? piece.FrontIndex : piece.BackIndex) = kept;
                pieces[static_cast<std::size_t>(kept)]->ParentIndex = index;
            }
        }
        FillFreePlaces(used);
        result_.KeptBspPieces = pieces.size() - made_pieces;
        result_.Pools.Pieces.Reclaim(spare_);
    }

    // The piece at a place, in the state of a new one: the last tree's
    // piece there is reused, or one is taken from the pool.
    BspPiece& NewPieceAt(BspPieceOwnerList& pieces, int index) {
        std::unique_ptr<BspPiece>& owned = pieces[static_cast<std::size_t>(index)];
        if (owned == nullptr) {
            owned = result_.Pools.Pieces.Take();
        } else {
            ClearForReuse(*owned);
        }
        return *owned;
    }

    // Whether every unchanged polygon has the index it had.
    bool PlanesKeepTheirIndices() const {
        for (std::size_t p = 0; p < last_to_now_.size(); ++p) {
            if (last_to_now_[p] != -1 && last_to_now_[p] != static_cast<int>(p)) return false;
        }
        return true;
    }

    // Gives the kept pieces their planes' new indices: every piece of the
    // list, in the list's order (those not kept are made anew or given back
    // afterwards).
    void RenumberKeptPlanes() {
        ForEachInListOrder(result_.BspPieces, [this](std::size_t, BspPiece& piece) {
            piece.PlaneIndex = last_to_now_[static_cast<std::size_t>(piece.PlaneIndex)];
        });
    }

    // Fills the places from freed_[first] on that no new piece took with
    // the pieces at the end of the list, and drops the end.
    void FillFreePlaces(std::size_t first) {
        BspPieceOwnerList& pieces = result_.BspPieces;
        std::vector<char> free(pieces.size(), 0);
        for (std::size_t k = first; k < freed_.size(); ++k) {
            free[static_cast<std::size_t>(freed_[k])] = 1;
        }
        for (std::size_t k = first; k < freed_.size(); ++k) {
            const auto hole = static_cast<std::size_t>(freed_[k]);
            while (!pieces.empty() && free[pieces.size() - 1]) {
                spare_.push_back(std::move(pieces.back()));
                pieces.pop_back();
            }
            if (hole >= pieces.size()) break;
            spare_.push_back(std::move(pieces[hole]));
            MovePiece(pieces.size() - 1, hole);
            pieces.pop_back();
            free[hole] = 0;
        }
    }

    // Moves the piece at `from` to the empty place `to`, and its links with it.
    void MovePiece(std::size_t from, std::size_t to) {
        BspPieceOwnerList& pieces = result_.BspPieces;
        pieces[to] = std::move(pieces[from]);
        const BspPiece& piece = *pieces[to];
        const int old_index = static_cast<int>(from), index = static_cast<int>(to);
        if (piece.ParentIndex != -1) {
            BspPiece& parent = *pieces[static_cast<std::size_t>(piece.ParentIndex)];
            (parent.FrontIndex == old_index ? parent.FrontIndex : parent.BackIndex) = index;
        }
        for (int child : {piece.FrontIndex, piece.BackIndex}) {
            if (child != -1) pieces[static_cast<std::size_t>(child)]->ParentIndex = index;
        }
    }

    ComputedDiagram& result_;
    const BspFiling filing_;
    BspPieceOwnerList& last_;
    const FiledPolygons& filed_;
    FragmentSupply supply_;
    FilingTask task_;
    std::vector<int> now_to_last_, last_to_now_;  // plane indices of the same polygon
    std::vector<char> reached_by_change_;         // per piece of the last tree
    // Per polygon: it no longer splits at a node where it split the last
    // time, so it reaches cells below there that it did not reach then.
    std::vector<char> displaced_;
    std::vector<std::vector<int>> pieces_of_last_;  // per plane of the last pass, when asked
    // The first plane of the last pass with each pair of entries, when asked.
    std::unordered_map<std::array<Phase*, 2>, int, EntryPairHash> first_with_entries_;
    std::vector<int> freed_;   // the places of the last tree's pieces not kept
    BspPieceOwnerList spare_;  // their pieces, for the pool
};

template <typename T>
void GiveBackMemory(std::vector<T>& array) {
    std::vector<T>().swap(array);
}

// Writes down the polygons the tree was just built from.
void RecordFiledPolygons(ComputedDiagram& result) {
    FiledPolygons& filed = result.PreviousPolygons;
    filed.ByPlane.clear();
    filed.Coordinates.clear();
    for (const auto& owned : result.Planes) {
        const EquilibriumPlane& plane = *owned;
        FiledPolygons::Polygon& polygon = filed.ByPlane.emplace_back();
        polygon.Filed = GoesIntoTree(plane);
        if (!polygon.Filed) continue;
        polygon.Entries = plane.Entries;
        polygon.Normal = plane.Normal;
        polygon.Const = plane.PlaneConst;
        polygon.First = filed.Coordinates.size();
        polygon.Count = plane.Polygon.size();
        for (const EquilibriumPoint* vertex : plane.Polygon) {
            filed.Coordinates.insert(filed.Coordinates.end(), {vertex->X, vertex->Y, vertex->Z});
        }
    }
}

}  // namespace

void SystemModel::BuildBsp(BspFiling filing) {
    result_->Pools.Pieces.Reclaim(result_->PreviousBspPieces);
    result_->KeptBspPieces = 0;
    std::size_t polygons = 0;
    for (const auto& plane : result_->Planes) polygons += GoesIntoTree(*plane) ? 1 : 0;
    if (ComputationThreads() > 1 && polygons >= kLeastPolygonsForThreads) {
        result_->DrawOrder.clear();
        result_->Pools.Pieces.Reclaim(result_->BspPieces);
        ThreadedBspBuild(*result_, filing).Run();
    } else {
        BspBuilder builder(*result_, filing);
        for (std::size_t i = 0; i < result_->Planes.size(); ++i)
            builder.AddPolygonOf(static_cast<int>(i));
        builder.LinkPieces();
    }
    RecordFiledPolygons(*result_);
}

void SystemModel::UpdateBsp(BspFiling filing) {
    result_->DrawOrder.clear();
    result_->Pools.Pieces.Reclaim(result_->BspPieces);
    result_->KeptBspPieces = 0;
    if (!TreeFromLastTree(*result_, filing).Run()) {
        BuildBsp(filing);
        return;
    }
    RecordFiledPolygons(*result_);
    // The arrays of the build from nothing are kept while trees are built
    // so, for their memory; while trees are built from the last one, that
    // memory is given back.
    GiveBackMemory(result_->BspScratch.Nodes);
    GiveBackMemory(result_->BspScratch.Bounds);
}

namespace {

// Appends the pieces of the tree in draw order: at every node the subtree on
// the far side of its plane, the node, then the near subtree. A plane seen
// exactly edge-on counts as seen from the front. The tree's links are first
// read in the order the pieces are stored, into a compact array, and the
// walk goes down that array: followed piece by piece through the tree, the
// pieces lie all over memory. The array is made for the walk and given back
// after it, so that it adds nothing to the memory a pass holds at its peak.
void WalkBsp(const ComputedDiagram& result, BspPieceList& order) {
    // A piece's children in the order the walk takes them for this view.
    struct WalkNode {
        int Before = -1, After = -1;
    };
    const auto& pieces = result.BspPieces;
    std::vector<signed char> eye_behind(result.Planes.size());
    for (std::size_t p = 0; p < result.Planes.size(); ++p) {
        eye_behind[p] = result.Planes[p]->ViewSide == -1;
    }
    std::vector<WalkNode> walk(pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const BspPiece& piece = *pieces[i];
        walk[i] = eye_behind[static_cast<std::size_t>(piece.PlaneIndex)]
                      ? WalkNode{piece.FrontIndex, piece.BackIndex}
                      : WalkNode{piece.BackIndex, piece.FrontIndex};
    }
    // Each piece waits on the stack until the subtree drawn before it is done.
    std::vector<int> stack;
    int current = 0;
    while (current != -1 || !stack.empty()) {
        for (; current != -1; current = walk[static_cast<std::size_t>(current)].Before) {
            stack.push_back(current);
        }
        const int next = stack.back();
        stack.pop_back();
        order.push_back(pieces[static_cast<std::size_t>(next)].get());
        current = walk[static_cast<std::size_t>(next)].After;
    }
}

}  // namespace

void SystemModel::UpdateDrawOrder() {
    const double kx = view_.Zoom[kSlotX], ky = view_.Zoom[kSlotY], kz = view_.Zoom[kSlotZ];
    if (cut_plane_count_ <= 1) {
        result_->DrawOrder.clear();
        if (!result_->BspPieces.empty()) {
            // Dividing by the zoom factors keeps the side test right for
            // normals in data units while the display stretches the axes.
            const std::array<double, 3> eye{view_.CosElevation * view_.CosAzimuth / kx,
                                            view_.CosElevation * view_.SinAzimuth / ky,
                                            view_.SinElevation / kz};
            for (const auto& plane : result_->Planes) {
                if (plane->Polygon.empty()) continue;
                const auto& n = plane->Normal;
                plane->ViewSide = Sign((eye[0] * n[0] + eye[1] * n[1]) + eye[2] * n[2]);
            }
            WalkBsp(*result_, result_->DrawOrder);
        }
    } else {
        const std::array<double, 3> view{kx * view_.CosElevation * view_.CosAzimuth,
                                         ky * view_.CosElevation * view_.SinAzimuth,
                                         kz * view_.SinElevation};
        result_->SegmentOrder.clear();
        for (int i = kFirstPhaseSlot; i < CalcListSize(); ++i) {
            Phase& phase = *calc_list_[i];
            const auto& l = phase.label_position_;
            phase.depth_ = (l[0] * view[0] + l[1] * view[1]) + l[2] * view[2];
            result_->SegmentOrder.push_back(i);
        }
        // Farthest first; equal depths keep the order of the calculation list.
        std::stable_sort(
            result_->SegmentOrder.begin(), result_->SegmentOrder.end(),
            [this](int a, int b) { return calc_list_[a]->depth_ < calc_list_[b]->depth_; });
    }
    stages_.OrderChanged = false;
}

}  // namespace molvex
