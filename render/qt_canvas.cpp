#include "render/qt_canvas.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPolygon>
#include <QRect>
#include <QString>

namespace molvex {

namespace {

QColor ToQColor(CanvasColor color) {
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>(color >> 8 & 0xFF),
                  static_cast<int>(color >> 16 & 0xFF));
}

QString ToQString(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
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

QPen MakePen(const QColor& color, int width) {
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

}  // namespace

QtCanvas::QtCanvas(QPainter& painter)
    : painter_(painter), pen_(MakePen(penColor_, penWidth_)), font_(painter.font()) {
    SubstituteMissingFonts();
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
    painter_.setPen(pen_);
    painter_.setFont(font_);
    if (painter_.device()->devType() == QInternal::Image) {
        imageBounds_ = QRect(0, 0, painter_.device()->width(), painter_.device()->height());
    }
}

QtCanvas::~QtCanvas() { DrawPendingLines(); }

void QtCanvas::SetPenColor(CanvasColor color) { ChangePen(ToQColor(color), penWidth_); }

// A clear pen draws no lines and leaves the solid pen as it is, so the lines
// held back stay as they are.
void QtCanvas::SetPenStyle(PenStyle style) { penStyle_ = style; }

void QtCanvas::SetPenWidth(int width) {
    // Width 0 and 1 are both the thinnest line: one pixel of the canvas, on
    // every device (a cosmetic pen would shrink to a hairline in vector files).
    ChangePen(penColor_, width > 1 ? width : 1);
}

void QtCanvas::ChangePen(QColor color, int width) {
    if (color == penColor_ && width == penWidth_) return;
    DrawPendingLines();
    penColor_ = color;
    penWidth_ = width;
    pen_ = MakePen(penColor_, penWidth_);
}

void QtCanvas::SetBrushColor(CanvasColor color) {
    const QColor newColor = ToQColor(color);
    if (newColor != brushColor_) brush_ = QBrush(newColor);
    brushColor_ = newColor;
    brushStyle_ = BrushStyle::Solid;
}

void QtCanvas::SetBrushStyle(BrushStyle style) { brushStyle_ = style; }

void QtCanvas::SetFontName(const std::string& name) {
    // A family the system lacks is replaced by the one the font matching
    // picks, under its own name, so that vector files name the font that
    // the texts were measured with.
    font_.setFamily(ToQString(name));
    // Matching a font is slow, and the painter names the same few fonts on
    // every paint: the family chosen for a font is remembered.
    const QString requested = font_.key();
    auto matched = matchedFamilies_.constFind(requested);
    if (matched == matchedFamilies_.constEnd()) {
        matched = matchedFamilies_.insert(requested, QFontInfo(font_).family());
    }
    font_.setFamily(*matched);
    painter_.setFont(font_);
}

void QtCanvas::SetFontSize(int points) {
    // A size the font cannot take keeps the surface's default size.
    font_.setPointSize(points > 0 ? points : QFont().pointSize());
    painter_.setFont(font_);
}

void QtCanvas::FillRect(int left, int top, int right, int bottom) {
    if (brushStyle_ == BrushStyle::Clear || right <= left || bottom <= top) return;
    DrawPendingLines();
    painter_.fillRect(QRect(left, top, right - left, bottom - top), brushColor_);
}

void QtCanvas::MoveTo(int x, int y) { position_ = QPoint(x, y); }

void QtCanvas::LineTo(int x, int y) {
    const QPoint to(x, y);
    if (penStyle_ == PenStyle::Solid && !RetracesLastLine(to)) {
        pendingLines_.emplace_back(position_, to);
    }
    position_ = to;
}

bool QtCanvas::RetracesLastLine(QPoint to) const {
    if (pendingLines_.empty()) return false;
    const QLine& last = pendingLines_.back();
    return last.p1() == to && last.p2() == position_ && imageBounds_.contains(to) &&
           imageBounds_.contains(position_) && ThinLinesAreSymmetric();
}

bool QtCanvas::ThinLinesAreSymmetric() const {
    return penWidth_ == 1 && painter_.worldTransform().isIdentity() &&
           !painter_.viewTransformEnabled() && !painter_.hasClipping() &&
           !painter_.testRenderHint(QPainter::Antialiasing);
}

void QtCanvas::Polygon(const std::vector<CanvasPoint>& points) {
    // The buffer is kept from polygon to polygon, so that drawing one
    // allocates nothing.
    polygon_.resize(static_cast<qsizetype>(points.size()));
    for (std::size_t k = 0; k < points.size(); ++k) {
        polygon_[static_cast<qsizetype>(k)] = QPoint(points[k].X, points[k].Y);
    }
    DrawPendingLines();
    painter_.setPen(penStyle_ == PenStyle::Solid ? pen_ : noPen_);
    painter_.setBrush(brushStyle_ == BrushStyle::Solid ? brush_ : noBrush_);
    painter_.drawPolygon(polygon_, Qt::WindingFill);
}

TextSize QtCanvas::TextExtent(const std::string& text) {
    const QFontMetrics metrics(font_, painter_.device());
    return {metrics.horizontalAdvance(ToQString(text)), metrics.height()};
}

void QtCanvas::TextOut(int x, int y, const std::string& text) {
    const QString qtext = ToQString(text);
    const QFontMetrics metrics(font_, painter_.device());
    DrawPendingLines();
    if (brushStyle_ == BrushStyle::Solid) {
        painter_.fillRect(QRect(x, y, metrics.horizontalAdvance(qtext), metrics.height()),
                          brushColor_);
    }
    // Texts have a colour of their own, which the painter never changes:
    // black, whatever colour the pen has.
    painter_.setPen(textPen_);
    painter_.drawText(QPoint(x, y + metrics.ascent()), qtext);
}

void QtCanvas::Flush() { DrawPendingLines(); }

void QtCanvas::DrawPendingLines() {
    if (pendingLines_.empty()) return;
    painter_.setPen(pen_);
    painter_.drawLines(pendingLines_.data(), static_cast<int>(pendingLines_.size()));
    pendingLines_.clear();
}

}  // namespace molvex
