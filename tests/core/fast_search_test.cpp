#include "core/fast_search.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <map>
#include <random>

namespace molvex {
namespace {

// A plane table like the calculation list of a 2D, 3D or 4D diagram: the
// fixed cut planes Z = 0 and W = 0 where those axes are missing, the limit
// box [lower, upper] on X, Y (and Z), W within ±100000, no phases yet.
// Without `random` the constants are not shifted, so simple tables solve
// exactly.
SearchInput Box(int dimension, double lower, double upper, std::mt19937* random = nullptr) {
    SearchInput table;
    table.Planes.resize(10);
    auto limit = [&](int slot, int axis, double sign, double constant) {
        table.Planes[slot].Coef[axis] = sign;
        const double shift =
            random ? std::uniform_real_distribution<double>(-1, 1)(*random) * 1e-14 : 0;
        table.Planes[slot].Const = constant * (shift + 1);
    };
    limit(2, 3, -1, 100000);
    limit(3, 3, 1, 100000);
    limit(4, 2, -1, dimension >= 3 ? -lower : 100000);
    limit(5, 2, 1, dimension >= 3 ? upper : 100000);
    limit(6, 1, -1, -lower);
    limit(7, 1, 1, upper);
    limit(8, 0, -1, -lower);
    limit(9, 0, 1, upper);
    if (dimension < 4) {
        table.Planes[1].Coef =
            dimension == 3 ? std::array<double, 4>{0, 0, 0, 1} : std::array<double, 4>{0, 0, 1, 0};
        table.CutPlaneCount = 1;
    }
    if (dimension == 2) {
        table.Planes[0].Coef = {0, 0, 0, 1};
        table.CutPlaneCount = 2;
    }
    return table;
}

SearchPlane Phase(std::array<double, 4> coef, double constant, bool always_show = false) {
    return {coef, constant, false, always_show};
}

// Vouched for, and exactly the enumeration's points and tie. Unless
// `may_tie`, the table must not tie at all.
void ExpectVouchedAndSame(const SearchInput& table, const std::string& label,
                          bool may_tie = false) {
    const FastSearchResult fast = FastEquilibriumSearch(table);
    ASSERT_EQ(fast.Verdict, SearchVerdict::Vouched)
        << label << ": " << SearchVerdictText(fast.Verdict);
    const SearchResult all = ReferenceSearch(table);
    if (!may_tie) {
        ASSERT_FALSE(all.Tie) << label;
    }
    ASSERT_EQ(fast.Tie.has_value(), all.Tie.has_value()) << label;
    if (all.Tie) {
        EXPECT_EQ(fast.Tie->Slots, all.Tie->Slots) << label;
        EXPECT_EQ(fast.Tie->CompetingSlot, all.Tie->CompetingSlot) << label;
    }
    ASSERT_EQ(fast.Points.size(), all.Points.size()) << label;
    for (std::size_t i = 0; i < all.Points.size(); ++i) {
        EXPECT_EQ(fast.Points[i].Slots, all.Points[i].Slots) << label << " point " << i;
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(std::bit_cast<std::uint64_t>(fast.Points[i].Mu[k]),
                      std::bit_cast<std::uint64_t>(all.Points[i].Mu[k]))
                << label << " point " << i;
        }
        EXPECT_EQ(fast.Points[i].Mode, all.Points[i].Mode) << label << " point " << i;
    }
}

TEST(FastSearch, SmallDiagramsAreTheEnumerations) {
    SearchInput two_d = Box(2, -20, 5);
    two_d.Planes.push_back(Phase({1, 0, 0, 0}, 0));       // X <= 0
    two_d.Planes.push_back(Phase({0, 1, 0, 0}, 0));       // Y <= 0
    two_d.Planes.push_back(Phase({1, 1, 0, 0}, -7.25));   // XY
    two_d.Planes.push_back(Phase({1, 2, 0, 0}, -13.75));  // XY2

    SearchInput three_d = Box(3, -20, 5);
    for (int axis = 0; axis < 3; ++axis) {
        std::array<double, 4> coef{};
        coef[axis] = 1;
        three_d.Planes.push_back(Phase(coef, 0));
    }
    three_d.Planes.push_back(Phase({1, 1, 1, 0}, -11.5));
    three_d.Planes.push_back(Phase({2, 1, 0, 0}, -9.125));
    three_d.Planes.push_back(Phase({0, 1, 2, 0}, -30, true));  // shown always, nowhere stable

    SearchInput four_d = Box(4, -20, 5);
    four_d.Planes.push_back(Phase({1, 1, 1, 1}, -3.5));
    four_d.Planes.push_back(Phase({1, 0, 2, -1}, -2.25));
    four_d.Planes.push_back(Phase({0, 1, 1, 0.5}, -4));

    ExpectVouchedAndSame(two_d, "2D");
    ExpectVouchedAndSame(three_d, "3D with an always-show phase");
    ExpectVouchedAndSame(four_d, "4D");
}

TEST(FastSearch, NoPhaseNoPoint) {
    const FastSearchResult fast = FastEquilibriumSearch(Box(3, -10, 0));
    EXPECT_EQ(fast.Verdict, SearchVerdict::Vouched);
    EXPECT_TRUE(fast.Points.empty());
}

// A phase parallel to another one with a higher constant never bounds the
// region; it is only tested against, and ties with the lower one nowhere.
TEST(FastSearch, AHigherParallelPhaseIsOnlyTestedAgainst) {
    SearchInput table = Box(3, -20, 5);
    table.Planes.push_back(Phase({1, 1, 1, 0}, -12));
    table.Planes.push_back(Phase({1, 1, 1, 0}, -11));
    table.Planes.push_back(Phase({1, 0, 0, 0}, 0));
    ExpectVouchedAndSame(table, "parallel");
}

// Phases whose coefficients are multiples of each other's (X + Y and 2X +
// 2Y, Z and 3Z) with whole constants in the same proportion lie on one
// another up to their random shifts, and exactly where the constant is 0.
// Only the lowest of each set bounds the region; adding the others would
// make points that rounding alone places, or singular ones.
TEST(FastSearch, MultiplesOfAPhasesCoefficientsAreOnlyTestedAgainst) {
    int vouched = 0, tables = 0;
    for (int seed = 0; seed < 100; ++seed) {
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> coefficient(0, 1), multiple(1, 3);
        std::uniform_real_distribution<double> shift(-1, 1), energy(-2.5, 0.5);
        SearchInput table = Box(3, -20, 5, &random);
        for (int p = 0; p < 12; ++p) {
            SearchPlane base;
            while (base.Coef == std::array<double, 4>{}) {
                for (int a = 0; a < 3; ++a) base.Coef[a] = coefficient(random);
            }
            base.Const = std::round(energy(random));
            for (int copy = 0; copy < 3; ++copy) {
                SearchPlane plane = base;
                const int k = multiple(random);
                for (double& c : plane.Coef) c *= k;
                plane.Const = k * base.Const * (1e-14 * shift(random) + 1);
                table.Planes.push_back(plane);
            }
        }
        ++tables;
        if (FastEquilibriumSearch(table).Verdict != SearchVerdict::Vouched) continue;
        ++vouched;
        ExpectVouchedAndSame(table, "multiples, seed " + std::to_string(seed), true);
    }
    EXPECT_GE(vouched, 0.95 * tables);
}

TEST(FastSearch, EmptyRegionsAreVouchedForWithAClearMargin) {
    // One cut plane far outside the box: no combination's point is inside.
    SearchInput outside = Box(4, -20, 0);
    outside.Planes[1].Coef = {1, 1, 0, 0};
    outside.Planes[1].Const = 30;
    outside.CutPlaneCount = 1;
    outside.Planes.push_back(Phase({1, 1, 1, 1}, -5));
    // A phase below the whole box leaves nothing, but an always-show phase
    // keeps its plane.
    SearchInput below = Box(3, -20, 0);
    below.Planes.push_back(Phase({1, 1, 1, 0}, -100));
    below.Planes.push_back(Phase({1, 0, 1, 0}, -30, true));
    // Every combination holds the cut plane: excluded, it leaves nothing.
    SearchInput excluded_cut = Box(3, -20, 5);
    excluded_cut.Planes[1].Excluded = true;
    excluded_cut.Planes.push_back(Phase({1, 1, 1, 0}, -5));
    for (const auto& [label, table] : {std::pair{"cut outside", outside},
                                       {"phase below", below},
                                       {"excluded cut plane", excluded_cut}}) {
        ExpectVouchedAndSame(table, label);
    }
    EXPECT_FALSE(FastEquilibriumSearch(below).Points.empty());
}

struct Refusal {
    const char* Name;
    SearchInput Table;
    SearchVerdict Verdict;
};

// Two phases of exactly the same plane, both stable: the enumeration ties.
SearchInput IdenticalPhases() {
    SearchInput twins = Box(2, -20, 5);
    twins.Planes.push_back(Phase({1, 0, 0, 0}, 0));
    twins.Planes.push_back(Phase({0, 1, 0, 0}, 0));
    twins.Planes.push_back(Phase({1, 1, 0, 0}, -8));
    twins.Planes.push_back(Phase({1, 1, 0, 0}, -8));
    return twins;
}

// A phase of a plane of its own through the point (-8, 0) where Y = 0 meets
// X + Y = -8: the enumeration ties there.
SearchInput PlaneThroughACorner() {
    SearchInput corner = IdenticalPhases();
    corner.Planes.back() = Phase({2, 1, 0, 0}, -16);
    return corner;
}

std::vector<Refusal> Refusals() {
    // An always-show phase on the lower X limit: its points on the Y limits
    // tie with that limit plane.
    SearchInput on_limit = Box(2, -20, 5);
    on_limit.Planes.push_back(Phase({1, 1, 0, 0}, -8));
    on_limit.Planes.push_back(Phase({1, 0, 0, 0}, -20, true));
    // Without its lower X limit the box is open.
    SearchInput open = Box(3, -20, 0);
    open.Planes[8].Excluded = true;
    open.Planes.push_back(Phase({1, 1, 1, 0}, -5));
    // Two parallel cut planes have no common point.
    SearchInput parallel_cuts = Box(4, -20, 0);
    parallel_cuts.Planes[0] = Phase({1, 1, 0, 0}, -5);
    parallel_cuts.Planes[1] = Phase({1, 1, 0, 0}, -6);
    parallel_cuts.CutPlaneCount = 2;
    parallel_cuts.Planes.push_back(Phase({1, 1, 1, 1}, -5));
    return {{"an always-show plane on a limit", on_limit, SearchVerdict::ExactTie},
            {"open box", open, SearchVerdict::UnboundedRegion},
            {"parallel cut planes", parallel_cuts, SearchVerdict::EmptyRegion}};
}

TEST(FastSearch, RefusesWhatItCannotVouchFor) {
    for (const Refusal& r : Refusals()) {
        const FastSearchResult fast = FastEquilibriumSearch(r.Table);
        EXPECT_EQ(fast.Verdict, r.Verdict) << r.Name << ": " << SearchVerdictText(fast.Verdict);
        EXPECT_TRUE(fast.Points.empty()) << r.Name;
    }
    EXPECT_TRUE(ReferenceSearch(Refusals()[0].Table).Tie.has_value());
}

// Copies of one plane tie where they are stable; the search answers that
// itself, with the enumeration's first tie and the points before it.
TEST(FastSearch, IdenticalPhasesTieAsInTheEnumeration) {
    ExpectVouchedAndSame(IdenticalPhases(), "identical phases", true);
    EXPECT_TRUE(FastEquilibriumSearch(IdenticalPhases()).Tie.has_value());
}

// A plane of its own through a vertex ties there; the search finds that tie
// by enumerating the few planes near the region.
TEST(FastSearch, APlaneThroughAVertexTiesAsInTheEnumeration) {
    ExpectVouchedAndSame(PlaneThroughACorner(), "a plane through a corner", true);
    const FastSearchResult fast = FastEquilibriumSearch(PlaneThroughACorner());
    EXPECT_TRUE(fast.Tie.has_value());
    EXPECT_TRUE(fast.NearRegionEnumerated);
}

// Random plane tables of small whole coefficients, which meet in many
// degenerate ways: whatever the search vouches for is the enumeration's, and
// it vouches for most of them.
TEST(FastSearch, RandomTablesOfSmallWholeCoefficients) {
    std::map<SearchVerdict, int> verdicts;
    int tables = 0;
    for (int dimension = 2; dimension <= 4; ++dimension) {
        for (int seed = 0; seed < 150; ++seed) {
            std::mt19937 random(seed * 7919 + dimension);
            std::uniform_int_distribution<int> small(-1, 3), pick(0, 99);
            SearchInput table = Box(dimension, -10, 10, &random);
            const int phases = 6 + seed % 12;
            for (int p = 0; p < phases; ++p) {
                SearchPlane plane;
                do {
                    for (int a = 0; a < dimension; ++a) plane.Coef[a] = small(random);
                } while (plane.Coef == std::array<double, 4>{});
                plane.Const =
                    small(random) * 4 + std::uniform_real_distribution<double>(-1, 0)(random);
                plane.Excluded = pick(random) < 10;
                plane.AlwaysShow = pick(random) < 10;
                table.Planes.push_back(plane);
            }
            const FastSearchResult fast = FastEquilibriumSearch(table);
            ++verdicts[fast.Verdict];
            ++tables;
            if (fast.Verdict == SearchVerdict::Vouched) {
                ExpectVouchedAndSame(
                    table, std::to_string(dimension) + "D seed " + std::to_string(seed), true);
            }
        }
    }
    EXPECT_GE(verdicts[SearchVerdict::Vouched], 0.9 * tables);
}

// Many phases of few compositions (whole coefficients 0 to 3, so many share
// one) with whole-number energies: some planes pass through the lowest corner
// of the box, the others a whole number of kJ/mol per atom above it. Every
// point then lies within rounding of the corner, mostly just below the
// limits, and what is left of the region is far finer than the polytope can
// tell. The search answers itself by enumerating the planes near the corner.
TEST(FastSearch, PhasesThroughTheLowestCornerAreTheEnumerations) {
    int tables = 0, vouched = 0, enumerated_near = 0, empty = 0;
    for (int dimension = 2; dimension <= 3; ++dimension) {
        for (int seed = 0; seed < 10; ++seed) {
            std::mt19937 random(seed * 7919 + dimension * 13);
            std::uniform_int_distribution<int> coefficient(0, 3), above(0, 10);
            std::uniform_real_distribution<double> shift(-1, 1);
            SearchInput table = Box(dimension, -100, 0, &random);
            for (int p = 0; p < 160; ++p) {
                SearchPlane plane;
                double atoms = 0;
                while (atoms == 0) {
                    for (int a = 0; a < dimension; ++a)
                        atoms += plane.Coef[a] = coefficient(random);
                }
                const double corner = -100 * atoms;
                const double energy = above(random) == 0 ? corner : corner + above(random) * atoms;
                plane.Const = energy * (1e-14 * shift(random) + 1);
                table.Planes.push_back(plane);
            }
            const std::string label = std::to_string(dimension) + "D seed " + std::to_string(seed);
            const FastSearchResult fast = FastEquilibriumSearch(table);
            ++tables;
            if (fast.Verdict != SearchVerdict::Vouched) continue;
            ++vouched;
            enumerated_near += fast.NearRegionEnumerated;
            empty += fast.Points.empty() && !fast.Tie;
            ExpectVouchedAndSame(table, label, true);
        }
    }
    EXPECT_GE(vouched, 0.9 * tables);
    EXPECT_GT(enumerated_near, 0);
    EXPECT_GT(empty, 0);
}

// One phase's row pasted many times, each copy with its own random shift
// (too close to keep the copies apart): the search answers itself, with the
// enumeration's points, and its tie where the copies meet in one.
TEST(FastSearch, RowsPastedManyTimesAreTheEnumerations) {
    struct Pasted {
        int dimension, copies;
    };
    int tables = 0, vouched = 0, ties = 0;
    for (const Pasted p :
         {Pasted{2, 300}, Pasted{3, 2}, Pasted{3, 60}, Pasted{4, 5}, Pasted{4, 40}}) {
        for (int seed = 0; seed < 30; ++seed) {
            std::mt19937 random(seed * 104729 + p.dimension * 31 + p.copies);
            std::uniform_real_distribution<double> unit(0, 1), shift(-1, 1);
            SearchInput table = Box(p.dimension, -100, 0, &random);
            // Compounds on a bowl, so that most are stable somewhere.
            for (int k = 0; k < 10; ++k) {
                SearchPlane plane;
                double atoms = 0, squares = 0;
                for (int a = 0; a < p.dimension; ++a) {
                    plane.Coef[a] = 1 + std::floor(unit(random) * 3);
                    atoms += plane.Coef[a];
                }
                for (int a = 0; a < p.dimension; ++a) squares += std::pow(plane.Coef[a] / atoms, 2);
                plane.Const = atoms * (60 * (squares - 1) + unit(random));
                table.Planes.push_back(plane);
            }
            const int source = 10 + seed % 10;
            const SearchPlane row = table.Planes[source];
            for (int k = 0; k < p.copies; ++k) {
                SearchPlane copy = row;
                copy.Const = row.Const * (1e-14 * shift(random) + 1);
                table.Planes.insert(table.Planes.begin() + source + 1, copy);
            }
            const std::string label = std::to_string(p.dimension) + "D, " +
                                      std::to_string(p.copies) + " copies, seed " +
                                      std::to_string(seed);
            const FastSearchResult fast = FastEquilibriumSearch(table);
            ++tables;
            if (fast.Verdict != SearchVerdict::Vouched) continue;
            ++vouched;
            ties += fast.Tie.has_value();
            ExpectVouchedAndSame(table, label, true);
        }
    }
    EXPECT_GE(vouched, 0.9 * tables);
    EXPECT_GT(ties, 0);
}

}  // namespace
}  // namespace molvex
