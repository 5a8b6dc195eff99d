// The diagram painter: draws the whole diagram of a system model onto any
// Canvas. The entry points are the model's DrawDiagram and PaintDiagram
// (declared in system_model.h), which draw in the model's own view, and
// PaintDiagramIn, which draws in a frame of its caller's; the drawing
// routines below are shared with anything else that writes onto a canvas the
// same way.
#pragma once

#include <string>
#include <vector>

#include "core/canvas.h"
#include "core/view_transform.h"

namespace molvex {

class SystemModel;
struct ViewState;

// The margins kept free of the diagram box, in pixels.
struct MarginRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// The margins of the diagram window and of the files made from it.
inline constexpr MarginRect kDiagramMargins{130, 50, 130, 120};

// Where a view draws: its canvas and the margins kept free of the box. Each
// view of a model (a window, a preview, a file) has its own, so that one
// view's size never moves the layout of another.
struct ViewFrame {
    int CanvasWidth = 0, CanvasHeight = 0;
    MarginRect Margins = kDiagramMargins;
};

// The frame `view` draws in.
ViewFrame FrameOf(const ViewState& view);

// The model's view (its angles and zoom factors, which the draw order
// follows) fitted into `frame`: laid out and projected there. The model's
// stages must be up to date.
ViewState FramedView(const SystemModel& system, const ViewFrame& frame);

// Brings the model up to date and paints it in `frame`; the model's own view
// is left as it was. Draws nothing at all when the model cannot be drawn;
// the result says whether anything was drawn.
bool PaintDiagramIn(SystemModel& system, const ViewFrame& frame, Canvas& canvas,
                    bool complete_line_ends, double font_scale, bool with_caption);

// What painting a diagram drew and what it had to leave out.
struct PaintedDiagram {
    bool Drawn = false;
    // The phases and reference lines, in the order their labels come, whose
    // labels found no place clear of the other labels and the axes (a phase's
    // in its region, a line's along its line).
    std::vector<std::string> LabelsLeftOut;
};

// PaintDiagramIn, telling which phase labels it left out.
PaintedDiagram PaintDiagramReportingIn(SystemModel& system, const ViewFrame& frame, Canvas& canvas,
                                       bool complete_line_ends, double font_scale,
                                       bool with_caption);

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
