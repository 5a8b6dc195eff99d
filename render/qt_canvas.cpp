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

}  // namespace

QtCanvas::QtCanvas(QPainter& painter) : painter_(painter), font_(painter.font()) {
    SubstituteMissingFonts();
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
    ApplyPen();
    ApplyFont();
}

void QtCanvas::SetPenColor(CanvasColor color) {
    const QColor newColor = ToQColor(color);
    if (newColor == penColor_) return;
    penColor_ = newColor;
    penChanged_ = true;
    ApplyPen();
}

void QtCanvas::SetPenStyle(PenStyle style) {
    if (style == penStyle_) return;
    penStyle_ = style;
    ApplyPen();
}

void QtCanvas::SetPenWidth(int width) {
    // Width 0 and 1 are both the thinnest line: one pixel of the canvas, on
    // every device (a cosmetic pen would shrink to a hairline in vector files).
    const int drawnWidth = width > 1 ? width : 1;
    if (drawnWidth == penWidth_) return;
    penWidth_ = drawnWidth;
    penChanged_ = true;
    ApplyPen();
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
    ApplyFont();
}

void QtCanvas::SetFontSize(int points) {
    // A size the font cannot take keeps the surface's default size.
    font_.setPointSize(points > 0 ? points : QFont().pointSize());
    ApplyFont();
}

void QtCanvas::FillRect(int left, int top, int right, int bottom) {
    if (brushStyle_ == BrushStyle::Clear || right <= left || bottom <= top) return;
    painter_.fillRect(QRect(left, top, right - left, bottom - top), brushColor_);
}

void QtCanvas::MoveTo(int x, int y) { position_ = QPoint(x, y); }

void QtCanvas::LineTo(int x, int y) {
    const QPoint to(x, y);
    if (penStyle_ == PenStyle::Solid) painter_.drawLine(position_, to);
    position_ = to;
}

void QtCanvas::Polygon(const std::vector<CanvasPoint>& points) {
    // The buffer is kept from polygon to polygon, so that drawing one
    // allocates nothing.
    polygon_.resize(static_cast<qsizetype>(points.size()));
    for (std::size_t k = 0; k < points.size(); ++k) {
        polygon_[static_cast<qsizetype>(k)] = QPoint(points[k].X, points[k].Y);
    }
    painter_.setBrush(brushStyle_ == BrushStyle::Solid ? brush_ : noBrush_);
    painter_.drawPolygon(polygon_, Qt::WindingFill);
    painter_.setBrush(noBrush_);
}

TextSize QtCanvas::TextExtent(const std::string& text) {
    const QFontMetrics metrics(font_, painter_.device());
    return {metrics.horizontalAdvance(ToQString(text)), metrics.height()};
}

void QtCanvas::TextOut(int x, int y, const std::string& text) {
    const QString qtext = ToQString(text);
    const QFontMetrics metrics(font_, painter_.device());
    if (brushStyle_ == BrushStyle::Solid) {
        painter_.fillRect(QRect(x, y, metrics.horizontalAdvance(qtext), metrics.height()),
                          brushColor_);
    }
    // Texts have a colour of their own, which the painter never changes:
    // black, whatever colour the pen has.
    painter_.setPen(QColor(Qt::black));
    painter_.drawText(QPoint(x, y + metrics.ascent()), qtext);
    ApplyPen();
}

void QtCanvas::ApplyPen() {
    if (penStyle_ == PenStyle::Clear) {
        painter_.setPen(Qt::NoPen);
        return;
    }
    if (penChanged_) {
        pen_ = QPen(penColor_, penWidth_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        penChanged_ = false;
    }
    painter_.setPen(pen_);
}

void QtCanvas::ApplyFont() { painter_.setFont(font_); }

}  // namespace molvex
