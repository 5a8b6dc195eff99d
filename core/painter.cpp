// The painter: a white background, the back faces of the diagram box with the
// grid, the regions of the phases back to front (or the segments of a
// section), the phase labels, the axes with ticks and labels, the caption.
#include "core/painter.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <unordered_set>
#include <utility>

#include "core/reference_lines.h"
#include "core/sign.h"
#include "core/stage_pipeline.h"
#include "core/system_model.h"
#include "core/ticks.h"
#include "core/view_transform.h"

namespace molvex {

namespace {

constexpr CanvasColor kWhite = MakeColor(255, 255, 255);
constexpr CanvasColor kBlack = MakeColor(0, 0, 0);
constexpr CanvasColor kGridGrey = MakeColor(128, 128, 128);
// Reference lines: dashes of this many pixels and gaps.
constexpr double kDashLength = 8;
constexpr double kDashGap = 5;
// Tick labels sit this far beyond the outer end of a tick, axis labels this
// far beyond it, in pixels.
constexpr int kTickLabelOffset = 2;
constexpr int kAxisLabelOffset = 30;
// An axis label moved clear of its tick labels keeps this gap to them.
constexpr int kMovedTitleGap = 4;
// The caption's block is centred this far above the bottom edge.
constexpr int kCaptionDistanceFromBottom = 50;

// Canvas coordinates are whole pixels, rounded down; anything beyond the
// pixel limit (or no number at all) is held there, off every canvas.
int FloorToInt(double v) { return PixelOf(v); }
// Font sizes beyond this many points would make texts wider than a canvas
// can measure in whole pixels.
constexpr int kMostFontPoints = 4096;
int ScaledFontSize(int size, double font_scale) {
    return std::clamp(TruncToInt(size * font_scale), -kMostFontPoints, kMostFontPoints);
}
// a − b for canvas sizes, held within the int range.
int Less(int a, int b) {
    return static_cast<int>(std::max<long long>(static_cast<long long>(a) - b, INT_MIN));
}

// Screen positions farther out than this are not drawn: a line is cut at the
// pixel limit by interpolating between its ends, which places the cut to a
// small fraction of a pixel only while the ends are no more than about 2^40
// pixels away (beyond, the rounding of the ends' coordinates is larger than
// the canvas).
constexpr double kFarthestDrawn = 0x1p40;

bool CanBeCut(const ScreenPoint& p) {
    return std::fabs(p.X) <= kFarthestDrawn && std::fabs(p.Y) <= kFarthestDrawn;
}

CanvasPoint PixelsOf(const ScreenPoint& p) { return {PixelOf(p.X), PixelOf(p.Y)}; }

// Asks the processor to bring `size` bytes at `at` into the cache, and goes
// on without waiting for them.
void Prefetch(const void* at, std::size_t size) {
#if defined(__GNUC__)
    constexpr std::size_t kCacheLine = 64;
    const char* bytes = static_cast<const char*>(at);
    for (std::size_t offset = 0; offset < size; offset += kCacheLine) {
        __builtin_prefetch(bytes + offset);
    }
#else
    (void)at;
    (void)size;
#endif
}

// Where a text of `size` goes when it is aligned on (x, y) as TextAt aligns
// it: from its top-left corner to just beyond its bottom-right one.
struct TextBox {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

TextBox AlignedTextBox(const TextSize& size, int x, int y, int h_align, int v_align) {
    const int left = FloorToInt(x - (1 - h_align) * size.Width * 0.5);
    const int top = FloorToInt(y - (1 - v_align) * size.Height * 0.5);
    auto end = [](int from, int length) {
        return static_cast<int>(
            std::min<long long>(static_cast<long long>(from) + length, INT_MAX));
    };
    return {left, top, end(left, size.Width), end(top, size.Height)};
}

TextBox Widened(const TextBox& box, int by) {
    auto moved = [](int v, int by) {
        return static_cast<int>(
            std::clamp<long long>(static_cast<long long>(v) + by, INT_MIN, INT_MAX));
    };
    return {moved(box.Left, -by), moved(box.Top, -by), moved(box.Right, by), moved(box.Bottom, by)};
}

bool Overlaps(const TextBox& a, const TextBox& b) {
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

bool OverlapsAny(const TextBox& box, const std::vector<TextBox>& others) {
    return std::any_of(others.begin(), others.end(),
                       [&](const TextBox& other) { return Overlaps(box, other); });
}

using Point3 = std::array<double, 3>;
enum LimitIndex { kLower = 0, kUpper = 1 };

// Measures on another canvas and draws nothing: it keeps where the texts
// written on it would go, so that the painter knows where the axes' texts
// will be before it places the phase labels.
class TextBoxRecorder : public Canvas {
public:
    explicit TextBoxRecorder(Canvas& measuring) : measuring_(measuring) {}
    std::vector<TextBox> Boxes;

    void SetPenColor(CanvasColor) override {}
    void SetPenStyle(PenStyle) override {}
    void SetPenWidth(int) override {}
    void SetBrushColor(CanvasColor) override {}
    void SetBrushStyle(BrushStyle) override {}
    void SetFontName(const std::string& name) override { measuring_.SetFontName(name); }
    void SetFontSize(int points) override { measuring_.SetFontSize(points); }
    void FillRect(int, int, int, int) override {}
    void MoveTo(int, int) override {}
    void LineTo(int, int) override {}
    void Polygon(const std::vector<CanvasPoint>&) override {}
    TextSize TextExtent(const std::string& text) override { return measuring_.TextExtent(text); }
    void TextOut(int x, int y, const std::string& text) override {
        const TextSize size = TextExtent(text);
        Boxes.push_back(AlignedTextBox(size, x, y, 1, 1));
    }

private:
    Canvas& measuring_;
};

// Whether `p` lies inside the convex polygon `hull` (counter-clockwise on
// the screen, whose y axis points down), its edges included.
bool InsideConvex(const std::vector<ScreenPoint>& hull, double x, double y) {
    for (std::size_t k = 0; k < hull.size(); ++k) {
        const ScreenPoint& a = hull[k];
        const ScreenPoint& b = hull[(k + 1) % hull.size()];
        if ((b.X - a.X) * (y - a.Y) - (b.Y - a.Y) * (x - a.X) < 0) return false;
    }
    return true;
}

// The convex hull of the points (Andrew's monotone chain), in the order
// InsideConvex takes.
std::vector<ScreenPoint> ConvexHull(std::vector<ScreenPoint> points) {
    std::sort(points.begin(), points.end(), [](const ScreenPoint& a, const ScreenPoint& b) {
        return a.X < b.X || (a.X == b.X && a.Y < b.Y);
    });
    auto cross = [](const ScreenPoint& o, const ScreenPoint& a, const ScreenPoint& b) {
        return (a.X - o.X) * (b.Y - o.Y) - (a.Y - o.Y) * (b.X - o.X);
    };
    std::vector<ScreenPoint> hull(2 * points.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    hull.resize(k > 1 ? k - 1 : k);
    return hull;
}

// Draws one paint of one model: the geometry every step shares (face signs,
// far and near corners, tick lists) is worked out once.
class DiagramPainter {
public:
    DiagramPainter(const SystemModel& system, const ViewState& view, Canvas& canvas,
                   bool complete_line_ends, double font_scale)
        : system_(system),
          view_(view),
          canvas_(canvas),
          complete_(complete_line_ends),
          fractions_(canvas.KeepsFractions() && !complete_line_ends),
          font_scale_(font_scale) {}

    void Paint(bool with_caption) {
        DrawBackground();
        ComputeBoxGeometry();
        ComputeTicks(system_, ticks_);
        DrawBackFaces();
        LayOutAxisTexts();
        if (system_.CutPlaneCount() <= 1) DrawRegions();
        canvas_.SetPenWidth(system_.Style().FrameWidth);
        if (system_.CutPlaneCount() == 2) DrawSegments();
        DrawPhaseLabels();
        DrawReferenceLines();
        canvas_.SetPenColor(kBlack);
        canvas_.SetPenWidth(0);
        DrawAxes();
        if (with_caption) DrawCaption();
        canvas_.Flush();
    }

    const std::vector<std::string>& LabelsLeftOut() const { return labels_left_out_; }

private:
    void DrawBackground() {
        canvas_.SetBrushColor(kWhite);
        // The whole canvas: the right and bottom edges FillRect leaves out
        // are those of the canvas itself.
        canvas_.FillRect(0, 0, view_.CanvasWidth, view_.CanvasHeight);
        canvas_.SetPenColor(kBlack);
    }

    // Face signs from the view vector: which face of each pair is seen from
    // behind (the far one), and 0 where the pair is seen exactly edge-on.
    void ComputeBoxGeometry() {
        const Point3 view = ViewVector();
        for (int axis = kSlotX; axis <= kSlotZ; ++axis) {
            sign_[axis] = Sign(view_.Zoom[axis] * view[axis]);
            far_[axis] = FloorToInt((1 - sign_[axis]) * 0.5);
            near_[axis] = 1 - far_[axis];
            limit_[axis] = {system_.DisplayAxis(axis).LowerLimit(),
                            system_.DisplayAxis(axis).UpperLimit()};
        }
    }

    Point3 ViewVector() const {
        return {view_.CosElevation * view_.CosAzimuth, view_.CosElevation * view_.SinAzimuth,
                view_.SinElevation};
    }

    ScreenPoint Screen(const Point3& p) const { return ProjectToScreen(view_, p[0], p[1], p[2]); }

    CanvasPoint At(const Point3& p) const { return PixelsOf(Screen(p)); }

    void DrawLine(const Point3& p, const Point3& q) { DrawScreenLine(Screen(p), Screen(q)); }

    // A line between two screen positions; the part beyond the pixel limit
    // is cut off, and a line with an end that is no number is left out.
    void DrawScreenLine(ScreenPoint a, ScreenPoint b) {
        if (!IsOnCanvasScale(a) || !IsOnCanvasScale(b)) {
            if (!CanBeCut(a) || !CanBeCut(b) || !CutToPixelLimit(a, b)) return;
        }
        if (fractions_) {
            canvas_.MoveToF(a);
            canvas_.LineToF(b);
            return;
        }
        Line(canvas_, PixelsOf(a), PixelsOf(b), complete_);
    }

    void TextAtScreen(const std::string& text, const ScreenPoint& at, int h_align, int v_align) {
        if (!IsOnCanvasScale(at)) return;
        TextAt(canvas_, text, PixelOf(at.X), PixelOf(at.Y), h_align, v_align);
    }

    // A point of the box given per axis by the index of its limit.
    Point3 Corner(int ix, int iy, int iz) const {
        return {limit_[kSlotX][ix], limit_[kSlotY][iy], limit_[kSlotZ][iz]};
    }

    // ---------------------------------------------------------- back faces

    // The face a = its far limit, with the other two axes b and c in X, Y, Z
    // order: grid lines at the ticks of c, then of b; then the two outer edges
    // from the corner where b and c are near, the one along c first unless
    // `along_b_first`.
    void DrawBackFace(int a, int b, int c, bool along_b_first) {
        if (sign_[a] == 0) return;
        auto point = [&](double va, double vb, double vc) {
            Point3 p;
            p[a] = va;
            p[b] = vb;
            p[c] = vc;
            return p;
        };
        const double fa = limit_[a][far_[a]];
        const double fb = limit_[b][far_[b]], nb = limit_[b][near_[b]];
        const double fc = limit_[c][far_[c]], nc = limit_[c][near_[c]];
        if (system_.Style().ShowGrid) {
            canvas_.SetPenColor(kGridGrey);
            const TickList& c_ticks = ticks_.Axis[c];
            for (int i = 0; i < c_ticks.TickCount; ++i) {
                const double t = c_ticks.Ticks[i].TickValue;
                DrawLine(point(fa, fb, t), point(fa, nb, t));
            }
            const TickList& b_ticks = ticks_.Axis[b];
            for (int i = 0; i < b_ticks.TickCount; ++i) {
                const double t = b_ticks.Ticks[i].TickValue;
                DrawLine(point(fa, t, fc), point(fa, t, nc));
            }
            canvas_.SetPenColor(kBlack);
        }
        const Point3 from = point(fa, nb, nc);
        const Point3 along_c = point(fa, nb, fc);
        const Point3 along_b = point(fa, fb, nc);
        DrawLine(from, along_b_first ? along_b : along_c);
        DrawLine(from, along_b_first ? along_c : along_b);
    }

    void DrawBackFaces() {
        DrawBackFace(kSlotX, kSlotY, kSlotZ, false);
        DrawBackFace(kSlotY, kSlotX, kSlotZ, false);
        DrawBackFace(kSlotZ, kSlotX, kSlotY, true);
        // The three edges that meet in the far corner, each unless both faces
        // it bounds are seen edge-on.
        const Point3 far_corner = Corner(far_[kSlotX], far_[kSlotY], far_[kSlotZ]);
        if (sign_[kSlotY] != 0 || sign_[kSlotZ] != 0) {
            DrawLine(far_corner, Corner(near_[kSlotX], far_[kSlotY], far_[kSlotZ]));
        }
        if (sign_[kSlotX] != 0 || sign_[kSlotZ] != 0) {
            DrawLine(far_corner, Corner(far_[kSlotX], near_[kSlotY], far_[kSlotZ]));
        }
        if (sign_[kSlotX] != 0 || sign_[kSlotY] != 0) {
            DrawLine(far_corner, Corner(far_[kSlotX], far_[kSlotY], near_[kSlotZ]));
        }
    }

    // ---------------------------------------------------------- regions

    // The plane a piece belongs to; none when the tree is older than the
    // plane list (a pass that stopped with an error keeps its old tree).
    const EquilibriumPlane* PlaneOf(const BspPiece& piece) const {
        if (piece.PlaneIndex < 0 || piece.PlaneIndex >= static_cast<int>(system_.Planes().size())) {
            return nullptr;
        }
        return system_.Planes()[piece.PlaneIndex].get();
    }

    static double Dot(const std::array<double, 3>& n, double x, double y, double z) {
        return n[0] * x + n[1] * y + n[2] * z;
    }

    // The plane's two phases in painting order: the one whose region lies on
    // the viewer's side of the plane second, so that it covers the other.
    static std::pair<const Phase*, const Phase*> PaintOrder(const EquilibriumPlane& plane) {
        const Phase* a = plane.Entries[0];
        const Phase* b = plane.Entries[1];
        if (a->Kind() != EntryKind::Chemical) return {a, b};
        const auto& pa = a->LabelPosition();
        const auto& pb = b->LabelPosition();
        const double d_a = Dot(plane.Normal, pa[0], pa[1], pa[2]) * plane.ViewSide;
        const double d_b = Dot(plane.Normal, pb[0], pb[1], pb[2]) * plane.ViewSide;
        if (d_b >= d_a) return {a, b};
        return {b, a};
    }

    static bool IsDrawn(const Phase& phase) {
        return phase.Kind() == EntryKind::Chemical && phase.Style() != DrawStyle::Invisible;
    }

    // One phase's side of a piece: filled in the phase's colour with thin
    // black boundary edges, or only its boundary edges in the frame style.
    void DrawPieceOf(const BspPiece& piece, const Phase& phase) {
        if (phase.Style() == DrawStyle::Paint) {
            canvas_.SetBrushColor(phase.Color());
            canvas_.SetPenStyle(PenStyle::Clear);
            if (fractions_) {
                canvas_.PolygonF(cut_ ? cut_screen_points_ : screen_points_);
            } else {
                canvas_.Polygon(cut_ ? cut_points_ : points_);
            }
            canvas_.SetPenStyle(PenStyle::Solid);
            canvas_.SetPenColor(kBlack);
            canvas_.SetPenWidth(0);
        } else {
            canvas_.SetPenStyle(PenStyle::Solid);
            canvas_.SetPenColor(system_.Style().FrameColor);
            canvas_.SetPenWidth(system_.Style().FrameWidth);
        }
        const std::size_t n = points_.size();
        for (std::size_t j = 0; j < n; ++j) {
            if (!piece.Vertices[j].IsEdge) continue;
            if (cut_ || fractions_) {
                DrawScreenLine(screen_points_[j], screen_points_[(j + 1) % n]);
            } else {
                Line(canvas_, points_[j], points_[(j + 1) % n], complete_);
            }
        }
    }

    // Projects a piece's vertices. A piece that reaches beyond the pixel
    // limit is filled as far as the limit and its edges are cut there; false
    // when it cannot be drawn at all (a vertex that is no number).
    bool ProjectPiece(const BspPiece& piece) {
        points_.clear();
        screen_points_.clear();
        cut_ = false;
        for (const BspVertex& v : piece.Vertices) {
            const ScreenPoint p = Screen({v.Pos[0], v.Pos[1], v.Pos[2]});
            if (!CanBeCut(p)) return false;
            cut_ = cut_ || !IsOnCanvasScale(p);
            screen_points_.push_back(p);
            points_.push_back(PixelsOf(p));
        }
        if (cut_) {
            cut_points_.clear();
            cut_screen_points_ = CutToPixelLimit(screen_points_);
            for (const ScreenPoint& p : cut_screen_points_) cut_points_.push_back(PixelsOf(p));
        }
        return true;
    }

    // The pieces, their vertices and their planes lie all over memory, and
    // the draw order meets them in an order of its own: each piece is asked
    // for some steps before it is drawn, its vertices and plane a few steps
    // later, once the piece itself has arrived and says where they are.
    void PrefetchAhead(const BspPieceList& order, std::size_t k) const {
        constexpr std::size_t kPieceLead = 8, kVertexLead = 4;
        if (k + kPieceLead < order.size()) Prefetch(order[k + kPieceLead], sizeof(BspPiece));
        if (k + kVertexLead < order.size()) {
            const BspPiece& piece = *order[k + kVertexLead];
            Prefetch(piece.Vertices.data(), piece.Vertices.size() * sizeof(BspVertex));
            if (const EquilibriumPlane* plane = PlaneOf(piece)) {
                Prefetch(plane, sizeof(EquilibriumPlane));
            }
        }
    }

    // The same for a walk from the front, which needs the pieces' planes only.
    void PrefetchBehind(const BspPieceList& order, std::size_t k) const {
        constexpr std::size_t kPieceLead = 8, kPlaneLead = 4;
        if (k >= kPieceLead) Prefetch(order[k - kPieceLead], sizeof(BspPiece));
        if (k >= kPlaneLead) {
            if (const EquilibriumPlane* plane = PlaneOf(*order[k - kPlaneLead])) {
                Prefetch(plane, sizeof(EquilibriumPlane));
            }
        }
    }

    // The pieces back to front. A face between two phases shows the phase on
    // the viewer's side; the farther one is drawn first only when the nearer
    // one does not cover it (framed or invisible).
    void DrawRegions() {
        const BspPieceList& order = system_.DrawOrder();
        for (std::size_t k = 0; k < order.size(); ++k) {
            PrefetchAhead(order, k);
            const BspPiece* piece = order[k];
            const EquilibriumPlane* plane = PlaneOf(*piece);
            if (plane == nullptr || plane->Entries[1]->Kind() != EntryKind::Chemical) continue;
            if (!ProjectPiece(*piece)) continue;
            const auto [first, second] = PaintOrder(*plane);
            if (IsDrawn(*first) && second->Style() != DrawStyle::Paint) DrawPieceOf(*piece, *first);
            if (IsDrawn(*second)) DrawPieceOf(*piece, *second);
        }
    }

    // A two-dimensional section: each phase's region is a segment. Where the
    // cut plane is seen edge-on, the segments lie along one line on the
    // screen, and the regions' pale colours would hardly show there: they are
    // drawn in a darker tone of the colour with a wider pen.
    void DrawSegments() {
        const bool edge_on = CutPlaneSeenEdgeOn();
        constexpr int kEdgeOnWidth = 3;
        if (edge_on) canvas_.SetPenWidth(std::max(system_.Style().FrameWidth, kEdgeOnWidth));
        const int count = std::min<int>(system_.CalcListSize() - kFirstPhaseSlot,
                                        static_cast<int>(system_.SegmentOrder().size()));
        for (int i = 0; i < count; ++i) {
            const Phase& phase = *system_.CalcList()[system_.SegmentOrder()[i]];
            if (phase.Points().size() != 2 || phase.Style() == DrawStyle::Invisible) continue;
            const CanvasColor painted = edge_on ? DarkerTone(phase.Color()) : phase.Color();
            canvas_.SetPenColor(phase.Style() == DrawStyle::Paint ? painted
                                                                  : system_.Style().FrameColor);
            const EquilibriumPoint& p = *phase.Points()[0];
            const EquilibriumPoint& q = *phase.Points()[1];
            DrawLine({p.X, p.Y, p.Z}, {q.X, q.Y, q.Z});
        }
    }

    // Whether the user's one cut plane is seen edge-on: its part within the
    // box projects to a band less than a pixel wide.
    bool CutPlaneSeenEdgeOn() const {
        if (system_.UserCutPlaneCount() != 1) return false;
        const std::vector<Point3> outline = ReferenceLineShape(system_, *system_.UserCutPlane(0));
        if (outline.size() < 3) return false;
        double twice_area = 0, extent = 0;
        for (std::size_t j = 0; j < outline.size(); ++j) {
            const ScreenPoint a = Screen(outline[j]);
            const ScreenPoint b = Screen(outline[(j + 1) % outline.size()]);
            twice_area += a.X * b.Y - b.X * a.Y;
            for (const Point3& other : outline) {
                const ScreenPoint c = Screen(other);
                extent = std::max(extent, std::hypot(c.X - a.X, c.Y - a.Y));
            }
        }
        // The area over the longest extent is the band's mean width.
        return std::fabs(twice_area) * 0.5 < extent;
    }

    // Each channel at three fifths.
    static CanvasColor DarkerTone(PackedColor color) {
        const Rgb rgb = ColorToRgb(color);
        auto darker = [](std::uint8_t channel) { return channel * 3 / 5; };
        return MakeColor(darker(rgb.Red), darker(rgb.Green), darker(rgb.Blue));
    }

    // ---------------------------------------------------------- labels

    void DrawPhaseLabels() {
        canvas_.SetFontName(system_.Style().PhaseLabelFontName);
        canvas_.SetFontSize(ScaledFontSize(system_.Style().PhaseLabelFontSize, font_scale_));
        canvas_.SetBrushStyle(BrushStyle::Clear);
        if (system_.CutPlaneCount() <= 1) {
            DrawFaceLabels();
        } else if (system_.CutPlaneCount() == 2) {
            DrawSegmentLabels();
        }
    }

    // Each phase once, at the centre of its nearest face that is not seen
    // edge-on (a phase with a single face is labelled there in any case).
    void DrawFaceLabels() {
        int wanted = 0;
        for (int i = kFirstPhaseSlot; i < system_.CalcListSize(); ++i) {
            const Phase& phase = *system_.CalcList()[i];
            if (phase.ShowLabel() && !phase.Points().empty()) ++wanted;
        }
        const Point3 view = ViewVector();
        int drawn = 0;
        std::unordered_set<const Phase*> labelled;
        const BspPieceList& order = system_.DrawOrder();
        for (std::size_t k = order.size(); k-- > 0 && drawn < wanted;) {
            // A phase whose faces are all edge-on is never labelled here, so
            // the walk often goes through every piece.
            PrefetchBehind(order, k);
            const EquilibriumPlane* plane = PlaneOf(*order[k]);
            if (plane == nullptr) continue;
            const bool edge_on = Dot(plane->Normal, view[0], view[1], view[2]) == 0;
            for (const Phase* phase : plane->Entries) {
                if (phase->Kind() != EntryKind::Chemical || labelled.count(phase) != 0 ||
                    !phase->ShowLabel()) {
                    continue;
                }
                if (phase->Planes().size() != 1 && edge_on) continue;
                std::vector<Point3> corners;
                for (const EquilibriumPoint* p : plane->Polygon)
                    corners.push_back({p->X, p->Y, p->Z});
                PlaceLabel(phase->Name(), plane->Center, corners);
                labelled.insert(phase);
                ++drawn;
            }
        }
    }

    void DrawSegmentLabels() {
        for (int i = kFirstPhaseSlot; i < system_.CalcListSize(); ++i) {
            const Phase& phase = *system_.CalcList()[i];
            if (phase.Points().size() != 2 || !phase.ShowLabel()) continue;
            std::vector<Point3> ends;
            for (const EquilibriumPoint* p : phase.Points()) ends.push_back({p->X, p->Y, p->Z});
            PlaceLabel(
                phase.Name(),
                {phase.LabelPosition()[0], phase.LabelPosition()[1], phase.LabelPosition()[2]},
                ends);
        }
    }

    // Where a label may go: its anchor and how the text is aligned on it
    // (as TextAt aligns).
    struct LabelSpot {
        ScreenPoint At;
        int HAlign = 0, VAlign = 0;
    };

    // A phase label centred on `centre` when it is clear there; otherwise at
    // the first clear point on the way from the centre towards one of the
    // region's `corners`, so that it stays inside its region.
    void PlaceLabel(const std::string& name, const Point3& centre,
                    const std::vector<Point3>& corners) {
        const ScreenPoint middle = Screen(centre);
        std::vector<LabelSpot> spots{{middle, 0, 0}};
        for (double part : {0.25, 0.5, 0.75}) {
            for (const Point3& corner_at : corners) {
                const ScreenPoint corner = Screen(corner_at);
                spots.push_back({{middle.X + part * (corner.X - middle.X),
                                  middle.Y + part * (corner.Y - middle.Y)},
                                 0,
                                 0});
            }
        }
        WriteAtFirstClearSpot(name, spots);
    }

    // Writes a label at the first of `spots` where it is clear of the labels
    // written before, of the axes' texts and of the box's outline. A label
    // that is clear nowhere is left out, and reported.
    void WriteAtFirstClearSpot(const std::string& name, const std::vector<LabelSpot>& spots) {
        const TextSize size = canvas_.TextExtent(name);
        for (const LabelSpot& spot : spots) {
            if (!IsOnCanvasScale(spot.At)) continue;
            const TextBox box = AlignedTextBox(size, PixelOf(spot.At.X), PixelOf(spot.At.Y),
                                               spot.HAlign, spot.VAlign);
            if (OverlapsAny(box, label_boxes_) || OverlapsAny(box, axis_text_boxes_) ||
                !InsideBox(box)) {
                continue;
            }
            canvas_.TextOut(box.Left, box.Top, name);
            label_boxes_.push_back(box);
            return;
        }
        labels_left_out_.push_back(name);
    }

    // Whether the text box lies within the outline of the diagram box.
    bool InsideBox(const TextBox& box) const {
        if (box_outline_.size() < 3) return true;
        for (double x : {box.Left, box.Right}) {
            for (double y : {box.Top, box.Bottom}) {
                if (!InsideConvex(box_outline_, x, y)) return false;
            }
        }
        return true;
    }

    // Where the axes' texts will be written and the outline of the box on
    // the screen, for the phase labels to keep clear of.
    void LayOutAxisTexts() {
        TextBoxRecorder recorder(canvas_);
        DiagramPainter layout(system_, view_, recorder, complete_, font_scale_);
        layout.ComputeBoxGeometry();
        layout.ticks_ = ticks_;
        layout.DrawAxes();
        axis_text_boxes_ = std::move(recorder.Boxes);
        std::vector<ScreenPoint> corners;
        for (int ix : {0, 1}) {
            for (int iy : {0, 1}) {
                for (int iz : {0, 1}) corners.push_back(Screen(Corner(ix, iy, iz)));
            }
        }
        box_outline_ = ConvexHull(corners);
    }

    // ---------------------------------------------------------- axes

    // One of the two box edges parallel to an axis, given by the limit index
    // of each of the two other axes.
    struct EdgeChoice {
        int B = 0, C = 0;
    };

    // The point of the edge whose coordinate on axis a is t.
    Point3 EdgePoint(int a, int b, int c, EdgeChoice edge, double t) const {
        Point3 p;
        p[a] = t;
        p[b] = limit_[b][edge.B];
        p[c] = limit_[c][edge.C];
        return p;
    }

    // Of the two candidate edges the one lower on the screen, and of two at
    // the same height the left one, measured at the axis's far end.
    EdgeChoice ChooseAxisEdge(int a, int b, int c, EdgeChoice c1, EdgeChoice c2) const {
        auto score = [&](EdgeChoice edge) {
            const CanvasPoint end = At(EdgePoint(a, b, c, edge, limit_[a][far_[a]]));
            return end.X - 100 * end.Y;
        };
        return score(c1) > score(c2) ? c2 : c1;
    }

    void DrawAxis(int a, int b, int c, EdgeChoice c1, EdgeChoice c2) {
        const EdgeChoice edge = ChooseAxisEdge(a, b, c, c1, c2);
        const CanvasPoint far_end = At(EdgePoint(a, b, c, edge, limit_[a][far_[a]]));
        const CanvasPoint near_end = At(EdgePoint(a, b, c, edge, limit_[a][near_[a]]));
        double h = far_end.Y - near_end.Y;
        double l = near_end.X - far_end.X;
        // The corner across the box from the edge decides which way is out.
        const CanvasPoint across =
            At(EdgePoint(a, b, c, {1 - edge.B, 1 - edge.C}, limit_[a][far_[a]]));
        if ((far_end.X - across.X) * h + (far_end.Y - across.Y) * l < 0) {
            h = -h;
            l = -l;
        }
        const double length = std::sqrt(h * h + l * l);
        // An edge that projects to a single point has no outward direction;
        // there is nothing to hang ticks or labels on.
        if (length == 0) return;
        const double ux = h / length, uy = l / length;
        const int h_align = Sign(h), v_align = Sign(l);
        // In pixels; a product of two settings, so worked out as a double.
        const double tick = static_cast<double>(system_.Style().TickLength) *
                            static_cast<double>(system_.Style().TickDirection);

        canvas_.SetFontName(system_.Style().TickFontName);
        canvas_.SetFontSize(ScaledFontSize(system_.Style().TickFontSize, font_scale_));
        const TickList& ticks = ticks_.Axis[a];
        const double label_offset = std::max(tick, 0.0) + kTickLabelOffset;
        tick_label_boxes_.clear();
        for (int i = 0; i < ticks.TickCount; ++i) {
            const Tick& t = ticks.Ticks[i];
            // A tick beyond the pixel limit (the axis zoomed far in) is not
            // drawn.
            const ScreenPoint at = Screen(EdgePoint(a, b, c, edge, t.TickValue));
            if (!IsOnCanvasScale(at)) continue;
            const CanvasPoint p = PixelsOf(at);
            if (system_.Style().ShowTicks) {
                Line(canvas_, p, {FloorToInt(p.X + tick * ux), FloorToInt(p.Y + tick * uy)},
                     complete_);
            }
            if (TickHasLabel(t.TickValue, ticks_.Interval[a], system_.Style().LabelInterval,
                             system_.DisplayAxis(a).ShowsInverse())) {
                const TextBox box = AlignedTextBox(
                    canvas_.TextExtent(t.TickLabel), FloorToInt(p.X + label_offset * ux),
                    FloorToInt(p.Y + label_offset * uy), h_align, v_align);
                canvas_.TextOut(box.Left, box.Top, t.TickLabel);
                tick_label_boxes_.push_back(box);
            }
        }

        canvas_.SetFontName(system_.Style().AxisLabelFontName);
        canvas_.SetFontSize(ScaledFontSize(system_.Style().AxisLabelFontSize, font_scale_));
        // The middle of the range, halved first so that limits of ±1e308
        // have one.
        const ScreenPoint middle_at =
            Screen(EdgePoint(a, b, c, edge, limit_[a][kLower] * 0.5 + limit_[a][kUpper] * 0.5));
        if (!IsOnCanvasScale(middle_at)) return;
        const CanvasPoint middle = PixelsOf(middle_at);
        const std::string& title = system_.DisplayAxis(a).DisplayLabel();
        const TextSize title_size = canvas_.TextExtent(title);
        auto title_box = [&](double offset) {
            return AlignedTextBox(title_size, FloorToInt(middle.X + offset * ux),
                                  FloorToInt(middle.Y + offset * uy), h_align, v_align);
        };
        // Tick labels wider than the gap (the long numbers of a 1/T axis,
        // say) would run into the title: it moves out along the normal, a
        // pixel at a time, until it is clear of them. The walk is bounded by
        // the sizes of the texts, beyond which it is clear of any of them.
        double offset = std::max(tick, 0.0) + kAxisLabelOffset;
        long long room = static_cast<long long>(title_size.Width) + title_size.Height;
        for (const TextBox& box : tick_label_boxes_) {
            room = std::max(room, static_cast<long long>(box.Right - box.Left) + title_size.Width +
                                      (box.Bottom - box.Top) + title_size.Height);
        }
        if (OverlapsAny(title_box(offset), tick_label_boxes_)) {
            // Once it has to move, it keeps a small gap to them, so that it
            // does not read as part of a number.
            for (long long moved = 0;
                 moved < room + kMovedTitleGap &&
                 OverlapsAny(Widened(title_box(offset), kMovedTitleGap), tick_label_boxes_);
                 ++moved) {
                offset += 1;
            }
        }
        const TextBox box = title_box(offset);
        canvas_.TextOut(box.Left, box.Top, title);
    }

    // Each axis unless it points at the viewer (both faces along it edge-on).
    void DrawAxes() {
        const int f_x = far_[kSlotX], n_x = near_[kSlotX];
        const int f_y = far_[kSlotY], n_y = near_[kSlotY];
        const int f_z = far_[kSlotZ], n_z = near_[kSlotZ];
        if (sign_[kSlotY] != 0 || sign_[kSlotZ] != 0) {
            DrawAxis(kSlotX, kSlotY, kSlotZ, {f_y, n_z}, {n_y, f_z});
        }
        if (sign_[kSlotX] != 0 || sign_[kSlotZ] != 0) {
            DrawAxis(kSlotY, kSlotX, kSlotZ, {f_x, n_z}, {n_x, f_z});
        }
        if (sign_[kSlotX] != 0 || sign_[kSlotY] != 0) {
            DrawAxis(kSlotZ, kSlotX, kSlotY, {n_x, f_y}, {f_x, n_y});
        }
    }

    // ---------------------------------------------------------- reference lines

    // Each reference line dashed (in three axes, the outline of its plane
    // within the box) in its colour, or in the frame's colour and width when
    // it is drawn as a frame; an invisible one not at all. The labels follow
    // the lines, so that the phase labels keep their places: each goes where
    // it is clear of them along its line, or is left out.
    void DrawReferenceLines() {
        canvas_.SetBrushStyle(BrushStyle::Clear);
        canvas_.SetFontName(system_.Style().PhaseLabelFontName);
        canvas_.SetFontSize(ScaledFontSize(system_.Style().PhaseLabelFontSize, font_scale_));
        for (const auto& line : system_.ReferenceLines()) {
            if (line->Style() == DrawStyle::Invisible) continue;
            const std::vector<Point3> shape = ReferenceLineShape(system_, *line);
            if (shape.empty()) continue;
            const bool framed = line->Style() == DrawStyle::Frame;
            canvas_.SetPenColor(framed ? system_.Style().FrameColor : line->Color());
            canvas_.SetPenWidth(framed ? system_.Style().FrameWidth : 1);
            std::vector<ScreenPoint> corners;
            for (const Point3& p : shape) corners.push_back(Screen(p));
            const bool closed = corners.size() > 2;
            for (std::size_t i = 0; i < corners.size(); ++i) {
                if (i + 1 < corners.size() || closed) {
                    DrawDashedLine(corners[i], corners[(i + 1) % corners.size()]);
                }
            }
            if (!line->ShowLabel()) continue;
            WriteAtFirstClearSpot(line->Name(), closed ? SpotsInPlane(corners)
                                                       : SpotsAlongSegment(corners[0], corners[1]));
        }
    }

    // Above a segment near its left end first, clear of the phase labels in
    // the middle of the regions; then farther along it, above or below.
    static std::vector<LabelSpot> SpotsAlongSegment(ScreenPoint a, ScreenPoint b) {
        if (b.X < a.X) std::swap(a, b);
        constexpr double kFirst = 0.06, kStep = 0.04;
        constexpr int kSteps = 22;  // to 0.94, as near the right end as the first is to the left
        std::vector<LabelSpot> spots;
        for (int k = 0; k <= kSteps; ++k) {
            const double along = kFirst + kStep * k;
            const ScreenPoint at{a.X + (b.X - a.X) * along, a.Y + (b.Y - a.Y) * along};
            spots.push_back({at, 1, -1});
            spots.push_back({at, 1, 1});
        }
        return spots;
    }

    // At the centre of a plane's outline first, then on the way towards each
    // of its corners.
    static std::vector<LabelSpot> SpotsInPlane(const std::vector<ScreenPoint>& corners) {
        ScreenPoint centre{0, 0};
        for (const ScreenPoint& corner : corners) {
            centre.X += corner.X / static_cast<double>(corners.size());
            centre.Y += corner.Y / static_cast<double>(corners.size());
        }
        std::vector<LabelSpot> spots{{centre, 1, -1}};
        for (double part : {0.25, 0.5, 0.75}) {
            for (const ScreenPoint& corner : corners) {
                spots.push_back({{centre.X + part * (corner.X - centre.X),
                                  centre.Y + part * (corner.Y - centre.Y)},
                                 1,
                                 -1});
            }
        }
        return spots;
    }

    void DrawDashedLine(const ScreenPoint& a, const ScreenPoint& b) {
        const double length = std::hypot(b.X - a.X, b.Y - a.Y);
        if (!std::isfinite(length)) return;
        for (double from = 0; from < length; from += kDashLength + kDashGap) {
            const double to = std::min(from + kDashLength, length);
            auto along = [&](double d) {
                return ScreenPoint{a.X + (b.X - a.X) * d / length, a.Y + (b.Y - a.Y) * d / length};
            };
            DrawScreenLine(along(from), along(to));
        }
    }

    void DrawCaption() {
        canvas_.SetFontName(system_.Style().CaptionFontName);
        canvas_.SetFontSize(ScaledFontSize(system_.Style().CaptionFontSize, font_scale_));
        LinesOfText(canvas_, system_.DiagramName(),
                    static_cast<int>(std::trunc(view_.CanvasWidth * 0.5)),
                    Less(view_.CanvasHeight, kCaptionDistanceFromBottom), 0, 0);
    }

    const SystemModel& system_;
    const ViewState& view_;
    Canvas& canvas_;
    const bool complete_;
    // Lines and regions go to the canvas in fractions of a pixel.
    const bool fractions_;
    const double font_scale_;
    std::array<int, 3> sign_{}, far_{}, near_{};
    std::array<std::array<double, 2>, 3> limit_{};
    DiagramTicks ticks_;
    std::vector<TextBox> tick_label_boxes_;  // of the axis being drawn
    std::vector<TextBox> axis_text_boxes_;   // of every axis, before they are drawn
    std::vector<ScreenPoint> box_outline_;   // the box's corners' convex hull
    std::vector<TextBox> label_boxes_;       // of the phase labels written
    std::vector<std::string> labels_left_out_;
    // The current piece: its vertices projected, in whole pixels; and when
    // it reaches beyond the pixel limit (cut_), the part of it within.
    std::vector<ScreenPoint> screen_points_;
    std::vector<CanvasPoint> points_;
    std::vector<CanvasPoint> cut_points_;
    std::vector<ScreenPoint> cut_screen_points_;
    bool cut_ = false;
};

}  // namespace

// Liang–Barsky.
bool CutToPixelLimit(ScreenPoint& a, ScreenPoint& b) {
    const double dx = b.X - a.X, dy = b.Y - a.Y;
    double enter = 0, leave = 1;
    // One side of the square: p·t ≤ q.
    auto side = [&](double p, double q) {
        if (p == 0) return q >= 0;
        const double t = q / p;
        if (p < 0) {
            enter = std::max(enter, t);
        } else {
            leave = std::min(leave, t);
        }
        return enter <= leave;
    };
    const double limit = kPixelLimit;
    if (!side(-dx, a.X + limit) || !side(dx, limit - a.X) || !side(-dy, a.Y + limit) ||
        !side(dy, limit - a.Y)) {
        return false;
    }
    const ScreenPoint from = a;
    if (leave < 1) b = {from.X + leave * dx, from.Y + leave * dy};
    if (enter > 0) a = {from.X + enter * dx, from.Y + enter * dy};
    return true;
}

// Sutherland–Hodgman, one side of the square at a time.
std::vector<ScreenPoint> CutToPixelLimit(std::vector<ScreenPoint> polygon) {
    const double limit = kPixelLimit;
    // The four sides as "coordinate `axis` times `sign` is at most the limit".
    for (const auto& [axis, sign] : {std::pair{0, 1.0}, {0, -1.0}, {1, 1.0}, {1, -1.0}}) {
        auto level = [axis = axis, sign = sign](const ScreenPoint& p) {
            return (axis == 0 ? p.X : p.Y) * sign;
        };
        std::vector<ScreenPoint> kept;
        for (std::size_t k = 0; k < polygon.size(); ++k) {
            const ScreenPoint& p = polygon[k];
            const ScreenPoint& q = polygon[(k + 1) % polygon.size()];
            const bool p_in = level(p) <= limit, q_in = level(q) <= limit;
            if (p_in) kept.push_back(p);
            if (p_in != q_in) {
                const double t = (limit - level(p)) / (level(q) - level(p));
                kept.push_back({p.X + t * (q.X - p.X), p.Y + t * (q.Y - p.Y)});
            }
        }
        polygon = std::move(kept);
        if (polygon.empty()) break;
    }
    return polygon;
}

void Line(Canvas& canvas, CanvasPoint p, CanvasPoint q, bool complete_line_ends) {
    canvas.MoveTo(p.X, p.Y);
    canvas.LineTo(q.X, q.Y);
    if (complete_line_ends) canvas.LineTo(p.X, p.Y);
}

void TextAt(Canvas& canvas, const std::string& text, int x, int y, int h_align, int v_align) {
    const TextBox box = AlignedTextBox(canvas.TextExtent(text), x, y, h_align, v_align);
    canvas.TextOut(box.Left, box.Top, text);
}

std::vector<std::string> SplitTextLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
        if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
    }
    return lines;
}

void LinesOfText(Canvas& canvas, const std::string& text, int x, int y, int h_align, int v_align) {
    const std::vector<std::string> lines = SplitTextLines(text);
    const double count = static_cast<double>(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const TextSize size = canvas.TextExtent(lines[i]);
        canvas.TextOut(FloorToInt(x - (1 - h_align) * size.Width * 0.5),
                       FloorToInt(size.Height * static_cast<double>(i) +
                                  (y - (1 - v_align) * (count * size.Height) * 0.5)),
                       lines[i]);
    }
}

bool SystemModel::DrawDiagram(Canvas& canvas, bool complete_line_ends) {
    return PaintDiagram(canvas, complete_line_ends, 1.0, style_.ShowCaption);
}

bool SystemModel::PaintDiagram(Canvas& canvas, bool complete_line_ends, double font_scale,
                               bool with_caption) {
    // A model that cannot be brought up to date leaves the canvas as it was.
    if (!UpdateModelStages(*this)) return false;
    PaintUpToDateDiagram(*this, canvas, complete_line_ends, font_scale, with_caption);
    return true;
}

// A model's own view starts in the diagram window's margins.
static_assert(ViewState{}.MarginLeft == kDiagramMargins.Left &&
              ViewState{}.MarginTop == kDiagramMargins.Top &&
              ViewState{}.MarginRight == kDiagramMargins.Right &&
              ViewState{}.MarginBottom == kDiagramMargins.Bottom);

ViewFrame FrameOf(const ViewState& view) {
    return {view.CanvasWidth,
            view.CanvasHeight,
            {view.MarginLeft, view.MarginTop, view.MarginRight, view.MarginBottom}};
}

ViewState FramedView(const SystemModel& system, const ViewFrame& frame) {
    ViewState view = system.View();
    view.CanvasWidth = frame.CanvasWidth;
    view.CanvasHeight = frame.CanvasHeight;
    view.MarginLeft = frame.Margins.Left;
    view.MarginTop = frame.Margins.Top;
    view.MarginRight = frame.Margins.Right;
    view.MarginBottom = frame.Margins.Bottom;
    LayOutView(view);
    FitViewProjection(view, system);
    return view;
}

bool PaintDiagramIn(SystemModel& system, const ViewFrame& frame, Canvas& canvas,
                    bool complete_line_ends, double font_scale, bool with_caption) {
    return PaintDiagramReportingIn(system, frame, canvas, complete_line_ends, font_scale,
                                   with_caption)
        .Drawn;
}

PaintedDiagram PaintDiagramReportingIn(SystemModel& system, const ViewFrame& frame, Canvas& canvas,
                                       bool complete_line_ends, double font_scale,
                                       bool with_caption) {
    if (!UpdateModelStages(system)) return {};
    const ViewState view = FramedView(system, frame);
    DiagramPainter painter(system, view, canvas, complete_line_ends, font_scale);
    painter.Paint(with_caption);
    return {.Drawn = true, .LabelsLeftOut = painter.LabelsLeftOut()};
}

void PaintUpToDateDiagram(SystemModel& system, Canvas& canvas, bool complete_line_ends,
                          double font_scale, bool with_caption) {
    DiagramPainter(system, system.View(), canvas, complete_line_ends, font_scale)
        .Paint(with_caption);
}

}  // namespace molvex
