/*
 * Reads numbers from data-file fields strictly and writes numbers in a general format for display.
 * ParseStrictFloat first checks the whole text against a plain decimal grammar and only then
 * converts it with from_chars, so forms the library would take, such as "inf" or hexadecimal,
 * never reach it. ParseStrictInteger relies on from_chars and an end check alone. FormatGeneral
 * chooses plain or exponent notation from the exponent that printf reports after rounding.
 */
#include "core/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace molvex {

std::string_view TrimControl(std::string_view text) {
    // Space counts as well; the cast keeps bytes from 0x80 up, which would be negative as a signed
    // char.
    auto is_control = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    while (!text.empty() && is_control(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_control(text.back())) text.remove_suffix(1);
    return text;
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t SkipDigits(std::string_view text, std::size_t pos) {
    while (pos < text.size() && IsDigit(text[pos])) ++pos;
    return pos;
}

// At least one digit must stand before or after the point, so "." and "-" fail while "5." and ".5"
// pass. An 'e' must be followed by at least one digit, and nothing may remain at the end.
bool IsStrictDecimal(std::string_view text) {
    std::size_t pos = 0;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
    const std::size_t int_start = pos;
    pos = SkipDigits(text, pos);
    std::size_t digits = pos - int_start;
    if (pos < text.size() && text[pos] == '.') {
        const std::size_t frac_start = ++pos;
        pos = SkipDigits(text, pos);
        digits += pos - frac_start;
    }
    if (digits == 0) return false;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        ++pos;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
        const std::size_t exp_start = pos;
        pos = SkipDigits(text, pos);
        if (pos == exp_start) return false;
    }
    return pos == text.size();
}

}  // namespace

std::optional<double> ParseStrictFloat(std::string_view text) {
    if (!IsStrictDecimal(text)) return std::nullopt;
    // from_chars takes a leading '-' but not a '+'.
    if (text.front() == '+') text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars reports both overflow and underflow as out of range; strtod, on a terminated copy
    // since a string_view need not be terminated, tells them apart: "1e-400" comes back as zero or
    // a tiny value, while "1e400" comes back as infinity.
    if (error == std::errc::result_out_of_range) {
        // Underflow to zero is harmless; overflow to infinity is not a number.
        const double parsed = std::strtod(std::string(text).c_str(), nullptr);
        if (std::isinf(parsed)) return std::nullopt;
        return parsed;
    }
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<int> ParseStrictInteger(std::string_view text) {
    // No grammar check comes first: from_chars itself refuses spaces and points, and the end check
    // refuses trailing text such as "12abc".
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || (text.front() == '-' && text.size() == 1)) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A value beyond the range of int comes back as an error and is refused.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

namespace {

// Drops trailing zeros of a fraction and a dangling decimal point.
std::string StripFractionZeros(std::string mantissa) {
    // Without a point the zeros are those of a whole number ("120") and must stay.
    if (mantissa.find('.') == std::string::npos) return mantissa;
    while (mantissa.back() == '0') mantissa.pop_back();
    if (mantissa.back() == '.') mantissa.pop_back();
    return mantissa;
}

}  // namespace

std::string FormatGeneral(double value, int significant_digits, char decimal_separator) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    // Negative zero compares equal to 0 and is shown as "0" too.
    if (value == 0) return "0";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*E", significant_digits - 1, value);
    std::string scientific = buffer;
    const std::size_t e_pos = scientific.find('E');
    const int exponent = std::atoi(scientific.c_str() + e_pos + 1);
    std::string text;
    // With 15 digits, 0.000012 has exponent −5 and is printed with 19 decimals, which stripping
    // turns into "0.000012". 1.5e-7 has exponent −7 and becomes "1.5E-7"; 2e20 has exponent 20,
    // which is not below 15, so it becomes "2E20".
    if (exponent >= -5 && exponent < significant_digits) {
        const int decimals = std::max(0, significant_digits - 1 - exponent);
        std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
        text = StripFractionZeros(buffer);
    } else {
        const std::string mantissa = StripFractionZeros(scientific.substr(0, e_pos));
        // "%d" gives no plus sign and no leading zeros, unlike the "E+20" of "%E".
        std::snprintf(buffer, sizeof buffer, "E%d", exponent);
        text = mantissa + buffer;
    }
    // Each branch yields at most one point; the texts returned earlier have none.
    if (decimal_separator != '.') {
        const std::size_t dot = text.find('.');
        if (dot != std::string::npos) text[dot] = decimal_separator;
    }
    return text;
}

}  // namespace molvex
