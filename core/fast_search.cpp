// The vertex search: the equilibrium points of a pass without visiting every
// combination of four planes.
//
// What the enumeration accepts. A quadruple Q of calculation-list slots
// (ascending, holding every occupied cut plane, at least one phase) is solved
// for its point mu_Q; in ordinary mode it is accepted when every other tested
// plane j (the non-excluded slots 2 .. N-1) has d(Q, j) = c_j . mu_Q - E_j < 0,
// and a d of exactly 0 with no positive one is a tie. In exact arithmetic the
// accepted quadruples are the vertices of the polytope
//     P = { mu : c_j . mu <= E_j for every tested j } within the cut planes,
// of dimension D = 4 - (number of cut planes) and bounded by the limit box,
// that have a member phase without "always show". An always-show quadruple
// (that phase, cut and limit planes) is tested against the limit planes only.
//
// How this search finds them.
// 1. The box: every combination of D limit planes with the cut planes is
//    solved and tested against the other limit planes, as the enumeration
//    would. Each vertex is linked to its D neighbours: two vertices are
//    neighbours when they share all members but one (an edge).
// 2. Beneath-beyond: the phases are added one by one in a fixed scrambled
//    order. The vertices beyond the new plane h (d > 0) go; on every edge from
//    one that goes to one that stays, a new vertex (the edge's planes and h)
//    is placed by interpolating along the edge; the new vertices are linked
//    to each other through the edges that lie in h, each of which must be
//    shared by exactly two of them. A phase whose coefficients are another's,
//    or a positive multiple of them, with a constant that is not lower in
//    proportion never bounds P and is only tested against at the end.
// 3. The points: every vertex left is solved with the enumeration's own
//    SolveEqPoint, and from here on every decision is taken on those points.
// 4. Verification: every vertex is tested against every tested plane with the
//    enumeration's residual, so each reported quadruple is one the
//    enumeration accepts, with its coordinates bit for bit.
// 5. Completeness: the verified vertices are true vertices of P, and the set
//    is closed under P's edges (the neighbour across each edge is admissible,
//    so it is the next vertex on that edge); the vertex graph of a polytope is
//    connected, so the set is all of P's vertices. Rounding can only make the
//    enumeration decide otherwise where a plane passes within rounding reach
//    of a point. So every plane that passes that near a vertex (a near tie:
//    |d| within 10^-12 of the magnitudes involved, widened by the
//    conditioning of the vertex's solve) makes the search run the
//    enumeration's solve and test on every combination of the vertex's
//    members and its nearly tied planes: none of them may be accepted or tie.
//    Duplicated phases, which differ only by their random shifts, and limit
//    planes that nearly coincide with a phase's plane are the usual cases.
// 6. Always-show phases: their combinations are enumerated in full, as the
//    enumeration does (at most 35 per phase).
// 7. Copies of one plane (rows pasted more than once: the same coefficients,
//    constants apart by their random shifts only, which span some hundred
//    representable numbers, so that copies often share their shifted
//    constant) cannot be told apart by a margin at all. Only the lowest is
//    added; where copies meet at a vertex (two or more of one class among its
//    free members and nearly tied planes), every combination there is taken
//    with one copy at a time (two copies together are singular, as the
//    enumeration finds) and decided by the enumeration's own solve and test,
//    the vertex itself included: what it accepts is kept, a tie is kept as
//    the tie it would stop at, with only the points before it. Elsewhere a
//    surprise is left to step 9.
// 8. An empty region is vouched for only with a clear margin: one cut plane
//    far outside the box, or a phase that leaves nothing of the region so far,
//    whose vertices (solved and admissible) all lie beyond it by far more than
//    rounding. A phase that leaves nothing by less than that only bounds the
//    region loosely from then on (moved out to twice its least residual, so
//    that the region still holds every point the enumeration can accept),
//    and the result is left to step 9.
// 9. The region decided near it. Where the polytope cannot settle the result
//    (such a phase; at a vertex left, a plane through it or just beyond it,
//    too many nearly tied planes, a neighbouring combination the enumeration
//    accepts), the enumeration's result is still found without visiting
//    every combination. A combination it accepts has its point within
//    rounding of the region so far, so each of its members is a member of a
//    vertex of that region, or passes near some vertex (within the near-tie
//    bound) without lying beyond every vertex by the emptiness margin. Every
//    combination of those planes, one copy of a plane at a time, is decided
//    by the enumeration's own solve and test in its order, and the first tie
//    among them is its tie. This is done when they are at most a quarter of
//    all combinations. The usual case is a crowd of planes within rounding
//    of one point: many phases of few compositions with whole-number
//    energies, meeting at a corner of the box, where the region left is far
//    finer than rounding reach or nothing at all.
// Anything else (a vertex whose system is singular or nearly so, an edge
// shared by more or fewer than two vertices, more planes near the region than
// step 9 takes, an exact tie in the box or at an always-show point) makes the
// search refuse; the caller then runs the enumeration itself, so messages,
// new random shifts and retries stay exactly as they are.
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
// More combinations than this around one point, and it is left to the enumeration.
constexpr double kMaxNeighbourhood = 1 << 17;
// A plane nearer to a point than this fraction of the magnitudes involved is
// treated as passing through it (far above rounding, far below real gaps).
constexpr double kNearTieTolerance = 1e-12;
// An empty region is vouched for only when it is empty by this much more.
constexpr double kEmptyMargin = 1e-9;

struct CannotVouch {
    SearchVerdict Verdict;
};

[[noreturn]] void Refuse(SearchVerdict verdict) { throw CannotVouch{verdict}; }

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

bool HasMember(const Quad& q, int slot) { return std::find(q.begin(), q.end(), slot) != q.end(); }

std::uint64_t MixHash(std::uint64_t h, std::uint64_t x) { return (h ^ x) * 0x9E3779B97F4A7C15ULL; }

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
          slot_count_(static_cast<int>(input.Planes.size())),
          cut_count_(input.CutPlaneCount) {}

    std::vector<AcceptedPoint> Run() {
        std::vector<AcceptedPoint> found;
        if (slot_count_ <= kFirstPhaseSlot) return found;
        if (slot_count_ > (1 << kSlotBits)) Refuse(SearchVerdict::TooLarge);
        // Every combination holds every cut plane, so an excluded one leaves
        // the enumeration nothing to accept.
        for (int s = 2 - cut_count_; s < 2; ++s) {
            if (planes_[s].Excluded) return found;
        }
        BuildBox();
        for (int h : InsertionOrder()) {
            if (empty_) break;
            InsertPlane(h);
        }
        if (!empty_ && !unsettled_) {
            SolveVertices();
            try {
                VerifyVertices(found);
            } catch (const CannotVouch& refusal) {
                unsettled_ = refusal.Verdict;
            }
        }
        if (!empty_ && unsettled_) found = EnumerateNearRegion(*unsettled_);
        AddAlwaysShowPoints(found);
        std::sort(found.begin(), found.end(),
                  [](const AcceptedPoint& a, const AcceptedPoint& b) { return a.Slots < b.Slots; });
        // The enumeration stops at its first tie: what comes after it is never found.
        if (tie_) {
            std::erase_if(found, [&](const AcceptedPoint& p) { return p.Slots > tie_->Slots; });
        }
        return found;
    }

    const std::optional<CompetingEntry>& Tie() const { return tie_; }
    bool CopiesDecided() const { return copies_decided_; }
    bool NearRegionEnumerated() const { return near_region_enumerated_; }

private:
    // A vertex's members and its neighbour across the member at each position
    // (only the positions after the cut planes are used).
    struct Links {
        Quad Slots{};
        std::array<int, 4> Next{-1, -1, -1, -1};
        bool Solved = false;  // its coordinates come from SolveEqPoint
        double DetRatio = 0;  // of that solve: how well its point is determined
    };

    // One end of an edge: the vertex, and the position of the member that
    // the vertex drops to run along the edge.
    struct EdgeEnd {
        std::uint64_t Key;  // the edge's three slots, packed
        int Vertex;
        int Position;
    };

    int FreeCount() const { return 4 - cut_count_; }

    // The cut slots (the smallest slots) followed by the given ones.
    Quad WithCuts(const std::vector<int>& free_slots) const {
        Quad q{};
        int k = 0;
        for (int s = 2 - cut_count_; s < 2; ++s) q[k++] = s;
        for (int s : free_slots) q[k++] = s;
        return q;
    }

    bool Alive(int v) const { return !std::isnan(x_[v]); }
    Point Coords(int v) const { return {x_[v], y_[v], z_[v], w_[v]}; }

    void SetCoords(int v, const Point& mu) {
        for (double c : mu) {
            if (!std::isfinite(c)) Refuse(SearchVerdict::DegenerateCut);
        }
        x_[v] = mu[0], y_[v] = mu[1], z_[v] = mu[2], w_[v] = mu[3];
    }

    int AddVertex(const Quad& q, const Point& mu) {
        int v;
        if (free_.empty()) {
            v = static_cast<int>(links_.size());
            links_.emplace_back();
            x_.push_back(0), y_.push_back(0), z_.push_back(0), w_.push_back(0);
            dist_.push_back(0);
        } else {
            v = free_.back();
            free_.pop_back();
        }
        links_[v] = Links{q};
        SetCoords(v, mu);
        dist_[v] = 0;
        ++alive_count_;
        return v;
    }

    int AddSolvedVertex(const Quad& q, const EqPointSolution& s) {
        const int v = AddVertex(q, s.Mu);
        links_[v].Solved = true;
        links_[v].DetRatio = s.DetRatio;
        return v;
    }

    // A dead vertex has NaN coordinates, so no residual puts it beyond a plane.
    void Kill(int v) {
        x_[v] = y_[v] = z_[v] = w_[v] = std::numeric_limits<double>::quiet_NaN();
        free_.push_back(v);
        --alive_count_;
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
            const auto solved = SolveEqPointWithRatio(input_, q);
            if (!solved) continue;
            switch (tester_.Test(q, solved->Mu, CombinationMode::AlwaysShow).Outcome) {
                case PointTest::Accepted: AddSolvedVertex(q, *solved); break;
                case PointTest::Tie: Refuse(SearchVerdict::ExactTie);
                case PointTest::Rejected: break;
            }
        }
        if (alive_count_ <= FreeCount()) {
            if (!CutMissesBox()) Refuse(SearchVerdict::EmptyRegion);
            empty_ = true;
            return;
        }
        for (int s = kFirstLimitSlot; s < kFirstPhaseSlot; ++s) added_.push_back(s);
        for (int v = 0; v < static_cast<int>(links_.size()); ++v) {
            for (int p = cut_count_; p < 4; ++p) AddEdgeEnd(v, p);
        }
        MatchEdges();
    }

    // Whether the one cut plane passes clearly outside the limit box: its
    // constant lies beyond the plane's values at every corner by far more
    // than any solve can err, so every combination's point is outside the
    // box and the enumeration accepts none of them.
    bool CutMissesBox() const {
        if (cut_count_ != 1) return false;
        Point low, high;
        low.fill(std::numeric_limits<double>::quiet_NaN());
        high = low;
        for (int s = kFirstLimitSlot; s < kFirstPhaseSlot; ++s) {
            const auto& c = planes_[s].Coef;
            const int axis = static_cast<int>(
                std::find_if(c.begin(), c.end(), [](double v) { return v != 0; }) - c.begin());
            if (axis == 4 || std::count(c.begin(), c.end(), 0.0) != 3) return false;
            (c[axis] < 0 ? low : high)[axis] = planes_[s].Const / c[axis];
        }
        const SearchPlane& cut = planes_[kFirstCutSlot];
        double least = 0, most = 0, scale = std::fabs(cut.Const);
        for (int k = 0; k < 4; ++k) {
            const double a = cut.Coef[k] * low[k], b = cut.Coef[k] * high[k];
            least += std::min(a, b);
            most += std::max(a, b);
            scale += std::max(std::fabs(a), std::fabs(b));
        }
        if (std::isnan(scale)) return false;
        return cut.Const > most + kEmptyMargin * scale || cut.Const < least - kEmptyMargin * scale;
    }

    // The phases in a fixed scrambled order: adding planes in random order
    // keeps the intermediate polytopes small whatever the table's order. A
    // phase whose coefficients are another's, or a positive multiple of them,
    // with a constant that is not lower in proportion can never bound the
    // region, so it is only verified against at the end: adding it would
    // create points that rounding alone places on one side or the other, or
    // singular ones where the two planes coincide.
    std::vector<int> InsertionOrder() const {
        std::unordered_map<std::array<double, 4>, int, CoefHash> lowest;
        for (int s = kFirstPhaseSlot; s < slot_count_; ++s) {
            if (planes_[s].Excluded) continue;
            auto [it, inserted] = lowest.try_emplace(InProportion(planes_[s]).first, s);
            if (!inserted && LiesLower(s, it->second)) it->second = s;
        }
        std::vector<int> order;
        for (int s = kFirstPhaseSlot; s < slot_count_; ++s) {
            if (!planes_[s].Excluded && lowest.at(InProportion(planes_[s]).first) == s) {
                order.push_back(s);
            }
        }
        std::uint64_t state = 0x2545F4914F6CDD1DULL;
        for (std::size_t i = order.size(); i > 1; --i) {
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            std::swap(order[i - 1], order[(state >> 33) % i]);
        }
        return order;
    }

    // A plane's coefficients and constant divided by the magnitude of its
    // first nonzero coefficient: planes whose coefficients are positive
    // multiples of each other share the direction, and the offset tells
    // which lies lower. A plane whose quotients leave the finite numbers
    // keeps its own coefficients.
    static std::pair<std::array<double, 4>, double> InProportion(const SearchPlane& plane) {
        const auto& c = plane.Coef;
        const auto first = std::find_if(c.begin(), c.end(), [](double v) { return v != 0; });
        if (first == c.end()) return {c, plane.Const};
        const double scale = std::fabs(*first);
        std::array<double, 4> direction;
        for (int k = 0; k < 4; ++k) direction[k] = c[k] / scale + 0.0;  // -0 as +0
        const double offset = plane.Const / scale;
        const bool finite =
            std::isfinite(offset) && std::all_of(direction.begin(), direction.end(),
                                                 [](double v) { return std::isfinite(v); });
        return finite ? std::pair{direction, offset} : std::pair{c, plane.Const};
    }

    // Whether the plane of slot a lies below the parallel one of slot b:
    // copies compare their constants, multiples their constants in proportion.
    bool LiesLower(int a, int b) const {
        if (planes_[a].Coef == planes_[b].Coef) return planes_[a].Const < planes_[b].Const;
        return InProportion(planes_[a]).second < InProportion(planes_[b]).second;
    }

    // Every vertex's residual for plane h; returns how many lie beyond it. A
    // vertex exactly on h stays, as if h passed just beyond it: if it is still
    // there at the end, its verification finds the tie.
    int MeasureAgainst(const SearchPlane& h) {
        const double cx = h.Coef[0], cy = h.Coef[1], cz = h.Coef[2], cw = h.Coef[3], e = h.Const;
        const std::size_t n = x_.size();
        const double *x = x_.data(), *y = y_.data(), *z = z_.data(), *w = w_.data();
        double* dist = dist_.data();
        double beyond = 0;  // counted in a double, so that the loop vectorises
        for (std::size_t v = 0; v < n; ++v) {
            const double d = PlaneResidual(cx, cy, cz, cw, e, x[v], y[v], z[v], w[v]);
            dist[v] = d;
            beyond += d > 0 ? 1.0 : 0.0;
        }
        return static_cast<int>(beyond);
    }

    bool Beyond(int v) const { return dist_[v] > 0; }

    void InsertPlane(int h) {
        const int beyond = MeasureAgainst(planes_[h]);
        if (beyond == 0) {
            added_.push_back(h);
            return;
        }
        if (beyond < alive_count_) {
            CutAway(h);
            added_.push_back(h);
            return;
        }
        if (ClearlyBeyond(h)) {
            empty_ = true;
            return;
        }
        // At the solved points (ClearlyBeyond solved them) h may leave some.
        if (MeasureAgainst(planes_[h]) < alive_count_) {
            CutAway(h);
            added_.push_back(h);
            return;
        }
        // Plane h leaves nothing of the region, but by no clear margin: the
        // planes near the region decide at the end. Until then h bounds the
        // region loosely, moved out to twice its least residual, so that the
        // region keeps its nearest vertices and still holds every point the
        // enumeration can accept; as it is not where h lies, it is not
        // counted among the planes that bound the region.
        unsettled_ = SearchVerdict::EmptyRegion;
        if (Loosen() > 0) CutAway(h);
    }

    // Every residual less twice the least one (all are positive); returns
    // how many vertices are still beyond.
    int Loosen() {
        double least = std::numeric_limits<double>::infinity();
        for (int v = 0; v < static_cast<int>(dist_.size()); ++v) {
            if (Alive(v)) least = std::min(least, dist_[v]);
        }
        int beyond = 0;
        for (int v = 0; v < static_cast<int>(dist_.size()); ++v) {
            if (!Alive(v)) continue;
            dist_[v] -= 2 * least;
            beyond += Beyond(v);
        }
        return beyond;
    }

    // Removes the vertices beyond plane h (as the residuals say) and closes
    // the region with new vertices on h.
    void CutAway(int h) {
        removed_.clear();
        for (int v = 0; v < static_cast<int>(dist_.size()); ++v) {
            if (Beyond(v)) removed_.push_back(v);
        }
        for (int v : removed_) {
            for (int p = cut_count_; p < 4; ++p) {
                const int u = links_[v].Next[p];
                if (!Beyond(u)) CutEdge(v, p, u, h);
            }
        }
        MatchEdges();
        for (int v : removed_) Kill(v);
    }

    // Whether plane h leaves nothing of the region: every vertex of the
    // region so far, at the enumeration's own point and admissible for the
    // planes that made it, lies beyond h by far more than rounding. Then no
    // point of any combination can pass the enumeration's test.
    bool ClearlyBeyond(int h) {
        SolveVertices();
        const SearchPlane& plane = planes_[h];
        for (int v = 0; v < static_cast<int>(links_.size()); ++v) {
            if (!Alive(v)) continue;
            for (int j : added_) {
                if (!HasMember(links_[v].Slots, j) &&
                    !(PlaneResidual(planes_[j], x_[v], y_[v], z_[v], w_[v]) < 0)) {
                    return false;
                }
            }
            if (!(PlaneResidual(plane, x_[v], y_[v], z_[v], w_[v]) >
                  EmptyMargin(plane, Reach(v)))) {
                return false;
            }
        }
        return true;
    }

    // How far beyond a vertex of that reach a plane must pass to leave it
    // out by far more than any solve can err.
    static double EmptyMargin(const SearchPlane& plane, double reach) {
        const double coef_sum = std::fabs(plane.Coef[0]) + std::fabs(plane.Coef[1]) +
                                std::fabs(plane.Coef[2]) + std::fabs(plane.Coef[3]);
        return kEmptyMargin * (std::fabs(plane.Const) + coef_sum * reach);
    }

    // The new vertex where plane h crosses the edge from v (beyond h, dropping
    // its member at position p) to u (not beyond). Its point is interpolated
    // along the edge for now; a vertex that survives every plane is solved
    // properly before anything is decided about it.
    void CutEdge(int v, int p, int u, int h) {
        const Triple edge = DropAt(links_[v].Slots, p);
        const auto [q, h_position] = InsertSorted(edge, h);
        const double t = dist_[v] / (dist_[v] - dist_[u]);
        const Point from = Coords(v), to = Coords(u);
        Point mu;
        for (int k = 0; k < 4; ++k) mu[k] = from[k] + t * (to[k] - from[k]);
        const int w = AddVertex(q, mu);
        links_[w].Next[h_position] = u;
        links_[u].Next[MissingPosition(links_[u].Slots, edge)] = w;
        for (int r = cut_count_; r < 4; ++r) {
            if (r != h_position) AddEdgeEnd(w, r);
        }
    }

    // The enumeration's own point for every vertex that is left.
    void SolveVertices() {
        for (int v = 0; v < static_cast<int>(links_.size()); ++v) {
            if (!Alive(v) || links_[v].Solved) continue;
            const auto solved = SolveEqPointWithRatio(input_, links_[v].Slots);
            if (!solved) Refuse(SearchVerdict::DegenerateCut);
            SetCoords(v, solved->Mu);
            links_[v].Solved = true;
            links_[v].DetRatio = solved->DetRatio;
        }
    }

    bool IsOrdinary(const Quad& q) const {
        return ModeOfQuadruple(input_, q) == CombinationMode::Ordinary;
    }

    // Tests every vertex against every tested plane with the enumeration's
    // arithmetic; collects the ordinary ones.
    void VerifyVertices(std::vector<AcceptedPoint>& found) {
        PrepareColumns();
        std::vector<int> near_ties;
        for (int v = 0; v < static_cast<int>(links_.size()); ++v) {
            if (!Alive(v)) continue;
            const bool passes_through = FindNearTies(v, near_ties);
            if (NearTieClasses(v, near_ties) > kMaxNearTies) Refuse(SearchVerdict::CrowdedPoint);
            if (!near_ties.empty()) CheckNeighbourhood(v, near_ties, found);
            if (!IsOrdinary(links_[v].Slots)) continue;
            if (!passes_through) {
                found.push_back({links_[v].Slots, Coords(v), CombinationMode::Ordinary});
                continue;
            }
            // A copy of a plane passes exactly through the vertex or just
            // beyond it: the vertex is a tie or no point, as the test says.
            copies_decided_ = true;
            const PointTestResult test =
                tester_.Test(links_[v].Slots, Coords(v), CombinationMode::Ordinary);
            if (test.Outcome == PointTest::Accepted) {
                found.push_back({links_[v].Slots, Coords(v), CombinationMode::Ordinary});
            } else if (test.Outcome == PointTest::Tie) {
                KeepTie(links_[v].Slots, test.CompetingSlot);
            }
        }
    }

    // The enumeration stops at the tie that comes first in its order.
    void KeepTie(const Quad& q, int competing) {
        if (!tie_ || q < tie_->Slots) tie_ = CompetingEntry{q, competing};
        copies_decided_ = true;
    }

    // The tested planes (the non-excluded slots from 2 on) in columns, with
    // the parts of the near-tie bound that do not depend on the point, so
    // that the pass over all of them per vertex stays short.
    void PrepareColumns() {
        column_of_.assign(slot_count_, -1);
        for (int j = kFirstLimitSlot; j < slot_count_; ++j) {
            const SearchPlane& p = planes_[j];
            if (p.Excluded) continue;
            column_of_[j] = static_cast<int>(tested_.size());
            tested_.push_back(j);
            cx_.push_back(p.Coef[0]);
            cy_.push_back(p.Coef[1]);
            cz_.push_back(p.Coef[2]);
            cw_.push_back(p.Coef[3]);
            e_.push_back(p.Const);
            const_bound_.push_back(kNearTieTolerance * std::fabs(p.Const));
            coef_bound_.push_back(kNearTieTolerance *
                                  (std::fabs(p.Coef[0]) + std::fabs(p.Coef[1]) +
                                   std::fabs(p.Coef[2]) + std::fabs(p.Coef[3])));
        }
    }

    // How far a point's influence reaches into a residual's rounding: its
    // magnitude, enlarged by the conditioning of its solve.
    double Reach(int v) const {
        const double largest =
            std::max({std::fabs(x_[v]), std::fabs(y_[v]), std::fabs(z_[v]), std::fabs(w_[v])});
        return largest * (1 + 1 / links_[v].DetRatio);
    }

    // Whether plane k of the columns passes through vertex v, near it or
    // beyond it: its residual is above minus the near-tie bound.
    bool IsClose(int k, int v, double reach) const {
        const double d =
            PlaneResidual(cx_[k], cy_[k], cz_[k], cw_[k], e_[k], x_[v], y_[v], z_[v], w_[v]);
        return d + (const_bound_[k] + coef_bound_[k] * reach) >= 0;
    }

    // The planes that pass near vertex v (its members aside). A plane beyond
    // it, or exactly through it, ends the search, unless it is one of several
    // copies of a plane that meet there (the same coefficients, near the
    // vertex or a member of it): whether the copy rounds to this side or the
    // other is then left to the test of every combination there, and the
    // result says whether one did. Usually only the members are close, which
    // one pass over the columns tells.
    bool FindNearTies(int v, std::vector<int>& near_ties) {
        near_ties.clear();
        const double reach = Reach(v);
        const double x = x_[v], y = y_[v], z = z_[v], w = w_[v];
        const std::size_t n = tested_.size();
        const double *cx = cx_.data(), *cy = cy_.data(), *cz = cz_.data(), *cw = cw_.data(),
                     *e = e_.data(), *const_bound = const_bound_.data(),
                     *coef_bound = coef_bound_.data();
        double close = 0;  // counted in a double, so that the loop vectorises
        for (std::size_t k = 0; k < n; ++k) {
            const double d = PlaneResidual(cx[k], cy[k], cz[k], cw[k], e[k], x, y, z, w);
            close += d + (const_bound[k] + coef_bound[k] * reach) >= 0 ? 1.0 : 0.0;
        }
        const Quad& members = links_[v].Slots;
        int close_members = 0;
        for (int slot : members) {
            const int k = column_of_[slot];
            if (k >= 0) close_members += IsClose(k, v, reach);
        }
        if (close == close_members) return false;
        passing_.clear();
        for (int k = 0; k < static_cast<int>(n); ++k) {
            if (HasMember(members, tested_[k]) || !IsClose(k, v, reach)) continue;
            const double d = PlaneResidual(cx_[k], cy_[k], cz_[k], cw_[k], e_[k], x, y, z, w);
            if (d >= 0) passing_.push_back({tested_[k], d});
            near_ties.push_back(tested_[k]);
        }
        if (passing_.empty()) return false;
        // The classes of the free members and the nearly tied planes, sorted,
        // tell how many copies of each meet here.
        std::vector<int> classes;
        for (int i = cut_count_; i < 4; ++i) classes.push_back(same_[members[i]]);
        for (int slot : near_ties) classes.push_back(same_[slot]);
        std::sort(classes.begin(), classes.end());
        for (const auto& [slot, d] : passing_) {
            const auto [first, last] =
                std::equal_range(classes.begin(), classes.end(), same_[slot]);
            if (last - first >= 2) continue;
            Refuse(d > 0 ? SearchVerdict::Unverified : SearchVerdict::ExactTie);
        }
        return true;
    }

    // The nearly tied planes counted as one per set of copies, leaving out
    // copies of the members: each adds one plane to choose from.
    int NearTieClasses(int v, const std::vector<int>& near_ties) const {
        std::vector<int> classes;
        for (int i = cut_count_; i < 4; ++i) classes.push_back(same_[links_[v].Slots[i]]);
        const std::size_t member_classes = classes.size();
        for (int slot : near_ties) {
            if (std::find(classes.begin(), classes.end(), same_[slot]) == classes.end()) {
                classes.push_back(same_[slot]);
            }
        }
        return static_cast<int>(classes.size() - member_classes);
    }

    // Every combination of the vertex's free members and the nearly tied
    // planes that the enumeration would test in ordinary mode must be refused
    // by it, or be a vertex the search found. Where copies of a plane meet,
    // the combinations are taken one copy at a time (two copies together are
    // singular), and those the enumeration accepts, or finds a tie at, are
    // kept as it would keep them.
    void CheckNeighbourhood(int v, const std::vector<int>& near_ties,
                            std::vector<AcceptedPoint>& found) {
        if (alive_quads_.empty()) {
            for (int u = 0; u < static_cast<int>(links_.size()); ++u) {
                if (Alive(u)) alive_quads_.insert(links_[u].Slots);
            }
        }
        const Quad& members = links_[v].Slots;
        std::vector<int> pool(members.begin() + cut_count_, members.end());
        pool.insert(pool.end(), near_ties.begin(), near_ties.end());
        std::sort(pool.begin(), pool.end());
        // The pool's planes by their coefficients, in the order of their first slots.
        std::vector<std::vector<int>> classes;
        std::vector<int> class_ids;
        bool copies_meet = false;
        for (int slot : pool) {
            const auto it = std::find(class_ids.begin(), class_ids.end(), same_[slot]);
            if (it == class_ids.end()) {
                class_ids.push_back(same_[slot]);
                classes.push_back({slot});
            } else {
                classes[it - class_ids.begin()].push_back(slot);
                copies_meet = true;
            }
        }
        const int n = static_cast<int>(classes.size());
        std::vector<bool> chosen(n, false);
        std::fill(chosen.begin(), chosen.begin() + FreeCount(), true);
        std::vector<int> picked;
        double combinations = 0;
        do {
            double product = 1;
            for (int i = 0; i < n; ++i) {
                if (chosen[i]) product *= static_cast<double>(classes[i].size());
            }
            combinations += product;
        } while (std::prev_permutation(chosen.begin(), chosen.end()));
        if (combinations > kMaxNeighbourhood) Refuse(SearchVerdict::CrowdedPoint);
        std::vector<int> subset;
        do {
            picked.clear();
            int copied = -1;  // the one picked class of several planes, if one
            int copied_classes = 0;
            for (int i = 0; i < n; ++i) {
                if (!chosen[i]) continue;
                if (classes[i].size() > 1)
                    copied = static_cast<int>(picked.size()), ++copied_classes;
                picked.push_back(i);
            }
            if (copied_classes == 1) {
                CheckCopies(picked, copied, classes, found);
                continue;
            }
            // Every choice of one plane from each picked class, as an odometer.
            std::vector<std::size_t> at(picked.size(), 0);
            for (;;) {
                subset.clear();
                for (std::size_t i = 0; i < picked.size(); ++i) {
                    subset.push_back(classes[picked[i]][at[i]]);
                }
                std::sort(subset.begin(), subset.end());
                CheckCandidate(WithCuts(subset), copies_meet, found);
                std::size_t i = picked.size();
                while (i > 0 && ++at[i - 1] == classes[picked[i - 1]].size()) at[--i] = 0;
                if (i == 0) break;
            }
        } while (std::prev_permutation(chosen.begin(), chosen.end()));
    }

    // The combinations of one choice of classes of which exactly one holds
    // several copies: one per copy. Copies that share their shifted constant
    // too, bit for bit, and take the same place among the other members give
    // the same matrix and constants, so the same point; each is tested
    // against the other with the same residual. Where one of them is
    // singular or refused, so is every other, and only the first is solved.
    void CheckCopies(const std::vector<int>& picked, int copied,
                     const std::vector<std::vector<int>>& classes,
                     std::vector<AcceptedPoint>& found) {
        std::vector<int> others;
        for (std::size_t i = 0; i < picked.size(); ++i) {
            if (static_cast<int>(i) != copied) others.push_back(classes[picked[i]][0]);
        }
        std::sort(others.begin(), others.end());
        // Lowest constant first: a copy refuses the combinations of the copies
        // above it, and the tester tries the entry that refused last first.
        std::vector<int> copies = classes[picked[copied]];
        std::sort(copies.begin(), copies.end(), [&](int a, int b) {
            return planes_[a].Const < planes_[b].Const ||
                   (planes_[a].Const == planes_[b].Const && a < b);
        });
        if (twin_of_.empty()) FindTwins();
        ++settled_stamp_;
        std::vector<int> subset;
        for (int slot : copies) {
            const auto place =
                std::lower_bound(others.begin(), others.end(), slot) - others.begin();
            const std::size_t key = 4 * static_cast<std::size_t>(twin_of_[slot]) + place;
            if (settled_[key] == settled_stamp_) continue;
            subset = others;
            subset.insert(subset.begin() + place, slot);
            const Candidate outcome = CheckCandidate(WithCuts(subset), true, found);
            if (outcome == Candidate::Singular || outcome == Candidate::Rejected) {
                settled_[key] = settled_stamp_;
            }
        }
    }

    // For every slot, the first slot of the same coefficients and shifted
    // constant, bit for bit.
    void FindTwins() {
        std::vector<std::pair<std::array<std::uint64_t, 5>, int>> bits;
        for (int slot = 0; slot < slot_count_; ++slot) {
            const SearchPlane& p = planes_[slot];
            bits.push_back(
                {{std::bit_cast<std::uint64_t>(p.Coef[0]), std::bit_cast<std::uint64_t>(p.Coef[1]),
                  std::bit_cast<std::uint64_t>(p.Coef[2]), std::bit_cast<std::uint64_t>(p.Coef[3]),
                  std::bit_cast<std::uint64_t>(p.Const)},
                 slot});
        }
        std::sort(bits.begin(), bits.end());
        twin_of_.assign(slot_count_, -1);
        settled_.assign(4 * static_cast<std::size_t>(slot_count_), 0);
        for (std::size_t i = 0; i < bits.size(); ++i) {
            twin_of_[bits[i].second] = i > 0 && bits[i].first == bits[i - 1].first
                                           ? twin_of_[bits[i - 1].second]
                                           : bits[i].second;
        }
    }

    enum class Candidate { Skipped, Singular, Rejected, Kept };

    Candidate CheckCandidate(const Quad& q, bool copies_meet, std::vector<AcceptedPoint>& found) {
        if (alive_quads_.count(q) || !checked_quads_.insert(q).second) return Candidate::Skipped;
        if (!IsOrdinary(q)) return Candidate::Skipped;  // always-show ones are enumerated in full
        const auto solved = SolveEqPointWithRatio(input_, q);
        if (!solved) return Candidate::Singular;
        const PointTestResult test = tester_.Test(q, solved->Mu, CombinationMode::Ordinary);
        switch (test.Outcome) {
            case PointTest::Accepted:
                if (!copies_meet) Refuse(SearchVerdict::MissedNeighbour);
                found.push_back({q, solved->Mu, CombinationMode::Ordinary});
                copies_decided_ = true;
                return Candidate::Kept;
            case PointTest::Tie:
                if (!copies_meet) Refuse(SearchVerdict::ExactTie);
                KeepTie(q, test.CompetingSlot);
                return Candidate::Kept;
            case PointTest::Rejected: break;
        }
        return Candidate::Rejected;
    }

    // ---- the region decided by enumerating near it ----

    // What the polytope could not settle (`verdict` says why), decided by
    // the enumeration's own solve and test on every combination of the
    // planes near the region (step 9 at the top), or refused with `verdict`
    // when those are not clearly fewer than all combinations.
    std::vector<AcceptedPoint> EnumerateNearRegion(SearchVerdict verdict) {
        tie_.reset();
        copies_decided_ = false;
        SolveVertices();
        if (tested_.empty()) PrepareColumns();
        std::vector<int> near;
        if (!FindPlanesNearRegion(near) || !ClearlyFewerCombinations(near)) Refuse(verdict);
        near_region_enumerated_ = true;
        std::vector<AcceptedPoint> found;
        std::vector<int> picked;
        EnumerateCombinations(near, 0, picked, found);
        return found;
    }

    // The tested planes, ascending, that are members of a vertex of the
    // region, or pass near some vertex without lying clearly beyond them all.
    // False when a vertex lies clearly beyond a plane that bounds the region:
    // then the vertices do not tell where the region is.
    bool FindPlanesNearRegion(std::vector<int>& near) const {
        const std::size_t n = tested_.size();
        std::vector<bool> bounds(n, false), member(n, false), close(n, false), beyond_all(n, true);
        for (int slot : added_) {
            if (column_of_[slot] >= 0) bounds[column_of_[slot]] = true;
        }
        bool any_vertex = false;
        for (int v = 0; v < static_cast<int>(links_.size()); ++v) {
            if (!Alive(v)) continue;
            any_vertex = true;
            const double reach = Reach(v);
            for (std::size_t k = 0; k < n; ++k) {
                if (HasMember(links_[v].Slots, tested_[k])) {
                    member[k] = true;
                    continue;
                }
                const double d = PlaneResidual(cx_[k], cy_[k], cz_[k], cw_[k], e_[k], x_[v], y_[v],
                                               z_[v], w_[v]);
                const double bound = const_bound_[k] + coef_bound_[k] * reach;
                if (bounds[k] && d > bound) return false;
                if (d + bound >= 0) close[k] = true;
                if (!(d > EmptyMargin(planes_[tested_[k]], reach))) beyond_all[k] = false;
            }
        }
        for (std::size_t k = 0; k < n; ++k) {
            if (member[k] || (close[k] && !beyond_all[k])) near.push_back(tested_[k]);
        }
        return any_vertex;
    }

    // Whether the combinations of `near` are at most a quarter of those of
    // every tested plane (counted one plane per set of copies, as the
    // enumeration takes them).
    bool ClearlyFewerCombinations(const std::vector<int>& near) const {
        return 4 * CombinationCount(near) <= CombinationCount(tested_);
    }

    double CombinationCount(const std::vector<int>& slots) const {
        std::unordered_map<int, int> class_size;
        for (int slot : slots) ++class_size[same_[slot]];
        // The elementary symmetric sums of the class sizes up to the free count.
        std::vector<double> sums(FreeCount() + 1, 0.0);
        sums[0] = 1;
        for (const auto& [id, size] : class_size) {
            for (int j = FreeCount(); j >= 1; --j) sums[j] += sums[j - 1] * size;
        }
        return sums[FreeCount()];
    }

    // Every choice of the free members from `near` after `start`, in the
    // enumeration's order, without two planes of one class (singular
    // together, and skipped unsolved by the enumeration). True at the first
    // tie, where the enumeration stops.
    bool EnumerateCombinations(const std::vector<int>& near, std::size_t start,
                               std::vector<int>& picked, std::vector<AcceptedPoint>& found) {
        if (static_cast<int>(picked.size()) == FreeCount()) {
            return DecideCombination(WithCuts(picked), found);
        }
        for (std::size_t i = start; i < near.size(); ++i) {
            if (SharesClass(near[i], picked)) continue;
            picked.push_back(near[i]);
            const bool tie = EnumerateCombinations(near, i + 1, picked, found);
            picked.pop_back();
            if (tie) return true;
        }
        return false;
    }

    bool SharesClass(int slot, const std::vector<int>& picked) const {
        for (int s = 2 - cut_count_; s < 2; ++s) {
            if (same_[s] == same_[slot]) return true;
        }
        return std::any_of(picked.begin(), picked.end(),
                           [&](int p) { return same_[p] == same_[slot]; });
    }

    // The enumeration's decision on one combination; true for a tie.
    bool DecideCombination(const Quad& q, std::vector<AcceptedPoint>& found) {
        if (!IsOrdinary(q)) return false;  // always-show ones are enumerated in full
        const auto solved = SolveEqPointWithRatio(input_, q);
        if (!solved) return false;
        const PointTestResult test = tester_.Test(q, solved->Mu, CombinationMode::Ordinary);
        if (test.Outcome == PointTest::Accepted) {
            found.push_back({q, solved->Mu, CombinationMode::Ordinary});
        } else if (test.Outcome == PointTest::Tie) {
            tie_ = CompetingEntry{q, test.CompetingSlot};
            return true;
        }
        return false;
    }

    // The plane of each always-show phase inside the box and the cut section:
    // its combinations hold that phase, cut planes and limit planes only.
    void AddAlwaysShowPoints(std::vector<AcceptedPoint>& found) {
        const auto limit_sets = LimitCombinations(FreeCount() - 1);
        for (int a = kFirstPhaseSlot; a < slot_count_; ++a) {
            if (!planes_[a].AlwaysShow || planes_[a].Excluded) continue;
            for (auto members : limit_sets) {
                members.push_back(a);
                const Quad q = WithCuts(members);
                const auto solved = SolveEqPointWithRatio(input_, q);
                if (!solved) continue;
                switch (tester_.Test(q, solved->Mu, CombinationMode::AlwaysShow).Outcome) {
                    case PointTest::Accepted:
                        found.push_back({q, solved->Mu, CombinationMode::AlwaysShow});
                        break;
                    case PointTest::Tie: Refuse(SearchVerdict::ExactTie);
                    case PointTest::Rejected: break;
                }
            }
        }
    }

    const SearchInput& input_;
    const std::vector<SearchPlane>& planes_;
    EqPointTester tester_;
    int slot_count_;
    int cut_count_;
    // The vertices: links and coordinates by vertex index; dead ones are NaN.
    std::vector<Links> links_;
    std::vector<double> x_, y_, z_, w_;
    std::vector<double> dist_;  // residuals for the plane being added
    std::vector<int> free_;
    int alive_count_ = 0;
    std::vector<int> added_;  // the planes that bound the region so far
    bool empty_ = false;      // nothing is admissible, as certified
    // Why the polytope could not settle the result: it is left to the
    // enumeration of the planes near the region.
    std::optional<SearchVerdict> unsettled_;
    bool near_region_enumerated_ = false;
    std::vector<int> removed_;
    std::vector<EdgeEnd> ends_;
    // Verification: the tested planes in columns.
    std::vector<int> tested_, column_of_;
    std::vector<double> cx_, cy_, cz_, cw_, e_, const_bound_, coef_bound_;
    std::unordered_set<Quad, QuadHash> alive_quads_;
    std::unordered_set<Quad, QuadHash> checked_quads_;
    // Copies of a plane: the class of every slot, the nearly tied planes
    // that pass through or beyond the vertex being verified, and what the
    // enumeration would find where copies meet.
    std::vector<int> same_ = SameCoefficientClasses(input_);
    std::vector<std::pair<int, double>> passing_;
    std::vector<int> twin_of_;  // per copy: the first copy of the same bits
    std::vector<int> settled_;  // per (twin, place): settled in this choice
    int settled_stamp_ = 0;
    std::optional<CompetingEntry> tie_;
    bool copies_decided_ = false;
};

}  // namespace

FastSearchResult FastEquilibriumSearch(const SearchInput& input) {
    FastSearchResult result;
    try {
        VertexSearch search(input);
        result.Points = search.Run();
        result.Tie = search.Tie();
        result.CopiesDecided = search.CopiesDecided();
        result.NearRegionEnumerated = search.NearRegionEnumerated();
    } catch (const CannotVouch& refusal) {
        result.Verdict = refusal.Verdict;
        result.Points.clear();
        result.Tie.reset();
        result.CopiesDecided = false;
        result.NearRegionEnumerated = false;
    }
    return result;
}

const char* SearchVerdictText(SearchVerdict verdict) {
    switch (verdict) {
        case SearchVerdict::Vouched: return "vouched";
        case SearchVerdict::ExactTie: return "exact tie";
        case SearchVerdict::DegenerateCut: return "degenerate cut";
        case SearchVerdict::NotSimple: return "not simple";
        case SearchVerdict::Unverified: return "unverified";
        case SearchVerdict::MissedNeighbour: return "missed neighbour";
        case SearchVerdict::CrowdedPoint: return "crowded point";
        case SearchVerdict::EmptyRegion: return "empty region";
        case SearchVerdict::UnboundedRegion: return "unbounded region";
        case SearchVerdict::TooLarge: return "too large";
    }
    return "";
}

}  // namespace molvex
