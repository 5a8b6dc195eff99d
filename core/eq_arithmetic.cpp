/*
 * Finds the point where four search planes meet and checks it against the others. SolveQuad reads
 * the four planes a SlotQuad names as a 4x4 system, rejects it as near-singular, then solves it by
 * cofactors. TestQuadPoint then judges that point against planes 2 through last.
 */
#include "core/eq_arithmetic.h"

#include <algorithm>
#include <cmath>

namespace molvex {

namespace {

// Bound on |det| over the product of column lengths; by Hadamard's inequality that ratio is in [0,
// 1].
constexpr double kDegenerateRatio = 1e-12;

double Det3(double a, double b, double c, double d, double e, double f, double g, double h,
            double i) {
    return a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
}

}  // namespace

QuadSolution SolveQuad(const std::vector<SearchPlane>& planes, const SlotQuad& q) {
    std::array<std::array<double, 4>, 4> m{};
    EqCoords e{};
    for (int r = 0; r < 4; ++r) {
        m[r] = planes[q[r]].Coef;
        e[r] = planes[q[r]].Const;
    }
    // Product of column lengths bounds |det|, so det/p is scale-free; the identity gives exactly
    // 1, and any zero column makes p zero.
    double p = 1.0;
    for (int c = 0; c < 4; ++c) {
        p *= std::sqrt(m[0][c] * m[0][c] + m[1][c] * m[1][c] + m[2][c] * m[2][c] +
                       m[3][c] * m[3][c]);
    }
    std::array<std::array<double, 4>, 4> cof{};  // cofactor of element (r, c)
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            std::array<double, 9> minor{};
            int k = 0;
            for (int rr = 0; rr < 4; ++rr) {
                if (rr == r) continue;
                for (int cc = 0; cc < 4; ++cc) {
                    if (cc != c) minor[k++] = m[rr][cc];
                }
            }
            const double det3 = Det3(minor[0], minor[1], minor[2], minor[3], minor[4], minor[5],
                                     minor[6], minor[7], minor[8]);
            cof[r][c] = (r + c) % 2 == 0 ? det3 : -det3;
        }
    }
    const double det =
        m[0][0] * cof[0][0] + m[0][1] * cof[0][1] + m[0][2] * cof[0][2] + m[0][3] * cof[0][3];
    QuadSolution s;
    // When degenerate, s is returned without setting Degenerate to false or filling Mu.
    if (p == 0 || std::fabs(det / p) <= kDegenerateRatio) return s;
    s.Degenerate = false;
    s.Ratio = std::fabs(det / p);
    const double inv = 1.0 / det;
    // The inverse is the transposed cofactor matrix over det, so Mu[c] sums cof[r][c] times e[r]
    // over rows r.
    for (int c = 0; c < 4; ++c) {
        s.Mu[c] = (cof[0][c] * inv) * e[0] + (cof[1][c] * inv) * e[1] + (cof[2][c] * inv) * e[2] +
                  (cof[3][c] * inv) * e[3];
    }
    return s;
}

TestOutcome TestQuadPoint(const std::vector<SearchPlane>& planes, const SlotQuad& q,
                          const EqCoords& mu, int last) {
    bool competing = false;
    for (int j = 2; j <= last; ++j) {
        // The quad's own planes pass through the point by construction, so they are skipped.
        if (planes[j].Excluded || std::find(q.begin(), q.end(), j) != q.end()) continue;
        const double d = PlaneResidual(planes[j], mu);
        // Any positive residual rejects at once; an exact zero only marks Competing when no plane
        // rejects.
        if (d > 0) return TestOutcome::Rejected;
        if (d == 0) competing = true;
    }
    return competing ? TestOutcome::Competing : TestOutcome::Accepted;
}

}  // namespace molvex
