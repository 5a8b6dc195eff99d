/*
 * Turns the diagram into the bytes of a PNG, BMP, JPEG, SVG, PDF or EMF file and can write them to
 * a path. DiagramBytes rejects a frame without area, opens a buffer over the result's bytes and
 * passes it to WriteFormat, which picks one writer per format. Each writer returns an empty string
 * on success or a short reason. Raster formats save a 96-dpi image, either a given picture or one
 * drawn now; SVG and PDF are painted through a QtCanvas on a QPainter; EMF is painted on an
 * EmfCanvas. ExportDiagram writes the bytes to a file and puts "cannot write <path>: " before any
 * reason.
 */
#include "render/image_export.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QString>
#include <QSvgGenerator>
#include <algorithm>
#include <cctype>
#include <map>
#include <string_view>

#include "core/ascii_text.h"
#include "core/file_write.h"
#include "core/painter.h"
#include "core/system_model.h"
#include "render/emf_canvas.h"
#include "render/qt_canvas.h"
#include "render/qt_text.h"

namespace molvex {

namespace {

// 96 dots per inch in dots per metre, for images.
constexpr int kCanvasDotsPerMetre = 3780;
// Turns canvas pixels into PDF page points.
constexpr double kPointsPerInch = 72;

// The writers signal success with an empty QString, so every reason must be non-empty.
const QString kNotDrawable = QStringLiteral("the diagram cannot be drawn");
const QString kWriteFailed = QStringLiteral("writing failed");

// Paints the diagram with a painter already active on its device; false when
// the model could not be brought up to date.
bool PaintOn(QPainter& painter, SystemModel& system, const ViewFrame& frame,
             bool complete_line_ends, bool with_caption) {
    QtCanvas canvas(painter);
    return PaintDiagramIn(system, frame, canvas, complete_line_ends, 1.0, with_caption);
}

// Success is the default-constructed result, as returned at the end of ExportDiagram.
ExportResult CannotWrite(const std::string& path, const std::string& reason) {
    return {false, "cannot write " + path + ": " + reason};
}

// Each writer returns why it failed, or nothing.
QString WriteRaster(SystemModel& system, const ViewFrame& frame, QIODevice& device,
                    const char* format, bool with_caption, const QImage& picture) {
    // A non-null picture is saved as it is, without painting the model again; a null one from
    // RenderDiagramImage means no area or a failed paint.
    const QImage image =
        picture.isNull() ? RenderDiagramImage(system, frame, with_caption) : picture;
    if (image.isNull()) return kNotDrawable;
    return image.save(&device, format) ? QString() : kWriteFailed;
}

QString PaintVector(QPaintDevice& device, SystemModel& system, const ViewFrame& frame,
                    bool with_caption) {
    QPainter painter;
    if (!painter.begin(&device)) return kWriteFailed;
    // Painting can fail and end() must still run. A failed end() is reported before a failed
    // paint.
    const bool drawn = PaintOn(painter, system, frame, false, with_caption);
    if (!painter.end()) return kWriteFailed;
    return drawn ? QString() : kNotDrawable;
}

QString PaintSvg(SystemModel& system, const ViewFrame& frame, QIODevice& device,
                 bool with_caption) {
    QSvgGenerator generator;
    generator.setOutputDevice(&device);
    // The size and the view box are the same, so the drawing is neither scaled nor cropped.
    generator.setSize(QSize(frame.CanvasWidth, frame.CanvasHeight));
    generator.setViewBox(QRect(0, 0, frame.CanvasWidth, frame.CanvasHeight));
    // The generator's default is 72 dpi; at 96 one canvas pixel is one SVG pixel.
    generator.setResolution(kCanvasDpi);
    generator.setTitle(ToQString(system.DiagramName()));
    return PaintVector(generator, system, frame, with_caption);
}

// The generic family that stands in for `family` where it is missing: a
// reader without the chosen font would otherwise fall back to its own
// default, often a serif one.
QString GenericFamilyOf(const QString& family) {
    // Fixed pitch is tested first. "Serif" counts only without "Sans", so a name like "Example
    // Sans Serif" gets sans-serif, while "Example Serif" gets serif.
    if (QFontDatabase::isFixedPitch(family)) return QStringLiteral("monospace");
    const bool serif = (family.contains(QStringLiteral("Serif"), Qt::CaseInsensitive) &&
                        !family.contains(QStringLiteral("Sans"), Qt::CaseInsensitive)) ||
                       family.contains(QStringLiteral("Mincho"), Qt::CaseInsensitive) ||
                       family.contains(QStringLiteral("Times"), Qt::CaseInsensitive);
    return serif ? QStringLiteral("serif") : QStringLiteral("sans-serif");
}

// Each font-family of the SVG text followed by its generic family.
QByteArray WithGenericFamilies(const QByteArray& svg) {
    // Only values without a comma or quote match, so an attribute that already lists several
    // families is left unchanged.
    static const QRegularExpression font_family(QStringLiteral("font-family=\"([^\",]*)\""));
    const QString text = QString::fromUtf8(svg);
    QString result;
    qsizetype copied = 0;
    // Copies the text between matches unchanged and rewrites each match, e.g. font-family="Example
    // Sans" becomes font-family="Example Sans, sans-serif".
    for (const QRegularExpressionMatch& match : font_family.globalMatch(text)) {
        const QString family = match.captured(1);
        result += QStringView(text).mid(copied, match.capturedStart() - copied);
        result += QStringLiteral("font-family=\"%1, %2\"").arg(family, GenericFamilyOf(family));
        copied = match.capturedEnd();
    }
    result += QStringView(text).mid(copied);
    return result.toUtf8();
}

QString WriteSvg(SystemModel& system, const ViewFrame& frame, QIODevice& device,
                 bool with_caption) {
    QByteArray svg;
    // The SVG is made in memory first, so the families can be completed before anything reaches
    // the device, and nothing is written when painting fails.
    QBuffer buffer(&svg);
    buffer.open(QIODevice::WriteOnly);
    const QString problem = PaintSvg(system, frame, buffer, with_caption);
    if (!problem.isEmpty()) return problem;
    const QByteArray completed = WithGenericFamilies(svg);
    // A short write counts as a failure.
    return device.write(completed) == completed.size() ? QString() : kWriteFailed;
}

QString WritePdf(SystemModel& system, const ViewFrame& frame, QIODevice& device,
                 bool with_caption) {
    QPdfWriter writer(&device);
    // At 96 dpi one painter unit is one canvas pixel.
    writer.setResolution(kCanvasDpi);
    writer.setTitle(ToQString(system.DiagramName()));
    writer.setCreator(QStringLiteral("Molvex"));
    // One page of exactly the canvas size, without margins.
    const QSizeF points(frame.CanvasWidth * kPointsPerInch / kCanvasDpi,
                        frame.CanvasHeight * kPointsPerInch / kCanvasDpi);
    writer.setPageLayout(
        QPageLayout(QPageSize(points, QPageSize::Point), QPageLayout::Portrait, QMarginsF()));
    return PaintVector(writer, system, frame, with_caption);
}

QString WriteMetafile(SystemModel& system, const ViewFrame& frame, QIODevice& device,
                      bool with_caption) {
    // The frame is checked for area before any writer runs, so the metafile never gets a zero or
    // negative size.
    EmfCanvas canvas(frame.CanvasWidth, frame.CanvasHeight, system.DiagramName());
    if (!PaintDiagramIn(system, frame, canvas, false, 1.0, with_caption)) return kNotDrawable;
    // Finish is called only after all painting, since nothing is recorded afterwards; empty bytes
    // mean libEMF could not make or close the metafile.
    const QByteArray metafile = canvas.Finish();
    if (metafile.isEmpty()) return QStringLiteral("the metafile could not be made");
    return device.write(metafile) == metafile.size() ? QString() : kWriteFailed;
}

QString WriteFormat(SystemModel& system, const ViewFrame& frame, QIODevice& device,
                    ImageFormat format, bool with_caption, const QImage& picture) {
    switch (format) {
        case ImageFormat::Png:
            return WriteRaster(system, frame, device, "PNG", with_caption, picture);
        case ImageFormat::Bmp:
            return WriteRaster(system, frame, device, "BMP", with_caption, picture);
        case ImageFormat::Jpeg:
            // Qt's name for the JPEG writer.
            return WriteRaster(system, frame, device, "JPG", with_caption, picture);
        case ImageFormat::Svg: return WriteSvg(system, frame, device, with_caption);
        case ImageFormat::Pdf: return WritePdf(system, frame, device, with_caption);
        case ImageFormat::Emf: return WriteMetafile(system, frame, device, with_caption);
    }
    // Reached only by a value outside the enumeration.
    return kWriteFailed;
}

bool HasArea(const ViewFrame& frame) { return frame.CanvasWidth > 0 && frame.CanvasHeight > 0; }

}  // namespace

std::optional<ImageFormat> ImageFormatFromPath(const std::string& path) {
    static const std::map<std::string, ImageFormat> formats{
        {".png", ImageFormat::Png},   {".bmp", ImageFormat::Bmp}, {".jpg", ImageFormat::Jpeg},
        {".jpeg", ImageFormat::Jpeg}, {".svg", ImageFormat::Svg}, {".pdf", ImageFormat::Pdf},
        {".emf", ImageFormat::Emf},
    };
    // With no separator, npos + 1 wraps to 0 and the whole path is the name. A dot before the
    // name, as in "out.d/picture", belongs to a folder, so there is no format.
    const std::size_t name_start = path.find_last_of("/\\") + 1;
    const std::size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || dot < name_start) return std::nullopt;
    // The extension is lowercased, so "A.PNG" gives Png. A path ending in "." yields "." and no
    // format.
    const auto format = formats.find(LowerAscii(path.substr(dot)));
    if (format == formats.end()) return std::nullopt;
    return format->second;
}

QImage MakeCanvasImage(int width, int height) {
    // Format_RGB32 has no alpha. The white fill is the background wherever nothing is painted, and
    // 3780 dots per metre records about 96 dpi for readers.
    QImage image(width, height, QImage::Format_RGB32);
    image.setDotsPerMeterX(kCanvasDotsPerMetre);
    image.setDotsPerMeterY(kCanvasDotsPerMetre);
    image.fill(Qt::white);
    return image;
}

QImage RenderDiagramImage(SystemModel& system, const ViewFrame& frame, bool with_caption) {
    // A frame without area gives a null image, which WriteRaster reports as not drawable.
    if (!HasArea(frame)) return {};
    QImage image = MakeCanvasImage(frame.CanvasWidth, frame.CanvasHeight);
    QPainter painter(&image);
    // Only this raster path passes true for complete_line_ends; the vector writers pass false.
    if (!PaintOn(painter, system, frame, true, with_caption)) return {};
    return image;
}

ExportResult ExportDiagram(SystemModel& system, const ViewFrame& frame, const std::string& path,
                           ImageFormat format, bool with_caption, const QImage& picture) {
    const DiagramFile file = DiagramBytes(system, frame, format, with_caption, picture);
    if (!file.Ok()) return CannotWrite(path, file.Problem);
    // The view reads the bytes in place for the write.
    const FileWriteResult written = WriteFileBytes(
        path,
        std::string_view(file.Bytes.constData(), static_cast<std::size_t>(file.Bytes.size())));
    if (!written.Ok) return CannotWrite(path, written.Error);
    return {};
}

DiagramFile DiagramBytes(SystemModel& system, const ViewFrame& frame, ImageFormat format,
                         bool with_caption, const QImage& picture) {
    if (!HasArea(frame)) return {{}, "the picture has no area"};
    DiagramFile file;
    QBuffer buffer(&file.Bytes);
    // The buffer writes straight into file.Bytes. When the result is not Ok, any partly written
    // bytes are dropped, so a reason never comes with output.
    buffer.open(QIODevice::WriteOnly);
    file.Problem = WriteFormat(system, frame, buffer, format, with_caption, picture).toStdString();
    buffer.close();
    if (!file.Ok()) file.Bytes.clear();
    return file;
}

}  // namespace molvex
