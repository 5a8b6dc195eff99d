#include "render/emf_canvas.h"

#include <QFont>
#include <QFontInfo>
#include <QString>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>

#include "render/image_export.h"
#include "render/qt_text.h"

// libEMF comes last: its headers define min, max, TextOut, IN, OUT and more.
// Its handles are numbers, 0 for none.
#include <libEMF/emf.h>
#undef min
#undef max
#undef TextOut

namespace molvex {

namespace {

constexpr double kHundredthsOfMmPerInch = 2540;
constexpr double kPointsPerInch = 72;

// The smallest rectangle around everything recorded, both corners inside;
// right of left and below top once anything is.
struct Bounds {
    int Left = 0, Top = 0, Right = -1, Bottom = -1;

    void Include(int left, int top, int right, int bottom) {
        if (Right < Left) {
            *this = {left, top, right, bottom};
            return;
        }
        Left = std::min(Left, left);
        Top = std::min(Top, top);
        Right = std::max(Right, right);
        Bottom = std::max(Bottom, bottom);
    }
};

// libEMF records in the pixels of a reference device of its own, 1024 × 768
// pixels on 320 × 240 mm (80 dpi). Canvas pixels are 96-dpi pixels, so the
// header names a 96-dpi device instead; with libEMF's, a reader would scale
// the drawing by 96/80 and cut it off at the frame.
constexpr qint32 kDevicePixels[] = {1920, 1440};
constexpr qint32 kDeviceMillimetres[] = {508, 381};
// Offsets in the header record.
constexpr int kHeaderSizeOffset = 4;
constexpr int kBoundsOffset = 8;
constexpr int kDeviceOffset = 72;
constexpr int kMillimetresOffset = 80;
constexpr int kMicrometresOffset = 100;

void WriteNumbers(QByteArray& metafile, int offset, std::initializer_list<qint32> numbers) {
    for (qint32 number : numbers) {
        qToLittleEndian<qint32>(number, metafile.data() + offset);
        offset += 4;
    }
}

// Sets the header's bounds, which libEMF works out for lines only, and its
// reference device.
void CompleteHeader(QByteArray& metafile, const Bounds& bounds) {
    if (metafile.size() < kMicrometresOffset) return;
    WriteNumbers(metafile, kBoundsOffset, {bounds.Left, bounds.Top, bounds.Right, bounds.Bottom});
    WriteNumbers(metafile, kDeviceOffset, {kDevicePixels[0], kDevicePixels[1]});
    WriteNumbers(metafile, kMillimetresOffset, {kDeviceMillimetres[0], kDeviceMillimetres[1]});
    const qint32 header_size = qFromLittleEndian<qint32>(metafile.constData() + kHeaderSizeOffset);
    if (header_size >= kMicrometresOffset + 8) {
        WriteNumbers(metafile, kMicrometresOffset,
                     {kDeviceMillimetres[0] * 1000, kDeviceMillimetres[1] * 1000});
    }
}

LONG HundredthsOfMm(int pixels) {
    return static_cast<LONG>(std::lround(pixels * kHundredthsOfMmPerInch / kCanvasDpi));
}

const WCHAR* Utf16(const QString& text) { return reinterpret_cast<const WCHAR*>(text.utf16()); }

}  // namespace

// The metafile being written into memory, and what is selected into it, so
// that a pen, brush or font is recorded only when it changes.
struct EmfCanvas::Metafile {
    struct Pen {
        bool Drawn = true;
        CanvasColor Color = 0;
        int Width = 1;
        friend bool operator==(const Pen&, const Pen&) = default;
    };
    struct Brush {
        bool Filled = true;
        CanvasColor Color = 0;
        friend bool operator==(const Brush&, const Brush&) = default;
    };
    struct Font {
        std::string Name;
        int Points = 0;
        friend bool operator==(const Font&, const Font&) = default;
    };

    Metafile() : stream(open_memstream(&buffer, &size)) {}
    ~Metafile() {
        if (dc != 0) DeleteEnhMetaFile(CloseEnhMetaFileWithFILE(dc));
        for (HGDIOBJ object : {pen_object, brush_object, font_object}) {
            if (object != 0) DeleteObject(object);
        }
        if (stream != nullptr) std::fclose(stream);
        std::free(buffer);
    }
    Metafile(const Metafile&) = delete;
    Metafile& operator=(const Metafile&) = delete;

    // Selects `object` in place of `owned`, which is deleted (a stock object
    // never is).
    void Select(HGDIOBJ object, HGDIOBJ& owned, bool stock) {
        SelectObject(dc, object);
        if (owned != 0) DeleteObject(owned);
        owned = stock ? 0 : object;
    }

    char* buffer = nullptr;
    std::size_t size = 0;
    FILE* stream = nullptr;
    HDC dc = 0;
    std::optional<Pen> pen;
    std::optional<Brush> brush;
    std::optional<Font> font;
    HGDIOBJ pen_object = 0, brush_object = 0, font_object = 0;
    // Where the metafile's own current position is, when known.
    std::optional<CanvasPoint> position;
    Bounds drawn;
};

EmfCanvas::EmfCanvas(int width, int height, const std::string& title)
    : metafile_(std::make_unique<Metafile>()),
      measure_image_(MakeCanvasImage(1, 1)),
      measure_painter_(&measure_image_),
      measure_canvas_(measure_painter_) {
    if (metafile_->stream == nullptr) return;
    const RECT frame{0, 0, HundredthsOfMm(width), HundredthsOfMm(height)};
    // The description: the program's name and the picture's, each ended by a
    // null, and a null after both.
    const QString description =
        QStringLiteral("Molvex") + QChar() + ToQString(title) + QChar() + QChar();
    metafile_->dc = CreateEnhMetaFileWithFILEW(0, metafile_->stream, &frame, Utf16(description));
    if (metafile_->dc == 0) return;
    // Texts are black on no background (a solid brush fills their box
    // first), placed by their top-left corner; regions fill by the non-zero
    // winding rule.
    SetTextColor(metafile_->dc, 0);
    SetBkMode(metafile_->dc, TRANSPARENT);
    SetTextAlign(metafile_->dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    SetPolyFillMode(metafile_->dc, WINDING);
}

EmfCanvas::~EmfCanvas() = default;

QByteArray EmfCanvas::Finish() {
    if (metafile_->dc == 0) return {};
    const HENHMETAFILE closed = CloseEnhMetaFileWithFILE(metafile_->dc);
    metafile_->dc = 0;
    if (closed == 0) return {};
    DeleteEnhMetaFile(closed);
    if (std::fflush(metafile_->stream) != 0) return {};
    QByteArray bytes(metafile_->buffer, static_cast<qsizetype>(metafile_->size));
    CompleteHeader(bytes, metafile_->drawn);
    return bytes;
}

void EmfCanvas::SetPenColor(CanvasColor color) { pen_color_ = color; }

void EmfCanvas::SetPenStyle(PenStyle style) { pen_style_ = style; }

void EmfCanvas::SetPenWidth(int width) {
    // Width 0 and 1 are both one canvas pixel: a metafile's width 0 would be
    // a hairline of the output device.
    pen_width_ = width > 1 ? width : 1;
}

void EmfCanvas::SetBrushColor(CanvasColor color) {
    brush_color_ = color;
    brush_style_ = BrushStyle::Solid;
}

void EmfCanvas::SetBrushStyle(BrushStyle style) { brush_style_ = style; }

void EmfCanvas::SetFontName(const std::string& name) {
    font_name_ = name;
    measure_canvas_.SetFontName(name);
}

void EmfCanvas::SetFontSize(int points) {
    font_points_ = points;
    measure_canvas_.SetFontSize(points);
}

void EmfCanvas::FillRect(int left, int top, int right, int bottom) {
    if (brush_style_ == BrushStyle::Clear || right <= left || bottom <= top) return;
    // A polygon without an outline fills exactly the pixels left of its right
    // edge and above its bottom one.
    UsePen(false);
    UseBrush(true);
    RecordPolygon({{left, top}, {right, top}, {right, bottom}, {left, bottom}});
    metafile_->drawn.Include(left, top, right - 1, bottom - 1);
}

void EmfCanvas::MoveTo(int x, int y) { position_ = {x, y}; }

void EmfCanvas::LineTo(int x, int y) {
    const CanvasPoint from = position_;
    position_ = {x, y};
    if (pen_style_ == PenStyle::Clear || metafile_->dc == 0) return;
    UsePen(true);
    // Lines that continue one another with the same pen need no move in
    // between; every other line starts with its start point.
    if (metafile_->position != from) ::MoveToEx(metafile_->dc, from.X, from.Y, nullptr);
    ::LineTo(metafile_->dc, x, y);
    metafile_->position = position_;
    const int half = pen_width_ / 2;
    metafile_->drawn.Include(std::min(from.X, x) - half, std::min(from.Y, y) - half,
                             std::max(from.X, x) + half, std::max(from.Y, y) + half);
}

void EmfCanvas::Polygon(const std::vector<CanvasPoint>& points) {
    UsePen(pen_style_ == PenStyle::Solid);
    UseBrush(brush_style_ == BrushStyle::Solid);
    RecordPolygon(points);
    const int half = pen_style_ == PenStyle::Solid ? pen_width_ / 2 : 0;
    for (const CanvasPoint& p : points) {
        metafile_->drawn.Include(p.X - half, p.Y - half, p.X + half, p.Y + half);
    }
}

TextSize EmfCanvas::TextExtent(const std::string& text) { return measure_canvas_.TextExtent(text); }

void EmfCanvas::TextOut(int x, int y, const std::string& text) {
    if (metafile_->dc == 0) return;
    const TextSize size = TextExtent(text);
    FillRect(x, y, x + size.Width, y + size.Height);
    metafile_->drawn.Include(x, y, x + size.Width, y + size.Height);
    UseFont();
    const QString units = ToQString(text);
    const std::vector<int> advances = CharacterAdvances(text);
    ExtTextOutW(metafile_->dc, x, y, 0, nullptr, Utf16(units), static_cast<UINT>(units.size()),
                advances.data());
    metafile_->position.reset();
}

void EmfCanvas::UsePen(bool drawn) {
    const Metafile::Pen pen =
        drawn ? Metafile::Pen{true, pen_color_, pen_width_} : Metafile::Pen{false};
    if (metafile_->dc == 0 || metafile_->pen == pen) return;
    metafile_->pen = pen;
    // A solid pen has round ends and joins, as on every other canvas.
    // A new pen starts a new path in some readers, which then need its start
    // point again.
    metafile_->position.reset();
    if (drawn) {
        metafile_->Select(CreatePen(PS_SOLID, pen.Width, pen.Color), metafile_->pen_object, false);
    } else {
        metafile_->Select(GetStockObject(NULL_PEN), metafile_->pen_object, true);
    }
}

void EmfCanvas::UseBrush(bool filled) {
    const Metafile::Brush brush =
        filled ? Metafile::Brush{true, brush_color_} : Metafile::Brush{false};
    if (metafile_->dc == 0 || metafile_->brush == brush) return;
    metafile_->brush = brush;
    if (filled) {
        metafile_->Select(CreateSolidBrush(brush.Color), metafile_->brush_object, false);
    } else {
        metafile_->Select(GetStockObject(NULL_BRUSH), metafile_->brush_object, true);
    }
}

void EmfCanvas::UseFont() {
    const Metafile::Font font{font_name_, font_points_};
    if (metafile_->font == font) return;
    metafile_->font = font;
    // The font the texts were measured with, under the name the font
    // matching gave it, at the surface's default size when none is set.
    const QString family = QFontInfo(QFont(ToQString(font_name_))).family().left(LF_FACESIZE - 1);
    const int points = font_points_ > 0 ? font_points_ : QFont().pointSize();
    // A negative height asks for the size of the characters themselves, as
    // a size in points does.
    // Held to sizes whose pixel height an int holds, whoever set them.
    constexpr double kMostPoints = 1 << 20;
    const double pixels =
        std::clamp(points * kCanvasDpi / kPointsPerInch, -kMostPoints, kMostPoints);
    const int height = -static_cast<int>(std::lround(pixels));
    metafile_->Select(CreateFontW(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET,
                                  OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                  DEFAULT_PITCH | FF_DONTCARE, Utf16(family)),
                      metafile_->font_object, false);
}

void EmfCanvas::RecordPolygon(const std::vector<CanvasPoint>& points) {
    if (metafile_->dc == 0 || points.empty()) return;
    std::vector<POINT> corners(points.size());
    for (std::size_t k = 0; k < points.size(); ++k) corners[k] = {points[k].X, points[k].Y};
    ::Polygon(metafile_->dc, corners.data(), static_cast<INT>(corners.size()));
    metafile_->position.reset();
}

std::vector<int> EmfCanvas::CharacterAdvances(const std::string& text) {
    const QString units = ToQString(text);
    std::vector<int> advances;
    advances.reserve(static_cast<std::size_t>(units.size()));
    int measured = 0;  // the width of the text up to here
    for (qsizetype end = 0; end < units.size();) {
        const bool pair = units[end].isHighSurrogate() && end + 1 < units.size();
        end += pair ? 2 : 1;
        const int width = TextExtent(units.left(end).toStdString()).Width;
        advances.push_back(width - measured);
        // The second unit of a pair is part of the same character.
        if (pair) advances.push_back(0);
        measured = width;
    }
    return advances;
}

}  // namespace molvex
