// The parallel projection of the diagram box onto the canvas: two whole-degree
// angles, one zoom factor per axis, fitted into the canvas less its margins.
#include <algorithm>
#include <cmath>

#include "core/system_model.h"

namespace molvex {

namespace {

constexpr int kRotationStep = 5;
constexpr int kFineRotationStep = 1;
// A drag across the smaller plot dimension turns the view by this many degrees.
constexpr double kDragDegreesPerPlot = 120;

int Sign(int v) { return (v > 0) - (v < 0); }

}  // namespace

void TMolvexSystem::SetAzimuth(int degrees) {
    Azimuth = ((degrees % 360) + 360) % 360;
    AzimuthRad = Azimuth * kDegreesToRadians;
    AnglesChanged = true;
}

void TMolvexSystem::SetElevation(int degrees) {
    Elevation = std::clamp(degrees, -90, 90);
    ElevationRad = Elevation * kDegreesToRadians;
    AnglesChanged = true;
}

void TMolvexSystem::RotateBy(int deltaAzimuth, int deltaElevation) {
    SetAzimuth(Azimuth + deltaAzimuth);
    SetElevation(Elevation + deltaElevation);
}

void TMolvexSystem::SetDefaultAngles() {
    if (DispAxisUsed[slotZ] == 1) {
        SetAzimuth(45);
        SetElevation(30);
    } else {
        SetAzimuth(270);
        SetElevation(90);
    }
}

void TMolvexSystem::SetTopView(bool on) {
    if (on == TopView) return;
    TopView = on;
    if (on) {
        SavedElevation = Elevation;
        SavedAzimuth = Azimuth;
        SetElevation(90);
        SetAzimuth(270);
    } else {
        SetElevation(SavedElevation);
        SetAzimuth(SavedAzimuth);
    }
}

void TMolvexSystem::SetMargin(int& margin, int value) {
    if (margin == value) return;
    margin = value;
    LayoutChanged = true;
}

void TMolvexSystem::SetCanvasWidth(int value) { SetMargin(CanvasWidth, value); }
void TMolvexSystem::SetCanvasHeight(int value) { SetMargin(CanvasHeight, value); }
void TMolvexSystem::SetMarginLeft(int value) { SetMargin(MarginLeft, value); }
void TMolvexSystem::SetMarginTop(int value) { SetMargin(MarginTop, value); }
void TMolvexSystem::SetMarginRight(int value) { SetMargin(MarginRight, value); }
void TMolvexSystem::SetMarginBottom(int value) { SetMargin(MarginBottom, value); }

void TMolvexSystem::SetZoom(int index, double factor) {
    if (index < 0 || index > 3) return;
    Zoom[index] = factor;
    ProjectionChanged = true;
    OrderChanged = true;
}

double TMolvexSystem::GetZoom(int index) const { return Zoom[index]; }

void TMolvexSystem::AutoZoom() {
    const std::array<bool, 3> mirrored{Zoom[0] < 0, Zoom[1] < 0, Zoom[2] < 0};
    for (int i = 0; i < 4; ++i) SetZoom(i, 1);
    auto range = [this](int slot) {
        return DispAxis[slot]->UpperLimit - DispAxis[slot]->LowerLimit;
    };
    SetZoom(slotY, range(slotX) / range(slotY));
    SetZoom(slotZ, range(slotX) / range(slotZ));
    for (int i = 0; i < 3; ++i) {
        if (mirrored[i]) SetZoom(i, -Zoom[i]);
    }
}

void TMolvexSystem::UpdateAngles() {
    SinAzimuth = std::sin(AzimuthRad);
    CosAzimuth = std::cos(AzimuthRad);
    SinElevation = std::sin(ElevationRad);
    CosElevation = std::cos(ElevationRad);
    // Exact values at the quarter angles, so that faces and axes seen edge-on
    // give exact zeros.
    switch (Azimuth) {
        case 0:
            SinAzimuth = 0;
            CosAzimuth = 1;
            break;
        case 90:
            SinAzimuth = 1;
            CosAzimuth = 0;
            break;
        case 180:
            SinAzimuth = 0;
            CosAzimuth = -1;
            break;
        case 270:
            SinAzimuth = -1;
            CosAzimuth = 0;
            break;
        default: break;
    }
    switch (Elevation) {
        case -90:
            SinElevation = -1;
            CosElevation = 0;
            break;
        case 0:
            SinElevation = 0;
            CosElevation = 1;
            break;
        case 90:
            SinElevation = 1;
            CosElevation = 0;
            break;
        default: break;
    }
    AnglesChanged = false;
    ProjectionChanged = true;
    OrderChanged = true;
}

void TMolvexSystem::UpdateLayout() {
    PlotWidth = CanvasWidth - MarginLeft - MarginRight;
    PlotHeight = CanvasHeight - MarginTop - MarginBottom;
    LayoutChanged = false;
    ProjectionChanged = true;
}

void TMolvexSystem::UpdateProjection() {
    const double kx = Zoom[slotX], ky = Zoom[slotY], kz = Zoom[slotZ];
    auto& m = ProjMatrix;
    m = {};
    m[0] = {-kx * SinAzimuth, kx * SinElevation * CosAzimuth, 0, 0};
    m[1] = {ky * CosAzimuth, ky * SinElevation * SinAzimuth, 0, 0};
    m[2] = {0, -kz * CosElevation, 0, 0};

    const TAxis& ax = *DispAxis[slotX];
    const TAxis& ay = *DispAxis[slotY];
    const TAxis& az = *DispAxis[slotZ];
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    bool first = true;
    for (double x : {ax.LowerLimit, ax.UpperLimit}) {
        for (double y : {ay.LowerLimit, ay.UpperLimit}) {
            for (double z : {az.LowerLimit, az.UpperLimit}) {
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
    const double widthRatio = xmax > xmin ? PlotWidth / (xmax - xmin) : 0;
    const double heightRatio = ymax > ymin ? PlotHeight / (ymax - ymin) : 0;
    if (widthRatio > 0 && heightRatio > 0) {
        ProjScale = widthRatio < heightRatio ? widthRatio : heightRatio;
    } else {
        ProjScale = std::max(widthRatio, heightRatio);
    }
    m[4][0] = PlotWidth * 0.5 + MarginLeft - (xmin + xmax) * ProjScale * 0.5;
    m[4][1] = PlotHeight * 0.5 + MarginTop - (ymin + ymax) * ProjScale * 0.5;
    for (int row = 0; row < 3; ++row) {
        m[row][0] *= ProjScale;
        m[row][1] *= ProjScale;
    }
    ProjectionChanged = false;
}

TMolvexSystem::PixelPoint TMolvexSystem::Project(double x, double y, double z) const {
    const auto& m = ProjMatrix;
    const double sx = z * m[2][0] + (y * m[1][0] + x * m[0][0]) + m[4][0];
    const double sy = z * m[2][1] + (y * m[1][1] + x * m[0][1]) + m[4][1];
    return {static_cast<int>(std::floor(sx)), static_cast<int>(std::floor(sy))};
}

void TMolvexSystem::RotateLeft(bool fine) { RotateBy(fine ? kFineRotationStep : kRotationStep, 0); }
void TMolvexSystem::RotateRight(bool fine) {
    RotateBy(-(fine ? kFineRotationStep : kRotationStep), 0);
}
void TMolvexSystem::RotateUp(bool fine) {
    if (DispAxisUsed[slotZ] == 1) RotateBy(0, -(fine ? kFineRotationStep : kRotationStep));
}
void TMolvexSystem::RotateDown(bool fine) {
    if (DispAxisUsed[slotZ] == 1) RotateBy(0, fine ? kFineRotationStep : kRotationStep);
}

void TMolvexSystem::DragBy(int dx, int dy) {
    if (DispAxisUsed[slotZ] != 1) dy = 0;
    const double m = std::min(PlotWidth, PlotHeight);
    // Without a plot area there is nothing to measure the drag against.
    if (m <= 0) return;
    const int deltaElevation =
        static_cast<int>(std::trunc(dy / m * kDragDegreesPerPlot)) + Sign(dy);
    const int deltaAzimuth =
        -(static_cast<int>(std::trunc(dx / m * kDragDegreesPerPlot)) + Sign(dx));
    RotateBy(deltaAzimuth, deltaElevation);
}

}  // namespace molvex
