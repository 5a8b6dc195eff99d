// The painter's canvas on a QPainter: raster images, SVG and PDF files, and
// the diagram window's bitmap all draw through this one adapter.
#pragma once

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <QPolygon>
#include <QString>

#include "core/canvas.h"

namespace molvex {

class QtCanvas : public Canvas {
public:
    // Draws with `painter`, which must be active on its device. The painter's
    // pen, brush and font are replaced; shapes are drawn without
    // antialiasing, so that neighbouring regions meet without seams.
    explicit QtCanvas(QPainter& painter);

    void SetPenColor(CanvasColor color) override;
    void SetPenStyle(PenStyle style) override;
    void SetPenWidth(int width) override;
    void SetBrushColor(CanvasColor color) override;
    void SetBrushStyle(BrushStyle style) override;
    void SetFontName(const std::string& name) override;
    void SetFontSize(int points) override;
    void FillRect(int left, int top, int right, int bottom) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Polygon(const std::vector<CanvasPoint>& points) override;
    TextSize TextExtent(const std::string& text) override;
    void TextOut(int x, int y, const std::string& text) override;

private:
    void ApplyPen();
    void ApplyFont();

    // Pens, brushes and polygons are made only when they change: a 4D
    // diagram paints thousands of pieces, each with the same few of them.
    QPainter& painter_;
    QColor penColor_{Qt::black};
    PenStyle penStyle_ = PenStyle::Solid;
    int penWidth_ = 1;  // as drawn: at least 1
    QPen pen_;          // the solid pen of penColor_ and penWidth_
    bool penChanged_ = true;
    QColor brushColor_{Qt::white};
    BrushStyle brushStyle_ = BrushStyle::Solid;
    QBrush brush_{Qt::white};
    const QBrush noBrush_;
    QFont font_;
    QHash<QString, QString> matchedFamilies_;  // font key → family the matching chose
    QPoint position_;
    QPolygon polygon_;
};

}  // namespace molvex
