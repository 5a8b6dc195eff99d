// An output-sensitive search for the equilibrium points of one computation
// pass. It finds exactly the quadruples that the full enumeration of every
// combination of four planes accepts, in the same ascending order and with
// the same coordinates, or it says that it cannot vouch for that, and the
// caller runs the full enumeration instead. Why the result is the same is
// explained at the top of core/fast_search.cpp.
#pragma once

#include <vector>

#include "core/equilibrium.h"

namespace molvex {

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
    TooLarge,         // more than two million entries
};

struct FastSearchResult {
    SearchVerdict Verdict = SearchVerdict::Vouched;
    std::vector<AcceptedPoint> Points;  // ascending slot order; only when vouched
    // Where copies of one plane (the same coefficients) meet, the search tests
    // every combination there with the enumeration's own arithmetic and keeps
    // what the enumeration would find: points beside the vertices, and the
    // first tie, with the points that come before it in enumeration order.
    std::optional<CompetingEntry> Tie;
    bool CopiesDecided = false;  // some point was decided that way
    // The region was too fine for the polytope (planes that pass within
    // rounding reach of it in crowds, or leave it out by no clear margin):
    // every combination of the planes near it was decided by the
    // enumeration's own solve and test, and the result is the enumeration's.
    bool NearRegionEnumerated = false;
};

FastSearchResult FastEquilibriumSearch(const SearchInput& input);

const char* SearchVerdictText(SearchVerdict verdict);

}  // namespace molvex
