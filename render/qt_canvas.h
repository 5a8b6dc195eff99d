// The painter's canvas on a QPainter: raster images, SVG and PDF files, and
// the diagram window's bitmap all draw through this one adapter.
#pragma once

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QLine>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QString>
#include <vector>

#include "core/canvas.h"

namespace molvex {

class QtCanvas : public Canvas {
public:
    // Draws with `painter`, which must be active on its device. The painter's
    // pen, brush and font are replaced; shapes are drawn without
    // antialiasing, so that neighbouring regions meet without seams.
    explicit QtCanvas(QPainter& painter);
    // Draws the lines still held back; the painter must still be active.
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
    // that draws anything else or changes the pen, or by Flush: a 4D diagram
    // strokes tens of thousands of short edges, and drawing each on its own
    // costs far more than its pixels. Qt strokes each line of a batch by
    // itself, so the pixels are those of separate lines.
    void LineTo(int x, int y) override;
    void Polygon(const std::vector<CanvasPoint>& points) override;
    TextSize TextExtent(const std::string& text) override;
    void TextOut(int x, int y, const std::string& text) override;
    void Flush() override;

private:
    void ChangePen(CanvasColor color, int width);
    void DrawPendingLines();
    // A thin line on an image without transformation or clipping sets the
    // same pixels whichever way it is drawn (Qt walks it in one fixed
    // direction), so a line drawn straight back over the one before it adds
    // nothing: the painter does that to set both end pixels on surfaces that
    // leave out the last one. Lines that reach beyond the image are drawn
    // both ways, since they are clipped at their start and may round
    // differently.
    bool RetracesLastLine(QPoint to) const;
    // Whether the painter sets pixels as they are asked for: no
    // transformation, clipping, antialiasing, blending or transparency.
    bool PainterDrawsPlainly() const;

    // Regions are filled in one opaque colour without an outline. On an
    // image of 32-bit pixels the canvas fills such polygons itself, with the
    // pixels Qt's scan converter would set (it repeats its fixed-point steps,
    // and a test compares the two), as long as the polygon lies inside the
    // image and the painter draws plainly: filling through the painter
    // would switch its pen off and on and set a new brush for every piece,
    // which costs more than the fill.
    bool FillsIntoImage(const std::vector<CanvasPoint>& points) const;
    void FillIntoImage(const std::vector<CanvasPoint>& points);
    void AddScanEdge(CanvasPoint from, CanvasPoint to);

    // An edge as Qt's scan converter steps it down the rows: its x at each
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
    std::size_t CrossingsOfRow(int row);

    // Pens, brushes and polygons are made only when they change: a 4D
    // diagram paints thousands of pieces, each with the same few of them.
    // The painter's pen is set just before something is drawn with it.
    QPainter& painter_;
    CanvasColor penColor_ = 0;  // black
    PenStyle penStyle_ = PenStyle::Solid;
    int penWidth_ = 1;  // as drawn: at least 1
    QPen pen_;          // the solid pen of penColor_ and penWidth_
    const QPen noPen_{Qt::NoPen};
    const QPen textPen_{QColor(Qt::black)};
    CanvasColor brushColor_ = 0xFFFFFF;  // white
    BrushStyle brushStyle_ = BrushStyle::Solid;
    QBrush brush_{Qt::white};
    const QBrush noBrush_;
    QFont font_;
    QHash<QString, QString> matchedFamilies_;  // font key → family the matching chose
    QPoint position_;
    QPolygon polygon_;
    std::vector<QLine> pendingLines_;  // drawn with pen_, in order
    QRect imageBounds_;                // the device's pixels when it is an image, else empty
    uchar* imageBits_ = nullptr;       // the 32-bit pixels the painter draws into, if any
    qsizetype imageStride_ = 0;
    std::vector<ScanEdge> scanEdges_;
    std::vector<ScanCrossing> scanCrossings_;  // of one row, as many as edges
};

}  // namespace molvex
