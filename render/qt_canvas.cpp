#include "render/qt_canvas.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPaintEngine>
#include <QPolygon>
#include <QRect>
#include <QStaticText>
#include <QString>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "render/qt_text.h"

namespace molvex {

namespace {

QRgb ToQRgb(CanvasColor color) {
    return qRgb(static_cast<int>(color & 0xFF), static_cast<int>(color >> 8 & 0xFF),
                static_cast<int>(color >> 16 & 0xFF));
}

// The program's default font is a Japanese gothic font of Windows; where it
// is missing, the Japanese gothic font the program installs takes its place,
// so that texts keep their width and Japanese phase names have their glyphs.
void SubstituteMissingFonts() {
    static const bool substituted = [] {
        QFont::insertSubstitution(QStringLiteral("MS UI Gothic"), QStringLiteral("IPAexGothic"));
        return true;
    }();
    (void)substituted;
}

}  // namespace

QString InstalledFontFamily(const std::string& name) {
    SubstituteMissingFonts();
    return QFontInfo(QFont(ToQString(name))).family();
}

namespace {

// 32-bit formats in which an opaque colour is stored as it is, 0xFFrrggbb.
bool HoldsOpaqueColoursAsIs(QImage::Format format) {
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

constexpr int kFixedPointLimit = 1 << 15;

QPen MakePen(CanvasColor color, int width) {
    return QPen(QColor(ToQRgb(color)), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

}  // namespace

// Draws straight into the pixels of a 32-bit image the two shapes a diagram
// is made of, as Qt's raster engine draws them, pixel for pixel: polygons
// filled without an outline (Qt's scan converter) and thin lines with round
// caps (Qt's cosmetic stroker). Both repeat Qt's fixed-point steps for
// whole-pixel vertices inside the image; the render tests compare them with
// Qt's own drawing.
class ImageRaster {
public:
    ImageRaster(uchar* bits, qsizetype stride, int width, int height)
        : bits_(bits), stride_(stride), width_(width), height_(height) {}

    bool Contains(int x, int y) const { return x >= 0 && x < width_ && y >= 0 && y < height_; }
    void FillPolygon(const std::vector<CanvasPoint>& points, QRgb colour);
    void ThinLine(QLine line, QRgb colour);

private:
    // An edge as the scan converter steps it down the rows: its x at each
    // row's centre, plus half a pixel, in 16.16 fixed point.
    struct ScanEdge {
        int Top = 0, Bottom = 0;  // the first and last row whose centre it crosses
        qint64 X = 0;             // at the top row
        qint64 Step = 0;          // from one row to the next
        int Winding = 0;          // +1 downwards, -1 upwards
    };
    struct ScanCrossing {
        int X = 0;
        int Winding = 0;
    };

    void AddScanEdge(CanvasPoint from, CanvasPoint to);
    bool FillMonotone(QRgb colour);
    void FillAnyShape(QRgb colour);
    std::size_t CrossingsOfRow(int row);
    void FillRow(int row, std::size_t crossings, QRgb colour);
    QRgb* Row(int y) const { return reinterpret_cast<QRgb*>(bits_ + y * stride_); }
    void SetPixel(int x, int y, QRgb colour) const {
        if (Contains(x, y)) Row(y)[x] = colour;
    }

    uchar* bits_;
    qsizetype stride_;
    int width_, height_;
    // Kept from polygon to polygon, so that filling one allocates nothing.
    std::vector<ScanEdge> scan_edges_;                // by their top row
    std::vector<const ScanEdge*> downward_, upward_;  // by their top row
    std::vector<const ScanEdge*> row_edges_;          // those that cross the current row
    std::vector<ScanCrossing> scan_crossings_;        // of one row, as many as edges
};

void ImageRaster::FillPolygon(const std::vector<CanvasPoint>& points, QRgb colour) {
    scan_edges_.clear();
    for (std::size_t k = 0; k < points.size(); ++k) {
        AddScanEdge(points[k], points[(k + 1) % points.size()]);
    }
    if (scan_edges_.empty()) return;
    std::sort(scan_edges_.begin(), scan_edges_.end(),
              [](const ScanEdge& a, const ScanEdge& b) { return a.Top < b.Top; });
    if (!FillMonotone(colour)) FillAnyShape(colour);
}

// Most pieces of a diagram are convex, so each row between the top and the
// bottom meets one downward and one upward edge: the edges going down follow
// each other row after row, and so do those going up. Such a polygon is
// filled from one crossing to the other on each row, which is what the
// winding rule gives for two crossings of opposite winding, without the
// bookkeeping of the general fill. False, with nothing drawn, when the
// polygon is not of that shape.
bool ImageRaster::FillMonotone(QRgb colour) {
    downward_.clear();
    upward_.clear();
    for (const ScanEdge& edge : scan_edges_) {
        std::vector<const ScanEdge*>& chain = edge.Winding > 0 ? downward_ : upward_;
        if (!chain.empty() && chain.back()->Bottom + 1 != edge.Top) return false;
        chain.push_back(&edge);
    }
    if (downward_.empty() || upward_.empty() || downward_.front()->Top != upward_.front()->Top ||
        downward_.back()->Bottom != upward_.back()->Bottom) {
        return false;
    }
    auto down = downward_.cbegin(), up = upward_.cbegin();
    qint64 down_x = (*down)->X, up_x = (*up)->X;
    for (int row = (*down)->Top;; ++row) {
        const int a = static_cast<int>(std::clamp<qint64>(down_x >> 16, 0, width_));
        const int b = static_cast<int>(std::clamp<qint64>(up_x >> 16, 0, width_));
        QRgb* pixels = Row(row);
        std::fill(pixels + std::min(a, b), pixels + std::max(a, b), colour);
        if (row == (*down)->Bottom) {
            if (++down == downward_.cend()) break;
            down_x = (*down)->X;
        } else {
            down_x += (*down)->Step;
        }
        if (row == (*up)->Bottom) {
            ++up;
            up_x = (*up)->X;
        } else {
            up_x += (*up)->Step;
        }
    }
    return true;
}

// The scan converter fills by the non-zero winding rule: on each row, the
// pixels from the crossing of one edge up to that of the next where the
// windings so far do not cancel. A crossing at x sets pixels from
// floor(x + 1/2) on. The rows are walked from the top; an edge joins the
// ones that cross the row when the walk reaches its top row and leaves after
// its bottom row.
void ImageRaster::FillAnyShape(QRgb colour) {
    int bottom = scan_edges_.front().Bottom;
    for (const ScanEdge& edge : scan_edges_) bottom = std::max(bottom, edge.Bottom);
    scan_crossings_.resize(scan_edges_.size());
    row_edges_.clear();
    auto next = scan_edges_.cbegin();
    for (int row = next->Top; row <= bottom; ++row) {
        for (; next != scan_edges_.cend() && next->Top == row; ++next) row_edges_.push_back(&*next);
        std::erase_if(row_edges_, [row](const ScanEdge* edge) { return edge->Bottom < row; });
        FillRow(row, CrossingsOfRow(row), colour);
    }
}

// The vertices are whole pixels, so an edge from row y0 down to row y1
// crosses the centres of rows y0 to y1 − 1, the first half a row below its
// start. Its slope is cut to 16.16 fixed point toward zero, and the crossings
// follow by adding it row by row.
void ImageRaster::AddScanEdge(CanvasPoint from, CanvasPoint to) {
    constexpr qint64 kHalf = 1 << 15;  // half a pixel in 16.16
    int winding = 1;
    if (from.Y > to.Y) {
        std::swap(from, to);
        winding = -1;
    }
    if (from.Y == to.Y) return;
    const qint64 step =
        static_cast<int>(static_cast<double>(to.X - from.X) / (to.Y - from.Y) * 65536.0);
    const qint64 x = (static_cast<qint64>(from.X) << 16) + kHalf + ((step * kHalf) >> 16);
    scan_edges_.push_back({from.Y, to.Y - 1, x, step, winding});
}

// The crossings of the edges with a row, from left to right, at the start of
// scan_crossings_; their number. A row has few of them (two for a convex
// piece), so each is put in its place from the right.
std::size_t ImageRaster::CrossingsOfRow(int row) {
    std::size_t count = 0;
    for (const ScanEdge* edge : row_edges_) {
        const qint64 x = (edge->X + (row - edge->Top) * edge->Step) >> 16;
        // Inside the image by construction; kept there whatever the rounding.
        const ScanCrossing crossing{static_cast<int>(std::clamp<qint64>(x, 0, width_)),
                                    edge->Winding};
        std::size_t at = count++;
        for (; at > 0 && scan_crossings_[at - 1].X > crossing.X; --at) {
            scan_crossings_[at] = scan_crossings_[at - 1];
        }
        scan_crossings_[at] = crossing;
    }
    return count;
}

void ImageRaster::FillRow(int row, std::size_t crossings, QRgb colour) {
    QRgb* pixels = Row(row);
    int winding = 0, from = 0;
    for (std::size_t k = 0; k < crossings; ++k) {
        const ScanCrossing& crossing = scan_crossings_[k];
        if (winding != 0) std::fill(pixels + from, pixels + crossing.X, colour);
        from = crossing.X;
        winding += crossing.Winding;
    }
}

// The cosmetic stroker steps a line along its longer axis (x when both are
// equal), always from its top or left end, one pixel per row or column; the
// round caps stretch it by half a pixel at both ends, so both end pixels are
// set. Its position across is kept in 16.16 fixed point, the vertices in
// 26.6. The line must not be a single point.
void ImageRaster::ThinLine(QLine line, QRgb colour) {
    int a1 = line.x1() * 64, b1 = line.y1() * 64;  // along, across
    int a2 = line.x2() * 64, b2 = line.y2() * 64;
    const bool steep = std::abs(b2 - b1) > std::abs(a2 - a1);
    if (steep) {
        std::swap(a1, b1);
        std::swap(a2, b2);
    }
    if (a1 > a2) {
        std::swap(a1, a2);
        std::swap(b1, b2);
    }
    const qint64 step = static_cast<qint64>(b2 - b1) * 65536 / (a2 - a1);
    a1 -= 32;  // the caps
    a2 += 32;
    qint64 across = static_cast<qint64>(b1) * (1 << 10) - (step >> 1);
    int along = (a1 + 32) >> 6;
    const int end = (a2 + 32) >> 6;
    const int round = step > 0 ? 32 : 0;
    across += (along * 64 + round - a1) * step >> 6;
    for (; along < end; ++along, across += step) {
        const int at = static_cast<int>(across >> 16);
        if (steep) {
            SetPixel(at, along, colour);
        } else {
            SetPixel(along, at, colour);
        }
    }
}

QtCanvas::QtCanvas(QPainter& painter) : QtCanvas(painter, std::make_unique<QtTextMeasures>()) {}

QtCanvas::QtCanvas(QPainter& painter, std::unique_ptr<QtTextMeasures> own_measures)
    : QtCanvas(painter, *own_measures) {
    own_measures_ = std::move(own_measures);
}

QtCanvas::QtCanvas(QPainter& painter, QtTextMeasures& measures)
    : painter_(painter),
      pen_(MakePen(pen_color_, pen_width_)),
      font_(painter.font()),
      measures_(measures) {
    SubstituteMissingFonts();
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
    painter_.setPen(pen_);
    painter_.setFont(font_);
    keeps_fractions_ =
        painter_.paintEngine() != nullptr && painter_.paintEngine()->type() != QPaintEngine::Raster;
    if (painter_.device()->devType() == QInternal::Image) {
        auto* image = static_cast<QImage*>(painter_.device());
        // The painter draws into the pixels the image held when it began; an
        // image shared since then would copy them away on bits(). Qt's
        // fixed-point steps hold coordinates below 2^15.
        if (HoldsOpaqueColoursAsIs(image->format()) && image->isDetached() &&
            image->width() < kFixedPointLimit && image->height() < kFixedPointLimit) {
            raster_ = std::make_unique<ImageRaster>(image->bits(), image->bytesPerLine(),
                                                    image->width(), image->height());
        }
    }
}

QtCanvas::~QtCanvas() { DrawPendingLines(); }

void QtCanvas::SetPenColor(CanvasColor color) { ChangePen(color, pen_width_); }

// A clear pen draws no lines and leaves the solid pen as it is, so the lines
// held back stay as they are.
void QtCanvas::SetPenStyle(PenStyle style) { pen_style_ = style; }

void QtCanvas::SetPenWidth(int width) {
    // Width 0 and 1 are both the thinnest line: one pixel of the canvas, on
    // every device (a cosmetic pen would shrink to a hairline in vector files).
    ChangePen(pen_color_, width > 1 ? width : 1);
}

void QtCanvas::ChangePen(CanvasColor color, int width) {
    if (color == pen_color_ && width == pen_width_) return;
    DrawPendingLines();
    pen_color_ = color;
    pen_width_ = width;
    pen_ = MakePen(pen_color_, pen_width_);
}

void QtCanvas::SetBrushColor(CanvasColor color) {
    brush_color_ = color;
    brush_style_ = BrushStyle::Solid;
}

void QtCanvas::SetBrushStyle(BrushStyle style) { brush_style_ = style; }

void QtCanvas::SetFontName(const std::string& name) {
    // A family the system lacks is replaced by the one the font matching
    // picks, under its own name, so that vector files name the font that
    // the texts were measured with.
    font_.setFamily(ToQString(name));
    // Matching a font is slow, and the painter names the same few fonts on
    // every paint: the family chosen for a font is remembered.
    const QString requested = font_.key();
    auto matched = measures_.matched_families_.constFind(requested);
    if (matched == measures_.matched_families_.constEnd()) {
        matched = measures_.matched_families_.insert(requested, QFontInfo(font_).family());
    }
    font_.setFamily(*matched);
    painter_.setFont(font_);
    extents_ = nullptr;
}

void QtCanvas::SetFontSize(int points) {
    // A size the font cannot take keeps the surface's default size.
    font_.setPointSize(points > 0 ? points : QFont().pointSize());
    painter_.setFont(font_);
    extents_ = nullptr;
}

void QtCanvas::FillRect(int left, int top, int right, int bottom) {
    if (brush_style_ == BrushStyle::Clear || right <= left || bottom <= top) return;
    DrawPendingLines();
    painter_.fillRect(QRect(left, top, right - left, bottom - top), QColor(ToQRgb(brush_color_)));
}

void QtCanvas::MoveTo(int x, int y) { position_ = QPoint(x, y); }

void QtCanvas::LineTo(int x, int y) {
    const QPoint to(x, y);
    if (pen_style_ == PenStyle::Solid) pending_lines_.emplace_back(position_, to);
    position_ = to;
}

bool QtCanvas::PainterDrawsPlainly() const {
    return painter_.worldTransform().isIdentity() && !painter_.viewTransformEnabled() &&
           !painter_.hasClipping() && !painter_.testRenderHint(QPainter::Antialiasing) &&
           painter_.compositionMode() == QPainter::CompositionMode_SourceOver &&
           painter_.opacity() == 1.0;
}

void QtCanvas::MoveToF(const ScreenPoint& p) { fine_position_ = QPointF(p.X, p.Y); }

void QtCanvas::LineToF(const ScreenPoint& p) {
    const QPointF to(p.X, p.Y);
    if (pen_style_ == PenStyle::Solid) pending_fine_lines_.emplace_back(fine_position_, to);
    fine_position_ = to;
}

void QtCanvas::PolygonF(const std::vector<ScreenPoint>& points) {
    DrawPendingLines();
    fine_polygon_.resize(static_cast<qsizetype>(points.size()));
    for (std::size_t k = 0; k < points.size(); ++k) {
        fine_polygon_[static_cast<qsizetype>(k)] = QPointF(points[k].X, points[k].Y);
    }
    painter_.setPen(pen_style_ == PenStyle::Solid ? pen_ : no_pen_);
    painter_.setBrush(brush_style_ == BrushStyle::Solid ? SolidBrush() : no_brush_);
    painter_.drawPolygon(fine_polygon_, Qt::WindingFill);
}

void QtCanvas::Polygon(const std::vector<CanvasPoint>& points) {
    DrawPendingLines();
    if (FillsIntoImage(points)) {
        raster_->FillPolygon(points, ToQRgb(brush_color_));
        return;
    }
    // The buffer is kept from polygon to polygon, so that drawing one
    // allocates nothing.
    polygon_.resize(static_cast<qsizetype>(points.size()));
    for (std::size_t k = 0; k < points.size(); ++k) {
        polygon_[static_cast<qsizetype>(k)] = QPoint(points[k].X, points[k].Y);
    }
    painter_.setPen(pen_style_ == PenStyle::Solid ? pen_ : no_pen_);
    painter_.setBrush(brush_style_ == BrushStyle::Solid ? SolidBrush() : no_brush_);
    painter_.drawPolygon(polygon_, Qt::WindingFill);
}

// Regions filled into the image need no brush: it is made when the painter
// fills with it.
const QBrush& QtCanvas::SolidBrush() {
    if (brush_.color().rgb() != ToQRgb(brush_color_)) brush_ = QBrush(QColor(ToQRgb(brush_color_)));
    return brush_;
}

bool QtCanvas::FillsIntoImage(const std::vector<CanvasPoint>& points) const {
    return raster_ != nullptr && pen_style_ == PenStyle::Clear &&
           brush_style_ == BrushStyle::Solid && PainterDrawsPlainly() &&
           std::all_of(points.begin(), points.end(),
                       [&](const CanvasPoint& p) { return raster_->Contains(p.X, p.Y); });
}

TextSize QtCanvas::TextExtent(const std::string& text) {
    return {TextWidth(text), CurrentExtents().Height};
}

void QtCanvas::TextOut(int x, int y, const std::string& text) {
    DrawPendingLines();
    const FontExtents& extents = CurrentExtents();
    if (brush_style_ == BrushStyle::Solid) {
        painter_.fillRect(QRect(x, y, TextWidth(text), extents.Height),
                          QColor(ToQRgb(brush_color_)));
    }
    // Texts have a colour of their own, which the painter never changes:
    // black, whatever colour the pen has.
    painter_.setPen(text_pen_);
    if (painter_.paintEngine()->type() == QPaintEngine::Raster) {
        painter_.drawStaticText(QPoint(x, y), TextLayout(text));
    } else {
        // Vector files get the text itself, placed on its baseline.
        painter_.drawText(QPoint(x, y + extents.Ascent), ToQString(text));
    }
}

QtCanvas::FontExtents& QtCanvas::CurrentExtents() {
    if (extents_ == nullptr) {
        const int resolution = painter_.device()->logicalDpiY();
        auto [font, added] = measures_.font_extents_.try_emplace(font_.key().toStdString() + '@' +
                                                                 std::to_string(resolution));
        if (added) {
            const QFontMetrics metrics(font_, painter_.device());
            font->second.Height = metrics.height();
            font->second.Ascent = metrics.ascent();
        }
        extents_ = &font->second;
    }
    return *extents_;
}

// A paint measures and draws the same labels every time.
QtTextMeasures::MeasuredText& QtCanvas::Measured(const std::string& text) {
    constexpr std::size_t kMostTextsKept = 4096;
    auto& texts = CurrentExtents().Texts;
    if (texts.size() >= kMostTextsKept) texts.clear();
    return texts[text];
}

int QtCanvas::TextWidth(const std::string& text) {
    QtTextMeasures::MeasuredText& measured = Measured(text);
    if (!measured.Width) {
        measured.Width = QFontMetrics(font_, painter_.device()).horizontalAdvance(ToQString(text));
    }
    return *measured.Width;
}

// Drawn with its top-left corner at the point given, the layout puts the
// glyphs where the painter puts them for the text on its baseline, one
// ascent lower.
const QStaticText& QtCanvas::TextLayout(const std::string& text) {
    QtTextMeasures::MeasuredText& measured = Measured(text);
    if (!measured.Layout) {
        measured.Layout.emplace(ToQString(text));
        measured.Layout->setTextFormat(Qt::PlainText);
        measured.Layout->prepare(painter_.transform(), font_);
    }
    return *measured.Layout;
}

void QtCanvas::Flush() { DrawPendingLines(); }

void QtCanvas::DrawPendingLines() {
    if (!pending_fine_lines_.empty()) {
        painter_.setPen(pen_);
        for (const QLineF& line : pending_fine_lines_) painter_.drawLine(line);
        pending_fine_lines_.clear();
    }
    if (pending_lines_.empty()) return;
    if (raster_ != nullptr && pen_width_ == 1 && PainterDrawsPlainly()) DrawThinLinesIntoImage();
    if (!pending_lines_.empty()) {
        painter_.setPen(pen_);
        // Qt's raster engine strokes each line of a call by itself; vector
        // files would join them into one path, so they get one call a line,
        // as they always did.
        if (painter_.paintEngine()->type() == QPaintEngine::Raster) {
            painter_.drawLines(pending_lines_.data(), static_cast<int>(pending_lines_.size()));
        } else {
            for (const QLine& line : pending_lines_) painter_.drawLine(line);
        }
    }
    pending_lines_.clear();
}

// Lines of one opaque colour set the same pixels in any order: those inside
// the image are drawn into it here, and the others (and single points) are
// left to the painter. A line drawn straight back over the one before it
// sets no new pixel, since a line is stepped from the same end either way;
// the painter draws lines back to complete their ends on surfaces that leave
// out the last pixel.
void QtCanvas::DrawThinLinesIntoImage() {
    const QRgb colour = ToQRgb(pen_color_);
    std::size_t left_to_painter = 0;
    QLine previous;
    for (std::size_t k = 0; k < pending_lines_.size(); ++k) {
        const QLine line = pending_lines_[k];
        if (line.p1() == line.p2() || !raster_->Contains(line.x1(), line.y1()) ||
            !raster_->Contains(line.x2(), line.y2())) {
            pending_lines_[left_to_painter++] = line;
            continue;
        }
        if (line.p1() != previous.p2() || line.p2() != previous.p1()) {
            raster_->ThinLine(line, colour);
        }
        previous = line;
    }
    pending_lines_.resize(left_to_painter);
}

}  // namespace molvex
