/*
 * Runs the render subcommand on the Fe-Cr-O example and inspects the files it writes: pixel sizes
 * through QImage, raw bytes for reproducibility, and the EMF header fields. A global gtest
 * environment creates one HeadlessGuiApp before the first test and destroys it after the last, and
 * each render uses that application. The tests cover the default size of 792 x 555, fixed and
 * explicit seeds, refusals that write nothing, the diagram options it shares with points, view
 * options, and output names that are not UTF-8.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "cli/cli_app.h"
#include "render/headless_app.h"
#include "tests/cli/cli_test_support.h"
#include "tests/support/full_disk.h"

namespace molvex::cli {
namespace {

// One Qt application for the whole test program, as a host program would
// have; the command then uses it instead of making its own.
class QtEnvironment : public ::testing::Environment {
public:
    // SetUp runs once before any test and TearDown once after all of them, so the application
    // outlives every render.
    void SetUp() override { app_ = std::make_unique<HeadlessGuiApp>(); }
    void TearDown() override { app_.reset(); }

private:
    std::unique_ptr<HeadlessGuiApp> app_;
};
// gtest owns the registered environment; the constant exists only so that the registration runs at
// static initialisation, before the tests start.
const auto* const kQtEnvironment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

const std::string kExample = MOLVEX_EXAMPLES_DIR "/fe-cr-o.csv";

// A file Qt cannot read gives a null image, whose size matches none of the sizes expected.
QSize ImageSize(const std::string& path) { return QImage(QString::fromStdString(path)).size(); }

TEST(RenderCommand, WritesThePictureInTheDefaultOrRequestedSize) {
    const std::string png = TempPath("render-default.png");
    Outcome r = RunCli({"render", kExample, "-o", png});
    ASSERT_EQ(r.code, kExitOk) << r.err;
    EXPECT_EQ(ImageSize(png), QSize(792, 555));
    // The success message names the file it wrote.
    EXPECT_NE(r.out.find(png), std::string::npos);

    const std::string small = TempPath("render-small.bmp");
    r = RunCli({"render", kExample, "--size", "400x300", "--azimuth", "120", "--elevation", "-20",
                "--zoom", "1,-1,2", "--no-caption", "--no-grid", "--output", small});
    ASSERT_EQ(r.code, kExitOk) << r.err;
    EXPECT_EQ(ImageSize(small), QSize(400, 300));
}

std::string FileBytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Without --seed the random shifts (which decide the phases' colours among
// other things) come from one fixed seed: a script gets the same picture
// every time, and the one --seed 1 gives.
TEST(RenderCommand, IsReproducibleWithoutASeed) {
    const std::string first = TempPath("render-first.png"), second = TempPath("render-second.png");
    const std::string seeded = TempPath("render-seeded.png"), other = TempPath("render-other.png");
    ASSERT_EQ(RunCli({"render", kExample, "-o", first}).code, kExitOk);
    ASSERT_EQ(RunCli({"render", kExample, "-o", second}).code, kExitOk);
    ASSERT_EQ(RunCli({"render", kExample, "--seed", "1", "-o", seeded}).code, kExitOk);
    ASSERT_EQ(RunCli({"render", kExample, "--seed", "2", "-o", other}).code, kExitOk);
    EXPECT_EQ(FileBytesOf(first), FileBytesOf(second));
    EXPECT_EQ(FileBytesOf(first), FileBytesOf(seeded));
    // The seed does reach the picture.
    EXPECT_NE(FileBytesOf(first), FileBytesOf(other));
}

// Options a script gets wrong are refused with their reason and nothing is
// written; an azimuth is an angle, so any whole number is one.
TEST(RenderCommand, RefusesARepeatedOutputAndAnElevationOutOfRange) {
    // Both names are removed first, so the existence checks below see only what these runs write.
    const std::string first = TempPath("render-twice-1.png"),
                      second = TempPath("render-twice-2.png");
    std::filesystem::remove(first);
    std::filesystem::remove(second);
    const struct {
        std::vector<std::string> args;
        std::string problem;
    } cases[] = {
        {{"-o", first, "-o", second}, "only one output file: -o given twice"},
        {{"-o", first, "--elevation", "91"},
         "--elevation needs a whole number of degrees from -90 to 90"},
        {{"-o", first, "--elevation", "-91"},
         "--elevation needs a whole number of degrees from -90 to 90"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"render", kExample};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Outcome r = RunCli(args);
        EXPECT_EQ(r.code, kExitUsage);
        // The reason must open the error text, right after the program prefix.
        EXPECT_EQ(r.err.rfind("molvex-cli: " + c.problem + "\n", 0), 0u) << r.err;
        EXPECT_FALSE(std::filesystem::exists(first));
        EXPECT_FALSE(std::filesystem::exists(second));
    }
    const std::string turned = TempPath("render-turned.png"), plain = TempPath("render-plain.png");
    // 405 degrees is 45 + 360, so the two pictures must be byte-identical.
    ASSERT_EQ(RunCli({"render", kExample, "--azimuth", "405", "-o", turned}).code, kExitOk);
    ASSERT_EQ(RunCli({"render", kExample, "--azimuth", "45", "-o", plain}).code, kExitOk);
    EXPECT_EQ(FileBytesOf(turned), FileBytesOf(plain));
}

TEST(RenderCommand, TakesTheDiagramOptionsOfPoints) {
    const std::string whole = TempPath("render-whole.png"), cut = TempPath("render-cut.svg");
    ASSERT_EQ(RunCli({"render", kExample, "--seed", "3", "-o", whole}).code, kExitOk);
    const Outcome r =
        RunCli({"render", kExample, "--cut", "0,0,1,0=-70", "--seed", "3", "-o", cut});
    ASSERT_EQ(r.code, kExitOk) << r.err;
    EXPECT_TRUE(std::filesystem::exists(cut));
    // --z none gives a flat two-axis picture.
    const Outcome flat = RunCli({"render", kExample, "--z", "none", "-o", whole});
    ASSERT_EQ(flat.code, kExitOk) << flat.err;
    const Outcome unknown = RunCli({"render", kExample, "--x", "mu(Xx)", "-o", whole});
    // An unknown axis only has to fail; the test pins no particular code.
    EXPECT_NE(unknown.code, kExitOk);
    const Outcome help = RunCli({"render", "--help"});
    EXPECT_EQ(help.code, kExitOk);
    EXPECT_NE(help.out.find("--cut"), std::string::npos);
    EXPECT_NE(help.out.find("--azimuth"), std::string::npos);
}

// The header of an enhanced metafile: the file's own size and the frame of
// the picture, in hundredths of a millimetre at 96 dpi.
TEST(RenderCommand, WritesAnEnhancedMetafileOfTheRequestedSize) {
    const std::string emf = TempPath("render-metafile.emf");
    const Outcome r = RunCli({"render", kExample, "--size", "600x450", "-o", emf});
    ASSERT_EQ(r.code, kExitOk) << r.err;
    std::ifstream file(emf, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    // 108 bytes cover every header field read below.
    ASSERT_GE(bytes.size(), 108u);
    // Reads a little-endian 32-bit value: byte offset+3 goes highest, offset+0 lowest.
    const auto number = [&bytes](std::size_t offset) {
        std::uint32_t value = 0;
        for (int k = 3; k >= 0; --k)
            value = value << 8 | static_cast<unsigned char>(bytes[offset + k]);
        return value;
    };
    EXPECT_EQ(number(0), 1u);  // the header record
    EXPECT_EQ(bytes.substr(40, 4), " EMF");
    // The header's size field must equal the whole file's length.
    EXPECT_EQ(number(48), bytes.size());
    // 600 px at 96 dpi is 6.25 in = 158.75 mm = 15875 hundredths; 450 px gives 4.6875 in =
    // 119.0625 mm, written as 11906.
    EXPECT_EQ(number(32), 15875u);  // 600 pixels
    EXPECT_EQ(number(36), 11906u);  // 450 pixels
    // The caption in UTF-16LE is each ASCII byte followed by a zero byte: 7 characters, 14 bytes.
    // The length is given because the literal holds NULs.
    const std::string caption_utf16("F\0e\0-\0C\0r\0-\0O\0", 14);
    EXPECT_NE(bytes.find(caption_utf16), std::string::npos);
}

TEST(RenderCommand, TheViewOptionsChangeThePicture) {
    const std::string a = TempPath("render-a.png"), b = TempPath("render-b.png");
    ASSERT_EQ(RunCli({"render", kExample, "-o", a}).code, kExitOk);
    ASSERT_EQ(RunCli({"render", kExample, "-o", b, "--azimuth", "200"}).code, kExitOk);
    // QImage compares pixels, not file bytes.
    EXPECT_NE(QImage(QString::fromStdString(a)), QImage(QString::fromStdString(b)));
    ASSERT_EQ(RunCli({"render", kExample, "-o", b, "--no-grid"}).code, kExitOk);
    EXPECT_NE(QImage(QString::fromStdString(a)), QImage(QString::fromStdString(b)));
}

TEST(RenderCommand, RefusesWhatItCannotDo) {
    struct Case {
        std::vector<std::string> Args;
        int Code;
        std::string Message;
    };
    const std::string out = TempPath("render-refused.png");
    // Each case holds its exit code and a fragment of the error. .gif and a name with no suffix
    // are refused as an image format, while a missing value or a bad size, zoom or azimuth is a
    // usage error.
    const Case cases[] = {
        {{"render", kExample, "-o", TempPath("render.gif")}, kExitRefused, "image format"},
        {{"render", kExample, "-o", TempPath("render")}, kExitRefused, "image format"},
        {{"render", kExample}, kExitUsage, "-o OUT"},
        {{"render", "-o", out}, kExitUsage, "exactly one FILE"},
        {{"render", kExample, kExample, "-o", out}, kExitUsage, "exactly one FILE"},
        {{"render", kExample, "-o"}, kExitUsage, "needs a file name"},
        {{"render", kExample, "-o", out, "--colour", "red"}, kExitUsage, "unknown option"},
        {{"render", kExample, "-o", out, "--size", "0x100"}, kExitUsage, "--size"},
        {{"render", kExample, "-o", out, "--size", "800"}, kExitUsage, "--size"},
        {{"render", kExample, "-o", out, "--size", "99999x100"}, kExitUsage, "--size"},
        {{"render", kExample, "-o", out, "--zoom", "1,0,1"}, kExitUsage, "--zoom"},
        {{"render", kExample, "-o", out, "--zoom", "1,2"}, kExitUsage, "--zoom"},
        {{"render", kExample, "-o", out, "--azimuth", "north"}, kExitUsage, "--azimuth"},
        {{"render", kExample, "-o", out, "--elevation"}, kExitUsage, "--elevation"},
        {{"render", "/no/such/table.csv", "-o", out}, kExitFileError, "cannot read"},
        {{"render", kExample, "-o", TempPath("no-such-dir/x.png")}, kExitFileError, "cannot write"},
    };
    for (const Case& c : cases) {
        std::string joined;
        // The joined arguments name the failing case.
        for (const std::string& arg : c.Args) joined += arg + " ";
        const Outcome r = RunCli(c.Args);
        EXPECT_EQ(r.code, c.Code) << joined;
        EXPECT_NE(r.err.find(c.Message), std::string::npos) << joined << "\n" << r.err;
    }
    // Refused runs must leave no output file behind.
    EXPECT_FALSE(std::filesystem::exists(TempPath("render.gif")));
    EXPECT_FALSE(std::filesystem::exists(out));
}

// An output name is the system's bytes: one that is not UTF-8 is written by
// exactly that name, never by a re-encoded one.
TEST(RenderCommand, WritesAnOutputNameThatIsNotUtf8ByItsBytes) {
    const std::filesystem::path folder = TempPath("render-bytes");
    // The folder starts empty, so the entry check sees only this run's file.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directory(folder);
    const std::string name = "\xff\xfe.svg";
    const std::string path = (folder / name).string();
    const Outcome r = RunCli({"render", kExample, "-o", path});
    ASSERT_EQ(r.code, kExitOk) << r.err;
    // The only entry is the very bytes of the name.
    EXPECT_EQ(FolderEntries(folder), std::set<std::string>{name});
    EXPECT_TRUE(FileBytesOf(path).starts_with("<?xml"));
    // The report line echoes the path as given, with the default size.
    EXPECT_EQ(r.out, "Wrote " + path + " (792 x 555)\n");
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace molvex::cli
