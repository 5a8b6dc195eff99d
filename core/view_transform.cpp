// The parallel projection of the diagram box onto the canvas: two whole-degree
// angles, one zoom factor per axis, fitted into the canvas less its margins.
#include <algorithm>
#include <cmath>

#include "core/sign.h"
#include "core/system_model.h"

namespace molvex {

namespace {

constexpr int kRotationStep = 5;
constexpr int kFineRotationStep = 1;
// A drag across the smaller plot dimension turns the view by this many degrees.
constexpr double kDragDegreesPerPlot = 120;

}  // namespace

void SystemModel::SetAzimuth(int degrees) {
    view_.Azimuth = ((degrees % 360) + 360) % 360;
    view_.AzimuthRad = view_.Azimuth * kDegreesToRadians;
    stages_.AnglesChanged = true;
}

void SystemModel::SetElevation(int degrees) {
    view_.Elevation = std::clamp(degrees, -90, 90);
    view_.ElevationRad = view_.Elevation * kDegreesToRadians;
    stages_.AnglesChanged = true;
}

void SystemModel::RotateBy(int delta_azimuth, int delta_elevation) {
    SetAzimuth(view_.Azimuth + delta_azimuth);
    SetElevation(view_.Elevation + delta_elevation);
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
}

double SystemModel::Zoom(int index) const { return view_.Zoom[index]; }

void SystemModel::AutoZoom() {
    const std::array<bool, 3> mirrored{view_.Zoom[0] < 0, view_.Zoom[1] < 0, view_.Zoom[2] < 0};
    for (int i = 0; i < 4; ++i) SetZoom(i, 1);
    auto range = [this](int slot) {
        return display_axes_[slot]->upper_limit_ - display_axes_[slot]->lower_limit_;
    };
    SetZoom(kSlotY, range(kSlotX) / range(kSlotY));
    SetZoom(kSlotZ, range(kSlotX) / range(kSlotZ));
    for (int i = 0; i < 3; ++i) {
        if (mirrored[i]) SetZoom(i, -view_.Zoom[i]);
    }
}

void SystemModel::UpdateAngles() {
    view_.SinAzimuth = std::sin(view_.AzimuthRad);
    view_.CosAzimuth = std::cos(view_.AzimuthRad);
    view_.SinElevation = std::sin(view_.ElevationRad);
    view_.CosElevation = std::cos(view_.ElevationRad);
    // Exact values at the quarter angles, so that faces and axes seen edge-on
    // give exact zeros.
    switch (view_.Azimuth) {
        case 0:
            view_.SinAzimuth = 0;
            view_.CosAzimuth = 1;
            break;
        case 90:
            view_.SinAzimuth = 1;
            view_.CosAzimuth = 0;
            break;
        case 180:
            view_.SinAzimuth = 0;
            view_.CosAzimuth = -1;
            break;
        case 270:
            view_.SinAzimuth = -1;
            view_.CosAzimuth = 0;
            break;
        default: break;
    }
    switch (view_.Elevation) {
        case -90:
            view_.SinElevation = -1;
            view_.CosElevation = 0;
            break;
        case 0:
            view_.SinElevation = 0;
            view_.CosElevation = 1;
            break;
        case 90:
            view_.SinElevation = 1;
            view_.CosElevation = 0;
            break;
        default: break;
    }
    stages_.AnglesChanged = false;
    stages_.ProjectionChanged = true;
    stages_.OrderChanged = true;
}

void SystemModel::UpdateLayout() {
    view_.PlotWidth = view_.CanvasWidth - view_.MarginLeft - view_.MarginRight;
    view_.PlotHeight = view_.CanvasHeight - view_.MarginTop - view_.MarginBottom;
    stages_.LayoutChanged = false;
    stages_.ProjectionChanged = true;
}

void SystemModel::UpdateProjection() {
    const double kx = view_.Zoom[kSlotX], ky = view_.Zoom[kSlotY], kz = view_.Zoom[kSlotZ];
    auto& m = view_.ProjMatrix;
    m = {};
    m[0] = {-kx * view_.SinAzimuth, kx * view_.SinElevation * view_.CosAzimuth, 0, 0};
    m[1] = {ky * view_.CosAzimuth, ky * view_.SinElevation * view_.SinAzimuth, 0, 0};
    m[2] = {0, -kz * view_.CosElevation, 0, 0};

    const Axis& ax = *display_axes_[kSlotX];
    const Axis& ay = *display_axes_[kSlotY];
    const Axis& az = *display_axes_[kSlotZ];
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    bool first = true;
    for (double x : {ax.lower_limit_, ax.upper_limit_}) {
        for (double y : {ay.lower_limit_, ay.upper_limit_}) {
            for (double z : {az.lower_limit_, az.upper_limit_}) {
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
    const double width_ratio = xmax > xmin ? view_.PlotWidth / (xmax - xmin) : 0;
    const double height_ratio = ymax > ymin ? view_.PlotHeight / (ymax - ymin) : 0;
    if (width_ratio > 0 && height_ratio > 0) {
        view_.ProjScale = width_ratio < height_ratio ? width_ratio : height_ratio;
    } else {
        view_.ProjScale = std::max(width_ratio, height_ratio);
    }
    m[4][0] = view_.PlotWidth * 0.5 + view_.MarginLeft - (xmin + xmax) * view_.ProjScale * 0.5;
    m[4][1] = view_.PlotHeight * 0.5 + view_.MarginTop - (ymin + ymax) * view_.ProjScale * 0.5;
    for (int row = 0; row < 3; ++row) {
        m[row][0] *= view_.ProjScale;
        m[row][1] *= view_.ProjScale;
    }
    stages_.ProjectionChanged = false;
}

SystemModel::PixelPoint SystemModel::Project(double x, double y, double z) const {
    const auto& m = view_.ProjMatrix;
    const double sx = z * m[2][0] + (y * m[1][0] + x * m[0][0]) + m[4][0];
    const double sy = z * m[2][1] + (y * m[1][1] + x * m[0][1]) + m[4][1];
    return {static_cast<int>(std::floor(sx)), static_cast<int>(std::floor(sy))};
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

void SystemModel::DragBy(int dx, int dy) {
    if (display_slot_used_[kSlotZ] != 1) dy = 0;
    const double m = std::min(view_.PlotWidth, view_.PlotHeight);
    // Without a plot area there is nothing to measure the drag against.
    if (m <= 0) return;
    const int delta_elevation =
        static_cast<int>(std::trunc(dy / m * kDragDegreesPerPlot)) + Sign(dy);
    const int delta_azimuth =
        -(static_cast<int>(std::trunc(dx / m * kDragDegreesPerPlot)) + Sign(dx));
    RotateBy(delta_azimuth, delta_elevation);
}

}  // namespace molvex
