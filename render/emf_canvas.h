// The painter's canvas as an enhanced metafile: pens, brushes, fonts, lines,
// polygons and texts become the metafile's records (written by libEMF's
// GDI-style calls), so that office programs take the diagram as a vector
// picture. One canvas pixel is one pixel of a 96-dpi reference device, as on
// every other canvas, and texts are measured as on a 96-dpi image: the
// metafile has the layout of the window's picture of the same size.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <memory>
#include <string>
#include <vector>

#include "core/canvas.h"
#include "render/qt_canvas.h"

namespace molvex {

class EmfCanvas : public Canvas {
public:
    // A metafile of `width` × `height` canvas pixels; `title` becomes its
    // description.
    EmfCanvas(int width, int height, const std::string& title);
    ~EmfCanvas() override;
    EmfCanvas(const EmfCanvas&) = delete;
    EmfCanvas& operator=(const EmfCanvas&) = delete;

    // Ends the metafile and returns it, empty when it could not be made.
    // Nothing is recorded afterwards.
    QByteArray Finish();

    void SetPenColor(CanvasColor color) override;
    void SetPenStyle(PenStyle style) override;
    void SetPenWidth(int width) override;
    void SetBrushColor(CanvasColor color) override;
    void SetBrushStyle(BrushStyle style) override;
    void SetFontName(const std::string& name) override;
    void SetFontSize(int points) override;
    void FillRect(int left, int top, int right, int bottom) override;
    void MoveTo(int x, int y) override;
    // One line record per line; a clear pen records nothing.
    void LineTo(int x, int y) override;
    void Polygon(const std::vector<CanvasPoint>& points) override;
    TextSize TextExtent(const std::string& text) override;
    void TextOut(int x, int y, const std::string& text) override;

private:
    // libEMF's declarations stay in emf_canvas.cpp: its headers define
    // macros (min, max, ...) that would break any code included after them.
    struct Metafile;

    void UsePen(bool drawn);
    void UseBrush(bool filled);
    void UseFont();
    // Records the polygon with the pen and brush in use; the caller adds it to
    // the drawing's bounds.
    void RecordPolygon(const std::vector<CanvasPoint>& points);
    // The advance of each UTF-16 unit of `text`, from the text's measure, so
    // that every character stands where it was measured.
    std::vector<int> CharacterAdvances(const std::string& text);

    std::unique_ptr<Metafile> metafile_;
    // Texts are measured on an image of the canvas resolution.
    QImage measure_image_;
    QPainter measure_painter_;
    QtCanvas measure_canvas_;

    CanvasColor pen_color_ = 0;  // black
    PenStyle pen_style_ = PenStyle::Solid;
    int pen_width_ = 1;                   // as drawn: at least 1
    CanvasColor brush_color_ = 0xFFFFFF;  // white
    BrushStyle brush_style_ = BrushStyle::Solid;
    std::string font_name_;
    int font_points_ = 0;
    CanvasPoint position_;
};

}  // namespace molvex
