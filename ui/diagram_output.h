// The diagram leaving the program: copied to the clipboard, saved to an
// image file, printed. The controller's output tab and the diagram window's
// context menu (and its Ctrl+C) call these same functions.
//
// Vector pictures (metafile, SVG, PDF, the printed page) are painted anew
// from the model, each line once. Raster files and the clipboard's PNG are
// `window_picture`, the diagram window's image (DiagramView::Image()),
// exactly as shown; a null picture paints a new one of the canvas size.
// Every function does nothing while the document has no model, and tells the
// user in a box over `parent` when it fails.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include "core/painter.h"

class QMimeData;
class QPrinter;
class QWidget;

namespace molvex {

class Document;
class SystemModel;

// Puts the diagram on the clipboard as an enhanced metafile (image/x-emf), an
// SVG drawing (image/svg+xml) and a PNG image (image/png) together, so that
// office suites, vector editors and image editors each take the best they
// can. When one of them cannot be made the clipboard is left as it was.
void CopyDiagramImage(QWidget* parent, Document& document, const QImage& window_picture);

// What CopyDiagramImage puts on the clipboard; null when the diagram cannot
// be drawn.
QMimeData* DiagramMimeData(SystemModel& system, const QImage& window_picture);

// The phases and reference lines whose labels the diagram, drawn on a canvas
// of `canvas_size` as the diagram window draws it, leaves out for want of a
// clear place.
QStringList PhaseLabelsLeftOut(SystemModel& system, QSize canvas_size);

// Asks for a file name (preset with the caption and ".emf", in `folder`) and
// saves the diagram there in the format its extension names.
void SaveDiagramImage(QWidget* parent, Document& document, const QImage& window_picture,
                      const QString& folder);

// Saves the diagram to `path` in the format its extension names (.emf, .bmp,
// .jpg, .jpeg, .png, .svg, .pdf, in any case). Another extension writes
// nothing and says so; a failed write leaves the file as it was. True when
// the file was written.
bool SaveDiagramImageAs(QWidget* parent, Document& document, const QImage& window_picture,
                        const QString& path);

// Asks for a printer in the print dialog and prints the diagram there.
void PrintDiagram(QWidget* parent, Document& document);

// The canvas a picture of `paint_area` (the diagram window's drawing area)
// gets on a page of `page` printer pixels: scaled by the smaller of the two
// ratios, so that it keeps its proportions and fills the page in its tighter
// direction; the sides cut to whole pixels. Empty for an empty area.
QSize PrintCanvasSize(QSize paint_area, QSize page);

// Where and how large the printed diagram is drawn: the window's picture
// enlarged to the page, its margins and texts in the same proportion as on
// screen, so that the caption and the axes' texts keep the room they have
// there.
struct PrintLayout {
    ViewFrame Frame;
    double FontScale = 1;
};

// The layout of the window's picture (`window_view`, its canvas one pixel
// larger than its drawing area) on a page of `page` printer pixels at
// `resolution` dots per inch: the canvas of PrintCanvasSize, the window's
// margins and font sizes scaled as the canvas is. An empty frame when the
// window has no drawing area.
PrintLayout PrintLayoutOf(const ViewState& window_view, QSize page, int resolution);

// Prints the diagram on `printer`, as it is set up, in the layout
// PrintLayoutOf gives for the window's picture; the job is named after the
// caption. The model's view is left as it was. Returns why printing failed,
// or nothing.
QString PrintDiagramOn(SystemModel& system, QPrinter& printer);

}  // namespace molvex
