// A pass keeps the parts of the last BSP tree that only unchanged polygons
// reach. Over thousands of random slider steps (a phase's log a or dG, a cut
// plane's constant) on generated 3D and 4D systems, a model that keeps what
// it can at every step must have, bit for bit, the tree of a model of the
// same system that builds every tree from nothing: the same pieces from the
// root down (planes, vertices with the build's working values, edge flags),
// the same draw order and the same painting.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/stage_pipeline.h"
#include "core/system_model.h"
#include "tests/core/slider_steps.h"
#include "tests/core/tree_from_the_root.h"

namespace molvex {
namespace {

// The tree from the root down, whatever the pieces' numbers (per piece its
// place, plane and vertices with the build's working values), then the
// draw order as places in that sequence.
std::vector<std::uint64_t> TreeBits(const SystemModel& s) {
    std::vector<std::uint64_t> bits;
    std::unordered_map<const BspPiece*, std::uint64_t> place;
    for (const PlacedPiece& placed : PiecesFromTheRoot(s)) {
        const BspPiece& piece = *placed.Piece;
        place[&piece] = place.size();
        bits.push_back(static_cast<std::uint64_t>(placed.Parent) * 2 + (placed.Front ? 1 : 0));
        bits.push_back(static_cast<std::uint64_t>(piece.PlaneIndex));
        for (const BspVertex& v : piece.Vertices) {
            for (double c : v.Pos) bits.push_back(std::bit_cast<std::uint64_t>(c));
            bits.push_back(static_cast<std::uint64_t>(v.Side) * 2 + (v.IsEdge ? 1 : 0));
        }
        bits.push_back(~0ull);  // the end of a piece
    }
    for (const BspPiece* piece : s.DrawOrder()) bits.push_back(place.at(piece));
    return bits;
}

struct Comparison {
    int Steps = 0;      // steps that were computed to the end
    int KeptSteps = 0;  // of those, steps that kept pieces of the last tree
    double Kept = 0;    // the share of the pieces kept, summed over those steps
};

// Runs the same steps on two models of the recipe's system: one keeps what
// it can of its last tree, the other's tree is built from nothing after
// every pass. Compares their trees and draw orders after each step and what
// they paint after every fifth.
Comparison CompareSteps(const StepRecipe& recipe) {
    auto keeping = MakeRecipeSystem(recipe);
    auto fresh = MakeRecipeSystem(recipe);
    RandomSteps keeping_steps(*keeping, recipe.Seed, recipe.CutPlane);
    RandomSteps fresh_steps(*fresh, recipe.Seed, recipe.CutPlane);
    Comparison seen;
    for (int step = 0; step < recipe.Steps; ++step) {
        keeping_steps.Next();
        fresh_steps.Next();
        const bool keeping_stopped = ComputeToTheEnd(*keeping).has_value();
        if (ComputeToTheEnd(*fresh).has_value() || keeping_stopped) {
            EXPECT_EQ(keeping_stopped, true) << "step " << step;
            continue;  // a tie kept the pass from finishing
        }
        fresh->BuildBsp();
        fresh->UpdateDrawOrder();
        ++seen.Steps;
        if (keeping->KeptBspPieces() > 0) {
            ++seen.KeptSteps;
            seen.Kept += static_cast<double>(keeping->KeptBspPieces()) /
                         static_cast<double>(keeping->BspPieces().size());
        }
        const bool same_tree = TreeBits(*keeping) == TreeBits(*fresh);
        const bool same_paint = step % 5 != 0 || Painted(*keeping) == Painted(*fresh);
        if (!same_tree || !same_paint) {
            ADD_FAILURE() << RecipeName(recipe) << ": step " << step << " differs"
                          << (same_tree ? " in its painting" : " in its tree");
            return seen;
        }
    }
    return seen;
}

TEST(BspReuse, SameTreeOrderAndPaintAsBuiltFromNothing) {
    const StepRecipe recipes[] = {
        {3, 120, false, 400, 21}, {3, 300, false, 150, 22}, {4, 30, false, 500, 23},
        {4, 60, false, 300, 24},  {4, 300, true, 200, 25},  {4, 120, false, 150, 26},
    };
    for (const StepRecipe& recipe : recipes) {
        const Comparison seen = CompareSteps(recipe);
        // The steps must really have kept parts of the tree. Many keep
        // nothing: a step that moves the cut plane, or two phases' faces in
        // a small 3D tree, reaches every node.
        EXPECT_GT(seen.KeptSteps, seen.Steps / 5)
            << RecipeName(recipe) << ", kept " << seen.Kept / std::max(seen.KeptSteps, 1)
            << " of the pieces on average";
    }
}

}  // namespace
}  // namespace molvex
