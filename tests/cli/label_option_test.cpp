// --label AXIS=TEXT: a new label for an axis, as the window's axis type
// conversion dialog and the display tab give one.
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

const std::string kFeO = MOLVEX_EXAMPLES_DIR "/fe-o.csv";
const std::string kFeOT = MOLVEX_EXAMPLES_DIR "/fe-o-t.csv";

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// How the axis is named: by its label, its number, or, after --t-axis
// converted it, by the label the table gave it. The label reaches the header
// and the names of the axis's limit planes.
TEST(LabelOption, RenamesTheAxisEveryWayItCanBeNamed) {
    const struct {
        std::vector<std::string> Args;
        std::string Header;
        std::string Limit;  // a limit plane's name in the list
    } cases[] = {
        {{kFeO, "--label", "log a(O2)=log p(O2)"},
         "mu(Fe),log p(O2),Phase 1,Phase 2",
         "log p(O2) lower limit"},
        {{kFeO, "--label", "1=Fe potential"},
         "Fe potential,log a(O2),Phase 1,Phase 2",
         "Fe potential lower limit"},
        // The text may hold '=': the first one ends AXIS.
        {{kFeO, "--label", "2=p(O2) = a(O2)"},
         "mu(Fe),p(O2) = a(O2),Phase 1,Phase 2",
         "p(O2) = a(O2) lower limit"},
        // Repeated, for two axes, and for one axis twice: the last wins.
        {{kFeO, "--label", "1=X", "--label", "2=Y", "--label", "X=Z"},
         "Z,Y,Phase 1,Phase 2",
         "Y lower limit"},
        // With a T axis log a(O2) becomes RTln a(O2) in kJ/mol; either name
        // finds it.
        {{kFeOT, "--t-axis", "T", "--label", "log a(O2)=RTln p(O2)"},
         "mu(Fe),RTln p(O2),T,Phase 1,Phase 2,Phase 3",
         "RTln p(O2) lower limit"},
        {{kFeOT, "--t-axis", "T", "--label", "RTln a(O2)=RTln p(O2)"},
         "mu(Fe),RTln p(O2),T,Phase 1,Phase 2,Phase 3",
         "RTln p(O2) lower limit"},
        // A 1/T axis shows its inverse label, and that is what changes; the
        // energy axis of Fe became the log activity of Fe, and says so.
        {{kFeOT, "--t-axis", "1/T", "--label", "1/T=1/T [1/K]"},
         "log a(Fe),log a(O2),1/T [1/K],Phase 1,Phase 2,Phase 3",
         "log a(Fe) lower limit"},
        {{kFeOT, "--t-axis", "1/T", "--label", "mu(Fe)=log a(iron)"},
         "log a(iron),log a(O2),1/T,Phase 1,Phase 2,Phase 3",
         "log a(iron) lower limit"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"points"};
        args.insert(args.end(), c.Args.begin(), c.Args.end());
        const Outcome r = RunCli(args);
        ASSERT_EQ(r.code, kExitOk) << r.err;
        EXPECT_EQ(FirstLine(r.out), c.Header);
        EXPECT_NE(r.out.find(c.Limit), std::string::npos) << r.out;
    }
}

// The points do not move: a label is only a name.
TEST(LabelOption, ChangesNothingButTheName) {
    const Outcome plain = RunCli({"points", kFeOT, "--t-axis", "T"});
    const Outcome renamed =
        RunCli({"points", kFeOT, "--t-axis", "T", "--label", "log a(O2)=RTln p(O2)"});
    ASSERT_EQ(renamed.code, kExitOk) << renamed.err;
    std::string expected = plain.out;
    for (std::size_t pos; (pos = expected.find("RTln a(O2)")) != std::string::npos;) {
        expected.replace(pos, 10, "RTln p(O2)");
    }
    EXPECT_EQ(renamed.out, expected);
}

TEST(LabelOption, TheReportAndThePictureShowTheNewLabel) {
    const Outcome report = RunCli({"report", kFeOT, "--t-axis", "T", "--label",
                                   "log a(O2)=RTln p(O2)", "--label", "T=temperature"});
    ASSERT_EQ(report.code, kExitOk) << report.err;
    EXPECT_NE(report.out.find("Y axis:\tRTln p(O2)\t[kJ/mol]\t"), std::string::npos) << report.out;
    EXPECT_NE(report.out.find("Z axis:\ttemperature\t[K]\t"), std::string::npos) << report.out;
    EXPECT_NE(report.out.find(" * RTln p(O2) + "), std::string::npos) << report.out;
    EXPECT_EQ(report.out.find("a(O2)"), std::string::npos) << report.out;
    // Without a temperature axis there is no T axis to name.
    const Outcome no_axis = RunCli({"report", kFeOT, "--label", "T=temperature"});
    EXPECT_EQ(no_axis.code, kExitUsage);
    EXPECT_EQ(no_axis.err, "molvex-cli: no axis 'T' for --label\n");

    std::optional<HeadlessGuiApp> app;
    if (QCoreApplication::instance() == nullptr) app.emplace();
    const std::string svg = TempPath("label.svg");
    const Outcome render = RunCli({"render", kFeO, "--label", "2=oxygen potential", "-o", svg});
    ASSERT_EQ(render.code, kExitOk) << render.err;
    std::ifstream in(svg, std::ios::binary);
    const std::string picture{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_NE(picture.find("oxygen potential"), std::string::npos);
    EXPECT_EQ(picture.find("log a(O2)"), std::string::npos);
}

}  // namespace
}  // namespace molvex::cli
