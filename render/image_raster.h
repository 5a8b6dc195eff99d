// Regions and thin lines drawn straight into the pixels of a 32-bit image,
// as Qt's raster engine would draw them, and a batch of them drawn in bands
// of rows on the worker pool's threads.
#pragma once

#include <QLine>
#include <QRgb>
#include <QtGlobal>
#include <cstdint>
#include <future>
#include <vector>

#include "core/canvas.h"

namespace molvex {

// Draws straight into the pixels of a 32-bit image the two shapes a diagram
// is made of, as Qt's raster engine draws them, pixel for pixel: polygons
// filled without an outline (Qt's scan converter) and thin lines with round
// caps (Qt's cosmetic stroker). Both repeat Qt's fixed-point steps for
// whole-pixel vertices inside the image; the render tests compare them with
// Qt's own drawing. A raster may be kept to a band of rows: it steps every
// shape as over the whole image and sets only the pixels of its rows, so
// that bands drawn apart make the picture the whole image would.
class ImageRaster {
public:
    ImageRaster(uchar* bits, qsizetype stride, int width, int height)
        : bits_(bits), stride_(stride), width_(width), height_(height), end_row_(height) {}

    bool Contains(int x, int y) const { return x >= 0 && x < width_ && y >= 0 && y < height_; }
    // From now on only rows first_row to end_row − 1 are drawn into.
    void KeepToRows(int first_row, int end_row);
    void FillPolygon(const CanvasPoint* points, std::size_t count, QRgb colour);
    void ThinLine(QLine line, QRgb colour);

private:
    // An edge as the scan converter steps it down the rows: its x at each
    // row's centre, plus half a pixel, in 16.16 fixed point.
    struct ScanEdge {
        int Top = 0, Bottom = 0;  // the first and last row whose centre it crosses
        qint64 X = 0;             // at the top row
        qint64 Step = 0;          // from one row to the next
        int Winding = 0;          // +1 downwards, -1 upwards
    };
    struct ScanCrossing {
        int X = 0;
        int Winding = 0;
    };

    void AddScanEdge(CanvasPoint from, CanvasPoint to);
    bool FillMonotone(QRgb colour);
    void FillAnyShape(QRgb colour);
    std::size_t CrossingsOfRow(int row);
    void FillRow(int row, std::size_t crossings, QRgb colour);
    bool DrawsRow(int y) const { return y >= first_row_ && y < end_row_; }
    QRgb* Row(int y) const { return reinterpret_cast<QRgb*>(bits_ + y * stride_); }
    void SetPixel(int x, int y, QRgb colour) const {
        if (x >= 0 && x < width_ && DrawsRow(y)) Row(y)[x] = colour;
    }

    uchar* bits_;
    qsizetype stride_;
    int width_, height_;
    int first_row_ = 0, end_row_;  // the band drawn into
    // Kept from polygon to polygon, so that filling one allocates nothing.
    std::vector<ScanEdge> scan_edges_;                // by their top row
    std::vector<const ScanEdge*> downward_, upward_;  // by their top row
    std::vector<const ScanEdge*> row_edges_;          // those that cross the current row
    std::vector<ScanCrossing> scan_crossings_;        // of one row, as many as edges
};

// Regions and thin lines held back and then drawn together into an image,
// in the order they came. With more than one computation thread
// (core/worker_pool.h) a full batch is drawn on a thread of its own while
// the next one is taken, and the last one in bands of rows on the worker
// pool's threads: every pixel is set by the same shapes in the same order
// as on one thread, so the picture is the same, whatever the threads.
class RasterBatch {
public:
    RasterBatch(uchar* bits, qsizetype stride, int width, int height);
    // Waits for a batch still being drawn; what was not drawn is left out.
    ~RasterBatch();
    RasterBatch(const RasterBatch&) = delete;
    RasterBatch& operator=(const RasterBatch&) = delete;

    bool Contains(int x, int y) const { return whole_.Contains(x, y); }
    // The shapes must lie inside the image (Contains).
    void AddFill(const std::vector<CanvasPoint>& points, QRgb colour);
    void AddThinLine(QLine line, QRgb colour);
    // Draws everything the batch was given and empties it: the image holds
    // it all when this returns.
    void Draw();

private:
    struct Shape {
        QRgb Colour = 0;
        bool IsLine = false;
        std::uint32_t First = 0, Count = 0;  // in Shapes::Points (a line: its two ends)
        int Top = 0, Bottom = 0;             // the rows it may set
    };
    struct Shapes {
        std::vector<Shape> List;
        std::vector<CanvasPoint> Points;
        void Clear() {
            List.clear();
            Points.clear();
        }
    };
    void Add(const CanvasPoint* points, std::size_t count, bool is_line, QRgb colour);
    void HandOff();
    void WaitForHandedOff();
    void DrawHere();
    static void DrawBand(ImageRaster& band, const Shapes& shapes, int first_row, int end_row);

    uchar* bits_;
    qsizetype stride_;
    int width_, height_;
    ImageRaster whole_;               // draws on this thread
    std::vector<ImageRaster> bands_;  // one per band, made when first needed
    Shapes taking_;                   // the shapes added since the last hand-off
    Shapes handed_;                   // those being drawn on the other thread
    ImageRaster handed_raster_;       // draws them there
    std::future<void> handed_off_;    // of that drawing
    std::size_t largest_batch_;       // shapes taken before they are drawn
};

}  // namespace molvex
