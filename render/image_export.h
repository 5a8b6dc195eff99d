// Writing the diagram to image files: raster images (PNG, BMP, JPEG) and
// vector files (SVG, PDF, enhanced metafiles), each of the canvas size of the
// frame it is drawn in.
#pragma once

#include <QByteArray>
#include <QImage>
#include <optional>
#include <string>

namespace molvex {

class SystemModel;
struct ViewFrame;

enum class ImageFormat { Png, Bmp, Jpeg, Svg, Pdf, Emf };

// The format a file name asks for by its extension (ASCII letters in any
// case): .png, .bmp, .jpg, .jpeg, .svg, .pdf, .emf; nothing for any other
// name.
std::optional<ImageFormat> ImageFormatFromPath(const std::string& path);

// One canvas pixel is one pixel of a 96-dpi device, so that a 12-point font is
// 16 pixels high in every format.
inline constexpr int kCanvasDpi = 96;

// The picture size when none is asked for: the diagram window's drawing area
// at its default size, 792 × 578 less a status bar of 23 pixels.
inline constexpr int kDefaultPictureWidth = 792;
inline constexpr int kDefaultPictureHeight = 555;
// Larger pictures would only exhaust memory.
inline constexpr int kMaxPictureSide = 16384;

// A white image for the painter: 32 bits per pixel at 96 dpi, so that font
// sizes in points come out as on every other canvas.
QImage MakeCanvasImage(int width, int height);

// The diagram painted in `frame` into a new image of the frame's canvas size,
// with line ends completed as raster targets need. A null image when the
// canvas has no area or the model cannot be drawn.
QImage RenderDiagramImage(SystemModel& system, const ViewFrame& frame, bool with_caption);

struct ExportResult {
    bool Ok = true;
    std::string Error;  // why the file could not be written
};

// Paints the diagram in `frame` and `format` and writes it to `path` (the system's bytes
// of the name, never re-encoded) through WriteFileBytes; vector formats get
// each line once. Raster formats write `picture` when it is not null (the
// diagram window's image, exactly as shown) and paint a new image otherwise.
// When the diagram cannot be drawn or the file cannot be written, `path`
// keeps what it held before, and the result says why.
ExportResult ExportDiagram(SystemModel& system, const ViewFrame& frame, const std::string& path,
                           ImageFormat format, bool with_caption, const QImage& picture = {});

// The file ExportDiagram writes, made in memory: its bytes, or why the
// diagram cannot be made into one.
struct DiagramFile {
    QByteArray Bytes;
    std::string Problem;  // empty when Bytes hold the file
    bool Ok() const { return Problem.empty(); }
};
DiagramFile DiagramBytes(SystemModel& system, const ViewFrame& frame, ImageFormat format,
                         bool with_caption, const QImage& picture = {});

}  // namespace molvex
