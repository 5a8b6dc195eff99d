// The diagram painter: draws the whole diagram of a system model onto any
// Canvas. The entry points are the model's DrawDiagram, PaintDiagram and
// DrawWithMargins (declared in system_model.h); the drawing routines below
// are shared with anything else that writes onto a canvas the same way.
#pragma once

#include <string>
#include <vector>

#include "core/canvas.h"
#include "core/view_transform.h"

namespace molvex {

class SystemModel;

// The margins kept free of the diagram box, in pixels.
struct MarginRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// A line from p to q. With complete_line_ends the line is drawn back to p, so
// that both end pixels are set on canvases that leave out the last pixel;
// vector canvases get each line once.
void Line(Canvas& canvas, CanvasPoint p, CanvasPoint q, bool complete_line_ends);

// Writes text aligned on (x, y): h_align 1 puts its left edge at x, 0 centres
// it, −1 puts its right edge at x; v_align likewise with 1 for the top edge.
void TextAt(Canvas& canvas, const std::string& text, int x, int y, int h_align, int v_align);

// The lines of a text: split at CR, LF or CR LF; a final line break starts no
// further line.
std::vector<std::string> SplitTextLines(const std::string& text);

// Writes the lines of text, each aligned on x by itself, the block aligned on
// y as n lines of one line's height.
void LinesOfText(Canvas& canvas, const std::string& text, int x, int y, int h_align, int v_align);

// The part of the segment from a to b within ±kPixelLimit on both axes, in
// a and b; false when none of it is. The painter cuts what reaches beyond
// the pixel limit, so that the rest of a line keeps its direction.
bool CutToPixelLimit(ScreenPoint& a, ScreenPoint& b);
// The part of a polygon within ±kPixelLimit on both axes; empty when none
// of it is.
std::vector<ScreenPoint> CutToPixelLimit(std::vector<ScreenPoint> polygon);

// Draws the diagram of a model whose stages are up to date: everything that
// PaintDiagram draws after bringing the model up to date.
void PaintUpToDateDiagram(SystemModel& system, Canvas& canvas, bool complete_line_ends,
                          double font_scale, bool with_caption);

}  // namespace molvex
