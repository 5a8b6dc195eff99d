// Equilibrium lines and planes, the check that every line is a proper
// segment, and the region polygons built from the planes' lines.
#include "core/eq_lines_planes.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/computed_diagram.h"
#include "core/messages.h"
#include "core/number_text.h"

namespace molvex {

// ------------------------------------------------------------ recording

// A point lies on four lines and six planes, a line has two points and a
// region rarely more than eight corners.
constexpr std::size_t kLinesPerPoint = 2;
constexpr std::size_t kPlaneListRoom = 8;

EquilibriumRecorder::EquilibriumRecorder(SystemModel& system, std::size_t point_count)
    : system_(system) {
    const std::size_t line_count = kLinesPerPoint * point_count;
    const std::size_t plane_count = point_count + point_count / 4;
    system_.result_->Points.reserve(point_count);
    system_.result_->Lines.reserve(line_count);
    system_.result_->Planes.reserve(plane_count);
    lines_.Reserve(line_count);
    planes_.Reserve(plane_count);
}

std::uint64_t EquilibriumRecorder::Key(int a, int b, int c) const {
    // Unique while CalcPhaseCount³ fits into 64 bits, far beyond any list the
    // enumeration can get through.
    const auto n = static_cast<std::uint64_t>(system_.CalcListSize()) + 1;
    return (static_cast<std::uint64_t>(a) * n + static_cast<std::uint64_t>(b)) * n +
           static_cast<std::uint64_t>(c);
}

// A line or plane is recorded only when it contains every occupied cut plane
// and, in ordinary mode, a chemical phase without AlwaysShow, or, in
// always-show mode, exactly one with it. Limit planes count as neither.
template <std::size_t N>
bool EquilibriumRecorder::Admits(const int (&slots)[N], CombinationMode mode) const {
    int cuts = 0, ordinary = 0, always_show = 0;
    for (int slot : slots) {
        const Phase& entry = *system_.calc_list_[slot];
        if (entry.kind_ == EntryKind::FixedPlane || entry.kind_ == EntryKind::UserCutPlane) ++cuts;
        if (entry.kind_ == EntryKind::Chemical) ++(entry.always_show_ ? always_show : ordinary);
    }
    if (cuts != system_.CutPlaneCount()) return false;
    return mode == CombinationMode::Ordinary ? ordinary >= 1 : always_show == 1;
}

void EquilibriumRecorder::AddEqLine(EquilibriumPoint* point, int a, int b, int c,
                                    CombinationMode mode) {
    if (!Admits({a, b, c}, mode)) return;
    bool is_new = false;
    EquilibriumLine*& found = lines_.Find(Key(a, b, c), is_new);
    if (is_new) {
        std::unique_ptr<EquilibriumLine> line = system_.result_->Pools.Lines.Take();
        line->Entries = {system_.calc_list_[a], system_.calc_list_[b], system_.calc_list_[c]};
        line->Points.reserve(2);
        found = line.get();
        system_.result_->Lines.push_back(std::move(line));
    }
    EquilibriumLine* line = found;
    line->Points.push_back(point);
    if (!is_new) return;
    AddLineToPlane(line, a, b, mode);
    AddLineToPlane(line, b, c, mode);
    AddLineToPlane(line, a, c, mode);
}

EquilibriumPlane& EquilibriumRecorder::PlaneOf(int a, int b, CombinationMode mode) {
    bool is_new = false;
    EquilibriumPlane*& found = planes_.Find(Key(0, a, b), is_new);
    if (!is_new) return *found;
    std::unique_ptr<EquilibriumPlane> plane = system_.result_->Pools.Planes.Take();
    plane->Entries = {system_.calc_list_[a], system_.calc_list_[b]};
    plane->Points.reserve(kPlaneListRoom);
    plane->Lines.reserve(kPlaneListRoom);
    found = plane.get();
    for (int slot : {a, b}) {
        Phase& member = *system_.calc_list_[slot];
        if (slot >= kFirstPhaseSlot && MatchesMode(member, mode)) {
            member.planes_.push_back(plane.get());
        }
    }
    system_.result_->Planes.push_back(std::move(plane));
    return *found;
}

void EquilibriumRecorder::AddEqPlane(EquilibriumPoint* point, int a, int b, CombinationMode mode) {
    if (Admits({a, b}, mode)) PlaneOf(a, b, mode).Points.push_back(point);
}

void EquilibriumRecorder::AddLineToPlane(EquilibriumLine* line, int a, int b,
                                         CombinationMode mode) {
    if (Admits({a, b}, mode)) PlaneOf(a, b, mode).Lines.push_back(line);
}

// ------------------------------------------------------------ line check

namespace {

std::string JoinNames(const Phase* const* entries, int count) {
    std::string names;
    for (int k = 0; k < count; ++k) names += (k > 0 ? ", " : "") + entries[k]->Name();
    return names;
}

std::string PointLines(const EquilibriumLine& line) {
    std::string text;
    for (const EquilibriumPoint* point : line.Points) {
        text += "Point: " + FormatGeneral(point->X) + ", " + FormatGeneral(point->Y) + ", " +
                FormatGeneral(point->Z) + ", " + FormatGeneral(point->W) + "\r\n";
        text += "Phases at point: " + JoinNames(point->Entries.data(), 4) + "\r\n";
    }
    return text;
}

}  // namespace

bool SystemModel::CheckEqLines() {
    for (std::size_t i = 0; i < result_->Lines.size(); ++i) {
        const EquilibriumLine& line = *result_->Lines[i];
        if (line.Points.size() == 2) continue;
        ReportAndRetry({MessageKind::Information,
                        msg::kEqLineCheck,
                        {std::to_string(i), std::to_string(line.Points.size()),
                         JoinNames(line.Entries.data(), 3), PointLines(line)}});
        return false;
    }
    return true;
}

// ------------------------------------------------------------ polygons

namespace {

using Vector3 = std::array<double, 3>;

Vector3 PositionOf(const EquilibriumPoint& p) { return {p.X, p.Y, p.Z}; }

Vector3 Minus(const Vector3& a, const Vector3& b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

Vector3 Cross(const Vector3& u, const Vector3& v) {
    return {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
}

double Dot(const Vector3& a, const Vector3& b) { return (a[0] * b[0] + a[1] * b[1]) + a[2] * b[2]; }

// Walks the plane's lines from the first line's two points, appending the far
// end of a line that continues from the last vertex, until every line is used
// or a whole pass over the lines adds nothing.
void ChainLines(EquilibriumPlane& plane) {
    const EquilibriumLineList& lines = plane.Lines;
    plane.Polygon.reserve(lines.size());
    plane.Polygon.assign({lines[0]->Points[0], lines[0]->Points[1]});
    auto in_polygon = [&plane](const EquilibriumPoint* p) {
        return std::find(plane.Polygon.begin(), plane.Polygon.end(), p) != plane.Polygon.end();
    };
    bool appended = true;
    while (plane.Polygon.size() < lines.size() && appended) {
        appended = false;
        for (const EquilibriumLine* line : lines) {
            for (int end = 0; end < 2; ++end) {
                EquilibriumPoint* other = line->Points[1 - end];
                if (line->Points[end] == plane.Polygon.back() && !in_polygon(other)) {
                    plane.Polygon.push_back(other);
                    appended = true;
                }
            }
        }
    }
}

void ResetPolygon(EquilibriumPlane& plane) {
    plane.Polygon.clear();
    plane.Center = {};
    plane.Normal = {};
    plane.PlaneConst = 0;
    plane.NormalLength = 0;
}

void MeasurePolygon(EquilibriumPlane& plane) {
    const double count = static_cast<double>(plane.Polygon.size());
    for (const EquilibriumPoint* vertex : plane.Polygon) {
        const Vector3 p = PositionOf(*vertex);
        for (int k = 0; k < 3; ++k) plane.Center[k] += p[k] / count;
    }
    const Vector3 p0 = PositionOf(*plane.Polygon[0]);
    const Vector3 n =
        Cross(Minus(PositionOf(*plane.Polygon[1]), p0), Minus(PositionOf(*plane.Polygon[2]), p0));
    plane.NormalLength = std::sqrt(Dot(n, n));
    plane.Normal = n;
    if (plane.NormalLength != 0) {
        for (double& component : plane.Normal) component /= plane.NormalLength;
    }
    plane.PlaneConst = Dot(plane.Normal, p0);
}

}  // namespace

void SystemModel::BuildPlanePolygons() {
    for (const auto& owned : result_->Planes) {
        EquilibriumPlane& plane = *owned;
        ResetPolygon(plane);
        const std::size_t point_count = plane.Points.size();
        if (point_count < 3 || plane.Lines.size() != point_count) continue;
        ChainLines(plane);
        // A chain that stops before it has used every line (the lines form
        // more than one ring, or do not join) is not a region's boundary: the
        // plane gets no polygon and is never drawn.
        if (plane.Polygon.size() != plane.Lines.size()) {
            ResetPolygon(plane);
            continue;
        }
        MeasurePolygon(plane);
    }
}

}  // namespace molvex
