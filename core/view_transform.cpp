// The parallel projection of the diagram box onto the canvas: two whole-degree
// angles, one zoom factor per axis, fitted into the canvas less its margins.
#include "core/view_transform.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/sign.h"
#include "core/system_model.h"

namespace molvex {

namespace {

constexpr int kRotationStep = 5;
constexpr int kFineRotationStep = 1;
// A drag across the smaller plot dimension turns the view by this many degrees.
constexpr double kDragDegreesPerPlot = 120;

// The power of two that brings the largest of `values` (in size) near 1. The
// box is fitted with its limits and zoom factors scaled so: a power of two
// scales without rounding, so the projection comes out with the same bits,
// but limits of ±1e308 or a zoom factor of 1e308 no longer overflow on the
// way. The exponent is bounded so that the scale itself is a number.
double NearOne(std::initializer_list<double> values) {
    constexpr int kLargestShift = 1000;
    double largest = 0;
    for (double v : values) largest = std::max(largest, std::fabs(v));
    if (largest == 0) return 1;
    return std::ldexp(1.0, std::clamp(-std::ilogb(largest), -kLargestShift, kLargestShift));
}

bool AllFinite(std::initializer_list<double> values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// An int sum of two ints, held at the ends of the int range.
int ClampedSum(std::int64_t a, std::int64_t b, std::int64_t c = 0) {
    return static_cast<int>(std::clamp<std::int64_t>(a + b + c, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

}  // namespace

bool IsOnCanvasScale(const ScreenPoint& p) {
    return std::fabs(p.X) <= kPixelLimit && std::fabs(p.Y) <= kPixelLimit;
}

int PixelOf(double v) {
    if (!(v >= -kPixelLimit)) return -kPixelLimit;  // also NaN
    if (v > kPixelLimit) return kPixelLimit;
    return static_cast<int>(std::floor(v));
}

int TruncToInt(double v) {
    constexpr double kLowest = std::numeric_limits<int>::min();
    constexpr double kHighest = std::numeric_limits<int>::max();
    if (std::isnan(v)) return 0;
    return static_cast<int>(std::clamp(std::trunc(v), kLowest, kHighest));
}

ScreenPoint ProjectToScreen(const ViewState& view, double x, double y, double z) {
    const auto& m = view.ProjMatrix;
    return {z * m[2][0] + (y * m[1][0] + x * m[0][0]) + m[4][0],
            z * m[2][1] + (y * m[1][1] + x * m[0][1]) + m[4][1]};
}

void SystemModel::SetAzimuth(int degrees) {
    const int azimuth = ((degrees % 360) + 360) % 360;
    if (azimuth != view_.Azimuth) Touch(Change::View);
    view_.Azimuth = azimuth;
    view_.AzimuthRad = view_.Azimuth * kDegreesToRadians;
    stages_.AnglesChanged = true;
}

void SystemModel::SetElevation(int degrees) {
    const int elevation = std::clamp(degrees, -90, 90);
    if (elevation != view_.Elevation) Touch(Change::View);
    view_.Elevation = elevation;
    view_.ElevationRad = view_.Elevation * kDegreesToRadians;
    stages_.AnglesChanged = true;
}

void SystemModel::RotateBy(int delta_azimuth, int delta_elevation) {
    // Whole turns change no azimuth, and no elevation moves further than
    // from one pole to the other: so the sums stay far inside an int.
    SetAzimuth(view_.Azimuth + delta_azimuth % 360);
    SetElevation(view_.Elevation + std::clamp(delta_elevation, -180, 180));
}

void SystemModel::SetDefaultAngles() {
    if (display_slot_used_[kSlotZ] == 1) {
        SetAzimuth(45);
        SetElevation(30);
    } else {
        SetAzimuth(270);
        SetElevation(90);
    }
}

void SystemModel::SetTopView(bool on) {
    if (on == view_.TopView) return;
    view_.TopView = on;
    if (on) {
        view_.SavedElevation = view_.Elevation;
        view_.SavedAzimuth = view_.Azimuth;
        SetElevation(90);
        SetAzimuth(270);
    } else {
        SetElevation(view_.SavedElevation);
        SetAzimuth(view_.SavedAzimuth);
    }
}

void SystemModel::SetMargin(int& margin, int value) {
    if (margin == value) return;
    margin = value;
    stages_.LayoutChanged = true;
    Touch(Change::View);
}

void SystemModel::SetCanvasWidth(int value) { SetMargin(view_.CanvasWidth, value); }
void SystemModel::SetCanvasHeight(int value) { SetMargin(view_.CanvasHeight, value); }
void SystemModel::SetMarginLeft(int value) { SetMargin(view_.MarginLeft, value); }
void SystemModel::SetMarginTop(int value) { SetMargin(view_.MarginTop, value); }
void SystemModel::SetMarginRight(int value) { SetMargin(view_.MarginRight, value); }
void SystemModel::SetMarginBottom(int value) { SetMargin(view_.MarginBottom, value); }

void SystemModel::SetZoom(int index, double factor) {
    if (index < 0 || index > 3) return;
    view_.Zoom[index] = factor;
    stages_.ProjectionChanged = true;
    stages_.OrderChanged = true;
    Touch(Change::View);
}

double SystemModel::Zoom(int index) const { return view_.Zoom[index]; }

void SystemModel::AutoZoom() {
    const std::array<bool, 3> mirrored{view_.Zoom[0] < 0, view_.Zoom[1] < 0, view_.Zoom[2] < 0};
    for (int i = 0; i < 4; ++i) SetZoom(i, 1);
    auto range = [this](int slot) {
        return display_axes_[slot]->upper_limit_ - display_axes_[slot]->lower_limit_;
    };
    // Ranges too wide for a double (limits of ±1e308) are compared by their
    // halves; a ratio that is still no number (an empty range) leaves the
    // factor at 1.
    auto half_range = [this](int slot) {
        return display_axes_[slot]->upper_limit_ * 0.5 - display_axes_[slot]->lower_limit_ * 0.5;
    };
    auto ratio = [&](int slot) {
        double r = range(kSlotX) / range(slot);
        if (!std::isfinite(r)) r = half_range(kSlotX) / half_range(slot);
        return std::isfinite(r) ? r : 1.0;
    };
    SetZoom(kSlotY, ratio(kSlotY));
    SetZoom(kSlotZ, ratio(kSlotZ));
    for (int i = 0; i < 3; ++i) {
        if (mirrored[i]) SetZoom(i, -view_.Zoom[i]);
    }
}

void ComputeViewAngles(ViewState& view) {
    view.SinAzimuth = std::sin(view.AzimuthRad);
    view.CosAzimuth = std::cos(view.AzimuthRad);
    view.SinElevation = std::sin(view.ElevationRad);
    view.CosElevation = std::cos(view.ElevationRad);
    // Exact values at the quarter angles, so that faces and axes seen edge-on
    // give exact zeros.
    switch (view.Azimuth) {
        case 0:
            view.SinAzimuth = 0;
            view.CosAzimuth = 1;
            break;
        case 90:
            view.SinAzimuth = 1;
            view.CosAzimuth = 0;
            break;
        case 180:
            view.SinAzimuth = 0;
            view.CosAzimuth = -1;
            break;
        case 270:
            view.SinAzimuth = -1;
            view.CosAzimuth = 0;
            break;
        default: break;
    }
    switch (view.Elevation) {
        case -90:
            view.SinElevation = -1;
            view.CosElevation = 0;
            break;
        case 0:
            view.SinElevation = 0;
            view.CosElevation = 1;
            break;
        case 90:
            view.SinElevation = 1;
            view.CosElevation = 0;
            break;
        default: break;
    }
}

void SystemModel::UpdateAngles() {
    ComputeViewAngles(view_);
    stages_.AnglesChanged = false;
    stages_.ProjectionChanged = true;
    stages_.OrderChanged = true;
}

void LayOutView(ViewState& view) {
    view.PlotWidth = ClampedSum(view.CanvasWidth, -std::int64_t{view.MarginLeft},
                                -std::int64_t{view.MarginRight});
    view.PlotHeight = ClampedSum(view.CanvasHeight, -std::int64_t{view.MarginTop},
                                 -std::int64_t{view.MarginBottom});
}

void SystemModel::UpdateLayout() {
    LayOutView(view_);
    stages_.LayoutChanged = false;
    stages_.ProjectionChanged = true;
}

void FitViewProjection(ViewState& view, const SystemModel& system) {
    const double kx = view.Zoom[kSlotX], ky = view.Zoom[kSlotY], kz = view.Zoom[kSlotZ];
    const Axis& ax = system.DisplayAxis(kSlotX);
    const Axis& ay = system.DisplayAxis(kSlotY);
    const Axis& az = system.DisplayAxis(kSlotZ);
    auto& m = view.ProjMatrix;
    m = {};
    view.ProjScale = 0;
    // Without finite limits and zoom factors there is no box to fit: every
    // point lands in the centre of the plot area.
    auto centre_everything = [&view, &m] {
        m = {};
        view.ProjScale = 0;
        m[4][0] = view.PlotWidth * 0.5 + view.MarginLeft;
        m[4][1] = view.PlotHeight * 0.5 + view.MarginTop;
    };
    if (!AllFinite({kx, ky, kz, ax.LowerLimit(), ax.UpperLimit(), ay.LowerLimit(), ay.UpperLimit(),
                    az.LowerLimit(), az.UpperLimit()})) {
        centre_everything();
        return;
    }
    // The box is fitted with the zoom factors scaled by zoom_scale and the
    // limits by limit_scale (see NearOne); the matrix is the same.
    const double zoom_scale = NearOne({kx, ky, kz});
    const double limit_scale = NearOne({ax.LowerLimit(), ax.UpperLimit(), ay.LowerLimit(),
                                        ay.UpperLimit(), az.LowerLimit(), az.UpperLimit()});
    const double zx = kx * zoom_scale, zy = ky * zoom_scale, zz = kz * zoom_scale;
    m[0] = {-zx * view.SinAzimuth, zx * view.SinElevation * view.CosAzimuth, 0, 0};
    m[1] = {zy * view.CosAzimuth, zy * view.SinElevation * view.SinAzimuth, 0, 0};
    m[2] = {0, -zz * view.CosElevation, 0, 0};

    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    bool first = true;
    for (double x : {ax.LowerLimit() * limit_scale, ax.UpperLimit() * limit_scale}) {
        for (double y : {ay.LowerLimit() * limit_scale, ay.UpperLimit() * limit_scale}) {
            for (double z : {az.LowerLimit() * limit_scale, az.UpperLimit() * limit_scale}) {
                const double sx = z * m[2][0] + (y * m[1][0] + x * m[0][0]);
                const double sy = z * m[2][1] + (y * m[1][1] + x * m[0][1]);
                if (first) {
                    xmin = xmax = sx;
                    ymin = ymax = sy;
                    first = false;
                }
                xmin = std::min(xmin, sx);
                xmax = std::max(xmax, sx);
                ymin = std::min(ymin, sy);
                ymax = std::max(ymax, sy);
            }
        }
    }
    // A box that projects to nothing in one direction (an empty range, a zero
    // zoom factor, an axis seen end-on) is fitted by the other direction; when
    // both are empty the scale is 0 and every point lands in the centre.
    const double width_ratio = xmax > xmin ? view.PlotWidth / (xmax - xmin) : 0;
    const double height_ratio = ymax > ymin ? view.PlotHeight / (ymax - ymin) : 0;
    double scale = 0;  // of the scaled box
    if (width_ratio > 0 && height_ratio > 0) {
        scale = width_ratio < height_ratio ? width_ratio : height_ratio;
    } else {
        scale = std::max(width_ratio, height_ratio);
    }
    m[4][0] = view.PlotWidth * 0.5 + view.MarginLeft - (xmin + xmax) * scale * 0.5;
    m[4][1] = view.PlotHeight * 0.5 + view.MarginTop - (ymin + ymax) * scale * 0.5;
    // Pixels per unit of the limits: the scaled box's scale, less the limits'
    // scaling, applied to rows that carry the zoom factors' scaling.
    const double row_scale = scale * limit_scale;
    for (int row = 0; row < 3; ++row) {
        m[row][0] *= row_scale;
        m[row][1] *= row_scale;
    }
    view.ProjScale = row_scale * zoom_scale;
    // A box too small for the scale to be a number (limits a few units of the
    // last digit apart, say) cannot be drawn either.
    for (int row : {0, 1, 2, 4}) {
        if (!std::isfinite(m[row][0]) || !std::isfinite(m[row][1])) {
            centre_everything();
            return;
        }
    }
}

void SystemModel::UpdateProjection() {
    FitViewProjection(view_, *this);
    stages_.ProjectionChanged = false;
}

SystemModel::PixelPoint SystemModel::Project(double x, double y, double z) const {
    const ScreenPoint p = ProjectToScreen(view_, x, y, z);
    return {PixelOf(p.X), PixelOf(p.Y)};
}

void SystemModel::RotateLeft(bool fine) { RotateBy(fine ? kFineRotationStep : kRotationStep, 0); }
void SystemModel::RotateRight(bool fine) {
    RotateBy(-(fine ? kFineRotationStep : kRotationStep), 0);
}
void SystemModel::RotateUp(bool fine) {
    if (display_slot_used_[kSlotZ] == 1) RotateBy(0, -(fine ? kFineRotationStep : kRotationStep));
}
void SystemModel::RotateDown(bool fine) {
    if (display_slot_used_[kSlotZ] == 1) RotateBy(0, fine ? kFineRotationStep : kRotationStep);
}

void SystemModel::DragBy(int dx, int dy, const ViewState& dragged_in) {
    if (display_slot_used_[kSlotZ] != 1) dy = 0;
    const double m = std::min(dragged_in.PlotWidth, dragged_in.PlotHeight);
    // Without a plot area there is nothing to measure the drag against.
    if (m <= 0) return;
    // A drag far beyond the window turns the view by many whole turns: only
    // the remainder of a turn is kept, and the elevation stops at a pole.
    const double delta_elevation = std::trunc(dy / m * kDragDegreesPerPlot) + Sign(dy);
    const double delta_azimuth = -(std::trunc(dx / m * kDragDegreesPerPlot) + Sign(dx));
    RotateBy(TruncToInt(std::fmod(delta_azimuth, 360)),
             TruncToInt(std::clamp(delta_elevation, -180.0, 180.0)));
}

}  // namespace molvex
