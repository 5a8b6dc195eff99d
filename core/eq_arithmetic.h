// The arithmetic of one combination of four planes: its solved point and the
// residual of another plane there. Every path that decides about equilibrium
// points uses these, so equal inputs give equal decisions bit for bit.
#pragma once

#include <array>
#include <vector>

#include "core/fast_search.h"

namespace molvex {

using SlotQuad = std::array<int, 4>;
using EqCoords = std::array<double, 4>;

struct QuadSolution {
    bool Degenerate = true;
    EqCoords Mu{};
    double Ratio = 0;  // |det| / product of the column lengths
};

QuadSolution SolveQuad(const std::vector<SearchPlane>& planes, const SlotQuad& q);

inline double PlaneResidual(const SearchPlane& plane, const EqCoords& mu) {
    const auto& c = plane.Coef;
    return ((c[0] * mu[0] + c[1] * mu[1]) + c[2] * mu[2]) + c[3] * mu[3] - plane.Const;
}

enum class TestOutcome { Accepted, Rejected, Competing };

// The admissibility test of a solved point against the slots 2 .. last.
TestOutcome TestQuadPoint(const std::vector<SearchPlane>& planes, const SlotQuad& q,
                          const EqCoords& mu, int last);

}  // namespace molvex
