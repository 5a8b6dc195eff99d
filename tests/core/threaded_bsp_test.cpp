// The BSP tree built on several threads against the one-thread build, over
// thousands of random slider steps (a phase's log a or dG, a cut plane's
// constant) on generated 3D and 4D systems: the pieces (their planes, links
// and vertices with the build's working values), the draw order and
// everything painted must be the same, bit for bit. And the worker pool
// itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/stage_pipeline.h"
#include "core/system_model.h"
#include "core/worker_pool.h"
#include "tests/core/slider_steps.h"
#include "tests/support/threads_setting.h"

namespace molvex {
namespace {

// The tree as numbers compared bit for bit: per piece its plane, links and
// vertices (position, the build's working side, the edge
// flag), then the draw order by piece index.
std::vector<std::uint64_t> TreeBits(const SystemModel& s) {
    std::unordered_map<const BspPiece*, std::uint64_t> index;
    std::vector<std::uint64_t> bits;
    for (std::size_t i = 0; i < s.BspPieces().size(); ++i) {
        const BspPiece& piece = *s.BspPieces()[i];
        index[&piece] = i;
        for (int link : {piece.PlaneIndex, piece.ParentIndex, piece.FrontIndex, piece.BackIndex})
            bits.push_back(static_cast<std::uint64_t>(link));
        for (const BspVertex& v : piece.Vertices) {
            for (double c : v.Pos) bits.push_back(std::bit_cast<std::uint64_t>(c));
            bits.push_back(static_cast<std::uint64_t>(v.Side) * 2 + (v.IsEdge ? 1 : 0));
        }
        bits.push_back(~0ull);  // the end of a piece
    }
    for (const BspPiece* piece : s.DrawOrder()) bits.push_back(index.at(piece));
    return bits;
}

// Runs the steps and, after each, builds the tree from nothing on two
// threads and on one and compares the trees and draw orders, and on every
// fifth step what is painted. Returns how many steps had a tree large
// enough for the threads.
int CompareSteps(const StepRecipe& recipe) {
    auto system = MakeRecipeSystem(recipe);
    RandomSteps steps(*system, recipe.Seed, recipe.CutPlane);
    int threaded = 0;
    for (int step = 0; step < recipe.Steps; ++step) {
        steps.Next();
        const bool paint = step % 5 == 0;
        std::vector<std::uint64_t> on_threads, on_one;
        std::string painted_on_threads, painted_on_one;
        if (ComputeToTheEnd(*system)) continue;  // a tie kept the pass from finishing
        {
            ThreadsSetting two(2);
            system->BuildBsp();
            system->UpdateDrawOrder();
            on_threads = TreeBits(*system);
            if (paint) painted_on_threads = Painted(*system);
        }
        {
            ThreadsSetting one(1);
            system->BuildBsp();
            system->UpdateDrawOrder();
            on_one = TreeBits(*system);
            if (paint) painted_on_one = Painted(*system);
        }
        threaded += system->BspPieces().size() > 64 ? 1 : 0;
        if (on_threads != on_one || painted_on_threads != painted_on_one) {
            ADD_FAILURE() << RecipeName(recipe) << ": step " << step << " differs";
            return threaded;
        }
    }
    return threaded;
}

TEST(ThreadedBsp, SameTreeOrderAndPaintAsOneThread) {
    const StepRecipe recipes[] = {
        {3, 120, false, 400, 11}, {3, 300, false, 150, 12}, {4, 30, false, 500, 13},
        {4, 60, false, 300, 14},  {4, 300, true, 200, 15},  {4, 120, false, 60, 16},
    };
    for (const StepRecipe& recipe : recipes) {
        // Most steps must really have run on the threads.
        EXPECT_GT(CompareSteps(recipe), recipe.Steps / 2) << RecipeName(recipe);
    }
}

// Both filings (the box test first, or every vertex) on the threads.
TEST(ThreadedBsp, ExactFilingAsOneThread) {
    auto system = MakeGeneratedSystem(4, 50, 17);
    ASSERT_FALSE(ComputeToTheEnd(*system));
    std::vector<std::uint64_t> trees[2];
    for (int threads : {1, 2}) {
        ThreadsSetting setting(threads);
        system->BuildBsp(BspFiling::Exact);
        system->UpdateDrawOrder();
        trees[threads - 1] = TreeBits(*system);
    }
    EXPECT_EQ(trees[0], trees[1]);
}

TEST(WorkerPool, RunsEveryTaskOnce) {
    WorkerPool pool(1);
    ThreadsSetting two(2);
    for (int count : {0, 1, 2, 3, 100}) {
        std::vector<std::atomic<int>> runs(static_cast<std::size_t>(count));
        pool.ForEach(count, [&](int i) { ++runs[static_cast<std::size_t>(i)]; });
        EXPECT_TRUE(std::all_of(runs.begin(), runs.end(), [](const auto& n) { return n == 1; }))
            << count << " tasks";
    }
}

// One thread, and a pool asked again from inside a task: the caller runs
// the tasks itself, in order.
TEST(WorkerPool, RunsOnTheCallerInOrderWhenItCannotShare) {
    WorkerPool pool(1);
    std::vector<int> order;
    {
        ThreadsSetting one(1);
        pool.ForEach(4, [&](int i) { order.push_back(i); });
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
    ThreadsSetting two(2);
    std::vector<std::vector<int>> inner(2);
    pool.ForEach(2, [&](int i) {
        pool.ForEach(3, [&](int j) { inner[static_cast<std::size_t>(i)].push_back(j); });
    });
    EXPECT_EQ(inner[0], (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(inner[1], (std::vector<int>{0, 1, 2}));
}

}  // namespace
}  // namespace molvex
