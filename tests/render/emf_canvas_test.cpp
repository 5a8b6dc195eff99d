// The enhanced metafile read back record by record: a header that describes
// the file and the canvas, well-formed records to the end-of-file record,
// and the painter's lines, texts and fonts as records of their own.
#include "render/emf_canvas.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QtEndian>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "core/painter.h"
#include "core/system_model.h"
#include "render/image_export.h"
#include "tests/core/recording_canvas.h"
#include "tests/render/example_systems.h"

namespace molvex {
namespace {

// Record types of the format.
constexpr quint32 kHeader = 1;
constexpr quint32 kEndOfFile = 14;
constexpr quint32 kMoveTo = 27;
constexpr quint32 kLineTo = 54;
constexpr quint32 kCreateFont = 82;
constexpr quint32 kTextOut = 84;
constexpr quint32 kPolygon = 3;
constexpr quint32 kPolygon16 = 86;

struct EmfRecord {
    quint32 Type = 0;
    QByteArray Data;  // the whole record, type and size included

    qint32 Int(int offset) const { return qFromLittleEndian<qint32>(Data.constData() + offset); }
};

// The records of a metafile, or a failure when they do not tile the file
// exactly from a header to an end-of-file record.
testing::AssertionResult ParseRecords(const QByteArray& file, std::vector<EmfRecord>& records) {
    records.clear();
    qsizetype offset = 0;
    while (offset < file.size()) {
        if (file.size() - offset < 8)
            return testing::AssertionFailure() << "cut record at " << offset;
        const quint32 type = qFromLittleEndian<quint32>(file.constData() + offset);
        const quint32 size = qFromLittleEndian<quint32>(file.constData() + offset + 4);
        if (size < 8 || size % 4 != 0 || size > file.size() - offset) {
            return testing::AssertionFailure() << "record " << type << " of size " << size;
        }
        records.push_back({type, file.mid(offset, size)});
        offset += size;
    }
    if (records.empty() || records.front().Type != kHeader) {
        return testing::AssertionFailure() << "no header first";
    }
    if (records.back().Type != kEndOfFile) return testing::AssertionFailure() << "no end record";
    return testing::AssertionSuccess();
}

QString TextOfRecord(const EmfRecord& record) {
    // After the record's bounds, graphics mode and scales comes the text
    // block: reference point, length, offset of the UTF-16 units.
    const int length = record.Int(44);
    const int text_offset = record.Int(48);
    return QString::fromUtf16(
        reinterpret_cast<const char16_t*>(record.Data.constData() + text_offset), length);
}

// Hands every call on to the metafile and records it too, so that the test
// knows what the painter drew with the metafile's own text measures.
class TeeCanvas : public Canvas {
public:
    explicit TeeCanvas(EmfCanvas& metafile) : metafile_(metafile) {}
    RecordingCanvas recorded;

    void SetPenColor(CanvasColor c) override {
        Both([=](Canvas& k) { k.SetPenColor(c); });
    }
    void SetPenStyle(PenStyle s) override {
        Both([=](Canvas& k) { k.SetPenStyle(s); });
    }
    void SetPenWidth(int w) override {
        Both([=](Canvas& k) { k.SetPenWidth(w); });
    }
    void SetBrushColor(CanvasColor c) override {
        Both([=](Canvas& k) { k.SetBrushColor(c); });
    }
    void SetBrushStyle(BrushStyle s) override {
        Both([=](Canvas& k) { k.SetBrushStyle(s); });
    }
    void SetFontName(const std::string& n) override {
        Both([&](Canvas& k) { k.SetFontName(n); });
    }
    void SetFontSize(int p) override {
        Both([=](Canvas& k) { k.SetFontSize(p); });
    }
    void FillRect(int l, int t, int r, int b) override {
        Both([=](Canvas& k) { k.FillRect(l, t, r, b); });
    }
    void MoveTo(int x, int y) override {
        Both([=](Canvas& k) { k.MoveTo(x, y); });
    }
    void LineTo(int x, int y) override {
        Both([=](Canvas& k) { k.LineTo(x, y); });
    }
    void Polygon(const std::vector<CanvasPoint>& p) override {
        Both([&](Canvas& k) { k.Polygon(p); });
    }
    TextSize TextExtent(const std::string& text) override { return metafile_.TextExtent(text); }
    void TextOut(int x, int y, const std::string& t) override {
        Both([&](Canvas& k) { k.TextOut(x, y, t); });
    }

private:
    template <typename Call>
    void Both(Call call) {
        call(metafile_);
        call(recorded);
    }
    EmfCanvas& metafile_;
};

struct PaintedMetafile {
    QByteArray File;
    RecordingCanvas Drawn;
};

PaintedMetafile PaintExample(const std::string& name, int width, int height) {
    auto system = LoadExample(name);
    system->SetCanvasWidth(width);
    system->SetCanvasHeight(height);
    EmfCanvas metafile(width, height, system->DiagramName());
    TeeCanvas tee(metafile);
    EXPECT_TRUE(system->DrawDiagram(tee, false));
    return {metafile.Finish(), tee.recorded};
}

std::vector<EmfRecord> OfType(const std::vector<EmfRecord>& records, std::set<quint32> types) {
    std::vector<EmfRecord> found;
    for (const EmfRecord& record : records) {
        if (types.count(record.Type)) found.push_back(record);
    }
    return found;
}

TEST(EmfCanvasTest, HeaderDescribesTheFileAndTheCanvas) {
    const struct {
        const char* Example;
        int Width, Height;
        const char* Caption;
    } cases[] = {{"fe-o.csv", 400, 300, "Fe-O system at 298.15 K"},
                 {"fe-cr-o.csv", 792, 555, "Fe-Cr-O system at 298.15 K"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Example);
        const PaintedMetafile painted = PaintExample(c.Example, c.Width, c.Height);
        std::vector<EmfRecord> records;
        ASSERT_TRUE(ParseRecords(painted.File, records));
        const EmfRecord& header = records.front();
        EXPECT_EQ(header.Data.mid(40, 4), QByteArray(" EMF"));
        EXPECT_EQ(header.Int(48), painted.File.size());
        EXPECT_EQ(header.Int(52), static_cast<int>(records.size()));
        // The frame, in hundredths of a millimetre, is the canvas at 96 dpi...
        EXPECT_EQ(header.Int(24), 0);
        EXPECT_EQ(header.Int(28), 0);
        EXPECT_NEAR(header.Int(32), c.Width * 2540.0 / 96, 1);
        EXPECT_NEAR(header.Int(36), c.Height * 2540.0 / 96, 1);
        // ...and so is the reference device the records' pixels belong to.
        EXPECT_DOUBLE_EQ(header.Int(72) * 25.4 / header.Int(80), 96);
        EXPECT_DOUBLE_EQ(header.Int(76) * 25.4 / header.Int(84), 96);
        // The drawing's bounds: the background's corners, one pixel inside
        // the canvas's far edges, with everything else within.
        EXPECT_EQ(header.Int(8), 0);
        EXPECT_EQ(header.Int(12), 0);
        EXPECT_EQ(header.Int(16), c.Width - 1);
        EXPECT_EQ(header.Int(20), c.Height - 1);
        // The description names the program and the picture.
        const QString description = QString::fromUtf16(
            reinterpret_cast<const char16_t*>(header.Data.constData() + header.Int(64)),
            header.Int(60));
        EXPECT_TRUE(description.startsWith(QStringLiteral("Molvex") + QChar() +
                                           QString::fromUtf8(c.Caption) + QChar()))
            << description.toStdString();
    }
}

TEST(EmfCanvasTest, EachLineOfThePainterIsOneLineRecord) {
    for (const char* example : {"fe-o.csv", "fe-cr-o.csv"}) {
        SCOPED_TRACE(example);
        const PaintedMetafile painted = PaintExample(example, 640, 480);
        std::vector<EmfRecord> records;
        ASSERT_TRUE(ParseRecords(painted.File, records));
        const std::vector<EmfRecord> lines = OfType(records, {kLineTo});
        ASSERT_FALSE(painted.Drawn.Lines.empty());
        ASSERT_EQ(lines.size(), painted.Drawn.Lines.size());
        // Each line ends where the painter's does, and starts where it does:
        // at the end of the line before or after a move.
        CanvasPoint position{-1, -1};
        std::size_t line = 0;
        for (const EmfRecord& record : OfType(records, {kMoveTo, kLineTo})) {
            const CanvasPoint point{record.Int(8), record.Int(12)};
            if (record.Type == kLineTo) {
                EXPECT_EQ(position, painted.Drawn.Lines[line].From) << "line " << line;
                EXPECT_EQ(point, painted.Drawn.Lines[line].To) << "line " << line;
                ++line;
            }
            position = point;
        }
        EXPECT_GE(OfType(records, {kPolygon, kPolygon16}).size(), painted.Drawn.Polygons.size());
    }
}

// Some readers start a new path at every record that is not a line (a new
// pen after the grey grid, say) and drop a line that has no start point.
TEST(EmfCanvasTest, EveryLineAfterAnotherRecordStartsWithAMove) {
    for (const char* example : {"fe-o.csv", "fe-cr-o.csv"}) {
        SCOPED_TRACE(example);
        std::vector<EmfRecord> records;
        ASSERT_TRUE(ParseRecords(PaintExample(example, 640, 480).File, records));
        quint32 before = kHeader;
        int lines = 0;
        for (const EmfRecord& record : records) {
            if (record.Type == kLineTo) {
                EXPECT_TRUE(before == kMoveTo || before == kLineTo) << "line " << lines;
                ++lines;
            }
            before = record.Type;
        }
        EXPECT_GT(lines, 0);
    }
}

TEST(EmfCanvasTest, TextsAreRecordedWithTheirFonts) {
    const PaintedMetafile painted = PaintExample("fe-cr-o.csv", 792, 555);
    std::vector<EmfRecord> records;
    ASSERT_TRUE(ParseRecords(painted.File, records));
    const std::vector<EmfRecord> texts = OfType(records, {kTextOut});
    ASSERT_EQ(texts.size(), painted.Drawn.Texts.size());
    std::set<int> wanted_heights;
    for (std::size_t k = 0; k < texts.size(); ++k) {
        const RecordedText& drawn = painted.Drawn.Texts[k];
        EXPECT_EQ(TextOfRecord(texts[k]), QString::fromStdString(drawn.Text));
        EXPECT_EQ(texts[k].Int(36), drawn.X);
        EXPECT_EQ(texts[k].Int(40), drawn.Y);
        wanted_heights.insert(-static_cast<int>(std::lround(drawn.FontSize * 96 / 72.0)));
    }
    const auto has_text = [&](const char* text) {
        for (const EmfRecord& record : texts) {
            if (TextOfRecord(record) == QString::fromUtf8(text)) return true;
        }
        return false;
    };
    EXPECT_TRUE(has_text("Fe2O3"));
    EXPECT_TRUE(has_text("Fe-Cr-O system at 298.15 K"));
    // Fonts are as high as their size in points on a 96-dpi device.
    std::set<int> heights;
    for (const EmfRecord& font : OfType(records, {kCreateFont})) heights.insert(font.Int(12));
    EXPECT_EQ(heights, wanted_heights);
}

TEST(EmfCanvasTest, ExportWritesTheSameMetafile) {
    QTemporaryDir dir;
    auto system = LoadExample("fe-o.csv");
    const ViewFrame frame{500, 350};
    const std::string path = dir.filePath("d.EMF").toStdString();
    const auto format = ImageFormatFromPath(path);
    ASSERT_EQ(format, ImageFormat::Emf);
    ASSERT_TRUE(ExportDiagram(*system, frame, path, *format, true).Ok);
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    EXPECT_EQ(DiagramBytes(*system, frame, ImageFormat::Emf, true).Bytes, written);
    std::vector<EmfRecord> records;
    ASSERT_TRUE(ParseRecords(written, records));
    EXPECT_NEAR(records.front().Int(32), 500 * 2540.0 / 96, 1);
}

}  // namespace
}  // namespace molvex
