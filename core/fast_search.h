// An output-sensitive search for the equilibrium points of one computation
// pass. It finds exactly the quadruples that the full enumeration of every
// combination of four planes accepts, in the same ascending order and with
// the same coordinates, or it says that it cannot vouch for that, and the
// caller runs the full enumeration instead. Why the result is the same is
// explained at the top of core/fast_search.cpp.
#pragma once

#include <array>
#include <vector>

namespace molvex {

// One entry of the calculation list as the search reads it: the plane
// Coef · (X, Y, Z, W) = Const, with Const the randomly shifted constant.
struct SearchPlane {
    std::array<double, 4> Coef{};
    double Const = 0;
    bool Excluded = false;
    bool AlwaysShow = false;
};

// The mode in which a quadruple was accepted: ordinary (at least one member
// phase without "always show"), or the plane of one always-show phase inside
// the limit box and the cut planes.
enum class EqPointMode { Ordinary, AlwaysShow };

struct FoundEqPoint {
    std::array<int, 4> Slots{};  // ascending slots of the calculation list
    std::array<double, 4> Mu{};  // X, Y, Z, W
    EqPointMode Mode = EqPointMode::Ordinary;
};

// Why the search could not vouch for its result (or that it could).
enum class SearchVerdict {
    Vouched,
    ExactTie,         // some plane passes exactly through a point the search met
    DegenerateCut,    // a new point would come from a (nearly) singular system
    NotSimple,        // more planes than the dimension meet at a point
    Unverified,       // a found point fails the full admissibility test
    MissedNeighbour,  // a nearly tied neighbouring combination is admissible too
    CrowdedPoint,     // too many planes nearly pass through one point
    EmptyRegion,      // nothing of the box, or of the cut section, is admissible
    UnboundedRegion,  // a limit plane is excluded, so the box is open
};

struct FastSearchResult {
    SearchVerdict Verdict = SearchVerdict::Vouched;
    std::vector<FoundEqPoint> Points;  // ascending slot order; only when vouched
};

// planes: the whole calculation list, slot by slot (slots 0 and 1 the cut-plane
// slots, 2 to 9 the limit planes, the phases from 10 on); cutPlaneCount: the
// number of occupied cut-plane slots (slot 1 first, then slot 0).
FastSearchResult FastEquilibriumSearch(const std::vector<SearchPlane>& planes, int cutPlaneCount);

const char* SearchVerdictText(SearchVerdict verdict);

}  // namespace molvex
