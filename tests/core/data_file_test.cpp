/*
 * Tests how file text is split into rows of comma-separated fields and how rows are joined back
 * into text. Splitting cuts only at commas and line ends, keeps quote characters as plain text,
 * and drops a byte-order mark only at the very start. It also reports a grid column count wider
 * than the widest row. Joining writes commas and CRLF line ends, and joined text splits back into
 * the same fields.
 */
#include "core/data_file.h"

#include <gtest/gtest.h>

namespace molvex {
namespace {

// Quotes are plain characters, so "x,y" splits into two fields. A trailing comma adds an empty
// field, a blank line gives an empty row, and the final newline adds no row.
TEST(SplitDataFile, SplitsAtCommasOnlyAndKeepsQuotes) {
    const DataFileContents contents = SplitDataFile("a,b,c\n\"x,y\"\nlast,\n\n,\n");
    ASSERT_EQ(contents.Rows.size(), 5u);
    EXPECT_EQ(contents.Rows[0], (DataRow{"a", "b", "c"}));
    EXPECT_EQ(contents.Rows[1], (DataRow{"\"x", "y\""}));
    EXPECT_EQ(contents.Rows[2], (DataRow{"last", ""}));
    EXPECT_TRUE(contents.Rows[3].empty());
    EXPECT_EQ(contents.Rows[4], (DataRow{"", ""}));
    EXPECT_EQ(contents.GridColumnCount, 5);  // a spare column right of "c"
}

// The expected counts are two above a row's field count, where an empty field after a trailing
// comma is not counted. So "a,b," gives 4 like "a,b", and "a,,,b" gives 6.
TEST(SplitDataFile, GridKeepsOneSpareColumn) {
    const std::pair<const char*, int> cases[] = {
        {"", 2}, {"a", 3}, {"a,b", 4}, {"a,b,", 4}, {",", 3}, {"a,,,b", 6},
    };
    for (const auto& [text, columns] : cases) {
        EXPECT_EQ(SplitDataFile(text).GridColumnCount, columns) << text;
    }
}

TEST(SplitDataFile, LineEndsAndByteOrderMark) {
    const DataFileContents contents = SplitDataFile("\xEF\xBB\xBFVersion,3\r\nT,300\nlast");
    ASSERT_EQ(contents.Rows.size(), 3u);
    EXPECT_EQ(contents.Rows[0], (DataRow{"Version", "3"}));
    EXPECT_EQ(contents.Rows[1], (DataRow{"T", "300"}));
    EXPECT_EQ(contents.Rows[2], (DataRow{"last"}));
    // A mark later in the file is text, not a mark.
    EXPECT_EQ(SplitDataFile("a\n\xEF\xBB\xBF" "b").Rows[1][0], "\xEF\xBB\xBF" "b");
}

TEST(JoinDataFile, WritesCommasAndCrLf) {
    const DataTable rows{{"", "", ""}, {"Phase", "Fe", "1", ""}, {}};
    EXPECT_EQ(JoinDataFile(rows), ",,\r\nPhase,Fe,1,\r\n\r\n");
}

TEST(JoinDataFile, SavedFileReadsBackAsTheSameFields) {
    const DataTable rows{{"Dimension", "2", ""}, {"Phase", "\"Fe", "x\"", ""}};
    const DataFileContents back = SplitDataFile(JoinDataFile(rows));
    ASSERT_EQ(back.Rows.size(), 2u);
    EXPECT_EQ(back.Rows[0], rows[0]);
    EXPECT_EQ(back.Rows[1], rows[1]);
}

TEST(ReadFileBytes, ReportsTheSystemsReason) {
    const FileBytes missing = ReadFileBytes("/nonexistent/folder/table.csv");
    EXPECT_FALSE(missing.Ok);
    EXPECT_EQ(missing.Error, "No such file or directory");
}

}  // namespace
}  // namespace molvex
