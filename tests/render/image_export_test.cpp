/*
 * Tests the diagram export against what the painter draws. The format comes from a path's
 * extension. PNG and BMP files are checked pixel by pixel for the colours recorded on a
 * RecordingCanvas. An SVG is parsed back by Qt and its elements are counted against the recorded
 * lines and polygons. A PDF is turned into an image by pdftoppm when that tool is installed. Each
 * TEST_F writes into its own QTemporaryDir through Path, and the failure tests check that an
 * export that cannot draw or cannot write keeps the existing file's bytes and puts the reason in
 * the result's Error text.
 */
#include "render/image_export.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <set>

#include "core/painter.h"
#include "core/system_model.h"
#include "tests/core/recording_canvas.h"
#include "tests/render/example_systems.h"
#include "tests/support/full_disk.h"

namespace molvex {
namespace {

// The frame of the exported pictures.
const ViewFrame kExportFrame{640, 480};

// An example whose own view is sized as the exported pictures are.
std::unique_ptr<SystemModel> LoadSizedExample(const std::string& name) {
    auto system = LoadExample(name);
    // The model's own size is set to kExportFrame's, so recording on a RecordingCanvas and
    // exporting into the frame lay out the same picture.
    system->SetCanvasWidth(640);
    system->SetCanvasHeight(480);
    return system;
}

// The colours the painter filled regions with, or drew segments in.
std::set<CanvasColor> PhaseColours(SystemModel& system) {
    RecordingCanvas canvas;
    // The recorded polygons give the fill colours; lines are matched against phase colours below,
    // since only a phase's colour is known here.
    system.DrawDiagram(canvas, false);
    std::set<CanvasColor> colours;
    for (const RecordedPolygon& polygon : canvas.Polygons) colours.insert(polygon.Fill);
    // A phase colour counts only if at least one recorded line was drawn in it, so a phase with no
    // visible line adds no colour that could never be found.
    for (const Phase* phase : system.DiagramPhases()) {
        if (!canvas.LinesIn(phase->Color()).empty()) colours.insert(phase->Color());
    }
    return colours;
}

// True on the first pixel whose red, green and blue match exactly; alpha is masked off both sides,
// so ARGB and RGB images compare alike.
bool ImageHas(const QImage& image, CanvasColor colour) {
    // CanvasColor keeps red in its low byte, green in the next and blue above it, the reverse of
    // QRgb; e.g. 0x0000FF becomes qRgb(255, 0, 0).
    const QRgb wanted = qRgb(colour & 0xFF, colour >> 8 & 0xFF, colour >> 16 & 0xFF);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if ((image.pixel(x, y) & 0xFFFFFF) == (wanted & 0xFFFFFF)) return true;
        }
    }
    return false;
}

class ImageExportTest : public ::testing::Test {
protected:
    // The folder and everything written into it go away with the fixture, so tests do not see each
    // other's files.
    std::string Path(const char* name) const { return dir.filePath(name).toStdString(); }
    QTemporaryDir dir;
};

TEST(ImageFormatTest, TheExtensionDecidesInAnyCase) {
    // Only the last extension decides, case is ignored, an extension on a folder or a bare name
    // without a dot gives nothing, and unlisted extensions give std::nullopt.
    const std::pair<const char*, std::optional<ImageFormat>> cases[] = {
        {"a.png", ImageFormat::Png},   {"a.PNG", ImageFormat::Png},
        {"a.bmp", ImageFormat::Bmp},   {"dir/a.Jpg", ImageFormat::Jpeg},
        {"a.jpeg", ImageFormat::Jpeg}, {"a.svg", ImageFormat::Svg},
        {"a.b.pdf", ImageFormat::Pdf}, {"a.EMF", ImageFormat::Emf},
        {"a.wmf", std::nullopt},       {"a.gif", std::nullopt},
        {"png", std::nullopt},         {"dir.png/a", std::nullopt},
        {"a.png.txt", std::nullopt},
    };
    for (const auto& [path, format] : cases) EXPECT_EQ(ImageFormatFromPath(path), format) << path;
}

TEST_F(ImageExportTest, RasterFilesHaveTheCanvasSizeAndThePhaseColours) {
    for (const char* example : {"fe-cr-o.csv", "fe-o.csv"}) {
        SCOPED_TRACE(example);
        auto system = LoadSizedExample(example);
        const std::set<CanvasColor> colours = PhaseColours(*system);
        // Without at least one colour the check below would pass with nothing tested.
        ASSERT_FALSE(colours.empty());
        for (const char* name : {"d.png", "d.bmp"}) {
            // The format is taken from the name, so the extension mapping is exercised as well;
            // both names have known extensions, so the optional holds a value.
            ASSERT_TRUE(
                ExportDiagram(*system, kExportFrame, Path(name), *ImageFormatFromPath(name), true)
                    .Ok);
            const QImage image(QString::fromStdString(Path(name)));
            ASSERT_EQ(image.size(), QSize(640, 480)) << name;
            for (CanvasColor colour : colours) EXPECT_TRUE(ImageHas(image, colour)) << name;
            // White must appear as well as the phase colours; with equal parts, 0xFFFFFF is the
            // same in either byte order.
            EXPECT_TRUE(ImageHas(image, 0xFFFFFF));
        }
        // JPEG is checked only for its size, since its lossy compression need not keep any colour
        // exactly, and ImageHas needs an exact match.
        ASSERT_TRUE(
            ExportDiagram(*system, kExportFrame, Path("d.jpg"), ImageFormat::Jpeg, true).Ok);
        EXPECT_EQ(QImage(QString::fromStdString(Path("d.jpg"))).size(), QSize(640, 480));
    }
}

TEST_F(ImageExportTest, SvgIsReadableAndDrawsEachLineOnce) {
    auto system = LoadSizedExample("fe-cr-o.csv");
    RecordingCanvas recorded;
    system->DrawDiagram(recorded, false);
    ASSERT_TRUE(ExportDiagram(*system, kExportFrame, Path("d.svg"), ImageFormat::Svg, true).Ok);
    const QString path = QString::fromStdString(Path("d.svg"));
    QSvgRenderer renderer(path);
    ASSERT_TRUE(renderer.isValid());
    EXPECT_EQ(renderer.viewBox(), QRect(0, 0, 640, 480));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray svg = file.readAll();
    // One polyline per recorded line and one path per recorded polygon, so the exporter may
    // neither split, repeat nor merge what the painter drew.
    EXPECT_EQ(svg.count("<polyline"), static_cast<qsizetype>(recorded.Lines.size()));
    EXPECT_EQ(svg.count("<path"), static_cast<qsizetype>(recorded.Polygons.size()));
    EXPECT_TRUE(svg.contains("Fe2O3"));
    EXPECT_TRUE(svg.contains("<title>Fe-Cr-O system at 298.15 K</title>"));
    // Every font is followed by a generic family, for readers without it.
    const QRegularExpression font_family(QStringLiteral("font-family=\"([^\"]*)\""));
    int fonts = 0;
    // Every font-family attribute must end in the generic family, and at least one must be found,
    // so the loop cannot pass on an SVG without text.
    for (const QRegularExpressionMatch& match : font_family.globalMatch(QString::fromUtf8(svg))) {
        EXPECT_TRUE(match.captured(1).endsWith(QStringLiteral(", sans-serif")))
            << match.captured(1).toStdString();
        ++fonts;
    }
    EXPECT_GT(fonts, 0);
}

TEST_F(ImageExportTest, PdfIsAPageOfTheCanvasSize) {
    auto system = LoadSizedExample("fe-cr-o.csv");
    ASSERT_TRUE(ExportDiagram(*system, kExportFrame, Path("d.pdf"), ImageFormat::Pdf, true).Ok);
    QFile file(QString::fromStdString(Path("d.pdf")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The header alone is checked before the optional step below, so it still runs when pdftoppm
    // is missing.
    EXPECT_TRUE(file.read(5) == "%PDF-");
    const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
    if (pdftoppm.isEmpty()) GTEST_SKIP() << "pdftoppm is not installed";
    QProcess process;
    process.start(pdftoppm,
                  {"-png", "-r", "96", "-singlefile", file.fileName(), dir.filePath("page")});
    // Thirty seconds at most; a hung tool fails the test instead of blocking it.
    ASSERT_TRUE(process.waitForFinished(30000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QImage page(dir.filePath("page.png"));
    EXPECT_EQ(page.size(), QSize(640, 480));
    for (CanvasColor colour : PhaseColours(*system)) EXPECT_TRUE(ImageHas(page, colour));
}

TEST_F(ImageExportTest, AFailedExportKeepsTheOldFileAndSaysWhy) {
    const std::string path = Path("keep.png");
    {
        QFile old(QString::fromStdString(path));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    SystemModel unready(1, 300);  // cannot be set up, so cannot be drawn
    // Each of these formats must refuse the model before replacing the file, with the same reason.
    for (ImageFormat format :
         {ImageFormat::Png, ImageFormat::Svg, ImageFormat::Pdf, ImageFormat::Emf}) {
        const ExportResult result = ExportDiagram(unready, ViewFrame{100, 100}, path, format, true);
        EXPECT_FALSE(result.Ok);
        EXPECT_NE(result.Error.find("cannot be drawn"), std::string::npos) << result.Error;
    }
    // The old bytes must survive all four refusals.
    QFile old(QString::fromStdString(path));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "old");

    auto system = LoadSizedExample("fe-o.csv");
    // A folder that does not exist: the export fails and the error names the path it could not
    // write.
    const ExportResult result =
        ExportDiagram(*system, kExportFrame, Path("missing/d.png"), ImageFormat::Png, true);
    EXPECT_FALSE(result.Ok);
    EXPECT_NE(result.Error.find("missing/d.png"), std::string::npos) << result.Error;
}

// A disk that fills while a picture is written: every format fails with the
// system's reason, and the old file keeps its bytes with no other file beside.
TEST_F(ImageExportTest, AFullDiskKeepsTheOldFileOfEveryFormat) {
    auto system = LoadSizedExample("fe-o.csv");
    const QByteArray old = "old picture";
    for (const char* name : {"d.png", "d.bmp", "d.jpg", "d.svg", "d.pdf", "d.emf"}) {
        SCOPED_TRACE(name);
        const std::string path = Path(name);
        {
            QFile file(QString::fromStdString(path));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write(old), old.size());
        }
        ExportResult result;
        {
            // While this object lives, files may grow no larger than the old picture, so writing
            // the new one fails with the system's "File too large"; the scope closes before the
            // old file is read back.
            const FileSizeLimit full_disk(static_cast<rlim_t>(old.size()));
            result = ExportDiagram(*system, kExportFrame, path, *ImageFormatFromPath(name), true);
        }
        EXPECT_FALSE(result.Ok);
        EXPECT_EQ(result.Error, "cannot write " + path + ": File too large");
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), old);
        // Only the picture's own name may remain in the folder, so no partial or temporary file is
        // left beside it.
        EXPECT_EQ(FolderEntries(dir.path().toStdString()), std::set<std::string>{name});
        // The folder is emptied before the next format, keeping the single-entry check above
        // exact.
        file.remove();
    }
}

}  // namespace
}  // namespace molvex
