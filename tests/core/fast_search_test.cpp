#include "core/fast_search.h"

#include <gtest/gtest.h>

#include <bit>
#include <random>

namespace molvex {
namespace {

double Shifted(double constant, std::mt19937& random) {
    const double shift = std::uniform_real_distribution<double>(-1, 1)(random);
    return constant * (1e-14 * shift + 1);
}

// A plane table like the calculation list: cut-plane slots, the limit box of
// the given ranges, then the phases.
using PlaneTable = SearchInput;

PlaneTable MakeBox(int dimension, std::mt19937& random, double lower = -10, double upper = 10) {
    PlaneTable table;
    table.Planes.resize(10);
    auto limit = [&](int slot, int axis, double sign, double constant) {
        table.Planes[slot].Coef[axis] = sign;
        table.Planes[slot].Const = Shifted(constant, random);
    };
    limit(2, 3, -1, 100000);
    limit(3, 3, 1, 100000);
    const bool hasZ = dimension >= 3;
    limit(4, 2, -1, hasZ ? 1e-12 - lower : 100000);
    limit(5, 2, 1, hasZ ? 1e-12 + upper : 100000);
    limit(6, 1, -1, 3e-12 - lower);
    limit(7, 1, 1, 3e-12 + upper);
    limit(8, 0, -1, 2e-12 - lower);
    limit(9, 0, 1, 2e-12 + upper);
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

// Phases tangent to (or a little off) a sphere inside the box, so that many
// of them are stable; some duplicated, some parallel, some excluded or shown
// always.
struct PhaseMix {
    int Count = 20;
    double Unstable = 0.2;
    double Twin = 0;
    double Parallel = 0;
    double Excluded = 0;
    double AlwaysShow = 0;
};

void AddPhases(PlaneTable& table, int dimension, const PhaseMix& mix, std::mt19937& random) {
    std::uniform_real_distribution<double> unit(0, 1);
    std::uniform_int_distribution<int> small(0, 3);
    const int axes = dimension;
    std::vector<double> unshifted;
    for (int i = 0; i < mix.Count; ++i) {
        SearchPlane plane;
        double constant;
        if (!unshifted.empty() && unit(random) < mix.Twin + mix.Parallel) {
            const int k = std::uniform_int_distribution<int>(0, unshifted.size() - 1)(random);
            plane.Coef = table.Planes[10 + k].Coef;
            const bool twin = unit(random) < mix.Twin / (mix.Twin + mix.Parallel);
            constant = unshifted[k] + (twin ? 0 : (unit(random) - 0.5) * 4);
        } else {
            double norm = 0;
            do {
                norm = 0;
                for (int a = 0; a < axes; ++a) {
                    plane.Coef[a] = small(random) - (a == 3 ? 1.5 : 0.0);
                    norm += plane.Coef[a] * plane.Coef[a];
                }
            } while (norm == 0);
            constant = 6 * std::sqrt(norm) - (unit(random) < mix.Unstable ? -3 : unit(random));
        }
        unshifted.push_back(constant);
        plane.Const = Shifted(constant, random);
        plane.Excluded = unit(random) < mix.Excluded;
        plane.AlwaysShow = unit(random) < mix.AlwaysShow;
        table.Planes.push_back(plane);
    }
}

void AddUserCut(PlaneTable& table, std::mt19937& random, int axes) {
    std::uniform_real_distribution<double> coef(-1, 1);
    const int slot = 1 - table.CutPlaneCount;
    SearchPlane& cut = table.Planes[slot];
    for (int a = 0; a < axes; ++a) cut.Coef[a] = std::round(coef(random) * 4) / 2;
    if (cut.Coef == std::array<double, 4>{}) cut.Coef[0] = 1;
    cut.Const = coef(random) * 3;
    ++table.CutPlaneCount;
}

void ExpectSameAsEnumeration(const PlaneTable& table, const FastSearchResult& fast,
                             const std::string& label) {
    const SearchResult all = ReferenceSearch(table);
    if (fast.Verdict != SearchVerdict::Vouched) return;
    ASSERT_FALSE(all.Tie) << label;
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

struct MixCase {
    const char* Name;
    PhaseMix Mix;
    int UserCuts;
};

TEST(FastSearch, MatchesTheFullEnumerationOnRandomTables) {
    const MixCase cases[] = {
        {"plain", {.Count = 14}, 0},
        {"unstable", {.Count = 14, .Unstable = 0.7}, 0},
        {"twins", {.Count = 14, .Twin = 0.2}, 0},
        {"parallel", {.Count = 14, .Parallel = 0.2}, 0},
        {"excluded", {.Count = 14, .Excluded = 0.2}, 0},
        {"always show", {.Count = 14, .AlwaysShow = 0.3}, 0},
        {"one cut", {.Count = 14, .Twin = 0.05, .AlwaysShow = 0.1}, 1},
        {"two cuts", {.Count = 14, .Excluded = 0.1, .AlwaysShow = 0.1}, 2},
    };
    std::map<SearchVerdict, int> verdicts;
    for (const MixCase& c : cases) {
        for (int dimension = 2; dimension <= 4; ++dimension) {
            for (int seed = 0; seed < 40; ++seed) {
                std::mt19937 random(seed * 7919 + dimension);
                PlaneTable table = MakeBox(dimension, random);
                const int cuts = std::min(c.UserCuts, 2 - table.CutPlaneCount);
                for (int i = 0; i < cuts; ++i) AddUserCut(table, random, dimension);
                AddPhases(table, dimension, c.Mix, random);
                const FastSearchResult fast = FastEquilibriumSearch(table);
                ++verdicts[fast.Verdict];
                if (fast.Verdict != SearchVerdict::Vouched)
                    std::printf("%s %dD seed %d: %s, enumeration tie %d\n", c.Name, dimension, seed,
                                SearchVerdictText(fast.Verdict),
                                ReferenceSearch(table).Tie.has_value());
                ExpectSameAsEnumeration(table, fast,
                                        std::string(c.Name) + " " + std::to_string(dimension) +
                                            "D seed " + std::to_string(seed));
            }
        }
    }
    for (auto [verdict, count] : verdicts) {
        std::printf("%s: %d\n", SearchVerdictText(verdict), count);
    }
}

}  // namespace
}  // namespace molvex
