#include "core/code_page.h"

#include <gtest/gtest.h>

namespace molvex {
namespace {

struct CodePageCase {
    const char* Encoding;
    std::string Bytes;
    std::string Utf8;
};

// Tables written by Windows programs in their code page: Japanese (two-byte
// characters whose second byte may be ASCII, as 0x53 'S' in 鉄) and Western
// European.
const CodePageCase kCodePageCases[] = {
    {"CP932", "DiagramName,\x93\x53\x82\xCC\x8C\x6E", "DiagramName,鉄の系"},
    {"cp932", "AxisLabel,\x83\xCA(Fe)", "AxisLabel,μ(Fe)"},
    {"CP1252", "Phase,H\xE9matite,\x80", "Phase,Hématite,€"},
    {"cp1252", "AxisLabel,\xB5(Fe)", "AxisLabel,µ(Fe)"},
    {"UTF-8", "Phase,Fe\xE2\x82\x82O\xE2\x82\x83", "Phase,Fe₂O₃"},
};

TEST(CodePage, DecodesAndEncodesEachCodePage) {
    for (const CodePageCase& c : kCodePageCases) {
        const DecodedText decoded = DecodeToUtf8(c.Bytes, c.Encoding);
        ASSERT_TRUE(decoded.Ok) << c.Encoding;
        EXPECT_EQ(decoded.Text, c.Utf8) << c.Encoding;
        EXPECT_EQ(decoded.InvalidSequences, 0u) << c.Encoding;
        bool ok = false;
        EXPECT_EQ(EncodeFromUtf8(c.Utf8, c.Encoding, ok), c.Bytes) << c.Encoding;
        EXPECT_TRUE(ok);
    }
}

// A byte that means nothing in the code page reads as U+FFFD and the rest
// still reads; the count and the first line tell the user where to look.
TEST(CodePage, ReplacesInvalidSequencesAndCountsThem) {
    const struct {
        const char* Encoding;
        std::string Bytes;
        std::string Utf8;
        std::size_t Invalid, Line;
    } cases[] = {
        {"CP1252",
         "a\x81"
         "b",
         "a\xEF\xBF\xBD"
         "b",
         1, 1},
        {"CP1252", "Version,3\r\nT,300\nPhase,\x81\x8D",
         "Version,3\r\nT,300\nPhase,\xEF\xBF\xBD\xEF\xBF\xBD", 2, 3},
        // A lead byte followed by one that cannot end it: the lead alone is
        // replaced, the next byte reads on its own.
        {"CP932", "x\n\x81 y", "x\n\xEF\xBF\xBD y", 1, 2},
        // A lead byte cut off by the end of the file.
        {"CP932", "end\x93", "end\xEF\xBF\xBD", 1, 1},
    };
    for (const auto& c : cases) {
        const DecodedText decoded = DecodeToUtf8(c.Bytes, c.Encoding);
        ASSERT_TRUE(decoded.Ok);
        EXPECT_EQ(decoded.Text, c.Utf8) << c.Bytes;
        EXPECT_EQ(decoded.InvalidSequences, c.Invalid) << c.Bytes;
        EXPECT_EQ(decoded.FirstInvalidLine, c.Line) << c.Bytes;
    }
}

TEST(CodePage, CharactersTheCodePageLacksBecomeQuestionMarks) {
    bool ok = false;
    EXPECT_EQ(EncodeFromUtf8("Fe₂O₃ 鉄", "CP1252", ok), "Fe?O? ?");
    EXPECT_TRUE(ok);
}

// An encoding that shifts between character sets must shift back at the end
// of the text, or the last characters of a saved file read wrong.
TEST(CodePage, StatefulEncodingsEndInTheirInitialState) {
    bool ok = false;
    const std::string encoded = EncodeFromUtf8("a鉄", "ISO-2022-JP", ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(encoded, "a\x1B$B\x45\x34\x1B(B");
    EXPECT_EQ(DecodeToUtf8(encoded, "ISO-2022-JP").Text, "a鉄");
}

TEST(CodePage, UnknownEncodingsAreNamedAsSuch) {
    EXPECT_TRUE(IsKnownEncoding("cp932"));
    EXPECT_TRUE(IsKnownEncoding("CP1252"));
    EXPECT_TRUE(IsKnownEncoding("UTF-16"));
    EXPECT_FALSE(IsKnownEncoding("cp99999"));
    EXPECT_FALSE(IsKnownEncoding(""));
    EXPECT_FALSE(DecodeToUtf8("abc", "no-such-encoding").Ok);
    bool ok = true;
    EXPECT_EQ(EncodeFromUtf8("abc", "no-such-encoding", ok), "");
    EXPECT_FALSE(ok);
    for (const char* name : {"UTF-8", "utf-8", "utf8", "Utf8"}) EXPECT_TRUE(IsUtf8Name(name));
    for (const char* name : {"UTF-16", "utf-88", "cp65001x", ""}) EXPECT_FALSE(IsUtf8Name(name));
}

TEST(FirstInvalidUtf8Line, FindsTheLineOfTheFirstBadByte) {
    const std::pair<std::string, std::size_t> cases[] = {
        {"plain ASCII\nlines\n", 0},
        {"Fe₂O₃\n鉄\n\xF0\x9F\x98\x80", 0},  // two-, three- and four-byte forms
        {"a\nb\n\xE9t\xE9", 3},              // CP1252 é read as UTF-8
        {"\xC0\xAF", 1},                     // an overlong '/'
        {"x\n\xED\xA0\x80", 2},              // a UTF-16 surrogate
        {"\xF4\x90\x80\x80", 1},             // above U+10FFFF
        {"ok\n\xE2\x82", 2},                 // cut off by the end
        {"\x80", 1},                         // a continuation byte alone
        {"\xEF\xBB\xBFVersion,3", 0},        // a byte-order mark is sound text
    };
    for (const auto& [text, line] : cases) EXPECT_EQ(FirstInvalidUtf8Line(text), line) << text;
}

TEST(LooksLikeUtf16, FindsTheMarkOrNulBytes) {
    using namespace std::string_literals;
    const std::pair<std::string, bool> cases[] = {
        {"\xFF\xFE"
         "3\0,\0"s,
         true},  // little-endian with its mark
        {"\xFE\xFF"
         "\0"
         "3\0,"s,
         true},  // big-endian with its mark
        {"\xFF\xFE"
         "3"s,
         true},                            // the mark alone
        {"V\0e\0r\0s\0i\0o\0n\0"s, true},  // no mark: well-formed UTF-8, but NUL bytes
        {"Version,3\r\n"s, false},
        {"\xEF\xBB\xBFVersion,3"s, false},        // UTF-8's own mark
        {"Phase,H\xE9matite\n\xFF\xFE"s, false},  // CP1252 bytes, not at the start
        {""s, false},
    };
    for (const auto& [text, utf16] : cases) EXPECT_EQ(LooksLikeUtf16(text), utf16) << text;
}

}  // namespace
}  // namespace molvex
