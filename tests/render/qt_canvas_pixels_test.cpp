// The Qt canvas holds lines back, draws regions and thin lines into images
// itself and steps a line drawn straight back over itself only once. None of
// that may change a pixel: every picture here is compared with the one Qt
// draws when each line and polygon goes through the painter on its own, the
// moment it is asked for.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/system_model.h"
#include "render/image_export.h"
#include "render/qt_canvas.h"
#include "tests/core/recording_canvas.h"
#include "tests/render/example_systems.h"
#include "tests/support/generated_systems.h"
#include "tests/support/threads_setting.h"

namespace molvex {
namespace {

// Low byte red, next green, next blue, as in the image export test's colour check.
QColor ToQColor(CanvasColor color) {
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>(color >> 8 & 0xFF),
                  static_cast<int>(color >> 16 & 0xFF));
}

// Every line and polygon straight through the painter, one call each, with
// the canvas's pen (round caps and joins, at least one pixel wide); texts and
// rectangles through a Qt canvas of its own.
class OneByOneCanvas : public Canvas {
public:
    // Lines and polygons use this object's own pen and brush; every setting is also passed to a
    // QtCanvas on the same painter, so texts and rectangles drawn through it see the same state.
    explicit OneByOneCanvas(QPainter& painter) : painter_(painter), canvas_(painter) {}

    void SetPenColor(CanvasColor color) override {
        pen_.setColor(ToQColor(color));
        canvas_.SetPenColor(color);
    }
    void SetPenStyle(PenStyle style) override {
        pen_style_ = style;
        canvas_.SetPenStyle(style);
    }
    void SetPenWidth(int width) override {
        // A width of 0 or less draws one pixel wide; the pen-width test case cycles widths 0, 1
        // and 2, so width 0 goes through here.
        pen_.setWidth(std::max(width, 1));
        canvas_.SetPenWidth(width);
    }
    void SetBrushColor(CanvasColor color) override {
        brush_ = QBrush(ToQColor(color));
        canvas_.SetBrushColor(color);
    }
    void SetBrushStyle(BrushStyle style) override {
        // Any other brush style leaves the brush as the last SetBrushColor made it.
        if (style == BrushStyle::Clear) brush_ = QBrush();
        canvas_.SetBrushStyle(style);
    }
    void SetFontName(const std::string& name) override { canvas_.SetFontName(name); }
    void SetFontSize(int points) override { canvas_.SetFontSize(points); }
    void FillRect(int left, int top, int right, int bottom) override {
        canvas_.FillRect(left, top, right, bottom);
    }
    void MoveTo(int x, int y) override { position_ = QPoint(x, y); }
    void LineTo(int x, int y) override {
        // With a clear pen nothing is drawn, but the position still moves, so the next segment
        // starts where this one ended.
        if (pen_style_ == PenStyle::Solid) {
            painter_.setPen(pen_);
            painter_.drawLine(position_, QPoint(x, y));
        }
        position_ = QPoint(x, y);
    }
    void Polygon(const std::vector<CanvasPoint>& points) override {
        QPolygon polygon;
        for (const CanvasPoint& p : points) polygon << QPoint(p.X, p.Y);
        // A clear pen gives a fill without an outline. WindingFill fills a self-crossing outline
        // by non-zero winding, the rule the polygon tests hold the canvas to.
        painter_.setPen(pen_style_ == PenStyle::Solid ? pen_ : QPen(Qt::NoPen));
        painter_.setBrush(brush_);
        painter_.drawPolygon(polygon, Qt::WindingFill);
    }
    TextSize TextExtent(const std::string& text) override { return canvas_.TextExtent(text); }
    void TextOut(int x, int y, const std::string& text) override { canvas_.TextOut(x, y, text); }

private:
    QPainter& painter_;
    QtCanvas canvas_;
    QPen pen_{QColor(Qt::black), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin};
    PenStyle pen_style_ = PenStyle::Solid;
    QBrush brush_{Qt::white};
    QPoint position_;
};

using Script = std::function<void(Canvas&)>;
using PainterSetup = std::function<void(QPainter&)>;

enum class Drawing { ByCanvas, OneByOne };
// A diagram's paint is read while the canvas still lives, as a window that
// keeps its canvas from paint to paint reads it; anything else once the
// canvas is gone.
enum class Reading { WhileTheCanvasLives, AfterTheCanvas };

struct Surface {
    QSize Size{200, 150};
    QImage::Format Format = QImage::Format_RGB32;
    PainterSetup Setup;
    Reading Read = Reading::AfterTheCanvas;
};

// The painter is set up before the canvas is made, so a transform, clip or opacity applies to both
// ways of drawing alike.
QImage Draw(const Script& script, Drawing drawing, const Surface& surface) {
    QImage image(surface.Size, surface.Format);
    image.fill(Qt::white);
    QPainter painter(&image);
    if (surface.Setup) surface.Setup(painter);
    std::unique_ptr<Canvas> canvas;
    if (drawing == Drawing::ByCanvas) {
        canvas = std::make_unique<QtCanvas>(painter);
    } else {
        canvas = std::make_unique<OneByOneCanvas>(painter);
    }
    script(*canvas);
    // Destroying the canvas before the copy means anything it still holds back must reach the
    // image when it goes; WhileTheCanvasLives copies with it still alive, so its own drawing must
    // already be on the image.
    if (surface.Read == Reading::AfterTheCanvas) canvas.reset();
    // A copy is returned because the painter still draws on the image until this function ends.
    return image.copy();
}

Surface OfSize(QSize size) {
    Surface surface;
    surface.Size = size;
    return surface;
}

// Images of different sizes count as wholly different; otherwise each pixel is compared by the
// value pixel() returns for it.
int DifferingPixels(const QImage& a, const QImage& b) {
    if (a == b) return 0;
    if (a.size() != b.size()) return a.width() * a.height();
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) count += a.pixel(x, y) != b.pixel(x, y);
    }
    return count;
}

// Only pure white counts as blank, so even one pixel changed by opacity or a grey format makes a
// picture not blank.
bool IsBlank(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255)) return false;
        }
    }
    return true;
}

// The script drawn both ways; true when the pictures are the same and not blank.
::testing::AssertionResult SamePicture(const Script& script, const Surface& surface = {}) {
    const QImage by_canvas = Draw(script, Drawing::ByCanvas, surface);
    const QImage one_by_one = Draw(script, Drawing::OneByOne, surface);
    // Only the one-by-one picture needs this check: if it were blank, a canvas drawing nothing
    // would match it.
    if (IsBlank(one_by_one)) return ::testing::AssertionFailure() << "nothing was drawn";
    const int differing = DifferingPixels(by_canvas, one_by_one);
    if (differing == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differing << " pixels differ";
}

void Line(Canvas& canvas, QPoint p, QPoint q) {
    canvas.MoveTo(p.x(), p.y());
    canvas.LineTo(q.x(), q.y());
}

// Draws p to q and back to p as one path, the line drawn straight back over itself.
void ThereAndBack(Canvas& canvas, QPoint p, QPoint q) {
    Line(canvas, p, q);
    canvas.LineTo(p.x(), p.y());
}

// The pen is cleared so only the fill shows, then set back to Solid for the calls that follow.
void FilledPolygon(Canvas& canvas, const std::vector<CanvasPoint>& points, CanvasColor colour) {
    canvas.SetBrushColor(colour);
    canvas.SetPenStyle(PenStyle::Clear);
    canvas.Polygon(points);
    canvas.SetPenStyle(PenStyle::Solid);
}

constexpr CanvasColor kRed = MakeColor(220, 30, 30);
constexpr CanvasColor kBlue = MakeColor(30, 30, 220);
constexpr CanvasColor kGreen = MakeColor(0, 128, 0);

TEST(QtCanvasPixelsTest, HeldBackLinesKeepTheirPenAndTheirPlaceAmongOtherDrawing) {
    const std::vector<CanvasPoint> square{{40, 30}, {160, 30}, {160, 120}, {40, 120}};
    const struct {
        const char* name;
        Script script;
    } cases[] = {
        {"a polygon drawn later covers the lines",
         [&](Canvas& c) {
             // Lines at y from 20 to 125 in steps of 7, each falling 5 pixels across the image,
             // then a square that must cover them.
             for (int y = 20; y < 130; y += 7) ThereAndBack(c, {10, y}, {190, y + 5});
             FilledPolygon(c, square, kBlue);
         }},
        {"lines drawn later lie on the polygon",
         [&](Canvas& c) {
             FilledPolygon(c, square, kBlue);
             for (int y = 20; y < 130; y += 7) ThereAndBack(c, {10, y}, {190, y + 5});
         }},
        {"each pen draws its own lines",
         [&](Canvas& c) {
             for (int k = 0; k < 12; ++k) {
                 c.SetPenColor(k % 2 ? kRed : kGreen);
                 // Widths cycle 0, 1, 2 while colours alternate, so the canvas must not draw a
                 // held-back line in a pen set after it.
                 c.SetPenWidth(k % 3);
                 ThereAndBack(c, {10 + 15 * k, 10}, {30 + 12 * k, 140});
             }
         }},
        {"a clear pen draws nothing, the lines before it stay",
         [&](Canvas& c) {
             Line(c, {10, 10}, {190, 140});
             // The clear-pen line moves the position but must draw nothing and must not drop the
             // line before it.
             c.SetPenStyle(PenStyle::Clear);
             Line(c, {10, 140}, {190, 10});
             c.SetPenStyle(PenStyle::Solid);
             Line(c, {100, 0}, {100, 149});
         }},
        {"a filled rectangle and a text cover the lines before them",
         [&](Canvas& c) {
             // Vertical lines every 6 pixels, then a rectangle and a text that must land on top of
             // them, then a line that must land on top of both.
             for (int x = 5; x < 200; x += 6) ThereAndBack(c, {x, 0}, {x, 149});
             c.SetBrushColor(kBlue);
             c.FillRect(20, 20, 80, 60);
             c.SetFontName("DejaVu Sans");
             c.SetFontSize(12);
             c.TextOut(90, 70, "Fe3O4");
             ThereAndBack(c, {0, 75}, {199, 75});
         }},
        {"lines still held back when the canvas goes are drawn",
         [&](Canvas& c) {
             c.SetPenColor(kRed);
             // Nothing flushes these lines: with the default reading after the canvas, they reach
             // the image only when the canvas is destroyed.
             for (int k = 0; k < 20; ++k) Line(c, {k * 10, 0}, {199 - k * 10, 149});
         }},
        {"lines that end where they start",
         [&](Canvas& c) {
             // A line from a point to itself must still set the pixels the painter sets for it,
             // here also on two opposite corners of the image.
             for (int k = 0; k < 10; ++k)
                 Line(c, {20 + 15 * k, 30 + 9 * k}, {20 + 15 * k, 30 + 9 * k});
             ThereAndBack(c, {0, 149}, {0, 149});
             ThereAndBack(c, {199, 0}, {199, 0});
         }},
        {"a polygon with an outline and a clear brush",
         [&](Canvas& c) {
             c.SetPenColor(kRed);
             c.SetPenWidth(3);
             // A clear brush leaves a 3-pixel outline only, with a line then drawn across it.
             c.SetBrushStyle(BrushStyle::Clear);
             c.Polygon(square);
             ThereAndBack(c, {0, 0}, {199, 149});
         }},
    };
    for (const auto& [name, script] : cases) EXPECT_TRUE(SamePicture(script)) << name;
}

TEST(QtCanvasPixelsTest, FlushPutsHeldBackLinesOnTheImage) {
    QImage image(50, 50, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QtCanvas canvas(painter);
    Line(canvas, {5, 25}, {45, 25});
    canvas.Flush();
    // Flush alone, with the canvas still alive, must draw the line: the pixel at 25,25 lies on the
    // black 1-pixel line from 5,25 to 45,25.
    EXPECT_EQ(image.pixel(25, 25), qRgb(0, 0, 0));
}

// Lines from points around and inside a small image, each on an image of its
// own, drawn there and back: inside the image the way back adds nothing, but
// lines that reach beyond it may be clipped differently each way.
TEST(QtCanvasPixelsTest, ThinLinesDrawnThereAndBackSetTheSamePixels) {
    const QSize size(64, 48);
    std::vector<QPoint> ends;
    // End points on a grid from 6 pixels outside the 64 × 48 image to beyond it: x runs -6, -2, …
    // 70 and y runs -6, -1, … 54.
    for (int x = -6; x <= 70; x += 4) {
        for (int y = -6; y <= 54; y += 5) ends.emplace_back(x, y);
    }
    ends.emplace_back(0, 0);
    ends.emplace_back(63, 47);
    // Lines clipped at both ends whose two ways differ by a pixel.
    const std::pair<QPoint, QPoint> clipped_both_ways[] = {
        {{-6, -6}, {66, 42}}, {{-4, -6}, {68, 26}}, {{-4, -3}, {68, 13}}, {{69, 51}, {-6, 31}}};
    std::vector<std::pair<QPoint, QPoint>> lines(std::begin(clipped_both_ways),
                                                 std::end(clipped_both_ways));
    std::mt19937 pick(7);
    // 1500 random pairs from a fixed seed, so a failure can be reproduced.
    for (int k = 0; k < 1500; ++k) {
        lines.emplace_back(ends[pick() % ends.size()], ends[pick() % ends.size()]);
    }
    // Lines of no length, as a piece seen from far away has.
    for (const QPoint& p : ends) lines.emplace_back(p, p);
    int differing = 0;
    for (const auto& [p, q] : lines) {
        // p and q are copied into the lambda, since before C++20 a structured binding cannot be
        // captured.
        const Script script = [&, p = p, q = q](Canvas& c) { ThereAndBack(c, p, q); };
        const QImage by_canvas = Draw(script, Drawing::ByCanvas, OfSize(size));
        const QImage one_by_one = Draw(script, Drawing::OneByOne, OfSize(size));
        if (DifferingPixels(by_canvas, one_by_one) != 0) {
            ADD_FAILURE() << p.x() << "," << p.y() << " → " << q.x() << "," << q.y();
            // The loop stops after five failing lines to keep the output short.
            if (++differing == 5) break;
        }
    }
}

// Random polygons, each on an image of its own: small and large, convex and
// not, crossing themselves, thin slivers, rectangles, notched outlines met by
// a row only twice, either orientation, on the image's border and beyond it.
TEST(QtCanvasPixelsTest, FilledPolygonsHaveThePixelsOfQtsFill) {
    const int width = 200, height = 150;
    std::mt19937 random(11);
    auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    int differing = 0;
    for (int k = 0; k < 3000 && differing < 5; ++k) {
        std::vector<CanvasPoint> points;
        // k % 7 picks the kind: 0 a rectangle, 1 a sliver, 2 random points, 3 to 5 convex with
        // radius up to 8, 40 or 150, 6 notched.
        const int shape = k % 7;
        if (shape == 0) {  // a rectangle
            const int x0 = below(width), y0 = below(height), x1 = below(width), y1 = below(height);
            points = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
        } else if (shape == 1) {  // a sliver, nearly flat
            const int x0 = below(width / 3), y0 = below(height - 3), dx = below(width / 3);
            // y0 is at most 146 and each corner adds at most 2, so every y stays at most 148,
            // inside the 150 rows.
            points = {{x0, y0}, {x0 + dx, y0 + below(3)}, {x0 + 2 * dx, y0 + below(3)}};
        } else if (shape == 2) {  // any points: crossing edges, several windings
            for (int j = 3 + below(10); j > 0; --j) points.push_back({below(width), below(height)});
        } else if (shape == 6) {  // one row crossing on each side, with notches
            std::vector<CanvasPoint> right;
            // Corners every 1 to 25 rows down the left half, with partners in the right half added
            // in reverse, so the outline runs down the left and back up the right.
            for (int y = below(20); y < height; y += 1 + below(25)) {
                points.push_back({below(width / 2), y});
                right.push_back({width / 2 + below(width / 2), y});
            }
            points.insert(points.end(), right.rbegin(), right.rend());
        } else {  // convex, of several sizes, partly beyond the image now and then
            const int radius = 1 + below(shape == 3 ? 8 : shape == 4 ? 40 : 150);
            const int cx = below(width), cy = below(height);
            std::vector<double> angles(3 + below(6));
            for (double& a : angles) a = below(100000) * 6.283185307179586 / 100000;
            // Sorting the angles puts the corners in order round the circle, which keeps the
            // polygon convex before clamping.
            std::sort(angles.begin(), angles.end());
            for (double a : angles) {
                const int x = cx + static_cast<int>(radius * std::cos(a));
                const int y = cy + static_cast<int>(radius * std::sin(a));
                // Only when k % 10 == 3 are corners left beyond the image; otherwise they are
                // clamped to its border.
                if (k % 10 == 3) {
                    points.push_back({x, y});
                } else {
                    points.push_back({std::clamp(x, 0, width - 1), std::clamp(y, 0, height - 1)});
                }
            }
            // Every k with k % 4 == 1 is reversed, so both orientations are filled.
            if (k % 4 == 1) std::reverse(points.begin(), points.end());
        }
        const Script script = [&](Canvas& c) { FilledPolygon(c, points, kBlue); };
        const QImage by_canvas = Draw(script, Drawing::ByCanvas, OfSize({width, height}));
        const QImage one_by_one = Draw(script, Drawing::OneByOne, OfSize({width, height}));
        if (const int pixels = DifferingPixels(by_canvas, one_by_one)) {
            std::string text;
            for (const CanvasPoint& p : points) {
                text += " " + std::to_string(p.X) + "," + std::to_string(p.Y);
            }
            ADD_FAILURE() << pixels << " pixels differ for the polygon" << text;
            ++differing;
        }
    }
}

// Whatever the painter does to pixels (transformation, clipping, opacity)
// and whatever their format, the canvas draws as the painter would.
TEST(QtCanvasPixelsTest, PainterStatesAndPixelFormatsGetThePaintersPixels) {
    const Script script = [](Canvas& c) {
        FilledPolygon(c, {{20, 20}, {180, 40}, {120, 130}}, kBlue);
        FilledPolygon(c, {{60, 10}, {190, 100}, {10, 140}}, kRed);
        for (int y = 5; y < 150; y += 9) ThereAndBack(c, {0, y}, {199, 149 - y});
    };
    const struct {
        const char* name;
        QImage::Format format;
        PainterSetup setup;
    } cases[] = {
        {"scaled", QImage::Format_RGB32, [](QPainter& p) { p.scale(1.5, 1.25); }},
        {"clipped", QImage::Format_RGB32, [](QPainter& p) { p.setClipRect(30, 20, 100, 90); }},
        {"half transparent", QImage::Format_RGB32, [](QPainter& p) { p.setOpacity(0.5); }},
        {"with a window", QImage::Format_RGB32, [](QPainter& p) { p.setWindow(0, 0, 100, 75); }},
        {"alpha", QImage::Format_ARGB32, {}},
        {"premultiplied alpha", QImage::Format_ARGB32_Premultiplied, {}},
        {"16-bit pixels", QImage::Format_RGB16, {}},
        {"8-bit grey", QImage::Format_Grayscale8, {}},
    };
    for (const auto& [name, format, setup] : cases) {
        // The same script on a 200 × 150 image in each pixel format and painter state.
        EXPECT_TRUE(SamePicture(script, {{200, 150}, format, setup})) << name;
    }
}

// Phases painted, framed in wide or thin lines, or left out.
enum class Styles { Painted, WideFramesAndGaps, ThinFrames };

void ApplyStyles(SystemModel& system, Styles styles) {
    // Painted leaves the system's own styles untouched.
    if (styles == Styles::Painted) return;
    DrawingStyle style = system.Style();
    style.FrameWidth = styles == Styles::ThinFrames ? 1 : 3;
    system.SetStyle(style);
    // For ThinFrames every third phase from the first is painted and the rest framed; otherwise
    // phases cycle framed, painted, invisible, leaving gaps.
    for (int k = 0; k < static_cast<int>(system.DiagramPhases().size()); ++k) {
        Phase* phase = &system.DiagramPhaseAt(k);
        const int turn = k % 3;
        if (styles == Styles::ThinFrames) {
            phase->SetStyle(turn == 0 ? DrawStyle::Paint : DrawStyle::Frame);
        } else {
            phase->SetStyle(turn == 0   ? DrawStyle::Frame
                            : turn == 1 ? DrawStyle::Paint
                                        : DrawStyle::Invisible);
        }
    }
}

TEST(QtCanvasPixelsTest, DiagramsHaveThePixelsOfOneByOneDrawing) {
    const struct {
        const char* name;
        std::function<std::unique_ptr<SystemModel>()> make;
    } systems[] = {
        {"generated 2D, 50 phases", [] { return MakeGeneratedSystem(2, 50, 20240601); }},
        {"generated 3D, 100 phases", [] { return MakeGeneratedSystem(3, 100, 20240601); }},
        {"generated 4D, 50 phases", [] { return MakeGeneratedSystem(4, 50, 20240602); }},
        {"generated 4D, 246 phases", [] { return MakeGeneratedSystem(4, 246, 20240601); }},
        {"fe-o.csv", [] { return LoadExample("fe-o.csv"); }},
        {"fe-cr-o.csv", [] { return LoadExample("fe-cr-o.csv"); }},
        {"fe-o-t.csv", [] { return LoadExample("fe-o-t.csv"); }},
    };
    for (const auto& [name, make] : systems) {
        const std::unique_ptr<SystemModel> system = make();
        ASSERT_NE(system, nullptr) << name;
        system->SetCanvasWidth(800);
        system->SetCanvasHeight(600);
        for (Styles styles : {Styles::Painted, Styles::WideFramesAndGaps, Styles::ThinFrames}) {
            // Styles carry over within a system: Painted runs first and so sees the styles the
            // system was made with, and each later pass sets every phase again.
            ApplyStyles(*system, styles);
            for (int azimuth : {30, 200}) {
                system->SetAzimuth(azimuth);
                // An ASSERT inside the lambda returns only from the lambda, so a failed paint is
                // recorded but the comparison still runs.
                const Script paint = [&](Canvas& c) { ASSERT_TRUE(system->DrawDiagram(c, true)); };
                // The image drawn in bands of rows on two threads, too.
                for (int threads : {1, 2}) {
                    // The setting holds for both drawings of this pass, so both use the same
                    // number of threads.
                    const ThreadsSetting setting(threads);
                    EXPECT_TRUE(SamePicture(
                        paint,
                        {{800, 600}, QImage::Format_RGB32, {}, Reading::WhileTheCanvasLives}))
                        << name << ", styles " << static_cast<int>(styles) << ", azimuth "
                        << azimuth << ", threads " << threads;
                }
            }
        }
    }
}

// Notes whether anything was drawn after the last Flush.
class FlushWatchingCanvas : public RecordingCanvas {
public:
    // Set by every drawing call below and cleared only by Flush, so after a paint it tells whether
    // anything came after the last Flush.
    bool DrawnSinceFlush = false;

    void FillRect(int left, int top, int right, int bottom) override {
        DrawnSinceFlush = true;
        RecordingCanvas::FillRect(left, top, right, bottom);
    }
    void LineTo(int x, int y) override {
        DrawnSinceFlush = true;
        RecordingCanvas::LineTo(x, y);
    }
    void Polygon(const std::vector<CanvasPoint>& points) override {
        DrawnSinceFlush = true;
        RecordingCanvas::Polygon(points);
    }
    void TextOut(int x, int y, const std::string& text) override {
        DrawnSinceFlush = true;
        RecordingCanvas::TextOut(x, y, text);
    }
    // The base Flush is not called, since only the flag matters here.
    void Flush() override { DrawnSinceFlush = false; }
};

// A canvas that holds drawing back is complete after a paint, whatever the
// paint drew last.
TEST(QtCanvasPixelsTest, APaintEndsByFlushingTheCanvas) {
    for (const char* example : {"fe-o.csv", "fe-cr-o.csv"}) {
        const std::unique_ptr<SystemModel> system = LoadExample(example);
        ASSERT_NE(system, nullptr) << example;
        system->SetCanvasWidth(640);
        system->SetCanvasHeight(480);
        for (bool with_caption : {true, false}) {
            FlushWatchingCanvas canvas;
            // Painting with and without a caption changes what is drawn last, and either way the
            // paint must end with a Flush.
            ASSERT_TRUE(system->PaintDiagram(canvas, true, 1.0, with_caption));
            // Lines must have been drawn, so a paint that draws nothing cannot pass the check
            // below.
            EXPECT_FALSE(canvas.Lines.empty()) << example;
            EXPECT_FALSE(canvas.DrawnSinceFlush)
                << example << (with_caption ? " with" : " without") << " a caption";
        }
    }
}

}  // namespace
}  // namespace molvex
