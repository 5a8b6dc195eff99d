/*
 * Runs the check command in-process through RunCli and compares its exit code, standard output and
 * standard error exactly. It covers the summary of a worked table, the shipped examples, each kind
 * of failure with its own exit code, warnings that still leave the table read, and help and
 * unknown options. Tables built for a case are written with WriteTemp before RunCli reads them.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "cli/cli_app.h"
#include "tests/cli/cli_test_support.h"

namespace molvex::cli {
namespace {

TEST(CheckCommand, SummarisesTheWorkedExample) {
    // The path is joined from string literals at compile time, so the data folder is fixed when
    // the test is built.
    const Outcome r = RunCli({"check", MOLVEX_TEST_DATA_DIR "/fe-o-worked.csv"});
    EXPECT_EQ(r.code, kExitOk) << r.err;
    // The whole output is compared at once, so any change of wording, spacing or phase order fails
    // here.
    EXPECT_EQ(r.out,
              "Dimension: 2\n"
              "Temperature: 300 K\n"
              "Tvariability: none\n"
              "Caption: Fe-O system\n"
              "Axis 1: mu(Fe) (Energy [kJ]) from -200 to 0\n"
              "Axis 2: log a(O2) (log a) from -80 to 0\n"
              "Phases: 4\n  Fe\n  FeO\n  Fe3O4\n  Fe2O3\n");
}

TEST(CheckCommand, EveryExampleReads) {
    for (const char* name : {"fe-o.csv", "fe-cr-o.csv", "fe-o-t.csv"}) {
        const Outcome r = RunCli({"check", std::string(MOLVEX_EXAMPLES_DIR "/") + name});
        EXPECT_EQ(r.code, kExitOk) << name << r.err;
    }
}

TEST(CheckCommand, ExitCodesForEachFailure) {
    // The table has a dimension and a temperature but no Phase rows, so it is refused with "No
    // phase data found."
    const std::string broken = WriteTemp("broken.csv", "Dimension,2\nT,300\n");
    // The place is counted from 1: "x" is the second field of the first line.
    const std::string bad_number = WriteTemp("bad.csv", "Dimension,x\n");
    const struct {
        std::vector<std::string> args;
        int code;
        std::string err;
    } cases[] = {
        {{"check", broken}, kExitRefused, "No phase data found.\n"},
        {{"check", bad_number}, kExitRefused, "\"x\" is an invalid integer\nLine 1, field 2\n"},
        {{"check", "/nonexistent/t.csv"},
         kExitFileError,
         "molvex-cli: cannot read /nonexistent/t.csv: No such file or directory\n"},
    };
    for (const auto& c : cases) {
        const Outcome r = RunCli(c.args);
        EXPECT_EQ(r.code, c.code) << c.args[1];
        EXPECT_EQ(r.err, c.err);
        // A refused or failing run prints nothing on standard output, only its message on standard
        // error.
        EXPECT_TRUE(r.out.empty());
    }
    // No arguments, check without a file, two files and an unknown command are all usage errors.
    for (const auto& args :
         {std::vector<std::string>{}, {"check"}, {"check", "a", "b"}, {"frobnicate", "x"}}) {
        const Outcome r = RunCli(args);
        EXPECT_EQ(r.code, kExitUsage);
        // The whole usage without a command; else the reason and where help is.
        EXPECT_NE(r.err.find(args.empty() ? "Usage: molvex-cli" : "Try 'molvex-cli "),
                  std::string::npos)
            << r.err;
    }
}

// A table read with warnings is read: exit 0, the summary on standard
// output, each warning with its place on standard error.
TEST(CheckCommand, WarningsLeaveTheTableRead) {
    const std::string table =
        WriteTemp("warned.csv",
                  "Dimension,2\nT,300\nAxisType,kJ,bogus\nLowerLimit,-1,-1\nUpperLimit,1,1\n"
                  "Phase,A,1,0,-5\nPhase,A,0,1,-5\n");
    const Outcome r = RunCli({"check", table});
    EXPECT_EQ(r.code, kExitOk) << r.err;
    EXPECT_NE(r.out.find("Phases: 2\n"), std::string::npos) << r.out;
    EXPECT_EQ(
        r.err,
        "molvex-cli: warning: Axis type codes that are not kJ, logA, p, pL, E or eV are read as "
        "log a:\n"
        "Line 3, field 3: \"bogus\"\n"
        "molvex-cli: warning: Phase names occur more than once; each row is read as a phase of its "
        "own:\n"
        "\"A\": lines 6, 7\n");
}

// Help is help, not a file of that name; an option check does not know is
// named, not looked for as a file.
TEST(CheckCommand, HelpAndUnknownOptions) {
    for (const char* help : {"--help", "-h"}) {
        const Outcome r = RunCli({"check", help});
        EXPECT_EQ(r.code, kExitOk);
        // rfind with position 0 returns 0 only when the output starts with the usage line.
        EXPECT_EQ(r.out.rfind("Usage: molvex-cli check FILE [options]\n", 0), 0u) << r.out;
        EXPECT_TRUE(r.err.empty()) << r.err;
    }
    // The file exists, so the only fault left is --bogus.
    const Outcome r = RunCli({"check", MOLVEX_EXAMPLES_DIR "/fe-o.csv", "--bogus"});
    EXPECT_EQ(r.code, kExitUsage);
    EXPECT_EQ(r.err.rfind("molvex-cli: unknown option '--bogus'\n", 0), 0u) << r.err;
    EXPECT_TRUE(r.out.empty());
}

}  // namespace
}  // namespace molvex::cli
