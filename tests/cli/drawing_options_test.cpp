// The options that reproduce the window's state from a script: axis limits,
// how phases and texts are drawn, cut planes with a factor per axis in use;
// and what a wrong command line prints.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <fstream>
#include <iterator>
#include <optional>

#include "cli/cli_app.h"
#include "render/headless_app.h"
#include "tests/cli/cli_test_support.h"

namespace molvex::cli {
namespace {

// The example tables are found through MOLVEX_EXAMPLES_DIR, joined to the file name by literal
// concatenation. The Fe-Cr-O table has three axes in use, which the cut-plane tests below rely on.
const std::string kFeO = MOLVEX_EXAMPLES_DIR "/fe-o.csv";
const std::string kFeCrO = MOLVEX_EXAMPLES_DIR "/fe-cr-o.csv";

// Plain substring search. An empty part is always found, because find of an empty string returns
// 0.
bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(LimitsOption, NewLimitsReachThePointsAndTheReport) {
    // --limits names an axis either by its label or by its number. Repeating the option sets one
    // axis each time: "2" is the axis the output calls log a(O2).
    const Outcome points =
        RunCli({"points", kFeO, "--limits", "mu(Fe)=-150,0", "--limits", "2=-60,-20"});
    ASSERT_EQ(points.code, kExitOk) << points.err;
    // Fe2O3 meets the new limit planes.
    EXPECT_TRUE(Has(points.out, "\n-150,-51.647,mu(Fe) lower limit,Fe2O3\n")) << points.out;
    // Only the tail of this row is matched, so its mu(Fe) value is left free. The row above starts
    // with "\n", which pins a whole row.
    EXPECT_TRUE(Has(points.out, ",-60,log a(O2) lower limit,Fe2O3\n")) << points.out;
    const Outcome report =
        RunCli({"report", kFeO, "--label", "2=log p(O2)", "--limits", "log p(O2)=-90,-10"});
    ASSERT_EQ(report.code, kExitOk) << report.err;
    EXPECT_TRUE(Has(report.out, "X axis:\tmu(Fe)\t[kJ/mol]\t-300 .. 0\n")) << report.out;
    // The Y line has an empty unit field, hence the two tabs in a row.
    EXPECT_TRUE(Has(report.out, "Y axis:\tlog p(O2)\t\t-90 .. -10\n")) << report.out;
}

// The report names the temperature whenever it is no display axis, so that
// the diagram can be drawn again from it.
TEST(ReportOption, StatesTheTemperatureWhenItIsNoAxis) {
    // This table adds T as a possible axis. It is used here to show T as an axis, and as a held
    // parameter.
    const std::string kFeOT = MOLVEX_EXAMPLES_DIR "/fe-o-t.csv";
    const struct {
        std::vector<std::string> Args;
        std::string Expected;  // empty: no temperature line
    } cases[] = {
        {{kFeO}, "---------- Parameters ----------\nT\t=298.15\t[K]\n"},
        {{kFeO, "--T", "500"}, "---------- Parameters ----------\nT\t=500\t[K]\n"},
        // Held as a parameter, it is one of them.
        {{kFeOT, "--t-axis", "T", "--z", "none", "--param", "T=900"},
         "---------- Parameters ----------\nT\t=900\t[K]\n"},
        {{kFeOT, "--t-axis", "T"}, ""},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"report"};
        args.insert(args.end(), c.Args.begin(), c.Args.end());
        const Outcome r = RunCli(args);
        ASSERT_EQ(r.code, kExitOk) << r.err;
        if (c.Expected.empty()) {
            // With no temperature line, the Parameters header is followed at once by the Phases
            // header. This proves that no parameter line at all is printed, not merely that no T
            // line is.
            EXPECT_TRUE(Has(r.out, "---------- Parameters ----------\n---------- Phases")) << r.out;
        } else {
            EXPECT_TRUE(Has(r.out, c.Expected)) << r.out;
        }
    }
}

TEST(CutOption, OneFactorPerAxisInUseIsTheFourFactorPlane) {
    // Three factors, one for each axis in use, must give exactly the output of the four-factor
    // plane with a zero fourth factor.
    const Outcome three = RunCli({"points", kFeCrO, "--cut", "0,0,1=-70"});
    const Outcome four = RunCli({"points", kFeCrO, "--cut", "0,0,1,0=-70"});
    ASSERT_EQ(three.code, kExitOk) << three.err;
    EXPECT_EQ(three.out, four.out);
    const Outcome report = RunCli({"report", kFeCrO, "--cut", "0,0,1=-70"});
    // The report writes back every factor with its axis label, so the plane can be given again.
    EXPECT_TRUE(Has(report.out,
                    "---------- Cut planes ----------\n"
                    "0 * mu(Fe) + 0 * mu(Cr) + 1 * log a(O2) = -70\n"))
        << report.out;
}

TEST(LookOptions, ThePictureShowsColoursStylesLabelsAndFont) {
    std::optional<HeadlessGuiApp> app;
    // A headless GUI application is made only if no Qt application exists yet. The optional keeps
    // it alive until the test ends.
    if (QCoreApplication::instance() == nullptr) app.emplace();
    const std::string plain_svg = TempPath("plain.svg");
    const std::string svg = TempPath("looks.svg");
    // The unstyled render is the baseline. Each check below expects a string in one SVG and not in
    // the other, so neither file alone can pass.
    ASSERT_EQ(RunCli({"render", kFeO, "-o", plain_svg}).code, kExitOk);
    const Outcome r =
        RunCli({"render", kFeO, "--color", "Fe3O4=#FF8000", "--show-label", "Fe2O3=no", "--style",
                "Fe=frame", "--font", "DejaVu Serif", "--font-size", "20", "-o", svg});
    ASSERT_EQ(r.code, kExitOk) << r.err;
    const auto read = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    };
    const std::string plain = read(plain_svg);
    const std::string picture = read(svg);
    EXPECT_FALSE(Has(plain, "#ff8000"));
    // The colour is given as #FF8000 but is looked for in lower case in the SVG.
    EXPECT_TRUE(Has(picture, "#ff8000"));
    // ">Fe2O3<" matches the phase name as the text of an element, which is how its label appears.
    EXPECT_TRUE(Has(plain, ">Fe2O3<"));
    EXPECT_FALSE(Has(picture, ">Fe2O3<"));
    EXPECT_TRUE(Has(picture, "DejaVu Serif"));
    EXPECT_FALSE(Has(plain, "DejaVu Serif"));
}

// One line with the reason, one with where help is; never the whole usage.
TEST(UsageErrors, SayTheReasonAndWhereHelpIs) {
    const struct {
        std::vector<std::string> Args;
        std::string Reason;
        std::string Command;
    } cases[] = {
        {{"points", kFeO, "--limits", "mu(Fe)=0,-100"},
         "--limits needs LOW below HIGH, not 'mu(Fe)=0,-100'",
         "points"},
        {{"points", kFeO, "--limits", "mu(Fe)=-100"},
         "--limits needs AXIS=LOW,HIGH, not 'mu(Fe)=-100'",
         "points"},
        {{"render", kFeO, "--color", "Fe=red", "-o", "x.png"},
         "--color needs PHASE=#RRGGBB, not 'Fe=red'",
         "render"},
        {{"report", kFeO, "--style", "Fe=bold"},
         "--style needs PHASE=paint|frame|invisible, not 'Fe=bold'",
         "report"},
        {{"report", kFeO, "--show-label", "Fe=maybe"},
         "--show-label needs PHASE=yes|no, not 'Fe=maybe'",
         "report"},
        {{"render", kFeO, "--font-size", "0", "-o", "x.png"},
         "--font-size takes a whole number of points from 1 to 200, not '0'",
         "render"},
        {{"points", kFeO, "--frobnicate"}, "unknown option '--frobnicate'", "points"},
        {{"render", kFeO}, "render needs an output file: -o OUT", "render"},
        {{"frobnicate", kFeO}, "unknown command 'frobnicate'", ""},
    };
    for (const auto& c : cases) {
        const Outcome r = RunCli(c.Args);
        EXPECT_EQ(r.code, kExitUsage);
        // Example: Command "points" gives "Try 'molvex-cli points --help'.". An empty Command, as
        // for an unknown command, gives "Try 'molvex-cli --help'.".
        const std::string help = c.Command.empty() ? "--help" : c.Command + " --help";
        EXPECT_EQ(r.err, "molvex-cli: " + c.Reason + "\nTry 'molvex-cli " + help + "'.\n");
        // Usage errors write only to stderr; stdout stays empty.
        EXPECT_TRUE(r.out.empty());
    }
}

// Names the table does not have, and an axis whose limits cannot be set.
TEST(UsageErrors, NamesOfNothingAreRefused) {
    const struct {
        std::vector<std::string> Args;
        std::string Error;
    } cases[] = {
        {{"points", kFeO, "--limits", "mu(Q)=-1,0"}, "molvex-cli: no axis 'mu(Q)' for --limits\n"},
        {{"points", kFeCrO, "--z", "none", "--w", "3", "--limits", "3=-90,-10"},
         "molvex-cli: --limits takes an axis shown on X, Y or Z, and '3' is not\n"},
        {{"points", kFeO, "--color", "Rust=#000000"}, "molvex-cli: no phase 'Rust'\n"},
        {{"points", kFeCrO, "--cut", "0,1=-70"},
         "molvex-cli: cut plane 1 needs four factors or one for each axis in use\n"},
    };
    // These errors are compared whole. Unlike the cases above, they carry no "Try" line, only the
    // exit code for usage.
    for (const auto& c : cases) {
        const Outcome r = RunCli(c.Args);
        EXPECT_EQ(r.code, kExitUsage) << r.err;
        EXPECT_EQ(r.err, c.Error);
    }
}

}  // namespace
}  // namespace molvex::cli
