// The printed page: the window's picture enlarged to the page with its
// margins and texts in proportion, so that the caption keeps clear of the
// tick labels as it does on screen.
#include <QImage>
#include <QPainter>
#include <QtTest>
#include <memory>

#include "core/canvas.h"
#include "core/painter.h"
#include "core/stage_pipeline.h"
#include "render/qt_canvas.h"
#include "tests/ui/example_models.h"
#include "ui/diagram_output.h"

using namespace molvex;

namespace {

// Passes everything on to a canvas and keeps where each text went.
class TextBoxes : public Canvas {
public:
    explicit TextBoxes(Canvas& to) : to_(to) {}
    QList<QPair<QString, QRect>> Texts;

    void SetPenColor(CanvasColor color) override { to_.SetPenColor(color); }
    void SetPenStyle(PenStyle style) override { to_.SetPenStyle(style); }
    void SetPenWidth(int width) override { to_.SetPenWidth(width); }
    void SetBrushColor(CanvasColor color) override { to_.SetBrushColor(color); }
    void SetBrushStyle(BrushStyle style) override { to_.SetBrushStyle(style); }
    void SetFontName(const std::string& name) override { to_.SetFontName(name); }
    void SetFontSize(int points) override { to_.SetFontSize(points); }
    void FillRect(int left, int top, int right, int bottom) override {
        to_.FillRect(left, top, right, bottom);
    }
    void MoveTo(int x, int y) override { to_.MoveTo(x, y); }
    void LineTo(int x, int y) override { to_.LineTo(x, y); }
    void Polygon(const std::vector<CanvasPoint>& points) override { to_.Polygon(points); }
    TextSize TextExtent(const std::string& text) override { return to_.TextExtent(text); }
    void TextOut(int x, int y, const std::string& text) override {
        const TextSize size = to_.TextExtent(text);
        Texts.append({QString::fromStdString(text), QRect(x, y, size.Width, size.Height)});
        to_.TextOut(x, y, text);
    }
    void Flush() override { to_.Flush(); }

private:
    Canvas& to_;
};

constexpr double kMetresPerInch = 0.0254;

}  // namespace

class PrintLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void MarginsAndFontsScaleWithThePage();
    void CaptionKeepsClearOfTheTickLabels();
};

void PrintLayoutTest::MarginsAndFontsScaleWithThePage() {
    ViewState window;
    window.CanvasWidth = 793;
    window.CanvasHeight = 556;
    // A page four times the drawing area across, at 600 dots per inch.
    const PrintLayout layout = PrintLayoutOf(window, QSize(4 * 792, 3000), 600);
    QCOMPARE(layout.Frame.CanvasWidth, 4 * 792);
    QCOMPARE(layout.Frame.CanvasHeight, 4 * 555);
    QCOMPARE(layout.Frame.Margins.Left, 4 * window.MarginLeft);
    QCOMPARE(layout.Frame.Margins.Top, 4 * window.MarginTop);
    QCOMPARE(layout.Frame.Margins.Right, 4 * window.MarginRight);
    QCOMPARE(layout.Frame.Margins.Bottom, 4 * window.MarginBottom);
    // Four times the window's 96 dots per inch in printer pixels.
    QCOMPARE(layout.FontScale, 4.0 * 96 / 600);

    window.CanvasWidth = 1;
    QCOMPARE(PrintLayoutOf(window, QSize(1000, 1000), 600).Frame.CanvasWidth, 0);
}

void PrintLayoutTest::CaptionKeepsClearOfTheTickLabels() {
    auto model = ExampleModel("fe-cr-o.csv");
    QVERIFY(model != nullptr);
    model->SetCanvasWidth(793);
    model->SetCanvasHeight(556);
    QVERIFY(UpdateModelStages(*model));
    // A page of 384 dots per inch, four times the window's: the texts are
    // four times as high in printer pixels as on screen.
    constexpr int kResolution = 384;
    const PrintLayout layout = PrintLayoutOf(model->View(), QSize(4 * 792, 4 * 555), kResolution);
    QImage page(layout.Frame.CanvasWidth, layout.Frame.CanvasHeight, QImage::Format_RGB32);
    page.setDotsPerMeterX(qRound(kResolution / kMetresPerInch));
    page.setDotsPerMeterY(qRound(kResolution / kMetresPerInch));
    QPainter painter(&page);
    QtCanvas canvas(painter);
    TextBoxes boxes(canvas);
    QVERIFY(PaintDiagramIn(*model, layout.Frame, boxes, false, layout.FontScale, true));

    const auto caption = std::find_if(boxes.Texts.begin(), boxes.Texts.end(), [](const auto& text) {
        return text.first == QStringLiteral("Fe-Cr-O system at 298.15 K");
    });
    QVERIFY(caption != boxes.Texts.end());
    QVERIFY(caption->second.height() >= 4 * 14);  // a 12-point text four times enlarged
    for (const auto& text : boxes.Texts) {
        if (&text == &*caption) continue;
        QVERIFY2(!text.second.intersects(caption->second), qPrintable(text.first));
    }
    QVERIFY(QRect(QPoint(0, 0), page.size()).contains(caption->second));
}

QTEST_MAIN(PrintLayoutTest)
#include "print_layout_test.moc"
