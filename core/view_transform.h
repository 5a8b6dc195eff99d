// Screen positions from the view transform, and a view's layout and
// projection made from its canvas, margins, angles and zoom factors. The
// model's Project rounds a point to whole pixels; the painter also needs the position before
// rounding, to cut a line or a region at the edge of what a canvas can take, and every conversion
// to a whole pixel goes through PixelOf, so that no number, however large or undefined, turns into
// an int it does not fit.
#pragma once

namespace molvex {

class SystemModel;
struct ViewState;

// Pixel coordinates are kept within ±kPixelLimit: far beyond any canvas (a
// side of 16384 pixels, a printer page), and small enough that sums and
// products of a few of them stay within an int.
inline constexpr int kPixelLimit = 1 << 22;

struct ScreenPoint {
    double X = 0, Y = 0;
};

// The projection of (x, y, z) before it is rounded down to whole pixels; not
// finite where the point is not.
ScreenPoint ProjectToScreen(const ViewState& view, double x, double y, double z);

// The plot area of a view: its canvas less its margins.
void LayOutView(ViewState& view);
// The sines and cosines of a view's whole-degree angles.
void ComputeViewAngles(ViewState& view);
// The projection that fits the box of the model's display axes, stretched by
// the view's zoom factors, into the view's plot area.
void FitViewProjection(ViewState& view, const SystemModel& system);

// Whether a screen position can be drawn as it is: both coordinates finite
// and within ±kPixelLimit.
bool IsOnCanvasScale(const ScreenPoint& p);

// Floor of v as a pixel coordinate, clamped to ±kPixelLimit; NaN gives
// −kPixelLimit, far off every canvas.
int PixelOf(double v);

// Trunc of v as an int, clamped to the range of an int; NaN gives 0.
int TruncToInt(double v);

}  // namespace molvex
