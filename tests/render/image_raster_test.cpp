// A batch of regions and lines drawn on two threads (a full batch on a thread
// of its own while the next is taken, the last in bands of rows) must set
// every pixel as one thread does: shapes that straddle the bands' edges,
// that overlap in every order, thin lines steep and flat, and points.
#include "render/image_raster.h"

#include <gtest/gtest.h>

#include <QImage>
#include <random>
#include <vector>

#include "tests/support/threads_setting.h"

namespace molvex {
namespace {

struct Shape {
    std::vector<CanvasPoint> Points;  // two for a line
    bool IsLine = false;
    QRgb Colour = 0;
};

// Random fills (triangles to hexagons, small and tall) and lines inside an
// image of `width` × `height`, in random colours.
std::vector<Shape> RandomShapes(int count, int width, int height, unsigned seed) {
    std::mt19937 pick(seed);
    auto x = [&] { return static_cast<int>(pick() % static_cast<unsigned>(width)); };
    auto y = [&] { return static_cast<int>(pick() % static_cast<unsigned>(height)); };
    std::vector<Shape> shapes;
    for (int k = 0; k < count; ++k) {
        Shape shape;
        shape.Colour = qRgb(static_cast<int>(pick() % 256), static_cast<int>(pick() % 256),
                            static_cast<int>(pick() % 256));
        shape.IsLine = pick() % 2 == 0;
        const int corners = shape.IsLine ? 2 : 3 + static_cast<int>(pick() % 4);
        // Most shapes small, as a diagram's pieces are; some reach far.
        const int reach = pick() % 8 == 0 ? height : 12;
        const CanvasPoint at{x(), y()};
        for (int c = 0; c < corners; ++c) {
            const int dx = static_cast<int>(pick() % static_cast<unsigned>(2 * reach + 1)) - reach;
            const int dy = static_cast<int>(pick() % static_cast<unsigned>(2 * reach + 1)) - reach;
            shape.Points.push_back(
                {std::clamp(at.X + dx, 0, width - 1), std::clamp(at.Y + dy, 0, height - 1)});
        }
        if (shape.IsLine && pick() % 10 == 0) shape.Points[1] = shape.Points[0];  // a point
        shapes.push_back(std::move(shape));
    }
    return shapes;
}

QImage DrawnOn(int threads, const std::vector<Shape>& shapes, int width, int height) {
    const ThreadsSetting setting(threads);
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    RasterBatch batch(image.bits(), image.bytesPerLine(), width, height);
    for (const Shape& shape : shapes) {
        if (shape.IsLine) {
            batch.AddThinLine(
                QLine(shape.Points[0].X, shape.Points[0].Y, shape.Points[1].X, shape.Points[1].Y),
                shape.Colour);
        } else {
            batch.AddFill(shape.Points, shape.Colour);
        }
    }
    batch.Draw();
    return image;
}

TEST(RasterBatchTest, TwoThreadsSetEveryPixelAsOneDoes) {
    const struct {
        int Shapes, Width, Height;
    } cases[] = {
        {500, 200, 150},    // one small batch, drawn whole
        {5000, 320, 240},   // bands
        {60000, 800, 600},  // batches handed off, then bands
        {40000, 64, 7},     // fewer rows than bands would want
    };
    for (const auto& c : cases) {
        const std::vector<Shape> shapes = RandomShapes(c.Shapes, c.Width, c.Height, 11);
        const QImage one = DrawnOn(1, shapes, c.Width, c.Height);
        const QImage two = DrawnOn(2, shapes, c.Width, c.Height);
        EXPECT_TRUE(one == two) << c.Shapes << " shapes on " << c.Width << " × " << c.Height;
    }
}

}  // namespace
}  // namespace molvex
