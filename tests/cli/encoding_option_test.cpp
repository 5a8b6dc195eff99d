// --encoding: tables that older Windows programs wrote in their code page
// read as they were meant to, without the window.
#include <gtest/gtest.h>

#include "cli/cli_app.h"
#include "tests/cli/cli_test_support.h"

namespace molvex::cli {
namespace {

// The same small system with its caption, labels and phase names in a code
// page's bytes.
std::string Table(const std::string& caption, const std::string& x_label,
                  const std::string& phase) {
    return "Version,3\r\nDimension,2\r\nT,300\r\nDiagramName," + caption +
           "\r\nAxisType,kJ,kJ\r\nAxisLabel," + x_label +
           ",B\r\nLowerLimit,-1,-1\r\nUpperLimit,1,1\r\nPhase," + phase + ",1,1,0.5\r\n";
}

struct EncodedTable {
    const char* Name;
    const char* Encoding;
    std::string Bytes;
    const char* Caption;
    const char* XLabel;
    const char* Phase;
};

const EncodedTable kTables[] = {
    // 鉄の系, μ(Fe), ヘマタイト in CP932; the second byte of 鉄 is 'S'.
    {"cp932", "cp932",
     Table("\x93\x53\x82\xCC\x8C\x6E", "\x83\xCA(Fe)", "\x83\x77\x83\x7D\x83\x5E\x83\x43\x83\x67"),
     "鉄の系", "μ(Fe)", "ヘマタイト"},
    // Système, µ(Fe), Hématite in CP1252.
    {"cp1252", "CP1252", Table("Syst\xE8me", "\xB5(Fe)", "H\xE9matite"), "Système", "µ(Fe)",
     "Hématite"},
    // The same in UTF-8 with a byte-order mark: the default and its own name.
    {"utf-8", "utf-8", "\xEF\xBB\xBF" + Table("Système", "µ(Fe)", "Hématite"), "Système", "µ(Fe)",
     "Hématite"},
};

TEST(EncodingOption, EveryCommandReadsTheTableInItsCodePage) {
    for (const EncodedTable& t : kTables) {
        const std::string path = WriteTemp(std::string("encoded-") + t.Name + ".csv", t.Bytes);
        const std::vector<std::string> encoding{"--encoding", t.Encoding};

        std::vector<std::string> check{"check", path};
        check.insert(check.end(), encoding.begin(), encoding.end());
        const Outcome summary = RunCli(check);
        EXPECT_EQ(summary.code, kExitOk) << t.Name << summary.err;
        EXPECT_EQ(summary.err, "") << t.Name;
        EXPECT_NE(summary.out.find(std::string("Caption: ") + t.Caption + "\n"), std::string::npos)
            << summary.out;
        EXPECT_NE(summary.out.find(std::string("Axis 1: ") + t.XLabel + " (Energy [kJ])"),
                  std::string::npos)
            << summary.out;
        EXPECT_NE(summary.out.find(std::string("  ") + t.Phase + "\n"), std::string::npos)
            << summary.out;

        // The option may come anywhere, and names and labels in the other
        // options are UTF-8, as the shell passes them.
        const Outcome points = RunCli({"points", "--encoding", t.Encoding, path, "--log-a",
                                       std::string(t.Phase) + "=0", "--x", t.XLabel});
        EXPECT_EQ(points.code, kExitOk) << t.Name << points.err;
        EXPECT_EQ(points.out.rfind(std::string(t.XLabel) + ",B,Phase 1,Phase 2\n", 0), 0u)
            << points.out;
        EXPECT_NE(points.out.find(t.Phase), std::string::npos) << points.out;

        std::vector<std::string> report{"report", path};
        report.insert(report.end(), encoding.begin(), encoding.end());
        const Outcome conditions = RunCli(report);
        EXPECT_EQ(conditions.code, kExitOk) << t.Name << conditions.err;
        EXPECT_NE(conditions.out.find(std::string(t.Phase) + "\t(log a =0)"), std::string::npos)
            << conditions.out;
    }
}

// Without --encoding a table is read as UTF-8, and one that is not sound
// UTF-8 is named with its first bad line: a hint, not a refusal.
TEST(EncodingOption, ATableThatIsNotUtf8IsPointedOut) {
    const std::string path = WriteTemp("encoded-unnamed.csv", kTables[1].Bytes);
    const Outcome r = RunCli({"check", path});
    EXPECT_EQ(r.code, kExitOk) << r.err;
    EXPECT_EQ(r.err, "molvex-cli: warning: " + path +
                         " is not UTF-8 (line 4); name its encoding with --encoding, such as "
                         "cp1252 or cp932\n");
    // The bytes are read as they are, as before.
    EXPECT_NE(r.out.find("Caption: Syst\xE8me\n"), std::string::npos);
    // Named UTF-8, the table is no less wrong, but the hint would not help.
    const Outcome named = RunCli({"check", path, "--encoding", "UTF-8"});
    EXPECT_EQ(named.code, kExitOk) << named.err;
    EXPECT_EQ(named.err, "molvex-cli: warning: " + path + " is not UTF-8 (line 4)\n");
    EXPECT_EQ(named.out, r.out);
}

// Bytes that mean nothing in the named encoding read as U+FFFD, as in the
// window, and a warning counts them and names the first line.
TEST(EncodingOption, BytesInvalidInTheEncodingAreReplacedAndCounted) {
    const std::string path =
        WriteTemp("encoded-invalid.csv", Table("a\x81z", "\x81X", "P\x8D\x8F"));
    const Outcome r = RunCli({"check", path, "--encoding", "cp1252"});
    EXPECT_EQ(r.code, kExitOk) << r.err;
    EXPECT_EQ(r.err, "molvex-cli: warning: " + path +
                         ": 4 byte sequences are not cp1252 and read as U+FFFD (the first on line "
                         "4)\n");
    EXPECT_NE(r.out.find("Caption: a\xEF\xBF\xBDz\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("  P\xEF\xBF\xBD\xEF\xBF\xBD\n"), std::string::npos) << r.out;
}

// A table in UTF-16, which some Windows editors save, reads through the same
// option.
TEST(EncodingOption, AnyEncodingIconvKnows) {
    std::string utf16{"\xFF\xFE", 2};
    for (char c : Table("UTF-16 table", "A", "P")) utf16 += std::string{c, '\0'};
    const std::string path = WriteTemp("encoded-utf16.csv", utf16);
    const Outcome r = RunCli({"check", path, "--encoding", "UTF-16"});
    EXPECT_EQ(r.code, kExitOk) << r.err;
    EXPECT_NE(r.out.find("Caption: UTF-16 table\n"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace molvex::cli
