#include "render/image_raster.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "core/worker_pool.h"

namespace molvex {

void ImageRaster::KeepToRows(int first_row, int end_row) {
    first_row_ = first_row;
    end_row_ = end_row;
}

void ImageRaster::FillPolygon(const CanvasPoint* points, std::size_t count, QRgb colour) {
    scan_edges_.clear();
    for (std::size_t k = 0; k < count; ++k) AddScanEdge(points[k], points[(k + 1) % count]);
    if (scan_edges_.empty()) return;
    std::sort(scan_edges_.begin(), scan_edges_.end(),
              [](const ScanEdge& a, const ScanEdge& b) { return a.Top < b.Top; });
    if (!FillMonotone(colour)) FillAnyShape(colour);
}

// Most pieces of a diagram are convex, so each row between the top and the
// bottom meets one downward and one upward edge: the edges going down follow
// each other row after row, and so do those going up. Such a polygon is
// filled from one crossing to the other on each row, which is what the
// winding rule gives for two crossings of opposite winding, without the
// bookkeeping of the general fill. False, with nothing drawn, when the
// polygon is not of that shape.
bool ImageRaster::FillMonotone(QRgb colour) {
    downward_.clear();
    upward_.clear();
    for (const ScanEdge& edge : scan_edges_) {
        std::vector<const ScanEdge*>& chain = edge.Winding > 0 ? downward_ : upward_;
        if (!chain.empty() && chain.back()->Bottom + 1 != edge.Top) return false;
        chain.push_back(&edge);
    }
    if (downward_.empty() || upward_.empty() || downward_.front()->Top != upward_.front()->Top ||
        downward_.back()->Bottom != upward_.back()->Bottom) {
        return false;
    }
    auto down = downward_.cbegin(), up = upward_.cbegin();
    qint64 down_x = (*down)->X, up_x = (*up)->X;
    // The rows above the band are stepped through as over the whole image,
    // so that the band's rows get the crossings they would get there.
    for (int row = (*down)->Top; row < end_row_; ++row) {
        if (row >= first_row_) {
            const int a = static_cast<int>(std::clamp<qint64>(down_x >> 16, 0, width_));
            const int b = static_cast<int>(std::clamp<qint64>(up_x >> 16, 0, width_));
            QRgb* pixels = Row(row);
            std::fill(pixels + std::min(a, b), pixels + std::max(a, b), colour);
        }
        if (row == (*down)->Bottom) {
            if (++down == downward_.cend()) break;
            down_x = (*down)->X;
        } else {
            down_x += (*down)->Step;
        }
        if (row == (*up)->Bottom) {
            ++up;
            up_x = (*up)->X;
        } else {
            up_x += (*up)->Step;
        }
    }
    return true;
}

// The scan converter fills by the non-zero winding rule: on each row, the
// pixels from the crossing of one edge up to that of the next where the
// windings so far do not cancel. A crossing at x sets pixels from
// floor(x + 1/2) on. The rows are walked from the top; an edge joins the
// ones that cross the row when the walk reaches its top row and leaves after
// its bottom row.
void ImageRaster::FillAnyShape(QRgb colour) {
    int bottom = scan_edges_.front().Bottom;
    for (const ScanEdge& edge : scan_edges_) bottom = std::max(bottom, edge.Bottom);
    scan_crossings_.resize(scan_edges_.size());
    row_edges_.clear();
    auto next = scan_edges_.cbegin();
    bottom = std::min(bottom, end_row_ - 1);
    for (int row = next->Top; row <= bottom; ++row) {
        for (; next != scan_edges_.cend() && next->Top == row; ++next) row_edges_.push_back(&*next);
        std::erase_if(row_edges_, [row](const ScanEdge* edge) { return edge->Bottom < row; });
        if (DrawsRow(row)) FillRow(row, CrossingsOfRow(row), colour);
    }
}

// The vertices are whole pixels, so an edge from row y0 down to row y1
// crosses the centres of rows y0 to y1 − 1, the first half a row below its
// start. Its slope is cut to 16.16 fixed point toward zero, and the crossings
// follow by adding it row by row.
void ImageRaster::AddScanEdge(CanvasPoint from, CanvasPoint to) {
    constexpr qint64 kHalf = 1 << 15;  // half a pixel in 16.16
    int winding = 1;
    if (from.Y > to.Y) {
        std::swap(from, to);
        winding = -1;
    }
    if (from.Y == to.Y) return;
    const qint64 step =
        static_cast<int>(static_cast<double>(to.X - from.X) / (to.Y - from.Y) * 65536.0);
    const qint64 x = (static_cast<qint64>(from.X) << 16) + kHalf + ((step * kHalf) >> 16);
    scan_edges_.push_back({from.Y, to.Y - 1, x, step, winding});
}

// The crossings of the edges with a row, from left to right, at the start of
// scan_crossings_; their number. A row has few of them (two for a convex
// piece), so each is put in its place from the right.
std::size_t ImageRaster::CrossingsOfRow(int row) {
    std::size_t count = 0;
    for (const ScanEdge* edge : row_edges_) {
        const qint64 x = (edge->X + (row - edge->Top) * edge->Step) >> 16;
        // Inside the image by construction; kept there whatever the rounding.
        const ScanCrossing crossing{static_cast<int>(std::clamp<qint64>(x, 0, width_)),
                                    edge->Winding};
        std::size_t at = count++;
        for (; at > 0 && scan_crossings_[at - 1].X > crossing.X; --at) {
            scan_crossings_[at] = scan_crossings_[at - 1];
        }
        scan_crossings_[at] = crossing;
    }
    return count;
}

void ImageRaster::FillRow(int row, std::size_t crossings, QRgb colour) {
    QRgb* pixels = Row(row);
    int winding = 0, from = 0;
    for (std::size_t k = 0; k < crossings; ++k) {
        const ScanCrossing& crossing = scan_crossings_[k];
        if (winding != 0) std::fill(pixels + from, pixels + crossing.X, colour);
        from = crossing.X;
        winding += crossing.Winding;
    }
}

// The cosmetic stroker steps a line along its longer axis (x when both are
// equal), always from its top or left end, one pixel per row or column; the
// round caps stretch it by half a pixel at both ends, so both end pixels are
// set. Its position across is kept in 16.16 fixed point, the vertices in
// 26.6. A line of no length sets the pixel it is on.
void ImageRaster::ThinLine(QLine line, QRgb colour) {
    if (line.p1() == line.p2()) {
        SetPixel(line.x1(), line.y1(), colour);  // a line of no length: the pixel it is on
        return;
    }
    int a1 = line.x1() * 64, b1 = line.y1() * 64;  // along, across
    int a2 = line.x2() * 64, b2 = line.y2() * 64;
    const bool steep = std::abs(b2 - b1) > std::abs(a2 - a1);
    if (steep) {
        std::swap(a1, b1);
        std::swap(a2, b2);
    }
    if (a1 > a2) {
        std::swap(a1, a2);
        std::swap(b1, b2);
    }
    const qint64 step = static_cast<qint64>(b2 - b1) * 65536 / (a2 - a1);
    a1 -= 32;  // the caps
    a2 += 32;
    qint64 across = static_cast<qint64>(b1) * (1 << 10) - (step >> 1);
    int along = (a1 + 32) >> 6;
    const int end = (a2 + 32) >> 6;
    const int round = step > 0 ? 32 : 0;
    across += (along * 64 + round - a1) * step >> 6;
    for (; along < end; ++along, across += step) {
        const int at = static_cast<int>(across >> 16);
        if (steep) {
            SetPixel(at, along, colour);
        } else {
            SetPixel(along, at, colour);
        }
    }
}

namespace {

// A batch of this many shapes is drawn before it takes more: it stays in
// the cache, and a diagram of tens of thousands of pieces needs no copy of
// all its shapes. On one thread a small batch is drawn as fast as a large
// one and adds less to the memory of a paint; one handed to a thread of its
// own must be large enough to be worth starting the thread.
constexpr std::size_t kLargestBatchOnOneThread = 1024;
constexpr std::size_t kLargestBatchHandedOff = 16384;
// Fewer shapes are drawn on one thread: handing them out would cost more
// than it saves.
constexpr std::size_t kShapesWorthBands = 1024;
// Bands per thread: the pieces of a diagram gather in the box, so bands of
// equal height hold unequal work, and a thread done early takes another.
constexpr int kBandsPerThread = 3;

}  // namespace

RasterBatch::RasterBatch(uchar* bits, qsizetype stride, int width, int height)
    : bits_(bits),
      stride_(stride),
      width_(width),
      height_(height),
      whole_(bits, stride, width, height),
      handed_raster_(bits, stride, width, height),
      largest_batch_(ComputationThreads() < 2 ? kLargestBatchOnOneThread : kLargestBatchHandedOff) {
}

RasterBatch::~RasterBatch() {
    // Waits without passing on what the drawing threw: a destructor must not.
    if (handed_off_.valid()) handed_off_.wait();
}

void RasterBatch::AddFill(const std::vector<CanvasPoint>& points, QRgb colour) {
    Add(points.data(), points.size(), false, colour);
}

void RasterBatch::AddThinLine(QLine line, QRgb colour) {
    const CanvasPoint ends[2] = {{line.x1(), line.y1()}, {line.x2(), line.y2()}};
    Add(ends, 2, true, colour);
}

void RasterBatch::Add(const CanvasPoint* points, std::size_t count, bool is_line, QRgb colour) {
    if (count == 0) return;
    if (taking_.List.size() >= largest_batch_) HandOff();
    Shape shape{colour,
                is_line,
                static_cast<std::uint32_t>(taking_.Points.size()),
                static_cast<std::uint32_t>(count),
                points[0].Y,
                points[0].Y};
    for (std::size_t k = 0; k < count; ++k) {
        shape.Top = std::min(shape.Top, points[k].Y);
        shape.Bottom = std::max(shape.Bottom, points[k].Y);
        taking_.Points.push_back(points[k]);
    }
    // A thin line's round caps reach half a pixel beyond its ends, which
    // may round to the next row; a row more on each side is always enough.
    --shape.Top;
    ++shape.Bottom;
    taking_.List.push_back(shape);
}

// With a second thread, a full batch is drawn there while this one takes
// the next; the batch before it is finished first, so that the batches set
// their pixels in the order they came.
void RasterBatch::HandOff() {
    if (ComputationThreads() < 2) {
        DrawHere();
        return;
    }
    WaitForHandedOff();
    std::swap(taking_, handed_);
    handed_off_ = std::async(std::launch::async, [this] {
        DrawBand(handed_raster_, handed_, 0, height_);
        handed_.Clear();
    });
}

void RasterBatch::WaitForHandedOff() {
    if (handed_off_.valid()) handed_off_.get();
}

void RasterBatch::Draw() {
    WaitForHandedOff();
    DrawHere();
}

void RasterBatch::DrawHere() {
    if (taking_.List.empty()) return;
    const int threads = ComputationThreads();
    if (threads < 2 || taking_.List.size() < kShapesWorthBands) {
        DrawBand(whole_, taking_, 0, height_);
    } else {
        const int bands = std::min(threads * kBandsPerThread, height_);
        while (static_cast<int>(bands_.size()) < bands) {
            bands_.emplace_back(bits_, stride_, width_, height_);
        }
        WorkerPool::Shared().ForEach(bands, [&](int b) {
            DrawBand(bands_[static_cast<std::size_t>(b)], taking_, height_ * b / bands,
                     height_ * (b + 1) / bands);
        });
    }
    taking_.Clear();
}

void RasterBatch::DrawBand(ImageRaster& band, const Shapes& shapes, int first_row, int end_row) {
    band.KeepToRows(first_row, end_row);
    for (const Shape& shape : shapes.List) {
        if (shape.Bottom < first_row || shape.Top >= end_row) continue;
        const CanvasPoint* points = shapes.Points.data() + shape.First;
        if (shape.IsLine) {
            band.ThinLine(QLine(points[0].X, points[0].Y, points[1].X, points[1].Y), shape.Colour);
        } else {
            band.FillPolygon(points, shape.Count, shape.Colour);
        }
    }
}

}  // namespace molvex
