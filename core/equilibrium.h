// The search for equilibrium points: the combinations of four entries of the
// calculation list whose planes meet in one point at which no other entry's
// inequality c·μ ≤ E is violated.
//
// The search works on a snapshot of the calculation list and produces the
// accepted quadruples in ascending slot order (i1 outermost), each with its
// coordinates and its mode. ComputeEquilibria (SystemModel) records those
// as points, lines and planes and builds the polygons and the BSP tree from
// them, whatever search produced them. The reference search enumerates every
// combination; any other search must give exactly the same quadruples, in the
// same order, with the same coordinates (it gets them from SolveEqPoint) and
// the same tie.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/computation_control.h"

namespace molvex {

class SystemModel;

// Which search ComputeEquilibria runs: the enumeration of every combination,
// or the vertex search of core/fast_search.h, which gives the same result and
// runs the enumeration itself wherever it cannot vouch for that.
enum class SearchMode { Reference, Fast };

// Fixed roles of the calculation list's slots.
inline constexpr int kSecondCutSlot = 0;
inline constexpr int kFirstCutSlot = 1;
inline constexpr int kWLowerLimitSlot = 2;
inline constexpr int kWUpperLimitSlot = 3;
inline constexpr int kFirstPhaseSlot = 10;

// One entry of the calculation list as the search reads it.
struct SearchPlane {
    std::array<double, 4> Coef{};  // DispEnergyCoef: X, Y, Z, W
    double Const = 0;              // ShiftedConstTerm
    bool Excluded = false;         // ExcludeFromCalc
    bool AlwaysShow = false;       // read for chemical phases (slot >= kFirstPhaseSlot) only
};

// c·μ − E of one entry at a point: the one expression behind every
// admissibility decision, whichever search asks.
inline double PlaneResidual(double cx, double cy, double cz, double cw, double e, double x,
                            double y, double z, double w) {
    return (((cx * x + cy * y) + cz * z) + cw * w) - e;
}
inline double PlaneResidual(const SearchPlane& plane, double x, double y, double z, double w) {
    const auto& c = plane.Coef;
    return PlaneResidual(c[0], c[1], c[2], c[3], plane.Const, x, y, z, w);
}

struct SearchInput {
    std::vector<SearchPlane> Planes;  // indexed by slot
    int CutPlaneCount = 0;
    // Another thread's request to stop, and where the enumeration reports its
    // progress; none when nobody follows the search.
    ComputationControl* Control = nullptr;
};

// An ordinary combination has at least one chemical member without
// AlwaysShow; an always-show combination has exactly one chemical member, which
// has AlwaysShow, and is tested against the limit and cut planes only.
enum class CombinationMode : std::uint8_t { Ordinary, AlwaysShow };

struct AcceptedPoint {
    std::array<int, 4> Slots{};  // ascending
    std::array<double, 4> Mu{};  // X, Y, Z, W
    CombinationMode Mode = CombinationMode::Ordinary;
};

// A fifth entry whose plane passes exactly through an otherwise admissible point.
struct CompetingEntry {
    std::array<int, 4> Slots{};
    int CompetingSlot = -1;  // the last such entry in slot order
};

struct SearchResult {
    // The accepted quadruples in enumeration order; after a tie, those found before it.
    std::vector<AcceptedPoint> Points;
    std::optional<CompetingEntry> Tie;  // the search stops at the first tie
    SearchMode FoundBy = SearchMode::Reference;
    // The vertex search decided points where copies of one plane meet by
    // testing every combination there as the enumeration does: lines with
    // more than two points are then the enumeration's own.
    bool CopiesDecided = false;
    // The vertex search decided every point by testing every combination of
    // the planes near the region as the enumeration does: its lines are the
    // enumeration's own.
    bool NearRegionEnumerated = false;
    // Stopped on request: the points are incomplete and tell nothing.
    bool Cancelled = false;
};

SearchResult FindEquilibria(const SearchInput& input, SearchMode mode);

// The calculation list of a system as a search reads it.
SearchInput SnapshotCalcList(const SystemModel& system);

// Every combination of four entries, as the slot ranges of the cut planes allow.
SearchResult ReferenceSearch(const SearchInput& input);

// For every slot, the first slot whose plane has exactly the same
// coefficients (the slot itself when no earlier one has). Two such rows make
// a combination's determinant vanish up to rounding far below the degeneracy
// bound, so no search ever accepts them together; rows with a coefficient so
// small or large that products of four could leave the normal range are
// never matched (then every slot is its own). Excluded entries are their own.
std::vector<int> SameCoefficientClasses(const SearchInput& input);

// The point where the planes of four slots meet, and how well it is
// determined: |det M| divided by the product of M's column lengths (at most 1,
// small for nearly dependent planes).
struct EqPointSolution {
    std::array<double, 4> Mu{};
    double DetRatio = 0;
};

// The point where the planes of the four slots meet; nothing when their
// coefficient matrix is (nearly) singular. Bit for bit what the reference
// search computes for that quadruple.
std::optional<std::array<double, 4>> SolveEqPoint(const SearchInput& input,
                                                  const std::array<int, 4>& slots);
// The same point, with its determinant ratio.
std::optional<EqPointSolution> SolveEqPointWithRatio(const SearchInput& input,
                                                     const std::array<int, 4>& slots);

// The mode of a quadruple, or nothing when it is never recorded (a member is
// excluded, no chemical member, or only always-show members but not exactly
// one): the enumeration's rule, which the vertex search applies as well.
std::optional<CombinationMode> ModeOfQuadruple(const SearchInput& input,
                                               const std::array<int, 4>& slots);

enum class PointTest : std::uint8_t { Accepted, Rejected, Tie };
struct PointTestResult {
    PointTest Outcome = PointTest::Rejected;
    int CompetingSlot = -1;  // for a tie
};

// Tests solved points against every other included entry, by exact
// comparison: a point is inadmissible when some entry's c·μ − E is above 0, a
// tie when none is and some is exactly 0 (the last such entry in slot order
// is the competing one). Built once per pass; testing allocates nothing.
class EqPointTester {
public:
    explicit EqPointTester(const SearchInput& input);
    PointTestResult Test(const std::array<int, 4>& slots, const std::array<double, 4>& mu,
                         CombinationMode mode);

private:
    // c·μ − E of the entry in slot j.
    double Residual(int j, const std::array<double, 4>& mu) const;
    bool RejectedByLastViolator(const std::array<int, 4>& slots, const std::array<double, 4>& mu,
                                CombinationMode mode) const;

    const SearchInput& input_;
    std::vector<int> walk_;        // the included slots from kWLowerLimitSlot on, ascending
    std::size_t limit_count_ = 0;  // how many of them are limit planes
    int last_violator_ = -1;       // the entry that rejected the last rejected point
};

}  // namespace molvex
