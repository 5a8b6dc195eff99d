/*
 * Runs the points subcommand through RunCli on the worked Fe-O table and the example tables, and
 * checks the returned exit code, standard output and error text. Each test builds an argument
 * vector starting with "points" and compares the Outcome whole or line by line through Lines. The
 * output is a header row naming the shown axes and then the phase columns, followed by one row per
 * point. The tests cover formatting, axis and phase choices, refusals (kExitRefused, message
 * only), usage errors (kExitUsage, "molvex-cli: " prefix), StreamNotifier's layout, and tables
 * written by WriteTemp for ties and quoting.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "cli/cli_app.h"
#include "cli/diagram_options.h"
#include "core/messages.h"
#include "tests/cli/cli_test_support.h"

namespace molvex::cli {
namespace {

// The table reader's worked example, whose points the tests know.
const std::string kFeO = MOLVEX_TEST_DATA_DIR "/fe-o-worked.csv";
// Three axes, so points need three phase columns, and --cut has a free slot here, which it has not
// on the two-axis worked table.
const std::string kFeCrO = MOLVEX_EXAMPLES_DIR "/fe-cr-o.csv";
// Temperature-dependent data: --t-axis is accepted on this table and refused on kFeO.
const std::string kFeOT = MOLVEX_EXAMPLES_DIR "/fe-o-t.csv";

// getline drops each '\n' and yields no empty last element, so "h\np1\np2\n" gives three lines:
// the header plus two points, the count several tests assert.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(PointsCommand, ListsTheFeOExample) {
    const Outcome r = RunCli({"points", kFeO});
    EXPECT_EQ(r.code, kExitOk) << r.err;
    EXPECT_EQ(r.out,
              "mu(Fe),log a(O2),Phase 1,Phase 2\n"
              "-26.894,-80,log a(O2) lower limit,Fe2O3\n"
              "-200,-39.814,mu(Fe) lower limit,Fe2O3\n");
    // A successful run on this table writes no notice to the error stream.
    EXPECT_EQ(r.err, "");
}

TEST(PointsCommand, TabsAndMoreDigits) {
    const Outcome r = RunCli({"points", kFeO, "--tsv", "--digits", "9"});
    EXPECT_EQ(r.code, kExitOk) << r.err;
    const auto lines = Lines(r.out);
    // Three lines are the header and the same two points as the default run; the first coordinate
    // -26.894 shows as -26.893978.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "mu(Fe)\tlog a(O2)\tPhase 1\tPhase 2");
    EXPECT_EQ(lines[1], "-26.893978\t-80\tlog a(O2) lower limit\tFe2O3");
}

TEST(PointsCommand, AThreeDimensionalDiagramHasThreePhaseColumns) {
    const Outcome r = RunCli({"points", kFeCrO});
    EXPECT_EQ(r.code, kExitOk) << r.err;
    const auto lines = Lines(r.out);
    EXPECT_EQ(lines[0], "mu(Fe),mu(Cr),log a(O2),Phase 1,Phase 2,Phase 3");
    // The test asks only for more than ten lines, with no exact count.
    EXPECT_GT(lines.size(), 10u);
    EXPECT_NE(r.out.find("Fe3O4,Fe2O3,FeCr2O4"), std::string::npos);
}

TEST(PointsCommand, ACutPlaneMakesASection) {
    // The factors 1,0,0,0 select mu(Fe) alone, so the cut fixes mu(Fe) at -100: every point row
    // must start "-100," and a section needs only two phase columns.
    const Outcome r = RunCli({"points", kFeCrO, "--cut", "1,0,0,0=-100"});
    EXPECT_EQ(r.code, kExitOk) << r.err;
    const auto lines = Lines(r.out);
    ASSERT_GT(lines.size(), 2u);
    EXPECT_EQ(lines[0], "mu(Fe),mu(Cr),log a(O2),Phase 1,Phase 2");
    for (std::size_t k = 1; k < lines.size(); ++k)
        EXPECT_EQ(lines[k].rfind("-100,", 0), 0u) << lines[k];
}

TEST(PointsCommand, PhaseChoicesChangeThePoints) {
    // Without Fe2O3, Fe3O4 and FeO take its place along the diagonal.
    const Outcome excluded = RunCli({"points", kFeO, "--exclude", "Fe2O3"});
    EXPECT_EQ(excluded.code, kExitOk) << excluded.err;
    EXPECT_EQ(excluded.out.find("Fe2O3"), std::string::npos);
    EXPECT_NE(excluded.out.find("Fe3O4"), std::string::npos);

    // Only Fe and FeO take part, which leaves the header and two points; the FeO point meets the
    // lower limit of log a(O2) at mu(Fe) = -21.263.
    const Outcome chosen = RunCli({"points", kFeO, "--phases", "Fe,FeO"});
    EXPECT_EQ(chosen.code, kExitOk) << chosen.err;
    EXPECT_EQ(Lines(chosen.out).size(), 3u);
    EXPECT_NE(chosen.out.find("-21.263,-80,log a(O2) lower limit,FeO\n"), std::string::npos);

    // Shown anyway, Fe's line is the right edge X = 0 of the box.
    const Outcome shown = RunCli({"points", kFeO, "--always-show", "Fe", "--log-a-all"});
    EXPECT_EQ(shown.code, kExitOk) << shown.err;
    const auto lines = Lines(shown.out);
    // --log-a-all adds one log a column for each phase after the two phase columns.
    EXPECT_EQ(lines[0],
              "mu(Fe),log a(O2),Phase 1,Phase 2,log a(Fe),log a(FeO),log a(Fe3O4),"
              "log a(Fe2O3)");
    // The header plus four points.
    EXPECT_EQ(lines.size(), 5u);

    // Fixing Fe2O3's log activity at -30 must move at least one point away from the default
    // output.
    const Outcome active = RunCli({"points", kFeO, "--log-a", "Fe2O3=-30"});
    EXPECT_EQ(active.code, kExitOk) << active.err;
    EXPECT_NE(active.out, RunCli({"points", kFeO}).out);
}

TEST(PointsCommand, AxesAndParametersAsOnTheAxisPage) {
    // Cr held as a parameter, at its default (the lower limit) or at
    // -100 kJ/mol, where Cr2O3 takes over below log a(O2) = -100.22.
    const std::vector<std::string> base{"points", kFeCrO, "--x", "mu(Fe)",
                                        "--y",    "3",    "--z", "none"};
    // Left at its default, mu(Cr) is a parameter, so the header names just the two chosen axes.
    const Outcome at_default = RunCli(base);
    EXPECT_EQ(at_default.code, kExitOk) << at_default.err;
    EXPECT_EQ(Lines(at_default.out)[0], "mu(Fe),log a(O2),Phase 1,Phase 2");
    auto with_param = base;
    with_param.insert(with_param.end(), {"--param", "mu(Cr)=-100"});
    const Outcome at_value = RunCli(with_param);
    EXPECT_EQ(at_value.code, kExitOk) << at_value.err;
    // The point at mu(Fe) = 0 and log a(O2) = -100.22 lies between Fe and Cr2O3, and no Fe3O4
    // remains anywhere.
    EXPECT_NE(at_value.out.find("0,-100.22,Fe,Cr2O3\n"), std::string::npos);
    EXPECT_EQ(at_value.out.find("Fe3O4"), std::string::npos);

    // Under a 1/T axis the first axis appears as log a(Fe) rather than mu(Fe).
    const Outcome reciprocal = RunCli({"points", kFeOT, "--t-axis", "1/T"});
    EXPECT_EQ(reciprocal.code, kExitOk) << reciprocal.err;
    EXPECT_EQ(Lines(reciprocal.out)[0], "log a(Fe),log a(O2),1/T,Phase 1,Phase 2,Phase 3");

    // A temperature of 1000 changes the points compared with the table's own.
    const Outcome hot = RunCli({"points", kFeO, "--T", "1000"});
    EXPECT_EQ(hot.code, kExitOk) << hot.err;
    EXPECT_NE(hot.out, RunCli({"points", kFeO}).out);
}

// Seventeen digits make any difference in the random shifts show; the same seed must give
// byte-equal output.
TEST(PointsCommand, TheSameSeedGivesTheSameDigits) {
    const std::vector<std::string> args{"points", kFeCrO, "--digits", "17", "--seed", "42"};
    EXPECT_EQ(RunCli(args).out, RunCli(args).out);
}

// Refused choices are syntactically valid options that the program declines. Each case gives the
// exact error text, and nothing reaches stdout. Messages without the prefix are the program's own
// texts; prefixed ones come from the command line.
TEST(PointsCommand, RefusedChoicesPrintTheProgramsMessage) {
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{kFeO, "--x", "1", "--y", "mu(Fe)"}, "The same axis is selected more than once.\n"},
        {{kFeOT, "--t-axis", "T", "--z", "none", "--no-param", "T"}, "Temp. axis must be used.\n"},
        {{kFeCrO, "--cut", "0,0,0,0=1"}, "Cannot set all factors to 0.\n"},
        {{kFeO, "--T", "0"}, "loga or pL axes cannot be used when T = 0 K.\n"},
        {{kFeO, "--t-axis", "T"},
         "molvex-cli: --t-axis needs temperature-dependent data (Tvariability 1 or 2)\n"},
        {{kFeO, "--cut", "1,0,0,0=-50"},
         "molvex-cli: no cut-plane slot is free (axes without a Z or projection axis take "
         "them)\n"},
        {{kFeCrO, "--y", "3", "--z", "none", "--no-param", "mu(Cr)", "--phases", "Fe,Cr"},
         "molvex-cli: phase 'Cr' cannot be included: it has a component that is neither shown "
         "nor a parameter\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"points"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Outcome r = RunCli(args);
        EXPECT_EQ(r.code, kExitRefused) << c.err;
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "");
    }
}

// Each case is malformed or names something unknown. Digits outside 1..17, a cut with three
// numbers, three cuts on a three-axis table, a negative T or seed: all exit with kExitUsage, a
// prefixed message and empty stdout.
TEST(PointsCommand, WrongUsage) {
    const std::vector<std::vector<std::string>> cases{
        {"points"},
        {"points", kFeO, kFeO},
        {"points", kFeO, "--digits", "0"},
        {"points", kFeO, "--digits", "18"},
        {"points", kFeO, "--frobnicate"},
        {"points", kFeO, "--x"},
        {"points", kFeO, "--x", "mu(Zn)"},
        {"points", kFeO, "--exclude", "Zn"},
        {"points", kFeO, "--phases", "Fe,Zn"},
        {"points", kFeO, "--param", "mu(Fe)=1"},
        {"points", kFeO, "--log-a", "Fe=abc"},
        {"points", kFeO, "--cut", "1,0,0=1"},
        {"points", kFeCrO, "--cut", "1,0,0,0=1", "--cut", "0,1,0,0=1", "--cut", "0,0,1,0=1"},
        {"points", kFeO, "--t-axis", "K"},
        {"points", kFeO, "--T", "-5"},
        {"points", kFeO, "--seed", "-1"},
    };
    for (const auto& args : cases) {
        const Outcome r = RunCli(args);
        // args.back() identifies the failing case in the message.
        EXPECT_EQ(r.code, kExitUsage) << args.back();
        EXPECT_EQ(r.err.rfind("molvex-cli: ", 0), 0u) << r.err;
        EXPECT_EQ(r.out, "");
    }
    // A missing table has its own exit code, distinct from usage errors.
    EXPECT_EQ(RunCli({"points", "/nonexistent/x.csv"}).code, kExitFileError);
    const Outcome help = RunCli({"points", "--help"});
    EXPECT_EQ(help.code, kExitOk);
    EXPECT_NE(help.out.find("--cut"), std::string::npos);
}

TEST(PointsCommand, IdenticalPhasesAreSeparatedByTheirShifts) {
    // P and Q have the same composition and energy, so their tie is left to the random shifts.
    const std::string path =
        WriteTemp("twins.csv",
                  "Dimension,2\nT,300\nAxisType,kJ,kJ\nLowerLimit,-1,-1\nUpperLimit,1,1\n"
                  "Phase,P,1,1,0.5\nPhase,Q,1,1,0.5\n");
    const Outcome r = RunCli({"points", path, "--seed", "1"});
    EXPECT_EQ(r.code, kExitOk) << r.err;
    // With seed 1 the shifts separate the twins, which leaves one segment: a header plus two
    // points.
    EXPECT_EQ(Lines(r.out).size(), 3u);  // one of the two has the segment
}

TEST(StreamNotifier, PrintsEachMessageLineOnItsOwnLine) {
    std::ostringstream err;
    StreamNotifier notifier(err);
    // The first argument keeps its commas, because each argument fills its own labelled line.
    notifier.Notify({MessageKind::Information, msg::kCompetingPhase, {"a, b, c, d", "e"}});
    EXPECT_EQ(err.str(),
              "There is a competing phase with the same energy as that of an equilibrium "
              "point.\n"
              "Equilibrium point: a, b, c, d\n"
              "Competing phase: e\n"
              "Molvex will try to avoid this error by adding a very small random value to the "
              "energy of each phase.\n");
}

TEST(PointsCommand, NamesWithQuotesOrSeparatorsKeepTheirColumn) {
    const std::string path = WriteTemp(
        "quoted.csv",
        "Dimension,2\nT,300\nAxisType,kJ,kJ\nAxisLabel,A,B\nLowerLimit,-1,-1\nUpperLimit,1,1\n"
        "Phase,say \"P\",1,1,0.5\n");
    // The phase line A + B = 0.5 meets B's upper limit 1 at A = -0.5. The name say "P" is written
    // as a CSV field with doubled quotes inside surrounding quotes, so it stays in its column.
    const Outcome r = RunCli({"points", path});
    EXPECT_EQ(r.code, kExitOk) << r.err;
    EXPECT_EQ(Lines(r.out)[1], "-0.5,1,B upper limit,\"say \"\"P\"\"\"");
}

}  // namespace
}  // namespace molvex::cli
