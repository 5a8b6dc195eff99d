// What every command shares: help, unknown options, the exit codes the
// README promises, and the warning for an empty diagram.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "cli/cli_app.h"
#include "tests/cli/cli_test_support.h"

namespace molvex::cli {
namespace {

const std::string kFeO = MOLVEX_EXAMPLES_DIR "/fe-o.csv";
const std::string kFeCrO = MOLVEX_EXAMPLES_DIR "/fe-cr-o.csv";
const std::string kFeOT = MOLVEX_EXAMPLES_DIR "/fe-o-t.csv";

// The arguments a command needs besides FILE.
std::vector<std::string> Needed(const std::string& command) {
    if (command == "render") return {"-o", TempPath("command-line.png")};
    return {};
}

std::string Joined(const std::vector<std::string>& args) {
    std::string text;
    for (const std::string& arg : args) text += arg + " ";
    return text;
}

const char* const kCommands[] = {"check", "points", "render", "report"};

// Help wherever it stands, even among arguments that are wrong otherwise or
// in place of an option's value: never a file named --help.
TEST(CommandLine, EveryCommandHelpsWhereverHelpIsAsked) {
    const std::vector<std::vector<std::string>> placements{
        {"--help"},
        {"-h"},
        {kFeO, "--help"},
        {"--frobnicate", kFeO, "-h"},
        {"-h", "/no/such/table.csv", "another.csv"},
        {kFeO, "--encoding", "--help"},
    };
    for (const char* command : kCommands) {
        for (const auto& placement : placements) {
            std::vector<std::string> args{command};
            args.insert(args.end(), placement.begin(), placement.end());
            const Outcome r = RunCli(args);
            EXPECT_EQ(r.code, kExitOk) << Joined(args);
            EXPECT_EQ(r.out.rfind(std::string("Usage: molvex-cli ") + command + " FILE", 0), 0u)
                << Joined(args) << "\n"
                << r.out;
            EXPECT_EQ(r.err, "") << Joined(args);
        }
        const std::string help = RunCli({command, "--help"}).out;
        EXPECT_NE(help.find("--encoding NAME"), std::string::npos) << command;
        if (std::string(command) != "check") {
            EXPECT_NE(help.find("--label AXIS=TEXT"), std::string::npos) << command;
        }
    }
    EXPECT_NE(RunCli({"render", "--help"}).out.find("taken modulo 360"), std::string::npos);
}

// --version in the GNU form that packaging tools read (the man page's
// header takes it), and only in the command's place.
TEST(CommandLine, VersionNamesProgramPackageAndVersion) {
    const Outcome version = RunCli({"--version"});
    EXPECT_EQ(version.code, kExitOk);
    EXPECT_EQ(version.out, "molvex-cli (Molvex) " MOLVEX_VERSION "\n");
    EXPECT_EQ(version.err, "");
    const Outcome after_command = RunCli({"check", kFeO, "--version"});
    EXPECT_EQ(after_command.code, kExitUsage);
    EXPECT_NE(after_command.err.find("unknown option '--version'"), std::string::npos);
}

TEST(CommandLine, UnknownOptionsAreNamed) {
    for (const char* command : kCommands) {
        for (const std::string option : {"--frobnicate", "-x", "--Encoding"}) {
            std::vector<std::string> args{command, kFeO};
            const auto needed = Needed(command);
            args.insert(args.end(), needed.begin(), needed.end());
            args.push_back(option);
            const Outcome r = RunCli(args);
            EXPECT_EQ(r.code, kExitUsage) << Joined(args);
            EXPECT_EQ(r.err.rfind("molvex-cli: unknown option '" + option + "'\n", 0), 0u) << r.err;
            EXPECT_EQ(r.out, "");
        }
    }
    const Outcome before = RunCli({"--encoding", "cp932", "check", kFeO});
    EXPECT_EQ(before.code, kExitUsage);
    EXPECT_NE(before.err.find("'--encoding'"), std::string::npos) << before.err;
}

// The exit codes as the README lists them: 1 a file, 2 the table or a choice
// refused, 64 the command line.
TEST(CommandLine, ExitCodesAsDocumented) {
    const std::string broken = WriteTemp("exit-broken.csv", "Dimension,2\nT,300\n");
    const std::string picture = TempPath("exit-codes.png");
    const struct {
        std::vector<std::string> Args;
        int Code;
        std::string Message;  // a part of standard error
    } cases[] = {
        {{"check", kFeO}, kExitOk, ""},
        {{"points", kFeO}, kExitOk, ""},
        {{"report", kFeO}, kExitOk, ""},
        {{"render", kFeO, "-o", picture}, kExitOk, ""},
        // A file that cannot be read or written.
        {{"check", "/no/such/table.csv"}, kExitFileError, "cannot read"},
        {{"points", "/no/such/table.csv"}, kExitFileError, "cannot read"},
        {{"report", MOLVEX_EXAMPLES_DIR}, kExitFileError, "cannot read"},
        {{"render", kFeO, "-o", "/no/such/folder/x.png"}, kExitFileError, "cannot write"},
        // The table, or a choice this table cannot have.
        {{"check", broken}, kExitRefused, "No phase data found."},
        {{"report", broken}, kExitRefused, "No phase data found."},
        {{"points", kFeO, "--t-axis", "T"}, kExitRefused, "temperature-dependent data"},
        {{"render", kFeO, "--t-axis", "1/T", "-o", picture},
         kExitRefused,
         "temperature-dependent data"},
        {{"report", kFeO, "--x", "1", "--y", "1"}, kExitRefused, "more than once"},
        {{"points", kFeCrO, "--cut", "0,0,0,0=1"}, kExitRefused, "all factors to 0"},
        {{"render", kFeO, "-o", TempPath("exit-codes.gif")}, kExitRefused, "image format"},
        // The command line itself: a missing or malformed value, options
        // that contradict each other, a name the table does not have.
        {{"check"}, kExitUsage, "exactly one FILE"},
        {{"points", kFeO, kFeO}, kExitUsage, "exactly one FILE"},
        {{"frobnicate", kFeO}, kExitUsage, "unknown command 'frobnicate'"},
        {{"check", kFeO, "--encoding"}, kExitUsage, "--encoding needs a value"},
        {{"check", kFeO, "--encoding", "cp99999"}, kExitUsage, "unknown encoding 'cp99999'"},
        {{"report", kFeO, "--encoding", "klingon"}, kExitUsage, "unknown encoding 'klingon'"},
        {{"points", kFeO, "--encoding", "cp932", "--encoding", "cp1252"},
         kExitUsage,
         "--encoding given twice"},
        {{"points", kFeO, "--T", "warm"}, kExitUsage, "\"warm\""},
        {{"points", kFeO, "--T", "-5"}, kExitUsage, "below 0 K"},
        {{"points", kFeOT, "--t-axis", "T", "--T", "500"}, kExitUsage, "use --param"},
        {{"points", kFeO, "--digits", "many"}, kExitUsage, "--digits"},
        {{"report", kFeO, "--seed", "x"}, kExitUsage, "--seed"},
        {{"render", kFeO, "-o", picture, "--azimuth", "1.5"}, kExitUsage, "--azimuth"},
        {{"render", kFeO, "-o", picture, "-o", picture}, kExitUsage, "-o given twice"},
        {{"points", kFeO, "--x", "mu(Zn)"}, kExitUsage, "no axis 'mu(Zn)'"},
        {{"report", kFeO, "--exclude", "Zn"}, kExitUsage, "no phase 'Zn'"},
        {{"points", kFeO, "--label", "mu(Zn)=Zn"}, kExitUsage, "no axis 'mu(Zn)' for --label"},
        {{"points", kFeO, "--label", "mu(Fe)"}, kExitUsage, "--label needs AXIS=TEXT"},
        {{"render", kFeO, "-o", picture, "--label", "=x"}, kExitUsage, "--label needs AXIS=TEXT"},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(picture);
        const Outcome r = RunCli(c.Args);
        EXPECT_EQ(r.code, c.Code) << Joined(c.Args) << "\n" << r.err;
        if (c.Message.empty()) {
            EXPECT_EQ(r.err, "") << Joined(c.Args);
        } else {
            EXPECT_NE(r.err.find(c.Message), std::string::npos) << Joined(c.Args) << "\n" << r.err;
        }
        // Nothing half-done: a refused command prints nothing and writes nothing.
        if (c.Code != kExitOk) {
            EXPECT_EQ(r.out, "") << Joined(c.Args);
            EXPECT_FALSE(std::filesystem::exists(picture)) << Joined(c.Args);
        }
    }
}

// Standard output that cannot be written (a full disk, a closed pipe) is a
// file that cannot be written.
TEST(CommandLine, OutputThatCannotBeWrittenExitsWithOne) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"check", kFeO}, {"points", kFeO}, {"report", kFeO}}) {
        std::ostream broken(nullptr);
        std::ostringstream err;
        EXPECT_EQ(cli::Run(args, broken, err), kExitFileError) << Joined(args);
        EXPECT_EQ(err.str(), "molvex-cli: cannot write the output\n");
    }
    // Help as well; a refusal keeps its own code.
    std::ostream broken(nullptr);
    std::ostringstream err;
    EXPECT_EQ(cli::Run({"points", "--help"}, broken, err), kExitFileError);
    EXPECT_EQ(cli::Run({"points", kFeO, "--t-axis", "T"}, broken, err), kExitRefused);
}

// A box that no phase boundary crosses: the line X + Y = 100 lies far above
// the box from -1 to 1, so the box is empty.
const char* const kEmptyBoxTable =
    "Dimension,2\nT,300\nAxisType,kJ,kJ\nAxisLabel,A,B\nLowerLimit,-1,-1\nUpperLimit,1,1\n"
    "Phase,P,1,1,100\n";

TEST(CommandLine, AnEmptyDiagramIsDoneWithAWarning) {
    const std::string empty = WriteTemp("empty-box.csv", kEmptyBoxTable);
    const std::string picture = TempPath("empty-box.png");
    const std::string warning =
        "molvex-cli: warning: the diagram is empty: no equilibrium point lies within the axis "
        "limits";
    const struct {
        std::vector<std::string> Args;
        std::string Err;
    } cases[] = {
        {{"points", empty}, warning + "\n"},
        {{"report", empty}, warning + "\n"},
        {{"render", empty, "-o", picture}, warning + "\n"},
        // A cut plane beyond the box's log a(O2) from -140 to 0.
        {{"points", kFeCrO, "--cut", "0,0,1,0=-500"}, warning + " and on the cut planes\n"},
        // A box with phases in it says nothing.
        {{"points", kFeO}, ""},
        {{"points", kFeCrO, "--cut", "0,0,1,0=-70"}, ""},
        {{"report", kFeOT, "--t-axis", "T"}, ""},
    };
    for (const auto& c : cases) {
        const Outcome r = RunCli(c.Args);
        EXPECT_EQ(r.code, kExitOk) << Joined(c.Args);
        EXPECT_EQ(r.err, c.Err) << Joined(c.Args);
        EXPECT_NE(r.out, "") << Joined(c.Args);
    }
    EXPECT_TRUE(std::filesystem::exists(picture));
    // The point list is its header alone.
    EXPECT_EQ(RunCli({"points", empty}).out, "A,B,Phase 1,Phase 2\n");
}

}  // namespace
}  // namespace molvex::cli
