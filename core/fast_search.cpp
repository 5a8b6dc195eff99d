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
#include <unordered_map>
#include <unordered_set>

#include "core/eq_arithmetic.h"

namespace molvex {

namespace {

using Quad = SlotQuad;
using Triple = std::array<int, 3>;
using Point = EqCoords;

constexpr int kFirstLimitSlot = 2;
constexpr int kFirstPhaseSlot = 10;
constexpr int kLimitCount = 8;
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

struct TripleHash {
    std::size_t operator()(const Triple& t) const {
        std::uint64_t h = static_cast<std::uint32_t>(t[0]);
        h = h * 0x9E3779B97F4A7C15ULL + static_cast<std::uint32_t>(t[1]);
        h = h * 0x9E3779B97F4A7C15ULL + static_cast<std::uint32_t>(t[2]);
        return static_cast<std::size_t>(h ^ (h >> 29));
    }
};

struct CoefHash {
    std::size_t operator()(const std::array<double, 4>& c) const {
        std::uint64_t h = 0;
        for (double x : c) h = h * 0x9E3779B97F4A7C15ULL + std::bit_cast<std::uint64_t>(x + 0.0);
        return static_cast<std::size_t>(h ^ (h >> 29));
    }
};

struct QuadHash {
    std::size_t operator()(const Quad& q) const {
        std::uint64_t h = static_cast<std::uint32_t>(q[0]);
        for (int i = 1; i < 4; ++i)
            h = h * 0x9E3779B97F4A7C15ULL + static_cast<std::uint32_t>(q[i]);
        return static_cast<std::size_t>(h ^ (h >> 29));
    }
};

// ---- the vertex search ----

class VertexSearch {
  public:
    VertexSearch(const std::vector<SearchPlane>& planes, int cutPlaneCount)
        : planes_(planes), slotCount_(static_cast<int>(planes.size())), cutCount_(cutPlaneCount) {}

    std::vector<FoundEqPoint> Run() {
        std::vector<FoundEqPoint> found;
        if (slotCount_ <= kFirstPhaseSlot) return found;
        BuildBox();
        for (int h : InsertionOrder()) InsertPlane(h);
        VerifyVertices(found);
        AddAlwaysShowPoints(found);
        std::sort(found.begin(), found.end(),
                  [](const FoundEqPoint& a, const FoundEqPoint& b) { return a.Slots < b.Slots; });
        return found;
    }

  private:
    struct Vertex {
        Quad Slots{};
        Point Mu{};
        std::array<int, 4> Next{-1, -1, -1, -1};  // neighbour across the member at each position
        double Ratio = 0;
        bool Alive = false;
        bool Cut = false;  // beyond the plane being added
    };

    // Pairs up the vertices that share an edge key.
    class EdgeMatcher {
      public:
        explicit EdgeMatcher(std::vector<Vertex>& vertices) : vertices_(vertices) {}
        void Clear() { open_.clear(); }
        void Add(int w, int position) {
            const Triple key = DropAt(vertices_[w].Slots, position);
            auto [it, inserted] = open_.try_emplace(key, Entry{w, position, false});
            if (inserted) return;
            Entry& other = it->second;
            if (other.Matched) Refuse(SearchVerdict::NotSimple);
            other.Matched = true;
            vertices_[w].Next[position] = other.Vertex;
            vertices_[other.Vertex].Next[other.Position] = w;
        }
        void Finish() const {
            for (const auto& [key, entry] : open_) {
                if (!entry.Matched) Refuse(SearchVerdict::NotSimple);
            }
        }

      private:
        struct Entry {
            int Vertex;
            int Position;
            bool Matched;
        };
        std::vector<Vertex>& vertices_;
        std::unordered_map<Triple, Entry, TripleHash> open_;
    };

    int FreeCount() const { return 4 - cutCount_; }

    // cut slots first (they are the smallest), then the given free slots
    Quad WithCuts(const std::vector<int>& freeSlots) const {
        Quad q{};
        int k = 0;
        for (int s = 2 - cutCount_; s < 2; ++s) q[k++] = s;
        for (int s : freeSlots) q[k++] = s;
        return q;
    }

    int AddVertex(const Quad& q, const QuadSolution& s) {
        int index;
        if (freeList_.empty()) {
            index = static_cast<int>(vertices_.size());
            vertices_.emplace_back();
        } else {
            index = freeList_.back();
            freeList_.pop_back();
        }
        Vertex& v = vertices_[index];
        v = Vertex{};
        v.Slots = q;
        v.Mu = s.Mu;
        v.Ratio = s.Ratio;
        v.Alive = true;
        ++aliveCount_;
        return index;
    }

    void Kill(int index) {
        vertices_[index].Alive = false;
        freeList_.push_back(index);
        --aliveCount_;
    }

    // Every combination of `count` limit planes, ascending.
    std::vector<std::vector<int>> LimitCombinations(int count) const {
        std::vector<std::vector<int>> result;
        for (int mask = 0; mask < (1 << kLimitCount); ++mask) {
            if (std::popcount(static_cast<unsigned>(mask)) != count) continue;
            std::vector<int> slots;
            for (int i = 0; i < kLimitCount; ++i) {
                if (mask & (1 << i)) slots.push_back(kFirstLimitSlot + i);
            }
            result.push_back(std::move(slots));
        }
        return result;
    }

    void BuildBox() {
        for (int s = kFirstLimitSlot; s < kFirstPhaseSlot; ++s) {
            if (planes_[s].Excluded) Refuse(SearchVerdict::UnboundedRegion);
        }
        std::vector<int> corners;
        for (const auto& limits : LimitCombinations(FreeCount())) {
            const Quad q = WithCuts(limits);
            const QuadSolution s = SolveQuad(planes_, q);
            if (s.Degenerate) continue;
            switch (TestQuadPoint(planes_, q, s.Mu, kFirstPhaseSlot - 1)) {
                case TestOutcome::Accepted:
                    corners.push_back(AddVertex(q, s));
                    break;
                case TestOutcome::Competing:
                    Refuse(SearchVerdict::ExactTie);
                case TestOutcome::Rejected:
                    break;
            }
        }
        if (static_cast<int>(corners.size()) <= FreeCount()) Refuse(SearchVerdict::EmptyRegion);
        EdgeMatcher matcher(vertices_);
        for (int v : corners) {
            for (int p = cutCount_; p < 4; ++p) matcher.Add(v, p);
        }
        matcher.Finish();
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

    void InsertPlane(int h) {
        const SearchPlane& plane = planes_[h];
        removed_.clear();
        for (int i = 0; i < static_cast<int>(vertices_.size()); ++i) {
            Vertex& v = vertices_[i];
            if (!v.Alive) continue;
            // A plane exactly through a vertex counts as passing just beyond
            // it; if the vertex survives, its verification finds the tie.
            v.Cut = PlaneResidual(plane, v.Mu) > 0;
            if (v.Cut) removed_.push_back(i);
        }
        if (removed_.empty()) return;
        if (static_cast<int>(removed_.size()) == aliveCount_) Refuse(SearchVerdict::EmptyRegion);
        EdgeMatcher matcher(vertices_);
        for (int vi : removed_) {
            for (int p = cutCount_; p < 4; ++p) {
                const int ui = vertices_[vi].Next[p];
                if (vertices_[ui].Cut) continue;
                const Triple edge = DropAt(vertices_[vi].Slots, p);
                const auto [q, hPosition] = InsertSorted(edge, h);
                const QuadSolution s = SolveQuad(planes_, q);
                if (s.Degenerate) Refuse(SearchVerdict::DegenerateCut);
                const int wi = AddVertex(q, s);
                vertices_[wi].Next[hPosition] = ui;
                vertices_[ui].Next[MissingPosition(vertices_[ui].Slots, edge)] = wi;
                for (int r = cutCount_; r < 4; ++r) {
                    if (r != hPosition) matcher.Add(wi, r);
                }
            }
        }
        matcher.Finish();
        for (int vi : removed_) {
            vertices_[vi].Cut = false;
            Kill(vi);
        }
    }

    bool IsOrdinary(const Quad& q) const {
        return std::any_of(q.begin(), q.end(), [this](int s) {
            return s >= kFirstPhaseSlot && !planes_[s].AlwaysShow;
        });
    }

    double NearTieBound(const SearchPlane& plane, const Vertex& v) const {
        double direct = std::fabs(plane.Const), coefSum = 0, largest = 0;
        for (int k = 0; k < 4; ++k) {
            direct += std::fabs(plane.Coef[k] * v.Mu[k]);
            coefSum += std::fabs(plane.Coef[k]);
            largest = std::max(largest, std::fabs(v.Mu[k]));
        }
        return kNearTieTolerance * (direct + coefSum * largest / v.Ratio);
    }

    void VerifyVertices(std::vector<FoundEqPoint>& found) {
        for (const Vertex& v : vertices_) {
            if (v.Alive) aliveQuads_.insert(v.Slots);
        }
        std::vector<int> nearTies;
        for (const Vertex& v : vertices_) {
            if (!v.Alive) continue;
            nearTies.clear();
            for (int j = kFirstLimitSlot; j < slotCount_; ++j) {
                const SearchPlane& plane = planes_[j];
                if (plane.Excluded || std::find(v.Slots.begin(), v.Slots.end(), j) != v.Slots.end())
                    continue;
                const double d = PlaneResidual(plane, v.Mu);
                if (d > 0) Refuse(SearchVerdict::Unverified);
                if (d == 0) Refuse(SearchVerdict::ExactTie);
                if (-d <= NearTieBound(plane, v)) nearTies.push_back(j);
            }
            if (static_cast<int>(nearTies.size()) > kMaxNearTies)
                Refuse(SearchVerdict::CrowdedPoint);
            if (!nearTies.empty()) CheckNeighbourhood(v, nearTies);
            if (IsOrdinary(v.Slots)) found.push_back({v.Slots, v.Mu, EqPointMode::Ordinary});
        }
    }

    // Every combination of the vertex's free members and the nearly tied
    // planes that the enumeration would test in ordinary mode must be refused
    // by it, or be a vertex the search found.
    void CheckNeighbourhood(const Vertex& v, const std::vector<int>& nearTies) {
        std::vector<int> pool(v.Slots.begin() + cutCount_, v.Slots.end());
        pool.insert(pool.end(), nearTies.begin(), nearTies.end());
        std::sort(pool.begin(), pool.end());
        const int n = static_cast<int>(pool.size());
        const int k = FreeCount();
        std::vector<bool> chosen(n, false);
        std::fill(chosen.begin(), chosen.begin() + k, true);
        do {
            std::vector<int> members;
            for (int i = 0; i < n; ++i) {
                if (chosen[i]) members.push_back(pool[i]);
            }
            CheckCandidate(WithCuts(members));
        } while (std::prev_permutation(chosen.begin(), chosen.end()));
    }

    void CheckCandidate(const Quad& q) {
        if (aliveQuads_.count(q) || !checkedQuads_.insert(q).second) return;
        if (!IsOrdinary(q)) return;  // always-show combinations are enumerated in full
        const QuadSolution s = SolveQuad(planes_, q);
        if (s.Degenerate) return;
        switch (TestQuadPoint(planes_, q, s.Mu, slotCount_ - 1)) {
            case TestOutcome::Accepted:
                Refuse(SearchVerdict::MissedNeighbour);
            case TestOutcome::Competing:
                Refuse(SearchVerdict::ExactTie);
            case TestOutcome::Rejected:
                break;
        }
    }

    // The plane of each always-show phase inside the box and the cut section.
    void AddAlwaysShowPoints(std::vector<FoundEqPoint>& found) const {
        const auto limitSets = LimitCombinations(FreeCount() - 1);
        for (int a = kFirstPhaseSlot; a < slotCount_; ++a) {
            if (!planes_[a].AlwaysShow || planes_[a].Excluded) continue;
            for (auto members : limitSets) {
                members.push_back(a);
                const Quad q = WithCuts(members);
                const QuadSolution s = SolveQuad(planes_, q);
                if (s.Degenerate) continue;
                switch (TestQuadPoint(planes_, q, s.Mu, kFirstPhaseSlot - 1)) {
                    case TestOutcome::Accepted:
                        found.push_back({q, s.Mu, EqPointMode::AlwaysShow});
                        break;
                    case TestOutcome::Competing:
                        Refuse(SearchVerdict::ExactTie);
                    case TestOutcome::Rejected:
                        break;
                }
            }
        }
    }

    const std::vector<SearchPlane>& planes_;
    int slotCount_;
    int cutCount_;
    std::vector<Vertex> vertices_;
    std::vector<int> freeList_;
    std::vector<int> removed_;
    int aliveCount_ = 0;
    std::unordered_set<Quad, QuadHash> aliveQuads_;
    std::unordered_set<Quad, QuadHash> checkedQuads_;
};

}  // namespace

FastSearchResult FastEquilibriumSearch(const std::vector<SearchPlane>& planes, int cutPlaneCount) {
    FastSearchResult result;
    try {
        result.Points = VertexSearch(planes, cutPlaneCount).Run();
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
    }
    return "";
}

}  // namespace molvex
