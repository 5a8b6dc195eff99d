#include "core/painter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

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
        for (int i = 0; i < 3; ++i) system.SetAxis(i, AxisType::EnergyKJ, labels[i], "", 0, 10);
        system.SetDisplayAxes(0, 1, 2, kNoAxis);
        system.SetCanvasWidth(660);
        system.SetCanvasHeight(570);
        system.SetDiagramName("Box");
    }
    void View(int azimuth, int elevation) {
        system.SetAzimuth(azimuth);
        system.SetElevation(elevation);
        system.UpdateLayout();
        system.UpdateAngles();
        system.UpdateProjection();
    }
    RecordingCanvas Paint(bool complete_line_ends = false, double font_scale = 1,
                          bool with_caption = true) {
        RecordingCanvas canvas;
        PaintUpToDateDiagram(system, canvas, complete_line_ends, font_scale, with_caption);
        return canvas;
    }
    // Changes the drawing style as `change` says, through the model's setter.
    template <typename Change>
    void ChangeStyle(Change change) {
        DrawingStyle style = system.Style();
        change(style);
        system.SetStyle(style);
    }
    SystemModel system;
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
    // White to the canvas's edges (FillRect leaves out the right and bottom ones).
    EXPECT_EQ(canvas.Log[1], "FillRect 0 0 660 570");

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
    const auto x_label = canvas.TextsNamed("mu(A)");
    ASSERT_EQ(x_label.size(), 1u);
    EXPECT_EQ(x_label[0].X, 330 - RecordingCanvas::ExtentOf("mu(A)", 12).Width / 2);
    EXPECT_EQ(x_label[0].Y, 485);
    const auto y_label = canvas.TextsNamed("mu(B)");
    ASSERT_EQ(y_label.size(), 1u);
    EXPECT_EQ(y_label[0].X, 95 - RecordingCanvas::ExtentOf("mu(B)", 12).Width);
    EXPECT_TRUE(canvas.TextsNamed("mu(C)").empty());

    // The caption, centred on the canvas 50 pixels above its bottom edge.
    const auto caption = canvas.TextsNamed("Box");
    ASSERT_EQ(caption.size(), 1u);
    EXPECT_EQ(caption[0].X, 330 - RecordingCanvas::ExtentOf("Box", 12).Width / 2);
    EXPECT_EQ(caption[0].Y, 520 - 8);
    EXPECT_EQ(canvas.Log.back(), "TextOut " + std::to_string(caption[0].X) + " 512 Box");
}

// The tick marks of one axis: black lines of length 5 (give or take the
// rounding) that start on `edge(t)` for t = 0, 1, ..., 10.
template <typename Edge>
int TicksOnEdge(const RecordingCanvas& canvas, const SystemModel& system, Edge edge) {
    int found = 0;
    for (int t = 0; t <= 10; ++t) {
        const auto p = edge(t);
        const auto at = system.Project(p[0], p[1], p[2]);
        for (const RecordedLine& line : canvas.LinesIn(kBlack)) {
            const int dx = line.To.X - at.X, dy = line.To.Y - at.Y;
            if (line.From == CanvasPoint{at.X, at.Y} && dx * dx + dy * dy > 0 &&
                dx * dx + dy * dy <= 26) {
                ++found;
                break;
            }
        }
    }
    return found;
}

TEST_F(BoxPainterTest, SideViewShowsOnlyTheXFaceAndNoXAxis) {
    View(0, 0);  // screen x = 130 + 40y, screen y = 450 − 40z
    const RecordingCanvas canvas = Paint();
    EXPECT_EQ(canvas.LinesIn(kGrey).size(), 22u);  // the X face's grid only
    const auto black = canvas.LinesIn(kBlack);
    EXPECT_TRUE(HasLine(black, {130, 450}, {530, 450}));
    EXPECT_TRUE(HasLine(black, {130, 450}, {130, 50}));
    EXPECT_TRUE(HasLine(black, {530, 50}, {530, 450}));
    EXPECT_TRUE(HasLine(black, {530, 50}, {130, 50}));
    EXPECT_TRUE(canvas.TextsNamed("mu(A)").empty());
    // Y along the bottom with ticks pointing down, Z along the left edge.
    EXPECT_TRUE(HasLine(black, {130 + 40 * 2, 450}, {130 + 40 * 2, 455}));
    EXPECT_TRUE(HasLine(black, {130, 450 - 40 * 2}, {125, 450 - 40 * 2}));
    ASSERT_EQ(canvas.TextsNamed("mu(B)").size(), 1u);
    EXPECT_EQ(canvas.TextsNamed("mu(B)")[0].Y, 485);
    ASSERT_EQ(canvas.TextsNamed("mu(C)").size(), 1u);
    EXPECT_EQ(canvas.TextsNamed("mu(C)")[0].X, 95 - RecordingCanvas::ExtentOf("mu(C)", 12).Width);
}

TEST_F(BoxPainterTest, DefaultViewShowsTheLowerFacesAndTheFrontAxes) {
    View(45, 30);
    const RecordingCanvas canvas = Paint();
    EXPECT_EQ(canvas.LinesIn(kGrey).size(), 66u);  // three faces, 22 grid lines each
    using P = std::array<double, 3>;
    // X along the edge at Y upper and Z lower, Y along X upper and Z lower,
    // Z along X upper and Y lower.
    EXPECT_EQ(TicksOnEdge(canvas, system, [](int t) { return P{double(t), 10, 0}; }), 11);
    EXPECT_EQ(TicksOnEdge(canvas, system, [](int t) { return P{10, double(t), 0}; }), 11);
    EXPECT_EQ(TicksOnEdge(canvas, system, [](int t) { return P{10, 0, double(t)}; }), 11);
    // The Z axis is the left vertical edge: its labels are right-aligned
    // left of it.
    const auto z = system.Project(10, 0, 5);
    ASSERT_EQ(canvas.TextsNamed("mu(C)").size(), 1u);
    EXPECT_LT(canvas.TextsNamed("mu(C)")[0].X + RecordingCanvas::ExtentOf("mu(C)", 12).Width, z.X);
    // Labels of X and Y lie below the box.
    const auto bottom = system.Project(10, 10, 0);
    for (const char* label : {"mu(A)", "mu(B)"}) {
        ASSERT_EQ(canvas.TextsNamed(label).size(), 1u) << label;
        EXPECT_GT(canvas.TextsNamed(label)[0].Y, bottom.Y - 40) << label;
    }
}

TEST_F(BoxPainterTest, TickSettingsMoveMarksAndLabels) {
    View(270, 90);
    struct Case {
        int TickLen, TickDir;
        bool ShowTick;
        CanvasPoint MarkEnd;  // of the X tick at 4, which starts at (290, 450)
        int LabelTop;
    };
    const Case cases[] = {
        {5, 1, true, {290, 455}, 457},
        {5, -1, true, {290, 445}, 452},
        {0, 1, true, {290, 450}, 452},
        {5, 1, false, {0, 0}, 457},
    };
    for (const Case& c : cases) {
        ChangeStyle([&c](DrawingStyle& style) {
            style.TickLength = c.TickLen;
            style.TickDirection = c.TickDir;
            style.ShowTicks = c.ShowTick;
        });
        const RecordingCanvas canvas = Paint();
        EXPECT_EQ(HasLine(canvas.LinesIn(kBlack), {290, 450}, c.MarkEnd), c.ShowTick)
            << c.TickLen << " " << c.TickDir;
        EXPECT_EQ(canvas.TextsNamed("4")[0].Y, c.LabelTop) << c.TickLen << " " << c.TickDir;
        EXPECT_EQ(canvas.TextsNamed("mu(A)")[0].Y, c.LabelTop + 28);
    }
}

TEST_F(BoxPainterTest, GridOffKeepsTheFrame) {
    View(270, 90);
    ChangeStyle([](DrawingStyle& style) { style.ShowGrid = false; });
    const RecordingCanvas canvas = Paint();
    EXPECT_TRUE(canvas.LinesIn(kGrey).empty());
    EXPECT_TRUE(HasLine(canvas.LinesIn(kBlack), {130, 450}, {530, 450}));
}

TEST_F(BoxPainterTest, FontScaleCutsSizesTowardZero) {
    View(270, 90);
    ChangeStyle([](DrawingStyle& style) { style.CaptionFontSize = 1; });
    const RecordingCanvas canvas = Paint(false, 0.7);
    const auto sizes = [&](const std::string& text) { return canvas.TextsNamed(text)[0].FontSize; };
    EXPECT_EQ(sizes("mu(A)"), 8);
    EXPECT_EQ(sizes("4"), 8);
    EXPECT_EQ(sizes("Box"), 0);
}

TEST_F(BoxPainterTest, CompletedLineEndsGoBackToTheStart) {
    View(270, 90);
    const RecordingCanvas vector = Paint(false);
    const RecordingCanvas raster = Paint(true);
    EXPECT_EQ(raster.Lines.size(), 2 * vector.Lines.size());
    const auto first = std::find(raster.Log.begin(), raster.Log.end(), "MoveTo 130 450");
    ASSERT_NE(first, raster.Log.end());
    EXPECT_EQ(*(first + 2), "LineTo 130 450");
    // Painting again gives the same picture.
    EXPECT_EQ(Paint(false).Log, vector.Log);
}

TEST_F(BoxPainterTest, CaptionIsOptionalAndCentredAsABlock) {
    View(270, 90);
    system.SetDiagramName("one\r\ntwo\nthree\n");
    const RecordingCanvas canvas = Paint();
    const int h = RecordingCanvas::ExtentOf("x", 12).Height;  // 16
    for (auto [line, i] : {std::pair{"one", 0}, std::pair{"two", 1}, std::pair{"three", 2}}) {
        ASSERT_EQ(canvas.TextsNamed(line).size(), 1u) << line;
        EXPECT_EQ(canvas.TextsNamed(line)[0].Y, h * i + 520 - 3 * h / 2) << line;
        EXPECT_EQ(canvas.TextsNamed(line)[0].X,
                  330 - RecordingCanvas::ExtentOf(line, 12).Width / 2);
    }
    const RecordingCanvas without = Paint(false, 1, false);
    EXPECT_TRUE(without.TextsNamed("one").empty());
}

TEST(TextRoutinesTest, AlignmentPutsTheRightEdgeOrCentreOnThePoint) {
    struct Case {
        int HAlign, VAlign;
        CanvasPoint TopLeft;  // for a 30 × 16 text at (100, 50)
    };
    const Case cases[] = {
        {1, 1, {100, 50}}, {0, 0, {85, 42}}, {-1, -1, {70, 34}},
        {-1, 0, {70, 42}}, {0, 1, {85, 50}},
    };
    for (const Case& c : cases) {
        RecordingCanvas canvas;
        canvas.SetFontSize(12);
        TextAt(canvas, "abcde", 100, 50, c.HAlign, c.VAlign);
        ASSERT_EQ(canvas.Texts.size(), 1u);
        EXPECT_EQ((CanvasPoint{canvas.Texts[0].X, canvas.Texts[0].Y}), c.TopLeft)
            << c.HAlign << " " << c.VAlign;
    }
}

TEST(TextRoutinesTest, TextSplitsIntoLinesAsAStringListDoes) {
    using Lines = std::vector<std::string>;
    EXPECT_EQ(SplitTextLines(""), Lines{});
    EXPECT_EQ(SplitTextLines("a"), Lines{"a"});
    EXPECT_EQ(SplitTextLines("a\r\nb\rc\nd"), (Lines{"a", "b", "c", "d"}));
    EXPECT_EQ(SplitTextLines("a\n"), Lines{"a"});
    EXPECT_EQ(SplitTextLines("a\n\nb"), (Lines{"a", "", "b"}));
}

// Lines and regions that reach beyond the pixel limit are cut there: what is
// left runs in the same direction, and nothing beyond the limit reaches an
// int.
TEST(CutToPixelLimit, KeepsTheSegmentWithinTheLimitInItsDirection) {
    constexpr double L = kPixelLimit;
    struct Case {
        ScreenPoint A, B;
        bool Kept;
        ScreenPoint WantA, WantB;
    };
    const Case cases[] = {
        {{10, 20}, {30, 40}, true, {10, 20}, {30, 40}},        // inside: as it was
        {{0, 0}, {2 * L, 0}, true, {0, 0}, {L, 0}},            // out to the right
        {{-4 * L, 100}, {0, 100}, true, {-L, 100}, {0, 100}},  // in from the left
        {{0, 0}, {2 * L, 2 * L}, true, {0, 0}, {L, L}},        // through a corner
        {{-1e12, 0}, {1e12, 0}, true, {-L, 0}, {L, 0}},        // across, both far out
        {{2 * L, 0}, {3 * L, 10}, false, {}, {}},              // all beyond
        {{-2 * L, 5 * L}, {5 * L, -2 * L}, false, {}, {}},     // past a corner
    };
    for (const Case& c : cases) {
        ScreenPoint a = c.A, b = c.B;
        ASSERT_EQ(CutToPixelLimit(a, b), c.Kept) << c.A.X << "," << c.A.Y;
        if (!c.Kept) continue;
        // To a small fraction of a pixel.
        EXPECT_NEAR(a.X, c.WantA.X, 0.01);
        EXPECT_NEAR(a.Y, c.WantA.Y, 0.01);
        EXPECT_NEAR(b.X, c.WantB.X, 0.01);
        EXPECT_NEAR(b.Y, c.WantB.Y, 0.01);
    }
}

TEST(CutToPixelLimit, CutsARegionAtTheLimitAndKeepsWhatIsInside) {
    constexpr double L = kPixelLimit;
    // A triangle with one corner far to the right: its cut is a quadrangle
    // with two corners on the right-hand limit.
    const auto cut = CutToPixelLimit({{0, 0}, {1e12, 0}, {0, 1e6}});
    ASSERT_EQ(cut.size(), 4u);
    for (const ScreenPoint& p : cut) EXPECT_TRUE(IsOnCanvasScale(p)) << p.X << "," << p.Y;
    EXPECT_EQ(std::count_if(cut.begin(), cut.end(), [&](const ScreenPoint& p) { return p.X == L; }),
              2);
    EXPECT_TRUE(CutToPixelLimit({{2 * L, 0}, {3 * L, 0}, {3 * L, 1}}).empty());
    const std::vector<ScreenPoint> inside{{1, 2}, {30, 4}, {5, 60}};
    EXPECT_EQ(CutToPixelLimit(inside).size(), inside.size());
}

}  // namespace
}  // namespace molvex
