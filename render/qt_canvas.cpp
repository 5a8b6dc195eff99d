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
#include <optional>
#include <string>
#include <utility>

#include "render/image_raster.h"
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
    if (painter_.device()->devType() == QInternal::Image && PainterDrawsPlainly()) {
        auto* image = static_cast<QImage*>(painter_.device());
        // The painter draws into the pixels the image held when it began; an
        // image shared since then would copy them away on bits(). Qt's
        // fixed-point steps hold coordinates below 2^15.
        if (HoldsOpaqueColoursAsIs(image->format()) && image->isDetached() &&
            image->width() < kFixedPointLimit && image->height() < kFixedPointLimit) {
            raster_ = std::make_unique<RasterBatch>(image->bits(), image->bytesPerLine(),
                                                    image->width(), image->height());
        }
    }
}

QtCanvas::~QtCanvas() { Flush(); }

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
    DrawHeldShapes();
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
    DrawPolygonThroughPainter(points, fine_polygon_);
}

void QtCanvas::Polygon(const std::vector<CanvasPoint>& points) {
    DrawPendingLines();
    if (FillsIntoImage(points)) {
        raster_->AddFill(points, ToQRgb(brush_color_));
        return;
    }
    DrawPolygonThroughPainter(points, polygon_);
}

// The buffer is kept from polygon to polygon, so that drawing one allocates
// nothing.
template <typename Point, typename QtPolygon>
void QtCanvas::DrawPolygonThroughPainter(const std::vector<Point>& points, QtPolygon& buffer) {
    DrawHeldShapes();
    buffer.resize(static_cast<qsizetype>(points.size()));
    for (std::size_t k = 0; k < points.size(); ++k) {
        buffer[static_cast<qsizetype>(k)] = {points[k].X, points[k].Y};
    }
    painter_.setPen(pen_style_ == PenStyle::Solid ? pen_ : no_pen_);
    painter_.setBrush(brush_style_ == BrushStyle::Solid ? SolidBrush() : no_brush_);
    painter_.drawPolygon(buffer, Qt::WindingFill);
}

// Regions filled into the image need no brush: it is made when the painter
// fills with it.
const QBrush& QtCanvas::SolidBrush() {
    if (brush_.color().rgb() != ToQRgb(brush_color_)) brush_ = QBrush(QColor(ToQRgb(brush_color_)));
    return brush_;
}

bool QtCanvas::FillsIntoImage(const std::vector<CanvasPoint>& points) const {
    return raster_ != nullptr && pen_style_ == PenStyle::Clear &&
           brush_style_ == BrushStyle::Solid &&
           std::all_of(points.begin(), points.end(),
                       [&](const CanvasPoint& p) { return raster_->Contains(p.X, p.Y); });
}

TextSize QtCanvas::TextExtent(const std::string& text) {
    return {TextWidth(text), CurrentExtents().Height};
}

void QtCanvas::TextOut(int x, int y, const std::string& text) {
    DrawPendingLines();
    DrawHeldShapes();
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

void QtCanvas::Flush() {
    DrawPendingLines();
    DrawHeldShapes();
}

void QtCanvas::DrawHeldShapes() {
    if (raster_ != nullptr) raster_->Draw();
}

void QtCanvas::DrawPendingLines() {
    if (!pending_fine_lines_.empty()) {
        DrawHeldShapes();
        painter_.setPen(pen_);
        for (const QLineF& line : pending_fine_lines_) painter_.drawLine(line);
        pending_fine_lines_.clear();
    }
    if (pending_lines_.empty()) return;
    if (raster_ != nullptr && pen_width_ == 1) DrawThinLinesIntoImage();
    if (!pending_lines_.empty()) {
        DrawHeldShapes();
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
// the image are drawn into it here (a line of no length, as the painter
// draws it, is the pixel it is on), and the others are left to the painter. A line drawn straight
// back over the one before it sets no new pixel, since a line is stepped from the same end either
// way; the painter draws lines back to complete their ends on surfaces that leave out the last
// pixel.
void QtCanvas::DrawThinLinesIntoImage() {
    const QRgb colour = ToQRgb(pen_color_);
    std::size_t left_to_painter = 0;
    std::optional<QLine> previous;  // none before the first line
    for (std::size_t k = 0; k < pending_lines_.size(); ++k) {
        const QLine line = pending_lines_[k];
        if (!raster_->Contains(line.x1(), line.y1()) || !raster_->Contains(line.x2(), line.y2())) {
            pending_lines_[left_to_painter++] = line;
            continue;
        }
        if (!previous || line.p1() != previous->p2() || line.p2() != previous->p1()) {
            raster_->AddThinLine(line, colour);
        }
        previous = line;
    }
    pending_lines_.resize(left_to_painter);
}

}  // namespace molvex
