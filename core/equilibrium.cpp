// Equilibrium points: the reference search over every combination of four
// entries of the calculation list, and the computation pass that records what
// a search accepts as points, lines and planes.
#include "core/equilibrium.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>

#include "core/computed_diagram.h"
#include "core/eq_lines_planes.h"
#include "core/fast_search.h"
#include "core/messages.h"
#include "core/notifier.h"
#include "core/system_model.h"

namespace molvex {

namespace {

// A quadruple whose |det| / (product of the column lengths) is at most this
// is treated as parallel or nearly dependent planes.
constexpr double kDegenerateRatio = 1e-12;
// The relative size of the random shift of every plane's constant.
constexpr double kRandomShiftScale = 1e-14;

// ------------------------------------------------------------ the solve
//
// The 4 × 4 matrix M has the members' coefficients as rows r0..r3 (slot
// order). Its determinant is expanded along the last row, every 3 × 3 minor
// along its own last row, so the 2 × 2 minors of rows (0, 1) depend on the
// first two members only and the 3 × 3 minors of rows (0, 1, 2) on the first
// three: the reference search computes them once per pair and per triple.
// SolveEqPoint goes through the same stages, so both give the same bits.

using Row = std::array<double, 4>;
using PairMinors = std::array<double, 6>;  // 2 × 2 minors of two rows, by column pair

// Column pairs in the order of PairMinors, and for each dropped column the
// three remaining columns (p, q, s) with the PairMinors indexes of (q, s),
// (p, s) and (p, q).
constexpr int kColumnPairs[6][2] = {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}};
struct MinorColumns {
    int p, q, s;
    int qs, ps, pq;
};
constexpr MinorColumns kWithoutColumn[4] = {
    {1, 2, 3, 5, 4, 3}, {0, 2, 3, 5, 2, 1}, {0, 1, 3, 4, 2, 0}, {0, 1, 2, 3, 1, 0}};

PairMinors MinorsOfRows(const Row& a, const Row& b) {
    PairMinors m;
    for (int k = 0; k < 6; ++k) {
        const int x = kColumnPairs[k][0], y = kColumnPairs[k][1];
        m[k] = a[x] * b[y] - a[y] * b[x];
    }
    return m;
}

// The cofactors of a row k of M that lies below the three rows whose upper
// two give `upper`, with `last` the third of them: (−1)^(k+c) times the minor
// without column c, expanded along `last`.
template <int K>
Row Cofactors(const PairMinors& upper, const Row& last) {
    Row cofactor;
    for (int c = 0; c < 4; ++c) {
        const MinorColumns& m = kWithoutColumn[c];
        const double minor =
            (last[m.p] * upper[m.qs] - last[m.q] * upper[m.ps]) + last[m.s] * upper[m.pq];
        cofactor[c] = (K + c) % 2 == 0 ? minor : -minor;
    }
    return cofactor;
}

Row AddSquares(const Row& sums, const Row& r) {
    Row result;
    for (int c = 0; c < 4; ++c) result[c] = sums[c] + r[c] * r[c];
    return result;
}

struct PairStage {
    PairMinors Minors01;
    Row SumSq;  // column sums of squares of rows 0 and 1
};

struct TripleStage {
    Row Cofactors3;  // cofactors of row 3: rows 0, 1, 2 only
    PairMinors Minors02, Minors12;
    Row SumSq;
};

PairStage MakePairStage(const Row& r0, const Row& r1) {
    PairStage stage;
    stage.Minors01 = MinorsOfRows(r0, r1);
    for (int c = 0; c < 4; ++c) stage.SumSq[c] = r0[c] * r0[c] + r1[c] * r1[c];
    return stage;
}

TripleStage MakeTripleStage(const PairStage& pair, const Row& r0, const Row& r1, const Row& r2) {
    TripleStage stage;
    stage.Cofactors3 = Cofactors<3>(pair.Minors01, r2);
    stage.Minors02 = MinorsOfRows(r0, r2);
    stage.Minors12 = MinorsOfRows(r1, r2);
    stage.SumSq = AddSquares(pair.SumSq, r2);
    return stage;
}

// Whether |det| / P > kDegenerateRatio certainly holds, P being the product
// of the column lengths, decided without the four square roots: from det² and
// the product of the columns' sums of squares, with a relative margin far
// above their rounding. Column sums inside [2^-120, 2^120] keep every product
// clear of overflow and underflow. When this says no, the exact test decides.
bool ClearlyNonSingular(const Row& sum_sq, double det) {
    constexpr double kSmallest = 0x1p-120, kLargest = 0x1p120;
    for (double s : sum_sq) {
        if (!(s >= kSmallest && s <= kLargest)) return false;
    }
    const double squares = ((sum_sq[0] * sum_sq[1]) * sum_sq[2]) * sum_sq[3];
    constexpr double kSquaredRatioWithMargin = kDegenerateRatio * kDegenerateRatio * (1 + 1e-6);
    return det * det > squares * kSquaredRatioWithMargin;
}

bool NearlySingular(const Row& sum_sq, double det) {
    if (ClearlyNonSingular(sum_sq, det)) return false;
    double length_product = 1.0;
    for (int c = 0; c < 4; ++c) length_product *= std::sqrt(sum_sq[c]);
    return length_product == 0 || std::fabs(det / length_product) <= kDegenerateRatio;
}

double Determinant(const TripleStage& triple, const Row& r3) {
    const Row& c3 = triple.Cofactors3;
    return ((r3[0] * c3[0] + r3[1] * c3[1]) + r3[2] * c3[2]) + r3[3] * c3[3];
}

// μ = adj(M) × (1 / det M) × e; nothing when M is (nearly) singular.
std::optional<Row> SolveQuadruple(const PairStage& pair, const TripleStage& triple, const Row& r3,
                                  const Row& e) {
    const Row& c3 = triple.Cofactors3;
    const double det = Determinant(triple, r3);
    if (NearlySingular(AddSquares(triple.SumSq, r3), det)) return std::nullopt;
    const double inverse_det = 1.0 / det;
    // Row k of the cofactor matrix is column k of the adjugate.
    const std::array<Row, 4> cofactor{Cofactors<0>(triple.Minors12, r3),
                                      Cofactors<1>(triple.Minors02, r3),
                                      Cofactors<2>(pair.Minors01, r3), c3};
    Row mu;
    for (int c = 0; c < 4; ++c) {
        mu[c] = (((cofactor[0][c] * inverse_det) * e[0] + (cofactor[1][c] * inverse_det) * e[1]) +
                 (cofactor[2][c] * inverse_det) * e[2]) +
                (cofactor[3][c] * inverse_det) * e[3];
    }
    return mu;
}

// ------------------------------------------------------------ modes

struct MemberCounts {
    int Ordinary = 0;    // chemical members without AlwaysShow
    int AlwaysShow = 0;  // chemical members with it

    MemberCounts With(const SearchInput& input, int slot) const {
        MemberCounts counts = *this;
        if (slot >= kFirstPhaseSlot) {
            ++(input.Planes[slot].AlwaysShow ? counts.AlwaysShow : counts.Ordinary);
        }
        return counts;
    }
    std::optional<CombinationMode> Mode() const {
        if (Ordinary >= 1) return CombinationMode::Ordinary;
        if (AlwaysShow == 1) return CombinationMode::AlwaysShow;
        return std::nullopt;
    }
};

// ------------------------------------------------------------ slot ranges
//
// Every combination contains all occupied cut-plane slots: none with no cut
// plane, slot 1 with one, slots 0 and 1 with two. The last member is always a
// chemical phase.

int FirstSlotLow(int cut_plane_count) {
    return cut_plane_count == 0   ? kWLowerLimitSlot
           : cut_plane_count == 1 ? kFirstCutSlot
                                  : kSecondCutSlot;
}
int FirstSlotHigh(int cut_plane_count, int n) {
    return cut_plane_count == 0 ? n - 4 : FirstSlotLow(cut_plane_count);
}
int SecondSlotHigh(int cut_plane_count, int n) {
    return cut_plane_count == 2 ? kFirstCutSlot : n - 3;
}

Row RowOf(const SearchInput& input, int slot) { return input.Planes[slot].Coef; }

}  // namespace

// ------------------------------------------------------------ tester

EqPointTester::EqPointTester(const SearchInput& input) : input_(input) {
    const int n = static_cast<int>(input.Planes.size());
    for (int j = kWLowerLimitSlot; j < n; ++j) {
        if (input.Planes[j].Excluded) continue;
        walk_.push_back(j);
        if (j < kFirstPhaseSlot) ++limit_count_;
    }
}

double EqPointTester::Residual(int j, const Row& mu) const {
    return PlaneResidual(input_.Planes[j], mu[0], mu[1], mu[2], mu[3]);
}

// Neighbouring quadruples are often cut off by the same entry, so it is tried
// first. Whether a point is rejected does not depend on the order in which
// the entries are tried, and an accepted point or a tie is always decided by
// the whole walk.
bool EqPointTester::RejectedByLastViolator(const std::array<int, 4>& slots, const Row& mu,
                                           CombinationMode mode) const {
    const int j = last_violator_;
    if (j < 0 || (mode == CombinationMode::AlwaysShow && j >= kFirstPhaseSlot)) return false;
    if (std::find(slots.begin(), slots.end(), j) != slots.end()) return false;
    return Residual(j, mu) > 0;
}

PointTestResult EqPointTester::Test(const std::array<int, 4>& slots, const Row& mu,
                                    CombinationMode mode) {
    if (RejectedByLastViolator(slots, mu, mode)) return {PointTest::Rejected, -1};
    // An always-show phase is bounded only by the limit and cut planes.
    const std::size_t end = mode == CombinationMode::AlwaysShow ? limit_count_ : walk_.size();
    int competing = -1;
    std::size_t member = 0;
    for (std::size_t k = 0; k < end; ++k) {
        const int j = walk_[k];
        while (member < 4 && slots[member] < j) ++member;
        if (member < 4 && slots[member] == j) continue;
        const double d = Residual(j, mu);
        if (d > 0) {
            last_violator_ = j;
            return {PointTest::Rejected, -1};
        }
        if (d == 0) competing = j;
    }
    if (competing >= 0) return {PointTest::Tie, competing};
    return {PointTest::Accepted, -1};
}

// ------------------------------------------------------------ searches

std::optional<EqPointSolution> SolveEqPointWithRatio(const SearchInput& input,
                                                     const std::array<int, 4>& slots) {
    const Row r0 = RowOf(input, slots[0]), r1 = RowOf(input, slots[1]), r2 = RowOf(input, slots[2]),
              r3 = RowOf(input, slots[3]);
    const PairStage pair = MakePairStage(r0, r1);
    const TripleStage triple = MakeTripleStage(pair, r0, r1, r2);
    Row e;
    for (int k = 0; k < 4; ++k) e[k] = input.Planes[slots[k]].Const;
    const std::optional<Row> mu = SolveQuadruple(pair, triple, r3, e);
    if (!mu) return std::nullopt;
    // The ratio of the degeneracy bound, with one square root: only an
    // estimate of how well the point is determined, never a decision.
    const Row sum_sq = AddSquares(triple.SumSq, r3);
    const double squares = ((sum_sq[0] * sum_sq[1]) * sum_sq[2]) * sum_sq[3];
    return EqPointSolution{*mu, std::fabs(Determinant(triple, r3)) / std::sqrt(squares)};
}

std::optional<Row> SolveEqPoint(const SearchInput& input, const std::array<int, 4>& slots) {
    const std::optional<EqPointSolution> solved = SolveEqPointWithRatio(input, slots);
    if (!solved) return std::nullopt;
    return solved->Mu;
}

std::optional<CombinationMode> ModeOfQuadruple(const SearchInput& input,
                                               const std::array<int, 4>& slots) {
    MemberCounts counts;
    for (int slot : slots) {
        if (input.Planes[slot].Excluded) return std::nullopt;
        counts = counts.With(input, slot);
    }
    return counts.Mode();
}

std::vector<int> SameCoefficientClasses(const SearchInput& input) {
    const int n = static_cast<int>(input.Planes.size());
    std::vector<int> classes(n);
    for (int s = 0; s < n; ++s) classes[s] = s;
    // Inside this range a product of four coefficients stays a normal number,
    // so the determinant of two equal rows is rounding of at most some 10^-14
    // of the product of the column lengths, far below kDegenerateRatio.
    constexpr double kSmallest = 0x1p-200, kLargest = 0x1p200;
    for (const SearchPlane& plane : input.Planes) {
        if (plane.Excluded) continue;
        for (double c : plane.Coef) {
            if (c != 0 && !(std::fabs(c) >= kSmallest && std::fabs(c) <= kLargest)) return classes;
        }
    }
    std::map<std::array<double, 4>, int> first;  // -0 and +0 compare equal, as in a row
    for (int s = 0; s < n; ++s) {
        if (!input.Planes[s].Excluded)
            classes[s] = first.try_emplace(input.Planes[s].Coef, s).first->second;
    }
    return classes;
}

namespace {

// Before the pair (i1, i2) of n slots: says how far the enumeration has come
// (the combinations left fall as the cube of the slots left after i1 or,
// where a cut plane fixes i1, as the square of those after i2) and whether it
// is asked to stop.
bool StopRequested(const SearchInput& input, int i1, int i2, int n) {
    if (input.Control == nullptr) return false;
    const bool first_free = input.CutPlaneCount == 0;
    const double left = 1 - static_cast<double>(first_free ? i1 : i2) / n;
    input.Control->SetProgress(1 - std::pow(left, first_free ? 3 : 2));
    return input.Control->CancelRequested();
}

}  // namespace

SearchResult ReferenceSearch(const SearchInput& input) {
    SearchResult result;
    const int n = static_cast<int>(input.Planes.size());
    const int cuts = input.CutPlaneCount;
    EqPointTester tester(input);
    const auto& planes = input.Planes;
    // A combination with two equal rows is degenerate and skipped unsolved;
    // a row pasted a thousand times would otherwise make most combinations
    // such pairs. A run of slots of one class is stepped over at once.
    const std::vector<int> same = SameCoefficientClasses(input);
    std::vector<int> after_run(n + 1, n);
    for (int j = n - 2; j >= 0; --j)
        after_run[j] = same[j + 1] != same[j] ? j + 1 : after_run[j + 1];
    for (int i1 = FirstSlotLow(cuts); i1 <= FirstSlotHigh(cuts, n); ++i1) {
        if (planes[i1].Excluded) continue;
        const MemberCounts counts1 = MemberCounts{}.With(input, i1);
        for (int i2 = i1 + 1; i2 <= SecondSlotHigh(cuts, n); ++i2) {
            if (StopRequested(input, i1, i2, n)) {
                result.Cancelled = true;
                return result;
            }
            if (planes[i2].Excluded) continue;
            if (same[i2] == same[i1]) {
                i2 = after_run[i2] - 1;
                continue;
            }
            const MemberCounts counts2 = counts1.With(input, i2);
            const PairStage pair = MakePairStage(planes[i1].Coef, planes[i2].Coef);
            for (int i3 = i2 + 1; i3 <= n - 2; ++i3) {
                if (planes[i3].Excluded) continue;
                if (same[i3] == same[i1] || same[i3] == same[i2]) {
                    i3 = after_run[i3] - 1;
                    continue;
                }
                const MemberCounts counts3 = counts2.With(input, i3);
                const TripleStage triple =
                    MakeTripleStage(pair, planes[i1].Coef, planes[i2].Coef, planes[i3].Coef);
                for (int i4 = std::max(i3 + 1, kFirstPhaseSlot); i4 <= n - 1; ++i4) {
                    if (planes[i4].Excluded) continue;
                    if (same[i4] == same[i1] || same[i4] == same[i2] || same[i4] == same[i3]) {
                        i4 = after_run[i4] - 1;
                        continue;
                    }
                    const std::optional<CombinationMode> mode = counts3.With(input, i4).Mode();
                    if (!mode) continue;
                    const Row e{planes[i1].Const, planes[i2].Const, planes[i3].Const,
                                planes[i4].Const};
                    const std::optional<Row> mu = SolveQuadruple(pair, triple, planes[i4].Coef, e);
                    if (!mu) continue;
                    const std::array<int, 4> slots{i1, i2, i3, i4};
                    const PointTestResult test = tester.Test(slots, *mu, *mode);
                    if (test.Outcome == PointTest::Rejected) continue;
                    if (test.Outcome == PointTest::Tie) {
                        result.Tie = CompetingEntry{slots, test.CompetingSlot};
                        return result;
                    }
                    result.Points.push_back({slots, *mu, *mode});
                }
            }
        }
    }
    return result;
}

SearchResult FindEquilibria(const SearchInput& input, SearchMode mode) {
    if (mode == SearchMode::Fast) {
        FastSearchResult fast = FastEquilibriumSearch(input);
        if (fast.Verdict == SearchVerdict::Vouched) {
            return {std::move(fast.Points), fast.Tie, SearchMode::Fast, fast.CopiesDecided,
                    fast.NearRegionEnumerated};
        }
    }
    return ReferenceSearch(input);
}

// ------------------------------------------------------------ the pass

double Phase::ShiftedConstTerm() const {
    return const_term_ * (kRandomShiftScale * random_shift_ + 1);
}

void Phase::ComputeLabelPosition() {
    label_position_ = {};
    const double count = static_cast<double>(points_.size());
    for (const EquilibriumPoint* point : points_) {
        label_position_[0] += point->X / count;
        label_position_[1] += point->Y / count;
        label_position_[2] += point->Z / count;
        label_position_[3] += point->W / count;
    }
}

void SystemModel::RandomizePhases() {
    // The generator keeps running from its seed (the clock, or the fixed seed
    // of a test or a command line): every retry draws shifts it has not drawn
    // before, also when two retries fall into the same millisecond.
    for (Phase* entry : calc_list_) entry->NewRandomShift();
}

void SystemModel::ClearEquilibria() {
    ClearPassKeepingTree();
    result_->Pools.Pieces.Reclaim(result_->PreviousBspPieces);
    result_->PreviousPolygons.ByPlane.clear();
}

void SystemModel::ClearPassKeepingTree() {
    // Every phase of the table, not only the selected ones: a phase dropped
    // from the selection must not keep references to freed points.
    for (const auto& phase : phases_) {
        phase->points_.clear();
        phase->planes_.clear();
    }
    for (const auto& plane : auxiliary_planes_) {
        plane->points_.clear();
        plane->planes_.clear();
    }
    // The BSP pieces refer to planes by index: they go with the planes, and
    // are kept aside, with the polygons they were built from, until the
    // next tree is built. (A pass that builds none keeps the tree before.)
    result_->DrawOrder.clear();
    if (!result_->BspPieces.empty()) {
        result_->Pools.Pieces.Reclaim(result_->PreviousBspPieces);
        std::swap(result_->PreviousBspPieces, result_->BspPieces);
    }
    result_->Pools.Points.Reclaim(result_->Points);
    result_->Pools.Lines.Reclaim(result_->Lines);
    result_->Pools.Planes.Reclaim(result_->Planes);
}

void SystemModel::Notify(const UserMessage& message) {
    if (notifier_ != nullptr) notifier_->Notify(message);
}

SearchInput SnapshotCalcList(const SystemModel& system) {
    SearchInput input;
    input.CutPlaneCount = system.CutPlaneCount();
    input.Control = system.Control();
    input.Planes.reserve(system.CalcList().size());
    for (const Phase* entry : system.CalcList()) {
        input.Planes.push_back({entry->DisplayEnergyCoefficients(), entry->ShiftedConstTerm(),
                                entry->ExcludedFromCalc(), entry->AlwaysShow()});
    }
    return input;
}

namespace {

std::string JoinNames(PhaseView entries, const std::array<int, 4>& slots) {
    std::string names;
    for (int k = 0; k < 4; ++k) names += (k > 0 ? ", " : "") + entries[slots[k]]->Name();
    return names;
}

UserMessage CompetingPhaseMessage(const SystemModel& system, const CompetingEntry& tie) {
    return {
        MessageKind::Information,
        msg::kCompetingPhase,
        {JoinNames(system.CalcList(), tie.Slots), system.CalcList()[tie.CompetingSlot]->Name()}};
}

}  // namespace

// A point, its lines and planes, and its place in the members' point lists.
void SystemModel::RecordEqPoint(const AcceptedPoint& found, EquilibriumRecorder& recorder) {
    const std::array<int, 4>& s = found.Slots;
    std::unique_ptr<EquilibriumPoint> point = result_->Pools.Points.Take();
    point->X = found.Mu[0];
    point->Y = found.Mu[1];
    point->Z = found.Mu[2];
    point->W = found.Mu[3];
    for (int k = 0; k < 4; ++k) point->Entries[k] = calc_list_[s[k]];
    EquilibriumPoint* p = point.get();
    result_->Points.push_back(std::move(point));
    recorder.AddEqLine(p, s[0], s[1], s[2], found.Mode);
    recorder.AddEqLine(p, s[0], s[1], s[3], found.Mode);
    recorder.AddEqLine(p, s[0], s[2], s[3], found.Mode);
    recorder.AddEqLine(p, s[1], s[2], s[3], found.Mode);
    recorder.AddEqPlane(p, s[0], s[1], found.Mode);
    recorder.AddEqPlane(p, s[0], s[2], found.Mode);
    recorder.AddEqPlane(p, s[0], s[3], found.Mode);
    recorder.AddEqPlane(p, s[1], s[2], found.Mode);
    recorder.AddEqPlane(p, s[1], s[3], found.Mode);
    recorder.AddEqPlane(p, s[2], s[3], found.Mode);
    for (int slot : s) {
        Phase& member = *calc_list_[slot];
        if (slot >= kFirstPhaseSlot && MatchesMode(member, found.Mode)) {
            member.points_.push_back(p);
        }
    }
}

void SystemModel::RecordEqPoints(const SearchResult& found) {
    ClearPassKeepingTree();
    EquilibriumRecorder recorder(*this, found.Points.size());
    for (const AcceptedPoint& point : found.Points) RecordEqPoint(point, recorder);
}

namespace {

// Whether every line has two points. With `copied` (per slot: the plane has
// copies of the same coefficients), a line with a point where such a plane
// meets others is let pass: the vertex search decided those points by the
// enumeration's own test.
bool EveryLineIsASegment(const SystemModel& system, const std::vector<bool>* copied) {
    std::unordered_map<const Phase*, int> slot_of;
    if (copied != nullptr) {
        for (int slot = 0; slot < system.CalcListSize(); ++slot) {
            slot_of[system.CalcList()[slot]] = slot;
        }
    }
    auto at_copies = [&](const EquilibriumPoint* point) {
        return std::any_of(point->Entries.begin(), point->Entries.end(),
                           [&](const Phase* entry) { return (*copied)[slot_of.at(entry)]; });
    };
    return std::all_of(system.Lines().begin(), system.Lines().end(), [&](const auto& line) {
        return line->Points.size() == 2 ||
               (copied != nullptr &&
                std::any_of(line->Points.begin(), line->Points.end(), at_copies));
    });
}

// Per slot, whether another included plane has the same coefficients.
std::vector<bool> CopiedPlanes(const SearchInput& input) {
    const std::vector<int> same = SameCoefficientClasses(input);
    std::vector<int> count(same.size(), 0);
    for (std::size_t s = 0; s < same.size(); ++s) {
        if (!input.Planes[s].Excluded) ++count[same[s]];
    }
    std::vector<bool> copied(same.size());
    for (std::size_t s = 0; s < same.size(); ++s) copied[s] = count[same[s]] >= 2;
    return copied;
}

}  // namespace

SearchResult SystemModel::TimedSearch(const std::function<SearchResult()>& search) {
    const auto start = std::chrono::steady_clock::now();
    SearchResult found = search();
    search_milliseconds_ +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return found;
}

void SystemModel::ReportAndRetry(const UserMessage& message) {
    Notify(message);
    RandomizePhases();
    stages_.RetryPass = true;
}

void SystemModel::ComputeEquilibria() {
    stages_.RetryPass = false;
    const SearchInput input = SnapshotCalcList(*this);
    SearchResult found = TimedSearch([&] { return FindEquilibria(input, search_); });
    // A stopped pass keeps the last result, and its stages stay stale.
    if (found.Cancelled) return;
    RecordEqPoints(found);
    // The vertex search vouches for a diagram of proper segments only; a line
    // with other than two points is left to the enumeration, message and all,
    // unless it arose where copies of a plane meet and the vertex search
    // tested every combination there, or the vertex search tested every
    // combination of the planes near the region. A pass that stops at a tie
    // (the vertex search gives one only where it tested combinations so) has
    // only the points before it, and lines cut short by that: they tell
    // nothing.
    const std::vector<bool> copied =
        found.CopiesDecided ? CopiedPlanes(input) : std::vector<bool>{};
    if (found.FoundBy == SearchMode::Fast && !found.NearRegionEnumerated && !found.Tie &&
        cut_plane_count_ <= 1 &&
        !EveryLineIsASegment(*this, found.CopiesDecided ? &copied : nullptr)) {
        found = TimedSearch([&] { return ReferenceSearch(input); });
        if (found.Cancelled) return;
        RecordEqPoints(found);
    }
    if (found.Tie) {
        // The pass stops here: no label positions, polygons or tree, and the
        // energies stay stale so that the next drawing computes again.
        ReportAndRetry(CompetingPhaseMessage(*this, *found.Tie));
        return;
    }
    for (int slot = kFirstPhaseSlot; slot < CalcListSize(); ++slot) {
        if (!calc_list_[slot]->points_.empty()) calc_list_[slot]->ComputeLabelPosition();
    }
    if (cut_plane_count_ <= 1) {
        if (CheckEqLines()) BuildPlanePolygons();
        UpdateBsp();
    }
    stages_.EnergiesChanged = false;
    stages_.OrderChanged = true;
}

}  // namespace molvex
