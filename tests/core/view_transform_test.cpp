#include <gtest/gtest.h>

#include "core/system_model.h"

namespace molvex {
namespace {

class ViewTest : public ::testing::Test {
protected:
    ViewTest() : system(3, 300) {
        for (int i = 0; i < 3; ++i) system.SetAxis(i, AxisType::EnergyKJ, "", "", 0, 10);
        system.SetDisplayAxes(0, 1, 2, kNoAxis);
        system.SetCanvasWidth(660);
        system.SetCanvasHeight(570);
    }
    void Update() {
        system.UpdateLayout();
        system.UpdateAngles();
        system.UpdateProjection();
    }
    SystemModel system;
};

TEST_F(ViewTest, AnglesAreNormalised) {
    const std::pair<int, int> azimuths[] = {{360, 0}, {-5, 355}, {725, 5}, {-725, 355}};
    for (auto [in, out] : azimuths) {
        system.SetAzimuth(in);
        EXPECT_EQ(system.View().Azimuth, out) << in;
    }
    system.SetElevation(95);
    EXPECT_EQ(system.View().Elevation, 90);
    system.SetElevation(-120);
    EXPECT_EQ(system.View().Elevation, -90);
}

TEST_F(ViewTest, TopViewSavesOnceAndRestores) {
    system.SetAzimuth(10);
    system.SetElevation(20);
    system.SetTopView(true);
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
    EXPECT_EQ(m[0][1], 0);
    EXPECT_EQ(m[1][0], 0);
    EXPECT_EQ(m[2][0], 0);
    EXPECT_EQ(m[2][1], 0);
    EXPECT_GT(m[0][0], 0);  // X to the right
    EXPECT_LT(m[1][1], 0);  // Y upward
    // The 10 × 10 box fills the 400 × 400 plot, centred.
    EXPECT_EQ(system.Project(0, 0, 0), (SystemModel::PixelPoint{130, 450}));
    EXPECT_EQ(system.Project(10, 10, 5), (SystemModel::PixelPoint{530, 50}));
}

TEST_F(ViewTest, LayoutFlagOnlyOnRealChanges) {
    Update();
    system.SetCanvasWidth(660);
    system.SetMarginLeft(130);
    EXPECT_FALSE(system.Stages().LayoutChanged);
    system.SetMarginLeft(100);
    EXPECT_TRUE(system.Stages().LayoutChanged);
    // The stages that clear ProjectionChanged and OrderChanged.
    system.UpdateProjection();
    system.UpdateDrawOrder();
    ASSERT_FALSE(system.Stages().ProjectionChanged || system.Stages().OrderChanged);
    system.SetZoom(0, system.Zoom(0));
    EXPECT_TRUE(system.Stages().ProjectionChanged);
    EXPECT_TRUE(system.Stages().OrderChanged);
}

TEST_F(ViewTest, AutoZoomMakesACubeAndKeepsMirrors) {
    system.SetAxis(1, AxisType::EnergyKJ, "", "", 0, 5);
    system.SetDisplayAxes(0, 1, 2, kNoAxis);
    system.SetZoom(0, -1);
    system.AutoZoom();
    EXPECT_EQ(system.Zoom(0), -1);
    EXPECT_EQ(system.Zoom(1), 2);
    EXPECT_EQ(system.Zoom(2), 1);
}

TEST_F(ViewTest, RotationCommandsAndDrag) {
    Update();  // plot 400 × 400
    system.SetAzimuth(45);
    system.SetElevation(30);
    system.RotateLeft(false);
    EXPECT_EQ(system.View().Azimuth, 50);
    system.RotateRight(true);
    EXPECT_EQ(system.View().Azimuth, 49);
    system.RotateUp(false);
    EXPECT_EQ(system.View().Elevation, 25);
    system.DragBy(200, -1);  // half the plot: 60° plus one
    EXPECT_EQ(system.View().Azimuth, 360 + 49 - 61);
    EXPECT_EQ(system.View().Elevation, 24);

    system.SetDisplayAxes(0, 1, kNoAxis, kNoAxis);  // flat: no tilting
    const int elevation = system.View().Elevation;
    system.RotateDown(false);
    system.DragBy(0, 50);
    EXPECT_EQ(system.View().Elevation, elevation);
}

TEST_F(ViewTest, DragWithoutAPlotAreaLeavesTheView) {
    system.SetCanvasWidth(100);  // narrower than the margins
    Update();
    const int azimuth = system.View().Azimuth;
    system.DragBy(30, 30);
    EXPECT_EQ(system.View().Azimuth, azimuth);
}

}  // namespace
}  // namespace molvex
