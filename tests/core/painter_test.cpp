#include "core/painter.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/system_model.h"
#include "tests/core/recording_canvas.h"

namespace molvex {
namespace {

constexpr CanvasColor kBlack = MakeColor(0, 0, 0);
constexpr CanvasColor kGrey = MakeColor(128, 128, 128);

// A 10 × 10 × 10 box on a 660 × 570 canvas: the plot area is 400 × 400 from
// (130, 50), so in the top view X maps to 130 + 40x and Y to 450 − 40y.
class BoxPainterTest : public ::testing::Test {
  protected:
    BoxPainterTest() : system(3, 300) {
        const char* labels[] = {"mu(A)", "mu(B)", "mu(C)"};
        for (int i = 0; i < 3; ++i) system.SetAxis(i, atEnergyKJ, labels[i], "", 0, 10);
        system.SetDisplayAxes(0, 1, 2, -1);
        system.SetCanvasWidth(660);
        system.SetCanvasHeight(570);
        system.DiagramName = "Box";
    }
    void View(int azimuth, int elevation) {
        system.SetAzimuth(azimuth);
        system.SetElevation(elevation);
        system.UpdateLayout();
        system.UpdateAngles();
        system.UpdateProjection();
    }
    RecordingCanvas Paint(bool completeLineEnds = false, double fontScale = 1,
                          bool withCaption = true) {
        RecordingCanvas canvas;
        PaintUpToDateDiagram(system, canvas, completeLineEnds, fontScale, withCaption);
        return canvas;
    }
    TMolvexSystem system;
};

bool HasLine(const std::vector<RecordedLine>& lines, CanvasPoint a, CanvasPoint b) {
    return std::any_of(lines.begin(), lines.end(), [&](const RecordedLine& line) {
        return (line.From == a && line.To == b) || (line.From == b && line.To == a);
    });
}

TEST_F(BoxPainterTest, TopViewIsAFramedGridWithXBelowAndYLeft) {
    View(270, 90);
    const RecordingCanvas canvas = Paint();
    EXPECT_EQ(canvas.Log.front(), "BrushColor 16777215");
    EXPECT_EQ(canvas.Log[1], "FillRect 0 0 659 569");

    // The frame is the full rectangle, in black.
    const auto black = canvas.LinesIn(kBlack);
    for (auto [a, b] : {std::pair<CanvasPoint, CanvasPoint>{{130, 450}, {530, 450}},
                        {{130, 450}, {130, 50}},
                        {{530, 50}, {130, 50}},
                        {{530, 50}, {530, 450}}}) {
        EXPECT_TRUE(HasLine(black, a, b)) << a.X << "," << a.Y << " " << b.X << "," << b.Y;
    }
    // One grey grid line per tick of X and of Y (ticks 0, 1, ..., 10).
    const auto grey = canvas.LinesIn(kGrey);
    EXPECT_EQ(grey.size(), 22u);
    EXPECT_TRUE(HasLine(grey, {130 + 40 * 3, 450}, {130 + 40 * 3, 50}));
    EXPECT_TRUE(HasLine(grey, {130, 450 - 40 * 7}, {530, 450 - 40 * 7}));

    // X ticks point down, labels centred 2 pixels below their end; every
    // second tick from 0 is labelled.
    EXPECT_TRUE(HasLine(black, {130 + 40 * 4, 450}, {130 + 40 * 4, 455}));
    const TextSize four = RecordingCanvas::ExtentOf("4", 12);
    const auto labels4 = canvas.TextsNamed("4");
    ASSERT_EQ(labels4.size(), 2u);  // on X and on Y
    EXPECT_EQ(labels4[0].X, 290 - four.Width / 2);
    EXPECT_EQ(labels4[0].Y, 457);
    // Y ticks point left, labels right-aligned and vertically centred.
    EXPECT_TRUE(HasLine(black, {130, 450 - 40 * 4}, {125, 450 - 40 * 4}));
    EXPECT_EQ(labels4[1].X, 123 - four.Width);
    EXPECT_EQ(labels4[1].Y, 290 - four.Height / 2);
    EXPECT_TRUE(canvas.TextsNamed("3").empty());

    // Axis labels 30 pixels beyond the ticks; there is no Z axis.
    const auto xLabel = canvas.TextsNamed("mu(A)");
    ASSERT_EQ(xLabel.size(), 1u);
    EXPECT_EQ(xLabel[0].X, 330 - RecordingCanvas::ExtentOf("mu(A)", 12).Width / 2);
    EXPECT_EQ(xLabel[0].Y, 485);
    const auto yLabel = canvas.TextsNamed("mu(B)");
    ASSERT_EQ(yLabel.size(), 1u);
    EXPECT_EQ(yLabel[0].X, 95 - RecordingCanvas::ExtentOf("mu(B)", 12).Width);
    EXPECT_TRUE(canvas.TextsNamed("mu(C)").empty());

    // The caption, centred on the canvas 50 pixels above its bottom edge.
    const auto caption = canvas.TextsNamed("Box");
    ASSERT_EQ(caption.size(), 1u);
    EXPECT_EQ(caption[0].X, 330 - RecordingCanvas::ExtentOf("Box", 12).Width / 2);
    EXPECT_EQ(caption[0].Y, 520 - 8);
    EXPECT_EQ(canvas.Log.back(), "TextOut " + std::to_string(caption[0].X) + " 512 Box");
}

}  // namespace
}  // namespace molvex
