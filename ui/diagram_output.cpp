/*
 * Turns a document's diagram into clipboard data, image files and printed pages. Each path first
 * checks that the document has a model, builds a ViewFrame from the model's view, and asks
 * DiagramBytes or PaintDiagramIn for the drawing; failures reach the user through ShowMessage. The
 * save dialog's filters and per-filter suffixes come from one table, so the offered types and the
 * appended extension stay in step. Printing derives a page layout from the window's view, scaling
 * the canvas, margins and fonts by one factor, then paints with a QPainter opened on the printer.
 */
#include "ui/diagram_output.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QStringList>
#include <algorithm>
#include <array>
#include <memory>
#include <optional>

#include "core/painter.h"
#include "core/system_model.h"
#include "render/image_export.h"
#include "render/qt_canvas.h"
#include "render/qt_text.h"
#include "ui/document.h"
#include "ui/message_box.h"
#include "ui/prompts.h"
#include "ui/save_file.h"

namespace molvex {

namespace {

const QString kEmfMimeType = QStringLiteral("image/x-emf");
const QString kSvgMimeType = QStringLiteral("image/svg+xml");
const QString kPngMimeType = QStringLiteral("image/png");

// The save dialog's file types: the text shown and the patterns behind it,
// the first being the extension a name without one gets.
struct FileType {
    QString Text;
    QStringList Patterns;
};

// Order matters: SaveDiagramImage pairs each entry's filter with its first pattern's suffix by
// index, so the last entry, which lists every pattern, gives emf.
std::array<FileType, 7> SaveFileTypes() {
    // The parenthesised patterns after the texts are Qt's; the dialog hides them.
    return {{
        {QCoreApplication::translate("molvex::DiagramOutput", "Enhanced metafiles (*.emf)"),
         {QStringLiteral("*.emf")}},
        {QCoreApplication::translate("molvex::DiagramOutput", "Bitmap files (*.bmp)"),
         {QStringLiteral("*.bmp")}},
        {QCoreApplication::translate("molvex::DiagramOutput", "JPEG image files (*.jpg)"),
         {QStringLiteral("*.jpg"), QStringLiteral("*.jpeg")}},
        {QCoreApplication::translate("molvex::DiagramOutput", "PNG image files (*.png)"),
         {QStringLiteral("*.png")}},
        {QCoreApplication::translate("molvex::DiagramOutput", "SVG drawings (*.svg)"),
         {QStringLiteral("*.svg")}},
        {QCoreApplication::translate("molvex::DiagramOutput", "PDF documents (*.pdf)"),
         {QStringLiteral("*.pdf")}},
        {QCoreApplication::translate("molvex::DiagramOutput",
                                     "All images (*.emf;*.bmp;*.jpg;*.jpeg;*.png;*.svg;*.pdf)"),
         {QStringLiteral("*.emf"), QStringLiteral("*.bmp"), QStringLiteral("*.jpg"),
          QStringLiteral("*.jpeg"), QStringLiteral("*.png"), QStringLiteral("*.svg"),
          QStringLiteral("*.pdf")}},
    }};
}

QString NameFilter(const FileType& type) {
    return type.Text + QStringLiteral(" (") + type.Patterns.join(QLatin1Char(' ')) +
           QLatin1Char(')');
}

// How much a picture of `paint_area` is enlarged to fill a page of `page`.
double PrintScale(QSize paint_area, QSize page) {
    // The smaller ratio keeps the picture on the page: an 800x600 area on a 4800x6400 page gives
    // min(10.67, 6) = 6, a 4800x3600 picture that fills the width.
    return std::min(static_cast<double>(page.height()) / paint_area.height(),
                    static_cast<double>(page.width()) / paint_area.width());
}

// The window's picture is drawn at this many dots per inch.
constexpr double kScreenDotsPerInch = 96;

}  // namespace

QMimeData* DiagramMimeData(SystemModel& system, const QImage& window_picture) {
    const bool with_caption = system.Style().ShowCaption;
    const ViewFrame frame = FrameOf(system.View());
    // All three pictures use the same frame and caption setting, so the clipboard's formats show
    // the same diagram.
    const DiagramFile metafile = DiagramBytes(system, frame, ImageFormat::Emf, with_caption);
    const DiagramFile svg = DiagramBytes(system, frame, ImageFormat::Svg, with_caption);
    const DiagramFile png =
        DiagramBytes(system, frame, ImageFormat::Png, with_caption, window_picture);
    // If any one of them fails, nothing is allocated and the caller gets null.
    if (!metafile.Ok() || !svg.Ok() || !png.Ok()) return nullptr;
    auto data = std::make_unique<QMimeData>();
    data->setData(kEmfMimeType, metafile.Bytes);
    data->setData(kSvgMimeType, svg.Bytes);
    data->setData(kPngMimeType, png.Bytes);
    // The caller takes ownership of the returned data.
    return data.release();
}

void CopyDiagramImage(QWidget* parent, Document& document, const QImage& window_picture) {
    if (!document.HasModel()) return;
    QMimeData* data = DiagramMimeData(*document.Model(), window_picture);
    if (data == nullptr) {
        ShowMessage(parent, MessageKind::Warning,
                    QCoreApplication::translate(
                        "molvex::DiagramOutput",
                        "The image could not be copied: the diagram cannot be drawn."));
        return;
    }
    // The clipboard takes the data over.
    QGuiApplication::clipboard()->setMimeData(data);
}

QStringList PhaseLabelsLeftOut(SystemModel& system, QSize canvas_size) {
    // A throwaway image of the window's canvas size: painting on it runs label placement exactly
    // as the window would, and only the report is kept.
    QImage image(canvas_size, QImage::Format_RGB32);
    QPainter painter(&image);
    QtCanvas canvas(painter);
    ViewFrame frame = FrameOf(system.View());
    // The view's own canvas size is replaced, so the labels are placed for `canvas_size`.
    frame.CanvasWidth = canvas_size.width();
    frame.CanvasHeight = canvas_size.height();
    QStringList phases;
    for (const std::string& phase :
         PaintDiagramReportingIn(system, frame, canvas, true, 1.0, system.Style().ShowCaption)
             .LabelsLeftOut) {
        phases << ToQString(phase);
    }
    return phases;
}

void SaveDiagramImage(QWidget* parent, Document& document, const QImage& window_picture,
                      const QString& folder) {
    if (!document.HasModel()) return;
    QStringList filters;
    QStringList suffixes;
    for (const FileType& type : SaveFileTypes()) {
        filters << NameFilter(type);
        // mid(2) drops "*.": "*.jpg" becomes "jpg", at the same index as its filter, so the dialog
        // can switch the default suffix when a filter is chosen.
        suffixes << type.Patterns.first().mid(2);
    }
    const QString path = CurrentPrompts().AskFileName(
        parent, {.Title = QCoreApplication::translate("molvex::DiagramOutput", "Save image"),
                 // The caption with the default extension: a caption such as
                 // "... at 298.15 K" would otherwise end in an extension of its own.
                 .Folder = folder,
                 .OfferedName = ToQString(document.Model()->DiagramName()) + QStringLiteral(".emf"),
                 .Filters = filters,
                 // A name typed without an extension gets the one of the chosen type.
                 .DefaultSuffix = QStringLiteral("emf"),
                 .FilterSuffixes = suffixes});
    // An empty path means the dialog was cancelled.
    if (path.isEmpty()) return;
    SaveDiagramImageAs(parent, document, window_picture, path);
}

bool SaveDiagramImageAs(QWidget* parent, Document& document, const QImage& window_picture,
                        const QString& path) {
    if (!document.HasModel()) return false;
    SystemModel& system = *document.Model();
    // The format comes only from the extension; the chosen filter is not consulted.
    const std::optional<ImageFormat> format = ImageFormatFromPath(path.toStdString());
    if (!format) {
        ShowMessage(parent, MessageKind::Warning,
                    QCoreApplication::translate(
                        "molvex::DiagramOutput",
                        "The type of the file \"%1\" is not known, so it was not saved. Choose "
                        "a name ending in .emf, .bmp, .jpg, .png, .svg or .pdf.")
                        .arg(QFileInfo(path).fileName()));
        return false;
    }
    const DiagramFile file = DiagramBytes(system, FrameOf(system.View()), *format,
                                          system.Style().ShowCaption, window_picture);
    if (!file.Ok()) {
        ShowMessage(parent, MessageKind::Warning,
                    QCoreApplication::translate("molvex::DiagramOutput",
                                                "The image could not be saved.\n%1")
                        .arg(ToQString(file.Problem)));
        return false;
    }
    // The result is the write's: false when WriteWholeFile fails.
    return WriteWholeFile(parent, path, file.Bytes);
}

void PrintDiagram(QWidget* parent, Document& document) {
    if (!document.HasModel()) return;
    // At high resolution, the layout is scaled to the printer's full dots per inch.
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, parent);
    if (CurrentPrompts().RunDialog(dialog) != QDialog::Accepted) return;
    const QString problem = PrintDiagramOn(*document.Model(), printer);
    if (!problem.isEmpty()) {
        ShowMessage(parent, MessageKind::Warning,
                    QCoreApplication::translate("molvex::DiagramOutput",
                                                "The diagram could not be printed.\n%1")
                        .arg(problem));
    }
}

QSize PrintCanvasSize(QSize paint_area, QSize page) {
    // An empty area would make PrintScale divide by a zero width or height.
    if (paint_area.isEmpty()) return {};
    const double scale = PrintScale(paint_area, page);
    // Cut toward zero, as canvas sizes always are.
    return {static_cast<int>(paint_area.width() * scale),
            static_cast<int>(paint_area.height() * scale)};
}

PrintLayout PrintLayoutOf(const ViewState& window_view, QSize page, int resolution) {
    // The window's image is one pixel larger than its drawing area.
    const QSize paint_area(window_view.CanvasWidth - 1, window_view.CanvasHeight - 1);
    const QSize canvas = PrintCanvasSize(paint_area, page);
    // A non-positive resolution cannot divide the font scale, so it also gives the empty layout.
    if (canvas.isEmpty() || resolution <= 0) return {};
    const double scale = PrintScale(paint_area, page);
    // Each margin is scaled by the canvas's factor and truncated the same way as the sides.
    auto scaled = [scale](int margin) { return static_cast<int>(margin * scale); };
    const ViewFrame window = FrameOf(window_view);
    return {.Frame = {canvas.width(),
                      canvas.height(),
                      {scaled(window.Margins.Left), scaled(window.Margins.Top),
                       scaled(window.Margins.Right), scaled(window.Margins.Bottom)}},
            // A point is resolution / 72 printer pixels, and 96 / 72 of the
            // window's.
            .FontScale = scale * kScreenDotsPerInch / resolution};
}

QString PrintDiagramOn(SystemModel& system, QPrinter& printer) {
    // The page is the printable area in printer pixels, at the same resolution that is passed to
    // the layout.
    const QSize page = printer.pageLayout().paintRectPixels(printer.resolution()).size();
    const PrintLayout layout = PrintLayoutOf(system.View(), page, printer.resolution());
    if (layout.Frame.CanvasWidth <= 0) return QStringLiteral("the picture has no area");
    printer.setDocName(ToQString(system.DiagramName()));

    QPainter painter;
    if (!painter.begin(&printer)) return QStringLiteral("the printer could not be started");
    bool drawn = false;
    {
        QtCanvas printer_canvas(painter);
        drawn = PaintDiagramIn(system, layout.Frame, printer_canvas, false, layout.FontScale,
                               system.Style().ShowCaption);
    }
    // A failed end is reported before the drawing result, since the page itself was not finished.
    if (!painter.end()) return QStringLiteral("the page could not be finished");
    return drawn ? QString() : QStringLiteral("the diagram cannot be drawn");
}

}  // namespace molvex
