/*
 * Checks the BSP tree that BuildBsp files equilibrium planes' polygons into, and the draw order
 * derived from it. A fixture of hand-made planes checks splits through vertices and through edge
 * midpoints, the per-vertex edge flags, and coplanar or touching pieces filed whole. Generated
 * systems check four things: the draw order equals an insertion walk of the tree, the opposite
 * view reverses it, and every subtree lies on its side of each ancestor's plane. They also check
 * that the tree built with the box test matches the exact classification bit for bit. One case
 * checks the depth sort of a section's segments.
 */
#include "core/bsp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "core/stage_pipeline.h"
#include "core/system_model.h"
#include "tests/core/diagram_test_support.h"
#include "tests/support/generated_systems.h"

namespace molvex {
namespace {

using Vec = std::array<double, 3>;

// Planes given by their polygons, filed into a tree as a pass would.
class BSPTest : public ::testing::Test {
protected:
    BSPTest() : system(3, 300) {}

    // Gives the planes and their points to the model, as a pass leaves them,
    // and files them into the tree.
    void BuildTree() {
        // The owner lists move into the model, so each case calls this once, after all its
        // AddPlane calls.
        ModelTestAccess::ReplaceEquilibria(system, std::move(points), {}, std::move(planes));
        system.BuildBsp();
    }

    void AddPlane(const std::vector<Vec>& vertices, Vec normal) {
        auto plane = std::make_unique<EquilibriumPlane>();
        // The normal is scaled to unit length so that NormalLength can be 1. For example, {1, -1,
        // 0} becomes about {0.707, -0.707, 0}.
        const double length =
            std::sqrt(normal[0] * normal[0] + normal[1] * normal[1] + normal[2] * normal[2]);
        for (double& c : normal) c /= length;
        plane->Normal = normal;
        plane->NormalLength = 1;
        for (const Vec& v : vertices) {
            auto point = std::make_unique<EquilibriumPoint>();
            point->X = v[0];
            point->Y = v[1];
            point->Z = v[2];
            // The polygon keeps raw pointers. They stay valid because moving the unique_ptr into
            // points does not move the point it owns.
            plane->Polygon.push_back(point.get());
            points.push_back(std::move(point));
        }
        // With the unit normal, the plane is n·x = PlaneConst, taken at the first vertex.
        // kSquareZ0 with {0, 0, 1} gives 0, and so does the x = y plane at (-1, -1, -1).
        plane->PlaneConst =
            normal[0] * vertices[0][0] + normal[1] * vertices[0][1] + normal[2] * vertices[0][2];
        planes.push_back(std::move(plane));
    }

    std::vector<Vec> Positions(const BspPiece& piece) {
        std::vector<Vec> result;
        for (const auto& v : piece.Vertices) result.push_back({v.Pos[0], v.Pos[1], v.Pos[2]});
        return result;
    }
    std::vector<bool> Edges(const BspPiece& piece) {
        std::vector<bool> result;
        for (const auto& v : piece.Vertices) result.push_back(v.IsEdge);
        return result;
    }
    void View(int azimuth, int elevation) {
        system.SetAzimuth(azimuth);
        system.SetElevation(elevation);
        // The angles are refreshed before the order because the order follows each plane's
        // ViewSide, which the view sets.
        system.UpdateAngles();
        system.UpdateDrawOrder();
    }

    SystemModel system;
    EquilibriumPointOwnerList points;
    EquilibriumPlaneOwnerList planes;
};

// The square spans -1..1 in the z = 0 plane, listed counterclockwise as seen from +z.
const std::vector<Vec> kSquareZ0{{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};

TEST_F(BSPTest, OnePlaneIsTheWholeTree) {
    AddPlane(kSquareZ0, {0, 0, 1});
    BuildTree();
    ASSERT_EQ(system.BspPieces().size(), 1u);
    EXPECT_EQ(system.BspPieces()[0]->PlaneIndex, 0);
    // An unsplit polygon keeps all its sides as drawn edges.
    EXPECT_EQ(Edges(*system.BspPieces()[0]), (std::vector<bool>{true, true, true, true}));
    View(45, 30);
    EXPECT_EQ(system.DrawOrder(), BspPieceList{system.BspPieces()[0].get()});
}

TEST_F(BSPTest, ASplitThroughTwoVerticesAddsNone) {
    // Planes are filed in the order they were added, so this one becomes the root. The square's
    // corner (1, -1, 0) gives n·x ≈ 1.41 > 0 and lands in front, while (-1, 1, 0) lands behind.
    AddPlane({{-1, -1, -1}, {1, 1, -1}, {1, 1, 1}, {-1, -1, 1}}, {1, -1, 0});  // x = y
    AddPlane(kSquareZ0, {0, 0, 1});
    BuildTree();
    ASSERT_EQ(system.BspPieces().size(), 3u);
    const BspPiece& root = *system.BspPieces()[0];
    const BspPiece& front = *system.BspPieces()[1];
    const BspPiece& back = *system.BspPieces()[2];
    EXPECT_EQ(root.FrontIndex, 1);
    EXPECT_EQ(root.BackIndex, 2);
    EXPECT_EQ(Positions(front), (std::vector<Vec>{{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}}));
    EXPECT_EQ(Positions(back), (std::vector<Vec>{{-1, -1, 0}, {1, 1, 0}, {-1, 1, 0}}));
    // The cut along the diagonal is stroked in neither half.
    EXPECT_EQ(Edges(front), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(Edges(back), (std::vector<bool>{false, true, true}));
    for (const BspPiece* piece : {&front, &back}) {
        EXPECT_EQ(piece->PlaneIndex, 1);
        EXPECT_EQ(piece->ParentIndex, 0);
    }
}

TEST_F(BSPTest, ASplitThroughEdgeMidpointsAddsTwoVertices) {
    // The cut meets the square's edges at (0, -1, 0) and (0, 1, 0). Each half gets four vertices,
    // two of them new.
    AddPlane({{0, -1, -1}, {0, 1, -1}, {0, 1, 1}, {0, -1, 1}}, {1, 0, 0});  // x = 0
    AddPlane(kSquareZ0, {0, 0, 1});
    BuildTree();
    ASSERT_EQ(system.BspPieces().size(), 3u);
    const BspPiece& front = *system.BspPieces()[1];
    const BspPiece& back = *system.BspPieces()[2];
    EXPECT_EQ(Positions(front), (std::vector<Vec>{{0, -1, 0}, {1, -1, 0}, {1, 1, 0}, {0, 1, 0}}));
    // The front's last edge and the back's second edge both run along x = 0, the new cut.
    EXPECT_EQ(Edges(front), (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(Positions(back), (std::vector<Vec>{{-1, -1, 0}, {0, -1, 0}, {0, 1, 0}, {-1, 1, 0}}));
    EXPECT_EQ(Edges(back), (std::vector<bool>{true, false, true, true}));
}

TEST_F(BSPTest, CoplanarAndTouchingPiecesAreFiledWhole) {
    AddPlane(kSquareZ0, {0, 0, 1});
    AddPlane({{2, 2, 0}, {3, 2, 0}, {3, 3, 0}}, {0, 0, -1});            // in the root's plane
    AddPlane({{0, 0, 0}, {1, 0, -1}, {0, 1, -1}}, {1, 1, 1});           // touches it with a vertex
    AddPlane({{5, 0, 0}, {6, 0, 0}, {6, 0, 2}, {5, 0, 2}}, {0, 1, 0});  // touches it with an edge
    BuildTree();
    ASSERT_EQ(system.BspPieces().size(), 4u);
    const BspPiece& root = *system.BspPieces()[0];
    // The coplanar triangle goes in front as piece 1. The vertex-touching triangle, whose other
    // corners lie at z = -1, goes behind as piece 2 without a split.
    EXPECT_EQ(root.FrontIndex, 1);
    EXPECT_EQ(root.BackIndex, 2);
    // The fourth stands on the root's plane, in front of it, and so goes on
    // down: behind the coplanar piece, whose normal points the other way.
    EXPECT_EQ(system.BspPieces()[1]->BackIndex, 3);
    EXPECT_EQ(system.BspPieces()[3]->ParentIndex, 1);
    // Four pieces for four planes and none above four vertices: nothing was cut.
    for (const auto& piece : system.BspPieces()) EXPECT_LE(piece->Vertices.size(), 4u);
}

// The draw order built by insertion: every child inserted beside its parent,
// whose position is looked up again before each insertion.
BspPieceList InsertionWalk(const SystemModel& system) {
    // The walk starts from the root alone and inserts each child next to its parent, recursing
    // depth first, front subtree before back.
    BspPieceList order{system.BspPieces()[0].get()};
    auto index_of = [&order](const BspPiece* p) {
        return static_cast<std::ptrdiff_t>(std::find(order.begin(), order.end(), p) -
                                           order.begin());
    };
    std::function<void(const BspPiece*)> walk = [&](const BspPiece* p) {
        // Unless the viewer is behind the parent's plane, the front child goes just after the
        // parent and the back child just before. ViewSide -1 swaps the two.
        const bool behind = system.Planes()[p->PlaneIndex]->ViewSide == -1;
        const BspPiece* front =
            p->FrontIndex >= 0 ? system.BspPieces()[p->FrontIndex].get() : nullptr;
        const BspPiece* back = p->BackIndex >= 0 ? system.BspPieces()[p->BackIndex].get() : nullptr;
        if (front) {
            // The parent's position is looked up again at each insertion because earlier
            // insertions before it shift it.
            order.insert(order.begin() + index_of(p) + (behind ? 0 : 1),
                         const_cast<BspPiece*>(front));
            walk(front);
        }
        if (back) {
            order.insert(order.begin() + index_of(p) + (behind ? 1 : 0),
                         const_cast<BspPiece*>(back));
            walk(back);
        }
    };
    walk(order[0]);
    return order;
}

class GeneratedBSPTest : public ::testing::Test {
protected:
    // A 4D system of 20 phases from seed 3, as in the second filing case. It is run through every
    // stage so its tree and draw order exist.
    GeneratedBSPTest() : system(MakeGeneratedSystem(4, 20, 3)) { UpdateModelStages(*system); }
    void View(int azimuth, int elevation) {
        system->SetAzimuth(azimuth);
        system->SetElevation(elevation);
        UpdateModelStages(*system);
    }
    std::unique_ptr<SystemModel> system;
};

TEST_F(GeneratedBSPTest, TheWalkGivesTheInsertionOrder) {
    // The views include one from straight above (elevation 90) and odd angles, so the order is
    // checked beyond symmetric cases.
    for (auto [azimuth, elevation] : {std::pair{45, 30}, {200, -60}, {0, 90}, {313, 7}}) {
        View(azimuth, elevation);
        ASSERT_EQ(system->DrawOrder().size(), system->BspPieces().size());
        EXPECT_EQ(system->DrawOrder(), InsertionWalk(*system)) << azimuth << " " << elevation;
    }
}

TEST_F(GeneratedBSPTest, TheOppositeViewReversesTheOrder) {
    View(45, 30);
    BspPieceList order = system->DrawOrder();
    // Azimuth plus 180 with the elevation negated looks from the opposite direction and flips
    // every plane's view side. The insertion walk then yields the exact reverse.
    View(225, -30);
    std::reverse(order.begin(), order.end());
    EXPECT_EQ(system->DrawOrder(), order);
}

TEST_F(GeneratedBSPTest, EverySubtreeLiesOnItsSideOfItsParentsPlane) {
    // More pieces than planes proves at least one split, so cut pieces are checked, not only whole
    // polygons.
    ASSERT_GT(system->BspPieces().size(), system->Planes().size());  // something was split
    const auto& pieces = system->BspPieces();
    // The whole subtree under one ancestor is walked with a fixed sign, +1 for its front and -1
    // for its back. Every vertex's signed distance times that sign must be at least -1e-9, which
    // allows the rounding of vertices made on a cut.
    std::function<void(int, int, int)> check = [&](int node, int ancestor, int side) {
        if (node < 0) return;
        const EquilibriumPlane& plane = *system->Planes()[pieces[ancestor]->PlaneIndex];
        for (const auto& v : pieces[node]->Vertices) {
            const double d = plane.Normal[0] * v.Pos[0] + plane.Normal[1] * v.Pos[1] +
                             plane.Normal[2] * v.Pos[2] - plane.PlaneConst;
            EXPECT_GE(side * d, -1e-9);
        }
        check(pieces[node]->FrontIndex, ancestor, side);
        check(pieces[node]->BackIndex, ancestor, side);
    };
    // Every piece serves as the ancestor of both its subtrees, so every ancestor–descendant pair
    // is covered.
    for (std::size_t a = 0; a < pieces.size(); ++a) {
        check(pieces[a]->FrontIndex, static_cast<int>(a), 1);
        check(pieces[a]->BackIndex, static_cast<int>(a), -1);
    }
}

TEST(SegmentOrder, ASectionIsSortedByDepthKeepingTiesInListOrder) {
    auto system = MakeGeneratedSystem(2, 6, 1);
    UpdateModelStages(*system);
    ASSERT_EQ(system->CutPlaneCount(), 2);
    const double x[] = {3, -1, 3, 0, -1, 2};  // slots 10 .. 15
    for (int k = 0; k < 6; ++k)
        ModelTestAccess::SetLabelPosition(system->CalcListAt(10 + k), {x[k], 0, 0, 0});
    system->SetAzimuth(0);
    system->SetElevation(0);
    UpdateModelStages(*system);
    // With the view at azimuth 0 and elevation 0, the order follows X ascending: -1 (11, 14), 0
    // (13), 2 (15), 3 (10, 12). Ties keep list order, 11 before 14 and 10 before 12.
    EXPECT_EQ(system->SegmentOrder(), (std::vector<int>{11, 14, 13, 15, 10, 12}));
}

// The box test before the vertices only skips work: on generated diagrams the
// tree is the one that classifying every vertex at every node builds, piece
// for piece and bit for bit.
struct TreeSnapshotPiece {
    int PlaneIndex, ParentIndex, FrontIndex, BackIndex;
    std::vector<std::array<double, 3>> Positions;
    std::vector<bool> Edges;
    // The defaulted comparison compares the doubles exactly, with no tolerance.
    friend bool operator==(const TreeSnapshotPiece&, const TreeSnapshotPiece&) = default;
};

std::vector<TreeSnapshotPiece> TreeSnapshot(const SystemModel& system) {
    std::vector<TreeSnapshotPiece> tree;
    for (const auto& piece : system.BspPieces()) {
        TreeSnapshotPiece copy{
            piece->PlaneIndex, piece->ParentIndex, piece->FrontIndex, piece->BackIndex, {}, {}};
        for (const auto& v : piece->Vertices) {
            copy.Positions.push_back(v.Pos);
            copy.Edges.push_back(v.IsEdge);
        }
        tree.push_back(std::move(copy));
    }
    return tree;
}

TEST(BSPFilingTest, TheBoxTestBuildsTheTreeOfTheExactClassification) {
    struct Case {
        int Dimension, Phases;
        std::uint32_t Seed;
    };
    for (const Case& c :
         {Case{3, 246, 20240601}, Case{4, 20, 3}, Case{4, 100, 7}, Case{4, 246, 20240601}}) {
        const auto system = MakeGeneratedSystem(c.Dimension, c.Phases, c.Seed);
        // ComputeEquilibria leaves a tree built with the default filing. That tree is snapshotted
        // before BuildBsp(BspFiling::Exact) rebuilds it for comparison.
        system->ComputeEquilibria();
        ASSERT_GT(system->BspPieces().size(), 1u);
        const std::vector<TreeSnapshotPiece> bounds_first = TreeSnapshot(*system);
        system->BuildBsp(BspFiling::Exact);
        EXPECT_TRUE(bounds_first == TreeSnapshot(*system))
            << c.Dimension << "D, " << c.Phases << " phases, seed " << c.Seed;
    }
}

}  // namespace
}  // namespace molvex
