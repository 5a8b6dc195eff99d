/*
 * Tests the view state and projection of SystemModel. Azimuth and elevation are normalised when
 * set, and rotation commands and mouse drags change them. UpdateLayout, UpdateAngles and
 * UpdateProjection build the matrix that Project uses to turn model coordinates into pixels.
 * Change flags in Stages mark what later stages must redo, and the tests check which setters raise
 * them. The fixture's canvas gives a 400 × 400 plot at 130 .. 530 by 50 .. 450, so expected pixels
 * can be worked out by hand. Further cases push limits, zooms and drags to the ends of doubles and
 * ints, and check that PixelOf and TruncToInt clamp.
 */
#include "core/view_transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "core/system_model.h"
#include "tests/core/diagram_test_support.h"

namespace molvex {
namespace {

class ViewTest : public ::testing::Test {
protected:
    // Three axes of 0 .. 10 shown on X, Y and Z, with no fourth display axis. The 660 × 570 canvas
    // minus its margins leaves the 400 × 400 plot, starting 130 pixels from the left and 50 from
    // the top.
    ViewTest() : system(3, 300) {
        for (int i = 0; i < 3; ++i) system.SetAxis(i, AxisType::EnergyKJ, "", "", 0, 10);
        system.SetDisplayAxes(0, 1, 2, kNoAxis);
        system.SetCanvasWidth(660);
        system.SetCanvasHeight(570);
    }
    // Runs layout, then angles, then projection. Project reads the matrix built by the last of
    // these, so tests call this after changing the view and before projecting.
    void Update() {
        system.UpdateLayout();
        system.UpdateAngles();
        system.UpdateProjection();
    }
    SystemModel system;
};

TEST_F(ViewTest, AnglesAreNormalised) {
    // Azimuth wraps into 0 .. 359: -725 + 3 × 360 = 355 and 725 - 2 × 360 = 5.
    const std::pair<int, int> azimuths[] = {{360, 0}, {-5, 355}, {725, 5}, {-725, 355}};
    for (auto [in, out] : azimuths) {
        system.SetAzimuth(in);
        EXPECT_EQ(system.View().Azimuth, out) << in;
    }
    // Elevation is clamped to ±90 rather than wrapped.
    system.SetElevation(95);
    EXPECT_EQ(system.View().Elevation, 90);
    system.SetElevation(-120);
    EXPECT_EQ(system.View().Elevation, -90);
}

TEST_F(ViewTest, TopViewSavesOnceAndRestores) {
    system.SetAzimuth(10);
    system.SetElevation(20);
    system.SetTopView(true);
    // The second call must not save the top view over the earlier view, or turning it off could
    // not bring back 10 and 20.
    system.SetTopView(true);
    EXPECT_EQ(system.View().Azimuth, 270);
    EXPECT_EQ(system.View().Elevation, 90);
    system.SetTopView(false);
    EXPECT_EQ(system.View().Azimuth, 10);
    EXPECT_EQ(system.View().Elevation, 20);
}

TEST_F(ViewTest, TopViewProjectsWithoutRoundingNoise) {
    system.SetTopView(true);
    Update();
    const auto& m = system.View().ProjMatrix;
    // The off-diagonal entries must be exactly zero, so the top view maps X and Y onto the screen
    // with no skew from rounding.
    EXPECT_EQ(m[0][1], 0);
    EXPECT_EQ(m[1][0], 0);
    EXPECT_EQ(m[2][0], 0);
    EXPECT_EQ(m[2][1], 0);
    EXPECT_GT(m[0][0], 0);  // X to the right
    EXPECT_LT(m[1][1], 0);  // Y upward
    // The 10 × 10 box fills the 400 × 400 plot, centred.
    EXPECT_EQ(system.Project(0, 0, 0), (SystemModel::PixelPoint{130, 450}));
    // The origin lands at the plot's lower left (130, 450) and the far corner at (530, 50); the Z
    // value of 5 plays no part in a top view.
    EXPECT_EQ(system.Project(10, 10, 5), (SystemModel::PixelPoint{530, 50}));
}

TEST_F(ViewTest, LayoutFlagOnlyOnRealChanges) {
    Update();
    // Setting the width and the left margin to the values they already have leaves LayoutChanged
    // down; only a real change, 130 to 100, raises it.
    system.SetCanvasWidth(660);
    system.SetMarginLeft(130);
    EXPECT_FALSE(system.Stages().LayoutChanged);
    system.SetMarginLeft(100);
    EXPECT_TRUE(system.Stages().LayoutChanged);
    // The stages that clear ProjectionChanged and OrderChanged.
    system.UpdateProjection();
    system.UpdateDrawOrder();
    ASSERT_FALSE(system.Stages().ProjectionChanged || system.Stages().OrderChanged);
    // SetZoom raises ProjectionChanged and OrderChanged even when it is given the zoom it already
    // has.
    system.SetZoom(0, system.Zoom(0));
    EXPECT_TRUE(system.Stages().ProjectionChanged);
    EXPECT_TRUE(system.Stages().OrderChanged);
}

TEST_F(ViewTest, AutoZoomMakesACubeAndKeepsMirrors) {
    system.SetAxis(1, AxisType::EnergyKJ, "", "", 0, 5);
    system.SetDisplayAxes(0, 1, 2, kNoAxis);
    // Axis 1 spans 5 while the others span 10, so AutoZoom gives it 2 and axis 2 keeps 1. Axis 0
    // keeps magnitude 1 along with its negative sign, the mirror.
    system.SetZoom(0, -1);
    system.AutoZoom();
    EXPECT_EQ(system.Zoom(0), -1);
    EXPECT_EQ(system.Zoom(1), 2);
    EXPECT_EQ(system.Zoom(2), 1);
}

TEST_F(ViewTest, RotationCommandsAndDrag) {
    Update();  // plot 400 × 400
    // Given false, RotateLeft and RotateUp step 5 degrees; given true, RotateRight steps 1. So 45
    // + 5 = 50, 50 - 1 = 49, and the elevation goes 30 - 5 = 25.
    system.SetAzimuth(45);
    system.SetElevation(30);
    system.RotateLeft(false);
    EXPECT_EQ(system.View().Azimuth, 50);
    system.RotateRight(true);
    EXPECT_EQ(system.View().Azimuth, 49);
    system.RotateUp(false);
    EXPECT_EQ(system.View().Elevation, 25);
    system.DragBy(200, -1, system.View());  // half the plot: 60° plus one
    // A 200-pixel drag to the right lowers the azimuth by 61 and wraps: 49 - 61 + 360 = 348. The
    // vertical drag of -1 lowers the elevation by 1.
    EXPECT_EQ(system.View().Azimuth, 360 + 49 - 61);
    EXPECT_EQ(system.View().Elevation, 24);

    system.SetDisplayAxes(0, 1, kNoAxis, kNoAxis);  // flat: no tilting
    const int elevation = system.View().Elevation;
    // With only X and Y displayed, neither RotateDown nor a vertical drag changes the elevation.
    system.RotateDown(false);
    system.DragBy(0, 50, system.View());
    EXPECT_EQ(system.View().Elevation, elevation);
}

TEST_F(ViewTest, DragWithoutAPlotAreaLeavesTheView) {
    // A width of 100 leaves no plot area between the margins, and the drag is then ignored.
    system.SetCanvasWidth(100);  // narrower than the margins
    Update();
    const int azimuth = system.View().Azimuth;
    system.DragBy(30, 30, system.View());
    EXPECT_EQ(system.View().Azimuth, azimuth);
}

// Limits and zoom factors at the ends of the doubles: the box is still fitted
// into the plot area, and no point, however far or undefined, becomes a pixel
// beyond the pixel limit (the sanitizer build traps a conversion that would
// overflow an int).
struct ExtremeView {
    const char* Name;
    double Lower, Upper;  // of all three axes
    // Zoom factor per axis, handed to SetZoom after the limits are set.
    std::array<double, 3> Zoom;
};

// Each case starts from the fixture's 660 × 570 system.
class ExtremeViewTest : public ViewTest, public ::testing::WithParamInterface<ExtremeView> {};

TEST_P(ExtremeViewTest, TheBoxFillsThePlotAndEveryPixelIsBounded) {
    const ExtremeView& v = GetParam();
    for (int i = 0; i < 3; ++i) {
        system.SetAxis(i, AxisType::EnergyKJ, "", "", -1, 1);
        // SetAxis first gives a plain -1 .. 1 axis; the case's limits are then written through
        // ModelTestAccess.
        ModelTestAccess::SetLimits(*system.Axes()[i], v.Lower, v.Upper);
    }
    system.SetDisplayAxes(0, 1, 2, kNoAxis);
    for (int i = 0; i < 3; ++i) system.SetZoom(i, v.Zoom[i]);
    // The top view makes the X-Y projection the plot square, so the corners below can be checked
    // against its edges.
    system.SetTopView(true);
    Update();
    for (const auto& row : system.View().ProjMatrix) {
        for (double m : row) EXPECT_TRUE(std::isfinite(m));
    }
    // The X-Y view of the box is the plot area (130..530 × 50..450) or, when
    // the zoom factors stretch one axis away, a line across it.
    const auto low = system.Project(v.Lower, v.Lower, v.Lower);
    const auto high = system.Project(v.Upper, v.Upper, v.Upper);
    for (const auto& corner : {low, high}) {
        // A corner may sit one pixel before the low edges, at 129 or 49.
        EXPECT_GE(corner.X, 130 - 1);
        EXPECT_LE(corner.X, 530);
        EXPECT_GE(corner.Y, 50 - 1);
        EXPECT_LE(corner.Y, 450);
    }
    // The corners' distance in X plus Y is 800 for the full square and 400 for a line across it,
    // so it is at least 400 either way.
    EXPECT_EQ(std::abs(high.X - low.X) + std::abs(high.Y - low.Y) >= 400, true);
    constexpr double kInf = std::numeric_limits<double>::infinity();
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kMax = std::numeric_limits<double>::max();
    // Infinities, NaN, the largest doubles and a subnormal must all still project within
    // kPixelLimit.
    for (double x : {kInf, -kInf, kNaN, kMax, -kMax, 1e-320, 0.0}) {
        const auto p = system.Project(x, x, x);
        EXPECT_LE(std::abs(p.X), kPixelLimit) << x;
        EXPECT_LE(std::abs(p.Y), kPixelLimit) << x;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Extremes, ExtremeViewTest,
    ::testing::Values(ExtremeView{"Ordinary", 0, 10, {1, 1, 1}},
                      ExtremeView{"HugeLimits", -1e308, 1e308, {1, 1, 1}},
                      ExtremeView{"LargestDoubles",
                                  -std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::max(),
                                  {1, 1, 1}},
                      ExtremeView{"TinyLimits", -1e-300, 1e-300, {1, 1, 1}},
                      ExtremeView{"HugeZoom", 0, 10, {1e308, 1e308, 1e308}},
                      ExtremeView{"HugeZoomOnX", 0, 10, {1e308, 1, 1}},
                      ExtremeView{"TinyZoom", 0, 10, {1e-308, 1e-308, 1e-308}},
                      ExtremeView{"HugeLimitsAndZoom", -1e308, 1e308, {-1e308, 1e308, 1}}),
    [](const auto& info) { return std::string(info.param.Name); });

// Limits or zoom factors that are no numbers leave no box to fit: every
// point lands in the centre of the plot area instead of nowhere.
TEST_F(ViewTest, ALimitOrZoomThatIsNoNumberPutsEverythingInTheCentre) {
    // First an infinite lower limit, then a NaN zoom; each must put (5, 5, 5) at (330, 250), the
    // centre of 130 .. 530 by 50 .. 450.
    constexpr double kInf = std::numeric_limits<double>::infinity();
    system.SetAxis(0, AxisType::EnergyKJ, "", "", -kInf, 10);
    system.SetDisplayAxes(0, 1, 2, kNoAxis);
    Update();
    EXPECT_EQ(system.Project(5, 5, 5), (SystemModel::PixelPoint{330, 250}));

    // The limit goes back to 0 .. 10, so only the NaN zoom below is in play.
    system.SetAxis(0, AxisType::EnergyKJ, "", "", 0, 10);
    system.SetDisplayAxes(0, 1, 2, kNoAxis);
    system.SetZoom(1, std::numeric_limits<double>::quiet_NaN());
    Update();
    EXPECT_EQ(system.Project(5, 5, 5), (SystemModel::PixelPoint{330, 250}));
}

TEST_F(ViewTest, AutoZoomOfRangesWiderThanADouble) {
    system.SetAxis(0, AxisType::EnergyKJ, "", "", -1, 1);
    system.SetAxis(1, AxisType::EnergyKJ, "", "", -1, 1);
    // Axis 0 spans 2e308 and axis 1 spans 1e308, both past the largest double, while axis 2 keeps
    // 0 .. 10.
    ModelTestAccess::SetLimits(*system.Axes()[0], -1e308, 1e308);
    ModelTestAccess::SetLimits(*system.Axes()[1], -0.5e308, 0.5e308);
    system.SetDisplayAxes(0, 1, 2, kNoAxis);
    system.AutoZoom();
    // Zooms are set relative to the widest span, axis 0's, without overflowing: 2e308 / 1e308
    // gives axis 1 a zoom of 2.
    EXPECT_DOUBLE_EQ(system.Zoom(1), 2);
    EXPECT_DOUBLE_EQ(system.Zoom(2), 2e307);  // 2e308 / 10
}

TEST_F(ViewTest, FarDragsAndRotationsTurnByTheRemainder) {
    Update();  // plot 400 × 400
    system.SetAzimuth(45);
    system.SetElevation(30);
    // 2^31 − 1 pixels across a plot of 400: 644245094 degrees plus one.
    system.DragBy(std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), system.View());
    // The expected azimuth takes the remainder of 45 - 644245095 and adds 360 to bring it into 0
    // .. 359. The vertical drag of the smallest int pins the elevation at -90.
    EXPECT_EQ(system.View().Azimuth, ((45 - 644245095) % 360 + 360) % 360);
    EXPECT_EQ(system.View().Elevation, -90);
    // Rotation steps at the int limits still clamp the elevation and leave the azimuth within 0 ..
    // 359.
    system.RotateBy(std::numeric_limits<int>::max(), std::numeric_limits<int>::max());
    EXPECT_EQ(system.View().Elevation, 90);
    system.RotateBy(std::numeric_limits<int>::min(), 0);
    EXPECT_GE(system.View().Azimuth, 0);
    EXPECT_LT(system.View().Azimuth, 360);
}

TEST(PixelOf, RoundsDownAndHoldsEverythingWithinThePixelLimit) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    // PixelOf rounds toward minus infinity, so -2.5 gives -3, and it clamps to ±kPixelLimit; NaN
    // goes to -kPixelLimit.
    const std::pair<double, int> cases[] = {
        {2.5, 2},
        {-2.5, -3},
        {kPixelLimit + 0.5, kPixelLimit},
        {1e308, kPixelLimit},
        {kInf, kPixelLimit},
        {-1e308, -kPixelLimit},
        {-kInf, -kPixelLimit},
        {std::numeric_limits<double>::quiet_NaN(), -kPixelLimit},
    };
    for (auto [in, out] : cases) EXPECT_EQ(PixelOf(in), out) << in;
    // TruncToInt instead rounds toward zero and clamps to the int range, with NaN giving 0.
    EXPECT_EQ(TruncToInt(-2.5), -2);
    EXPECT_EQ(TruncToInt(1e308), std::numeric_limits<int>::max());
    EXPECT_EQ(TruncToInt(-kInf), std::numeric_limits<int>::min());
    EXPECT_EQ(TruncToInt(std::numeric_limits<double>::quiet_NaN()), 0);
}

}  // namespace
}  // namespace molvex
