// Fast equilibrium search.
//
// What the full enumeration accepts. A quadruple Q of calculation-list slots
// (ascending, holding every occupied cut plane, at least one phase) is solved
// for its point mu_Q; in ordinary mode it is accepted when every other tested
// plane j (the non-excluded slots 2 .. N-1) has d(Q, j) = c_j . mu_Q - E_j < 0.
// In exact arithmetic those are the vertices of the polytope
//     P = { mu : c_j . mu <= E_j for every tested j } intersected with the cut planes,
// a polytope of dimension D = 4 - (number of cut planes), bounded by the
// limit box. In always-show mode (one always-show phase, the other members cut
// and limit planes) only the limit planes are tested.
//
// How this search finds them.
// 1. The box: every combination of D limit planes with the cut planes is
//    solved and tested against the other limit planes, exactly as the
//    enumeration would. The vertices are linked to their D neighbours: two
//    vertices are neighbours when they share all but one member (an edge).
// 2. Beneath-beyond: the phases are added one by one. For every vertex v the
//    sign of d(v, h) is taken from the same arithmetic as the enumeration's
//    test of (v, h). Vertices with d > 0 go; on every edge from a vertex that
//    goes to one that stays, the new vertex (edge planes + h) is solved with
//    the enumeration's own solve; the new vertices are linked to each other
//    through the edges that lie in h. For a simple polytope each such edge is
//    shared by exactly two new vertices.
// 3. Verification: every final vertex is tested against every tested plane,
//    again with the enumeration's arithmetic, so every reported quadruple is one
//    that the enumeration accepts with the same coordinates bit for bit.
// 4. Completeness: the set of final vertices is closed under the polytope's
//    edges and the vertex graph of a polytope is connected, so in exact
//    arithmetic it is the whole vertex set. Rounding can only change a decision
//    where a plane passes within rounding distance of a point: every plane
//    that comes that close to a final vertex (a near tie, |d| below a bound
//    that grows with the conditioning of the vertex's solve) makes the search
//    run the enumeration's solve and test on every combination of the vertex's
//    members and the nearly tied planes; if one of those is accepted, or ties
//    exactly, the search cannot vouch. Duplicated phases (planes that differ
//    only by the random shift) are the common case of this and pass.
// 5. Always-show phases: their quadruples hold one such phase plus cut and
//    limit planes, so they are enumerated in full (at most 35 per phase).
// Anything else that the above cannot settle (an exact tie, a new vertex whose
// system is singular or nearly so, an edge shared by more or fewer than two
// vertices, a verification that fails, an empty region) makes the search
// refuse; the caller then runs the enumeration itself, so messages, new
// random shifts and retries stay exactly as before.
#include "core/fast_search.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <unordered_set>

namespace molvex {

namespace {

using Quad = std::array<int, 4>;
using Triple = std::array<int, 3>;
using Point = std::array<double, 4>;

constexpr int kFirstLimitSlot = kWLowerLimitSlot;
constexpr int kLimitCount = 8;
// Edge keys pack three slots into 64 bits: up to two million entries.
constexpr int kSlotBits = 21;
// More nearly tied planes at one point than this, and the neighbourhood check
// (all combinations of members and tied planes) is no longer worth it.
constexpr int kMaxNearTies = 6;
// A plane nearer to a point than this fraction of the magnitudes involved is
// treated as passing through it (far above rounding, far below real gaps).
constexpr double kNearTieTolerance = 1e-9;

struct CannotVouch {
    SearchVerdict Verdict;
};

[[noreturn]] void Refuse(SearchVerdict verdict) {
    throw CannotVouch{verdict};
}

// ---- small helpers on sorted slot tuples ----

Triple DropAt(const Quad& q, int position) {
    Triple t{};
    for (int i = 0, k = 0; i < 4; ++i) {
        if (i != position) t[k++] = q[i];
    }
    return t;
}

// The quadruple edge + h in ascending order, and the position of h in it.
std::pair<Quad, int> InsertSorted(const Triple& edge, int h) {
    Quad q{};
    int k = 0, position = -1;
    for (int s : edge) {
        if (position < 0 && h < s) {
            position = k;
            q[k++] = h;
        }
        q[k++] = s;
    }
    if (position < 0) {
        position = 3;
        q[3] = h;
    }
    return {q, position};
}

// The position of the member of q that is not in edge (q holds edge).
int MissingPosition(const Quad& q, const Triple& edge) {
    for (int i = 0; i < 3; ++i) {
        if (q[i] != edge[i]) return i;
    }
    return 3;
}

bool HasMember(const Quad& q, int slot) {
    return std::find(q.begin(), q.end(), slot) != q.end();
}

std::uint64_t MixHash(std::uint64_t h, std::uint64_t x) {
    return (h ^ x) * 0x9E3779B97F4A7C15ULL;
}

struct QuadHash {
    std::size_t operator()(const Quad& q) const {
        std::uint64_t h = 0;
        for (int s : q) h = MixHash(h, static_cast<std::uint32_t>(s));
        return static_cast<std::size_t>(h ^ (h >> 31));
    }
};

struct CoefHash {
    std::size_t operator()(const std::array<double, 4>& c) const {
        std::uint64_t h = 0;
        for (double x : c) h = MixHash(h, std::bit_cast<std::uint64_t>(x + 0.0));  // -0 as +0
        return static_cast<std::size_t>(h ^ (h >> 31));
    }
};

// ---- the vertex search ----

class VertexSearch {
  public:
    explicit VertexSearch(const SearchInput& input)
        : input_(input),
          planes_(input.Planes),
          tester_(input),
          slotCount_(static_cast<int>(input.Planes.size())),
          cutCount_(input.CutPlaneCount) {}

    std::vector<AcceptedPoint> Run() {
        std::vector<AcceptedPoint> found;
        if (slotCount_ <= kFirstPhaseSlot) return found;
        if (slotCount_ > (1 << kSlotBits)) Refuse(SearchVerdict::TooLarge);
        BuildBox();
        for (int h : InsertionOrder()) InsertPlane(h);
        VerifyVertices(found);
        AddAlwaysShowPoints(found);
        std::sort(found.begin(), found.end(),
                  [](const AcceptedPoint& a, const AcceptedPoint& b) { return a.Slots < b.Slots; });
        return found;
    }

  private:
    // A vertex's members and its neighbour across the member at each position
    // (only the positions after the cut planes are used).
    struct Links {
        Quad Slots{};
        std::array<int, 4> Next{-1, -1, -1, -1};
        double DetRatio = 0;  // of its solve: how well its point is determined
    };

    // One end of an edge: the vertex, and the position of the member that
    // the vertex drops to run along the edge.
    struct EdgeEnd {
        std::uint64_t Key;  // the edge's three slots, packed
        int Vertex;
        int Position;
    };

    int FreeCount() const { return 4 - cutCount_; }

    // The cut slots (the smallest slots) followed by the given ones.
    Quad WithCuts(const std::vector<int>& freeSlots) const {
        Quad q{};
        int k = 0;
        for (int s = 2 - cutCount_; s < 2; ++s) q[k++] = s;
        for (int s : freeSlots) q[k++] = s;
        return q;
    }

    bool Alive(int v) const { return !std::isnan(x_[v]); }
    Point Coords(int v) const { return {x_[v], y_[v], z_[v], w_[v]}; }

    int AddVertex(const Quad& q, const EqPointSolution& s) {
        for (double c : s.Mu) {
            if (!std::isfinite(c)) Refuse(SearchVerdict::DegenerateCut);
        }
        int v;
        if (free_.empty()) {
            v = static_cast<int>(links_.size());
            links_.emplace_back();
            x_.push_back(0), y_.push_back(0), z_.push_back(0), w_.push_back(0);
            cut_.push_back(0);
        } else {
            v = free_.back();
            free_.pop_back();
        }
        links_[v] = Links{q, {-1, -1, -1, -1}, s.DetRatio};
        x_[v] = s.Mu[0], y_[v] = s.Mu[1], z_[v] = s.Mu[2], w_[v] = s.Mu[3];
        cut_[v] = 0;
        ++aliveCount_;
        return v;
    }

    // A dead vertex has NaN coordinates, so no residual marks it as cut.
    void Kill(int v) {
        x_[v] = y_[v] = z_[v] = w_[v] = std::numeric_limits<double>::quiet_NaN();
        cut_[v] = 0;
        free_.push_back(v);
        --aliveCount_;
    }

    void AddEdgeEnd(int v, int position) {
        const Triple edge = DropAt(links_[v].Slots, position);
        const auto key = static_cast<std::uint64_t>(edge[0]) << (2 * kSlotBits) |
                         static_cast<std::uint64_t>(edge[1]) << kSlotBits |
                         static_cast<std::uint64_t>(edge[2]);
        ends_.push_back({key, v, position});
    }

    // Links the vertices that share an edge; every edge must have two ends.
    void MatchEdges() {
        std::sort(ends_.begin(), ends_.end(),
                  [](const EdgeEnd& a, const EdgeEnd& b) { return a.Key < b.Key; });
        const std::size_t n = ends_.size();
        for (std::size_t i = 0; i < n; i += 2) {
            const bool pair = i + 1 < n && ends_[i].Key == ends_[i + 1].Key &&
                              (i + 2 == n || ends_[i + 2].Key != ends_[i].Key);
            if (!pair) Refuse(SearchVerdict::NotSimple);
            links_[ends_[i].Vertex].Next[ends_[i].Position] = ends_[i + 1].Vertex;
            links_[ends_[i + 1].Vertex].Next[ends_[i + 1].Position] = ends_[i].Vertex;
        }
        ends_.clear();
    }

    // Every combination of `count` limit planes, ascending.
    static std::vector<std::vector<int>> LimitCombinations(int count) {
        std::vector<std::vector<int>> result;
        for (unsigned mask = 0; mask < (1u << kLimitCount); ++mask) {
            if (std::popcount(mask) != count) continue;
            std::vector<int> slots;
            for (int i = 0; i < kLimitCount; ++i) {
                if (mask & (1u << i)) slots.push_back(kFirstLimitSlot + i);
            }
            result.push_back(std::move(slots));
        }
        return result;
    }

    // The box, cut by the cut planes: every combination of limit planes with
    // the cut planes, solved and tested against the limit planes as the
    // enumeration tests an always-show point.
    void BuildBox() {
        for (int s = kFirstLimitSlot; s < kFirstPhaseSlot; ++s) {
            if (planes_[s].Excluded) Refuse(SearchVerdict::UnboundedRegion);
        }
        for (const auto& limits : LimitCombinations(FreeCount())) {
            const Quad q = WithCuts(limits);
            const auto solved = SolveEqPoint(input_, q);
            if (!solved) continue;
            switch (tester_.Test(q, solved->Mu, CombinationMode::AlwaysShow).Outcome) {
                case PointTest::Accepted:
                    AddVertex(q, *solved);
                    break;
                case PointTest::Tie:
                    Refuse(SearchVerdict::ExactTie);
                case PointTest::Rejected:
                    break;
            }
        }
        if (aliveCount_ <= FreeCount()) Refuse(SearchVerdict::EmptyRegion);
        for (int v = 0; v < static_cast<int>(links_.size()); ++v) {
            for (int p = cutCount_; p < 4; ++p) AddEdgeEnd(v, p);
        }
        MatchEdges();
    }

    // The phases in a fixed scrambled order: adding planes in random order
    // keeps the intermediate polytopes small whatever the table's order. A
    // phase whose plane is parallel to another's with the same coefficients
    // and a constant that is not lower can never bound the region, so it is
    // only verified against at the end: adding it would create points that
    // rounding alone places on one side or the other.
    std::vector<int> InsertionOrder() const {
        std::unordered_map<std::array<double, 4>, int, CoefHash> lowest;
        for (int s = kFirstPhaseSlot; s < slotCount_; ++s) {
            if (planes_[s].Excluded) continue;
            auto [it, inserted] = lowest.try_emplace(planes_[s].Coef, s);
            if (!inserted && planes_[s].Const < planes_[it->second].Const) it->second = s;
        }
        std::vector<int> order;
        for (int s = kFirstPhaseSlot; s < slotCount_; ++s) {
            if (!planes_[s].Excluded && lowest.at(planes_[s].Coef) == s) order.push_back(s);
        }
        std::uint64_t state = 0x2545F4914F6CDD1DULL;
        for (std::size_t i = order.size(); i > 1; --i) {
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            std::swap(order[i - 1], order[(state >> 33) % i]);
        }
        return order;
    }

    // Marks the vertices beyond plane h; returns how many there are. A plane
    // exactly through a vertex counts as passing just beyond it: if the vertex
    // survives, its verification finds the tie.
    int MarkCut(const SearchPlane& h) {
        const int n = static_cast<int>(x_.size());
        int count = 0;
        for (int v = 0; v < n; ++v) {
            const bool beyond = PlaneResidual(h, x_[v], y_[v], z_[v], w_[v]) > 0;
            cut_[v] = beyond;
            count += beyond;
        }
        return count;
    }

    void InsertPlane(int h) {
        const int cutCount = MarkCut(planes_[h]);
        if (cutCount == 0) return;
        if (cutCount == aliveCount_) Refuse(SearchVerdict::EmptyRegion);
        removed_.clear();
        for (int v = 0; v < static_cast<int>(cut_.size()); ++v) {
            if (cut_[v]) removed_.push_back(v);
        }
        for (int v : removed_) {
            for (int p = cutCount_; p < 4; ++p) {
                const int u = links_[v].Next[p];
                if (!cut_[u]) CutEdge(v, p, u, h);
            }
        }
        MatchEdges();
        for (int v : removed_) Kill(v);
    }

    // The new vertex where plane h crosses the edge from v (beyond h, dropping
    // its member at position p) to u (kept).
    void CutEdge(int v, int p, int u, int h) {
        const Triple edge = DropAt(links_[v].Slots, p);
        const auto [q, hPosition] = InsertSorted(edge, h);
        const auto solved = SolveEqPoint(input_, q);
        if (!solved) Refuse(SearchVerdict::DegenerateCut);
        const int w = AddVertex(q, *solved);
        links_[w].Next[hPosition] = u;
        links_[u].Next[MissingPosition(links_[u].Slots, edge)] = w;
        for (int r = cutCount_; r < 4; ++r) {
            if (r != hPosition) AddEdgeEnd(w, r);
        }
    }

    bool IsOrdinary(const Quad& q) const {
        return ModeOfQuadruple(input_, q) == CombinationMode::Ordinary;
    }

    // Tests every vertex against every tested plane with the enumeration's
    // arithmetic; collects the ordinary ones.
    void VerifyVertices(std::vector<AcceptedPoint>& found) {
        PrepareBounds();
        std::vector<int> nearTies;
        for (int v = 0; v < static_cast<int>(links_.size()); ++v) {
            if (!Alive(v)) continue;
            FindNearTies(v, nearTies);
            if (static_cast<int>(nearTies.size()) > kMaxNearTies) {
                Refuse(SearchVerdict::CrowdedPoint);
            }
            if (!nearTies.empty()) CheckNeighbourhood(v, nearTies);
            if (IsOrdinary(links_[v].Slots)) {
                found.push_back({links_[v].Slots, Coords(v), CombinationMode::Ordinary});
            }
        }
    }

    // The tested planes (the non-excluded slots from 2 on) and, for each, the
    // parts of the near-tie bound that do not depend on the point.
    void PrepareBounds() {
        for (int j = kFirstLimitSlot; j < slotCount_; ++j) {
            const SearchPlane& p = planes_[j];
            if (p.Excluded) continue;
            tested_.push_back(j);
            absConst_.push_back(std::fabs(p.Const));
            coefSum_.push_back(std::fabs(p.Coef[0]) + std::fabs(p.Coef[1]) + std::fabs(p.Coef[2]) +
                               std::fabs(p.Coef[3]));
        }
        slack_.resize(tested_.size());
    }

    // The planes that pass through vertex v or near it (members aside). A
    // plane beyond it, or exactly through it, ends the search. The bound
    // grows with the point's magnitude and with the conditioning of its solve.
    void FindNearTies(int v, std::vector<int>& nearTies) {
        const double x = x_[v], y = y_[v], z = z_[v], w = w_[v];
        const double largest = std::max({std::fabs(x), std::fabs(y), std::fabs(z), std::fabs(w)});
        const double reach = largest * (1 + 1 / links_[v].DetRatio);
        const int n = static_cast<int>(tested_.size());
        for (int k = 0; k < n; ++k) {
            const double d = PlaneResidual(planes_[tested_[k]], x, y, z, w);
            slack_[k] = d + kNearTieTolerance * (absConst_[k] + coefSum_[k] * reach);
        }
        nearTies.clear();
        const Quad& members = links_[v].Slots;
        for (int k = 0; k < n; ++k) {
            if (!(slack_[k] >= 0) || HasMember(members, tested_[k])) continue;
            const double d = PlaneResidual(planes_[tested_[k]], x, y, z, w);
            if (d > 0) Refuse(SearchVerdict::Unverified);
            if (d == 0) Refuse(SearchVerdict::ExactTie);
            nearTies.push_back(tested_[k]);
        }
    }

    // Every combination of the vertex's free members and the nearly tied
    // planes that the enumeration would test in ordinary mode must be refused
    // by it, or be a vertex the search found.
    void CheckNeighbourhood(int v, const std::vector<int>& nearTies) {
        if (aliveQuads_.empty()) {
            for (int u = 0; u < static_cast<int>(links_.size()); ++u) {
                if (Alive(u)) aliveQuads_.insert(links_[u].Slots);
            }
        }
        const Quad& members = links_[v].Slots;
        std::vector<int> pool(members.begin() + cutCount_, members.end());
        pool.insert(pool.end(), nearTies.begin(), nearTies.end());
        std::sort(pool.begin(), pool.end());
        const int n = static_cast<int>(pool.size());
        std::vector<bool> chosen(n, false);
        std::fill(chosen.begin(), chosen.begin() + FreeCount(), true);
        std::vector<int> subset;
        do {
            subset.clear();
            for (int i = 0; i < n; ++i) {
                if (chosen[i]) subset.push_back(pool[i]);
            }
            CheckCandidate(WithCuts(subset));
        } while (std::prev_permutation(chosen.begin(), chosen.end()));
    }

    void CheckCandidate(const Quad& q) {
        if (aliveQuads_.count(q) || !checkedQuads_.insert(q).second) return;
        if (!IsOrdinary(q)) return;  // always-show combinations are enumerated in full
        const auto solved = SolveEqPoint(input_, q);
        if (!solved) return;
        switch (tester_.Test(q, solved->Mu, CombinationMode::Ordinary).Outcome) {
            case PointTest::Accepted:
                Refuse(SearchVerdict::MissedNeighbour);
            case PointTest::Tie:
                Refuse(SearchVerdict::ExactTie);
            case PointTest::Rejected:
                break;
        }
    }

    // The plane of each always-show phase inside the box and the cut section:
    // its combinations hold that phase, cut planes and limit planes only.
    void AddAlwaysShowPoints(std::vector<AcceptedPoint>& found) {
        const auto limitSets = LimitCombinations(FreeCount() - 1);
        for (int a = kFirstPhaseSlot; a < slotCount_; ++a) {
            if (!planes_[a].AlwaysShow || planes_[a].Excluded) continue;
            for (auto members : limitSets) {
                members.push_back(a);
                const Quad q = WithCuts(members);
                const auto solved = SolveEqPoint(input_, q);
                if (!solved) continue;
                switch (tester_.Test(q, solved->Mu, CombinationMode::AlwaysShow).Outcome) {
                    case PointTest::Accepted:
                        found.push_back({q, solved->Mu, CombinationMode::AlwaysShow});
                        break;
                    case PointTest::Tie:
                        Refuse(SearchVerdict::ExactTie);
                    case PointTest::Rejected:
                        break;
                }
            }
        }
    }

    const SearchInput& input_;
    const std::vector<SearchPlane>& planes_;
    EqPointTester tester_;
    int slotCount_;
    int cutCount_;
    // The vertices: links and coordinates by vertex index; dead ones are NaN.
    std::vector<Links> links_;
    std::vector<double> x_, y_, z_, w_;
    std::vector<char> cut_;
    std::vector<int> free_;
    int aliveCount_ = 0;
    std::vector<int> removed_;
    std::vector<EdgeEnd> ends_;
    // Verification.
    std::vector<int> tested_;
    std::vector<double> absConst_, coefSum_, slack_;
    std::unordered_set<Quad, QuadHash> aliveQuads_;
    std::unordered_set<Quad, QuadHash> checkedQuads_;
};

}  // namespace

FastSearchResult FastEquilibriumSearch(const SearchInput& input) {
    FastSearchResult result;
    try {
        result.Points = VertexSearch(input).Run();
    } catch (const CannotVouch& refusal) {
        result.Verdict = refusal.Verdict;
        result.Points.clear();
    }
    return result;
}

const char* SearchVerdictText(SearchVerdict verdict) {
    switch (verdict) {
        case SearchVerdict::Vouched:
            return "vouched";
        case SearchVerdict::ExactTie:
            return "exact tie";
        case SearchVerdict::DegenerateCut:
            return "degenerate cut";
        case SearchVerdict::NotSimple:
            return "not simple";
        case SearchVerdict::Unverified:
            return "unverified";
        case SearchVerdict::MissedNeighbour:
            return "missed neighbour";
        case SearchVerdict::CrowdedPoint:
            return "crowded point";
        case SearchVerdict::EmptyRegion:
            return "empty region";
        case SearchVerdict::UnboundedRegion:
            return "unbounded region";
        case SearchVerdict::TooLarge:
            return "too large";
    }
    return "";
}

}  // namespace molvex
