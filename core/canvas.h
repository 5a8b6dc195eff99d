// The drawing surface the painter draws on: a raster image, a vector file, a
// printer page, or a recorder in the tests. It offers only what the painter
// uses, with the semantics of a classic GDI-style canvas: integer pixel
// coordinates, a current pen, brush and font, a current position for lines.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/view_transform.h"

namespace molvex {

// A colour as one number: red + 256 × green + 65536 × blue (the model's PackedColor).
using CanvasColor = std::uint32_t;

struct CanvasPoint {
    int X = 0, Y = 0;
    friend bool operator==(const CanvasPoint&, const CanvasPoint&) = default;
};

struct TextSize {
    int Width = 0, Height = 0;
    friend bool operator==(const TextSize&, const TextSize&) = default;
};

enum class PenStyle { Solid, Clear };
enum class BrushStyle { Solid, Clear };

class Canvas {
public:
    virtual ~Canvas() = default;

    virtual void SetPenColor(CanvasColor color) = 0;
    virtual void SetPenStyle(PenStyle style) = 0;
    // Width 0 is the thinnest line the surface can draw.
    virtual void SetPenWidth(int width) = 0;

    // Setting a colour makes a clear brush solid again.
    virtual void SetBrushColor(CanvasColor color) = 0;
    virtual void SetBrushStyle(BrushStyle style) = 0;

    virtual void SetFontName(const std::string& name) = 0;
    // In points; a size of 0 or less leaves the choice to the surface.
    virtual void SetFontSize(int points) = 0;

    // Fills with the brush; the right and bottom edges are left out.
    virtual void FillRect(int left, int top, int right, int bottom) = 0;
    virtual void MoveTo(int x, int y) = 0;
    // Draws from the current position to (x, y), which becomes the current
    // position. Whether the end pixel is set is up to the surface; the
    // painter completes line ends itself where it matters.
    virtual void LineTo(int x, int y) = 0;
    // Outlined with the pen, filled with the brush by the non-zero winding rule.
    virtual void Polygon(const std::vector<CanvasPoint>& points) = 0;

    // Width and height of `text` (UTF-8) in the current font, in pixels.
    virtual TextSize TextExtent(const std::string& text) = 0;
    // Writes `text` with its top-left corner at (x, y); a solid brush fills
    // the text's box first.
    virtual void TextOut(int x, int y, const std::string& text) = 0;

    // Whether the surface keeps positions in fractions of a pixel (a vector
    // file): the painter then hands it the positions it worked out through
    // the three calls below instead of the whole pixels of the calls above.
    // Others draw them at the whole pixels PixelOf gives, as the painter
    // would have handed them over.
    virtual bool KeepsFractions() const { return false; }
    virtual void MoveToF(const ScreenPoint& p) { MoveTo(PixelOf(p.X), PixelOf(p.Y)); }
    virtual void LineToF(const ScreenPoint& p) { LineTo(PixelOf(p.X), PixelOf(p.Y)); }
    virtual void PolygonF(const std::vector<ScreenPoint>& points) {
        std::vector<CanvasPoint> pixels;
        pixels.reserve(points.size());
        for (const ScreenPoint& p : points) pixels.push_back({PixelOf(p.X), PixelOf(p.Y)});
        Polygon(pixels);
    }

    // Puts on the surface whatever it has held back to draw together (lines,
    // say). The painter calls it when a paint is done, so that the surface is
    // complete whenever it is read; a surface that draws at once has nothing
    // to do.
    virtual void Flush() {}
};

}  // namespace molvex
