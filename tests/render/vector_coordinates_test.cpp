// Vector pictures keep the fractions of a pixel the painter works out: the
// SVG file's regions are the recorded regions' whole pixels before the
// rounding, so that grids stay evenly spaced when a picture is enlarged.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QString>
#include <cmath>

#include "core/painter.h"
#include "core/system_model.h"
#include "render/image_export.h"
#include "tests/core/recording_canvas.h"
#include "tests/render/example_systems.h"

namespace molvex {
namespace {

// The vertices of each filled path of an SVG drawing, in order.
std::vector<std::vector<ScreenPoint>> SvgPolygons(const QString& svg) {
    static const QRegularExpression path(QStringLiteral("<path [^>]* d=\"([^\"]*)\""));
    static const QRegularExpression vertex(QStringLiteral("([-0-9.e]+),([-0-9.e]+)"));
    std::vector<std::vector<ScreenPoint>> polygons;
    for (const QRegularExpressionMatch& p : path.globalMatch(svg)) {
        std::vector<ScreenPoint> points;
        for (const QRegularExpressionMatch& v : vertex.globalMatch(p.captured(1))) {
            points.push_back({v.captured(1).toDouble(), v.captured(2).toDouble()});
        }
        // The path closes on its first vertex again.
        if (points.size() > 1 && points.back().X == points.front().X &&
            points.back().Y == points.front().Y) {
            points.pop_back();
        }
        polygons.push_back(points);
    }
    return polygons;
}

TEST(VectorCoordinates, SvgRegionsKeepTheFractionsOfTheirPixels) {
    auto system = LoadExample("fe-cr-o.csv");
    ASSERT_TRUE(system);
    const ViewFrame frame{640, 480};
    system->SetCanvasWidth(frame.CanvasWidth);
    system->SetCanvasHeight(frame.CanvasHeight);
    RecordingCanvas recorded;
    ASSERT_TRUE(system->DrawDiagram(recorded, false));
    const DiagramFile file = DiagramBytes(*system, frame, ImageFormat::Svg, true);
    ASSERT_TRUE(file.Ok());

    const auto polygons = SvgPolygons(QString::fromUtf8(file.Bytes));
    ASSERT_EQ(polygons.size(), recorded.Polygons.size());
    int fractions = 0, vertices = 0;
    for (std::size_t i = 0; i < polygons.size(); ++i) {
        ASSERT_EQ(polygons[i].size(), recorded.Polygons[i].Points.size()) << i;
        for (std::size_t k = 0; k < polygons[i].size(); ++k) {
            const ScreenPoint& exact = polygons[i][k];
            const CanvasPoint& pixel = recorded.Polygons[i].Points[k];
            // The file writes six digits: the pixel is the floor of the
            // exact place, give or take the last digit at a pixel's edge.
            EXPECT_NEAR(exact.X, pixel.X + 0.5, 0.5 + 1e-3) << i << " " << k;
            EXPECT_NEAR(exact.Y, pixel.Y + 0.5, 0.5 + 1e-3) << i << " " << k;
            fractions += exact.X != std::floor(exact.X) ? 1 : 0;
            ++vertices;
        }
    }
    // Nearly every projected vertex falls between whole pixels.
    EXPECT_GT(fractions, vertices / 2);
}

}  // namespace
}  // namespace molvex
