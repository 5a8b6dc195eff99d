#include "render/qt_canvas.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <string>
#include <vector>

#include "core/system_model.h"
#include "render/image_export.h"

namespace molvex {
namespace {

TEST(QtCanvasTest, FillRectLeavesOutTheRightAndBottomEdges) {
    QImage image = MakeCanvasImage(10, 10);
    {
        QPainter painter(&image);
        QtCanvas canvas(painter);
        canvas.SetBrushColor(MakeColor(255, 0, 0));
        canvas.FillRect(0, 0, 9, 9);
        canvas.SetBrushStyle(BrushStyle::Clear);
        canvas.FillRect(0, 0, 10, 10);  // a clear brush fills nothing
    }
    EXPECT_EQ(image.pixelColor(8, 8), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(9, 5), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(5, 9), QColor(Qt::white));
}

TEST(QtCanvasTest, LinesAndPolygonsUseThePenAndBrush) {
    QImage image = MakeCanvasImage(40, 40);
    {
        QPainter painter(&image);
        QtCanvas canvas(painter);
        canvas.SetBrushColor(MakeColor(0, 0, 255));
        canvas.SetPenStyle(PenStyle::Clear);
        canvas.Polygon({{10, 10}, {30, 10}, {30, 30}, {10, 30}});
        canvas.SetPenStyle(PenStyle::Solid);
        canvas.SetPenColor(MakeColor(0, 128, 0));
        canvas.SetPenWidth(0);
        canvas.MoveTo(0, 5);
        canvas.LineTo(39, 5);
        canvas.SetPenStyle(PenStyle::Clear);
        canvas.MoveTo(0, 35);
        canvas.LineTo(39, 35);  // a clear pen draws nothing
    }
    EXPECT_EQ(image.pixelColor(20, 20), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(5, 20), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(20, 5), QColor(0, 128, 0));
    EXPECT_EQ(image.pixelColor(20, 6), QColor(Qt::white));  // width 0 is one pixel
    EXPECT_EQ(image.pixelColor(20, 35), QColor(Qt::white));
}

TEST(QtCanvasTest, FontSizesAreInPointsOnA96DpiImage) {
    QImage image = MakeCanvasImage(200, 60);
    QPainter painter(&image);
    QtCanvas canvas(painter);
    canvas.SetFontName("DejaVu Sans");
    canvas.SetFontSize(12);
    EXPECT_EQ(QFontInfo(painter.font()).pixelSize(), 16);
    const TextSize twelve = canvas.TextExtent("Fe3O4");
    canvas.SetFontSize(24);
    const TextSize twenty_four = canvas.TextExtent("Fe3O4");
    EXPECT_GT(twelve.Width, 0);
    EXPECT_NEAR(twenty_four.Width, 2 * twelve.Width, 2);
    // A size of 0 falls back to the default font size instead of failing.
    canvas.SetFontSize(0);
    EXPECT_GT(canvas.TextExtent("Fe").Height, 0);
}

// Widths are kept per font and text, so a text measured again after the
// family or the size changed must be measured in the new font.
TEST(QtCanvasTest, TextsAreMeasuredInTheFontSetLast) {
    QImage image = MakeCanvasImage(200, 60);
    QPainter painter(&image);
    QtCanvas canvas(painter);
    const struct {
        const char* family;  // or, when none, the size changes
        int points;
    } steps[] = {
        {"DejaVu Sans", 0},  {nullptr, 12},      {"DejaVu Sans Mono", 0},
        {nullptr, 20},       {"DejaVu Sans", 0}, {nullptr, 12},
        {"DejaVu Serif", 0}, {nullptr, 0},       {"DejaVu Sans Mono", 0},
    };
    for (const auto& [family, points] : steps) {
        if (family != nullptr) {
            canvas.SetFontName(family);
        } else {
            canvas.SetFontSize(points);
        }
        const QFontMetrics metrics(painter.font(), &image);
        for (const char* text : {"iiii MM", "Fe3O4"}) {
            const TextSize measured = canvas.TextExtent(text);
            EXPECT_EQ(measured.Width, metrics.horizontalAdvance(text))
                << painter.font().key().toStdString();
            EXPECT_EQ(measured.Height, metrics.height()) << painter.font().key().toStdString();
        }
    }
}

TEST(QtCanvasTest, TextIsWrittenBelowAndRightOfItsCorner) {
    QImage image = MakeCanvasImage(120, 60);
    {
        QPainter painter(&image);
        QtCanvas canvas(painter);
        canvas.SetFontName("DejaVu Sans");
        canvas.SetFontSize(12);
        canvas.SetPenColor(MakeColor(0, 0, 0));
        canvas.SetBrushStyle(BrushStyle::Clear);
        canvas.TextOut(20, 20, "MMMM");
    }
    auto dark_in = [&](int x0, int y0, int x1, int y1) {
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                if (image.pixelColor(x, y).lightness() < 128) return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(dark_in(20, 20, 120, 40));
    EXPECT_FALSE(dark_in(0, 0, 120, 20));
    EXPECT_FALSE(dark_in(0, 0, 19, 60));
}

// A window keeps what texts measure from paint to paint: texts written by a
// later canvas, in another font than an earlier one used for the same
// texts, still have the size and the pixels of the painter's own writing.
TEST(QtCanvasTest, TextsKeptFromEarlierPaintsAreWrittenAsThePainterWritesThem) {
    const std::vector<std::string> texts = {"Fe3O4", "log a(O2)", "\u78c1\u9244\u9271"};
    QtTextMeasures measures;
    auto write = [&](const char* family, int points) {
        QImage image = MakeCanvasImage(240, 120);
        {
            QPainter painter(&image);
            QtCanvas canvas(painter, measures);
            canvas.SetFontName(family);
            canvas.SetFontSize(points);
            canvas.SetBrushStyle(BrushStyle::Clear);
            int y = 5;
            for (const std::string& text : texts) {
                canvas.TextOut(10, y, text);
                y += canvas.TextExtent(text).Height;
            }
        }
        return image;
    };
    write("DejaVu Serif", 20);
    const QImage by_canvas = write("DejaVu Sans", 12);

    QImage by_painter = MakeCanvasImage(240, 120);
    QPainter painter(&by_painter);
    QFont font("DejaVu Sans");
    font.setPointSize(12);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QFontMetrics metrics(font, &by_painter);
    int y = 5;
    for (const std::string& text : texts) {
        painter.drawText(QPoint(10, y + metrics.ascent()), QString::fromStdString(text));
        y += metrics.height();
    }
    painter.end();
    EXPECT_EQ(by_canvas, by_painter);
}

// A vector device that records how many lines each call hands it.
class LineCountingEngine : public QPaintEngine {
public:
    LineCountingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawLines(const QLine*, int count) override { LinesPerCall.push_back(count); }
    void drawLines(const QLineF*, int count) override { LinesPerCall.push_back(count); }
    Type type() const override { return QPaintEngine::User; }

    std::vector<int> LinesPerCall;
};

class LineCountingDevice : public QPaintDevice {
public:
    QPaintEngine* paintEngine() const override { return &engine_; }
    const std::vector<int>& LinesPerCall() const { return engine_.LinesPerCall; }

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
            case PdmWidth:
            case PdmHeight: return 100;
            case PdmDepth: return 32;
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY: return 96;
            default: return QPaintDevice::metric(metric);
        }
    }

private:
    mutable LineCountingEngine engine_;
};

// A PDF file would join lines drawn together into one path, which viewers
// antialias differently where the lines meet: vector devices get each line
// by itself, as if drawn at once.
TEST(QtCanvasTest, VectorDevicesGetOneLinePerCall) {
    LineCountingDevice device;
    {
        QPainter painter(&device);
        QtCanvas canvas(painter);
        for (int k = 0; k < 5; ++k) {
            canvas.MoveTo(10, 10 + k);
            canvas.LineTo(90, 20 + k);
            canvas.LineTo(10, 10 + k);
        }
        canvas.Flush();
    }
    EXPECT_EQ(device.LinesPerCall(), std::vector<int>(10, 1));
}

}  // namespace
}  // namespace molvex
