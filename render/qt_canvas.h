// The painter's canvas on a QPainter: raster images, SVG and PDF files, and
// the diagram window's bitmap all draw through this one adapter.
#pragma once

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QLine>
#include <QLineF>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <QPointF>
#include <QPolygon>
#include <QPolygonF>
#include <QStaticText>
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/canvas.h"

namespace molvex {

// Draws regions and thin lines straight into the pixels of a 32-bit image,
// as Qt's raster engine would (image_raster.h).
class RasterBatch;

// What fonts and texts measure on a device. Measuring a text lays it out,
// which costs as much as drawing it, and matching a font is slower still; a
// window that paints the same labels again and again keeps one of these
// from paint to paint and hands it to each canvas.
class QtTextMeasures {
public:
    QtTextMeasures() = default;
    QtTextMeasures(const QtTextMeasures&) = delete;
    QtTextMeasures& operator=(const QtTextMeasures&) = delete;

private:
    friend class QtCanvas;
    // A text's width, measured when first asked for, and its layout, made
    // when it is first drawn on an image.
    struct MeasuredText {
        std::optional<int> Width;
        std::optional<QStaticText> Layout;
    };
    struct FontExtents {
        int Height = 0, Ascent = 0;
        std::unordered_map<std::string, MeasuredText> Texts;  // by text
    };
    QHash<QString, QString> matched_families_;  // font key → family the matching chose
    std::unordered_map<std::string, FontExtents> font_extents_;  // by font key and resolution
};

// The family of the installed font that draws texts of the font `name`:
// `name` itself when it is installed, otherwise its stand-in.
QString InstalledFontFamily(const std::string& name);

class QtCanvas : public Canvas {
public:
    // Draws with `painter`, which must be active on its device; its
    // transformation, clipping, hints, composition and opacity stay as they
    // are while the canvas lives. The painter's pen, brush and font are
    // replaced; shapes are drawn without antialiasing, so that neighbouring
    // regions meet without seams. On an image of 32-bit pixels, regions and
    // thin lines inside the image are drawn into its pixels without the
    // painter, pixel for pixel as the painter would draw them; they are held
    // back and drawn together (on several threads where the computations use
    // them) before the painter draws anything else, and by Flush.
    explicit QtCanvas(QPainter& painter);
    // Measures texts with `measures`, which must outlive the canvas and be
    // used on devices of one resolution at a time.
    QtCanvas(QPainter& painter, QtTextMeasures& measures);
    // Draws the lines and shapes still held back; the painter must still be
    // active.
    ~QtCanvas() override;
    QtCanvas(const QtCanvas&) = delete;
    QtCanvas& operator=(const QtCanvas&) = delete;

    void SetPenColor(CanvasColor color) override;
    void SetPenStyle(PenStyle style) override;
    void SetPenWidth(int width) override;
    void SetBrushColor(CanvasColor color) override;
    void SetBrushStyle(BrushStyle style) override;
    void SetFontName(const std::string& name) override;
    void SetFontSize(int points) override;
    void FillRect(int left, int top, int right, int bottom) override;
    void MoveTo(int x, int y) override;
    // Lines of one pen are held back and drawn together, by the next call
    // that draws anything else or changes the pen, by Flush or when the canvas
    // goes: a 4D diagram strokes tens of thousands of short edges, and
    // drawing each through the painter on its own costs far more than its
    // pixels. Each line of a batch is drawn by itself, so the pixels are
    // those of separate lines.
    void LineTo(int x, int y) override;
    void Polygon(const std::vector<CanvasPoint>& points) override;
    // On a vector device (an SVG or PDF file, a printer) lines and regions
    // keep the fractions of a pixel the painter worked out; an image gets
    // whole pixels.
    bool KeepsFractions() const override { return keeps_fractions_; }
    void MoveToF(const ScreenPoint& p) override;
    void LineToF(const ScreenPoint& p) override;
    void PolygonF(const std::vector<ScreenPoint>& points) override;
    TextSize TextExtent(const std::string& text) override;
    void TextOut(int x, int y, const std::string& text) override;
    void Flush() override;

private:
    QtCanvas(QPainter& painter, std::unique_ptr<QtTextMeasures> own_measures);
    void ChangePen(CanvasColor color, int width);
    void DrawPendingLines();
    // Draws the regions and thin lines held back for the image; whatever the
    // painter draws comes after them.
    void DrawHeldShapes();
    // A polygon through the painter with the pen and brush of the canvas,
    // made in `buffer` (a QPolygon or QPolygonF).
    template <typename Point, typename QtPolygon>
    void DrawPolygonThroughPainter(const std::vector<Point>& points, QtPolygon& buffer);
    void DrawThinLinesIntoImage();
    // Whether the painter sets pixels as they are asked for: no
    // transformation, clipping, antialiasing, blending or transparency.
    bool PainterDrawsPlainly() const;
    // Regions are filled in one opaque colour without an outline; filling
    // them through the painter would switch its pen off and on and set a new
    // brush for every piece, which costs more than the fill.
    bool FillsIntoImage(const std::vector<CanvasPoint>& points) const;
    const QBrush& SolidBrush();

    using FontExtents = QtTextMeasures::FontExtents;
    FontExtents& CurrentExtents();
    QtTextMeasures::MeasuredText& Measured(const std::string& text);
    int TextWidth(const std::string& text);
    const QStaticText& TextLayout(const std::string& text);

    // Pens, brushes and polygons are made only when they change: a 4D
    // diagram paints thousands of pieces, each with the same few of them.
    // The painter's pen is set just before something is drawn with it.
    QPainter& painter_;
    CanvasColor pen_color_ = 0;  // black
    PenStyle pen_style_ = PenStyle::Solid;
    int pen_width_ = 1;  // as drawn: at least 1
    QPen pen_;           // the solid pen of pen_color_ and pen_width_
    const QPen no_pen_{Qt::NoPen};
    const QPen text_pen_{QColor(Qt::black)};
    CanvasColor brush_color_ = 0xFFFFFF;  // white
    BrushStyle brush_style_ = BrushStyle::Solid;
    QBrush brush_{Qt::white};  // of brush_color_ once SolidBrush has made it
    const QBrush no_brush_;
    QFont font_;
    std::unique_ptr<QtTextMeasures> own_measures_;  // when no one else keeps them
    QtTextMeasures& measures_;
    FontExtents* extents_ = nullptr;  // of font_, looked up when first needed
    QPoint position_;
    QPointF fine_position_;
    QPolygon polygon_;
    QPolygonF fine_polygon_;
    std::vector<QLine> pending_lines_;        // drawn with pen_, in order
    std::vector<QLineF> pending_fine_lines_;  // drawn with pen_ after them
    bool keeps_fractions_ = false;
    std::unique_ptr<RasterBatch> raster_;  // set when the device is a 32-bit image
};

}  // namespace molvex
