// The reference search against the enumeration written out literally: every
// combination of four slots, filtered, solved and tested in the plainest way.
// Both must accept the same quadruples in the same order with the same bits.
#include <gtest/gtest.h>

#include <random>

#include "core/equilibrium.h"
#include "core/system_model.h"
#include "tests/core/diagram_test_support.h"
#include "tests/support/generated_systems.h"

namespace molvex {
namespace {

SearchInput InputOf(const SystemModel& system) {
    SearchInput input;
    input.CutPlaneCount = system.CutPlaneCount();
    for (const Phase* entry : system.CalcList()) {
        input.Planes.push_back({entry->DisplayEnergyCoefficients(), entry->ShiftedConstTerm(),
                                entry->ExcludedFromCalc(), entry->AlwaysShow()});
    }
    return input;
}

bool UsesExactlyTheOccupiedCutSlots(const std::array<int, 4>& s, int cuts) {
    const bool has_slot0 = s[0] == 0;
    const bool has_slot1 = s[0] == 1 || s[1] == 1;
    return has_slot1 == (cuts >= 1) && has_slot0 == (cuts == 2);
}

SearchResult LiteralSearch(const SearchInput& input) {
    SearchResult result;
    const int n = static_cast<int>(input.Planes.size());
    const auto& planes = input.Planes;
    for (int a = 0; a < n; ++a) {
        for (int b = a + 1; b < n; ++b) {
            for (int c = b + 1; c < n; ++c) {
                for (int d = c + 1; d < n; ++d) {
                    const std::array<int, 4> s{a, b, c, d};
                    if (!UsesExactlyTheOccupiedCutSlots(s, input.CutPlaneCount)) continue;
                    if (d < 10) continue;
                    int ordinary = 0, always = 0;
                    bool excluded = false;
                    for (int slot : s) {
                        excluded |= planes[slot].Excluded;
                        if (slot >= 10) ++(planes[slot].AlwaysShow ? always : ordinary);
                    }
                    if (excluded || (ordinary == 0 && always != 1)) continue;
                    const auto mode =
                        ordinary >= 1 ? CombinationMode::Ordinary : CombinationMode::AlwaysShow;
                    const auto mu = SolveEqPoint(input, s);
                    if (!mu) continue;
                    bool admissible = true;
                    int competing = -1;
                    for (int j = 2; j < n && admissible; ++j) {
                        if ((mode == CombinationMode::AlwaysShow && j >= 10) ||
                            planes[j].Excluded || j == a || j == b || j == c || j == d) {
                            continue;
                        }
                        const auto& p = planes[j];
                        const double r = (((p.Coef[0] * (*mu)[0] + p.Coef[1] * (*mu)[1]) +
                                           p.Coef[2] * (*mu)[2]) +
                                          p.Coef[3] * (*mu)[3]) -
                                         p.Const;
                        if (r > 0) admissible = false;
                        if (r == 0) competing = j;
                    }
                    if (!admissible) continue;
                    if (competing >= 0) {
                        result.Tie = CompetingEntry{s, competing};
                        return result;
                    }
                    result.Points.push_back({s, *mu, mode});
                }
            }
        }
    }
    return result;
}

void ExpectSameResult(const SearchResult& expected, const SearchResult& actual) {
    ASSERT_EQ(actual.Points.size(), expected.Points.size());
    for (std::size_t k = 0; k < expected.Points.size(); ++k) {
        EXPECT_EQ(actual.Points[k].Slots, expected.Points[k].Slots) << k;
        EXPECT_EQ(actual.Points[k].Mu, expected.Points[k].Mu) << k;
        EXPECT_EQ(actual.Points[k].Mode, expected.Points[k].Mode) << k;
    }
    ASSERT_EQ(actual.Tie.has_value(), expected.Tie.has_value());
    if (expected.Tie) {
        EXPECT_EQ(actual.Tie->Slots, expected.Tie->Slots);
        EXPECT_EQ(actual.Tie->CompetingSlot, expected.Tie->CompetingSlot);
    }
}

struct Case {
    int dimension, phases;
    std::vector<std::array<double, 4>> cuts;
};

TEST(ReferenceSearch, MatchesTheLiteralEnumeration) {
    const Case cases[] = {
        {2, 25, {}},
        {3, 25, {}},
        {3, 20, {{1, 1, 0, 0}}},
        {4, 18, {}},
        {4, 16, {{0, 0, 1, 1}}},
        {4, 14, {{1, 0, 0, 0}, {0, 1, 1, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.dimension << "D, " << c.phases << " phases, "
                                          << c.cuts.size() << " cut planes");
        auto system = MakeGeneratedSystem(c.dimension, c.phases, 17);
        for (const auto& cut : c.cuts) ASSERT_TRUE(Accepted(system->AddCutPlane(cut, -60)));
        // Some phases shown whatever their energy, some left out.
        for (std::size_t k = 0; k < system->DiagramPhases().size(); ++k) {
            if (k % 7 == 3) system->DiagramPhaseAt(k).SetAlwaysShow(true);
            if (k % 11 == 5) system->DiagramPhaseAt(k).SetExcludeFromCalc(true);
        }
        const SearchInput input = InputOf(*system);
        const SearchResult literal = LiteralSearch(input);
        EXPECT_GT(literal.Points.size(), 4u);
        ExpectSameResult(literal, ReferenceSearch(input));
    }
}

TEST(ReferenceSearch, StopsAtTheSameTie) {
    auto system = MakeGeneratedSystem(3, 12, 4);
    // Every entry without its random shift (with a shift of 0 the shifted
    // constant is the constant itself), and in slot 16 a copy of the plane of
    // phase 5 (slot 14), with its own flags: the copy ties at each of phase
    // 5's points.
    SearchInput input = InputOf(*system);
    for (int slot = 0; slot < system->CalcListSize(); ++slot) {
        input.Planes[slot].Const = system->CalcList()[slot]->ConstTerm();
    }
    input.Planes[16].Coef = input.Planes[14].Coef;
    input.Planes[16].Const = input.Planes[14].Const;
    const SearchResult literal = LiteralSearch(input);
    ASSERT_TRUE(literal.Tie.has_value());
    ExpectSameResult(literal, ReferenceSearch(input));
}

// The plane of the phase in `source` pasted `copies` times, each copy with a
// random shift of its own as the model gives it: all together after the
// phase, or spread among the other phases.
SearchInput WithCopies(const SystemModel& system, int source, int copies, bool spread,
                       std::uint32_t seed) {
    SearchInput input = InputOf(system);
    std::mt19937 random(seed);
    SearchPlane copy = input.Planes[source];
    for (int k = 0; k < copies; ++k) {
        const double shift = std::uniform_real_distribution<double>(-1, 1)(random);
        copy.Const = system.CalcList()[source]->ConstTerm() * (1e-14 * shift + 1);
        const int at = spread ? std::uniform_int_distribution<int>(
                                    10, static_cast<int>(input.Planes.size()))(random)
                              : source + 1;
        input.Planes.insert(input.Planes.begin() + at, copy);
    }
    return input;
}

// Combinations of two copies are skipped unsolved: exactly those that the
// degeneracy test skips, whatever the copies' shifts and places.
TEST(ReferenceSearch, CopiesOfAPlaneMatchTheLiteralEnumeration) {
    struct CopiesCase {
        int dimension, phases, source, copies;
        bool spread;
        std::vector<std::array<double, 4>> cuts;
    };
    const CopiesCase cases[] = {
        {2, 12, 13, 40, false, {}},
        {2, 12, 15, 25, true, {}},
        {3, 12, 14, 30, false, {}},
        {3, 10, 12, 20, true, {}},
        {3, 10, 16, 20, false, {{1, 1, 0, 0}}},
        {4, 9, 13, 12, false, {}},
        {4, 8, 15, 10, true, {}},
        {4, 8, 12, 8, false, {{0, 0, 1, 1}}},
    };
    int ties = 0;
    for (const CopiesCase& c : cases) {
        for (std::uint32_t seed = 1; seed <= 3; ++seed) {
            SCOPED_TRACE(::testing::Message()
                         << c.dimension << "D, " << c.copies << " copies of slot " << c.source
                         << (c.spread ? " spread" : "") << ", seed " << seed);
            auto system = MakeGeneratedSystem(c.dimension, c.phases, 30 + seed);
            for (const auto& cut : c.cuts) ASSERT_TRUE(Accepted(system->AddCutPlane(cut, -60)));
            const SearchInput input = WithCopies(*system, c.source, c.copies, c.spread, seed);
            const SearchResult literal = LiteralSearch(input);
            ties += literal.Tie.has_value();
            ExpectSameResult(literal, ReferenceSearch(input));
        }
    }
    EXPECT_GT(ties, 0);  // the copies' shifts are too close to keep them apart everywhere
}

}  // namespace
}  // namespace molvex
