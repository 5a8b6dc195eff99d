// Numbers as text: the strict reading of data files and the general format in
// which numbers are shown to people.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace molvex {

// Removes the characters with codes 0 to 32 from both ends.
std::string_view TrimControl(std::string_view text);

// A decimal number: optional sign, digits with an optional '.', optional
// exponent. Anything else ("nan", "inf", hexadecimal, "1,5", "12abc", an empty
// text, a value beyond the range of a double) is not a number.
std::optional<double> ParseStrictFloat(std::string_view text);

// A whole decimal number with an optional sign that fits into 32 bits.
std::optional<int> ParseStrictInteger(std::string_view text);

// General format with at most `significant_digits` significant digits: plain
// notation where it is short, otherwise an exponent ("1.5E-7", "2E20"); no trailing
// zeros. The decimal separator is `decimal_separator`.
std::string FormatGeneral(double value, int significant_digits = 15, char decimal_separator = '.');

}  // namespace molvex
