/*
 * Tests the text helpers: strict parsers that accept only a whole string holding a finite decimal
 * or an integer, a trim of control codes and blanks at both ends, and a formatter that writes
 * doubles with a set number of significant digits.
 */
#include "core/number_text.h"

#include <gtest/gtest.h>

namespace molvex {
namespace {

TEST(StrictFloat, AcceptsDecimalNumbers) {
    // Underflow to zero is accepted, while the overflow 1e999 is refused in the next test.
    const std::pair<const char*, double> cases[] = {
        {"0", 0},       {"-251", -251}, {"+3", 3},         {"1.5", 1.5},  {"-0.25", -0.25},
        {".5", 0.5},    {"5.", 5},      {"1e3", 1000},     {"-2.5E-2", -0.025},
        {"1e-400", 0},  // underflow is harmless
    };
    for (const auto& [text, value] : cases) {
        const auto parsed = ParseStrictFloat(text);
        ASSERT_TRUE(parsed) << text;
        EXPECT_DOUBLE_EQ(*parsed, value) << text;
    }
}

TEST(StrictFloat, RefusesEverythingElse) {
    // Hex, comma decimals, special values, surrounding blanks and a bare sign, point or exponent
    // all fail.
    for (const char* text : {"", " ", "nan", "NaN", "inf", "-inf", "Infinity", "0x10", "1,5",
                             "12abc", "1e", "e5", ".", "-", "+", "1.2.3", "1e999", " 1", "1 "}) {
        EXPECT_FALSE(ParseStrictFloat(text)) << '"' << text << '"';
    }
}

TEST(StrictInteger, AcceptsWholeNumbersOnly) {
    EXPECT_EQ(ParseStrictInteger("3"), 3);
    EXPECT_EQ(ParseStrictInteger("-2"), -2);
    EXPECT_EQ(ParseStrictInteger("+7"), 7);
    // An out-of-range value fails rather than wrapping.
    for (const char* text : {"", "2.0", "1e2", "0x2", "2a", "-", "99999999999"}) {
        EXPECT_FALSE(ParseStrictInteger(text)) << text;
    }
}

TEST(TrimControl, RemovesCodesUpToBlankAtBothEnds) {
    EXPECT_EQ(TrimControl(" \t\r Phase \n"), "Phase");
    // Codes 0x01 and 0x1f are trimmed like blanks; the inner space stays.
    EXPECT_EQ(TrimControl("\x01x y\x1f"), "x y");
    EXPECT_EQ(TrimControl("   "), "");
}

TEST(FormatGeneral, ShortestPlainOrExponentText) {
    // At 5 digits, 123456 rounds to 1.2346 and is written as 1.2346E5, with an uppercase E and no
    // plus sign or padding.
    const std::tuple<double, int, const char*> cases[] = {
        {0, 15, "0"},         {-251, 15, "-251"},         {0.5, 15, "0.5"},
        {1.0 / 3, 5, "0.33333"}, {123456, 5, "1.2346E5"}, {1.5e-7, 15, "1.5E-7"},
        {0.0001, 15, "0.0001"}, {-96.4853399, 15, "-96.4853399"}, {2e20, 15, "2E20"},
    };
    for (const auto& [value, digits, text] : cases) EXPECT_EQ(FormatGeneral(value, digits), text);
    // The third argument sets the decimal separator.
    EXPECT_EQ(FormatGeneral(2.5, 15, ','), "2,5");
}

}  // namespace
}  // namespace molvex
