/*
 * Converts text between UTF-8 and other encodings through iconv and checks text for UTF-8 and
 * UTF-16 form without it. Decoding and encoding share Convert, which writes a replacement for each
 * sequence the converter rejects instead of failing. They differ in what they write and how far
 * they skip: decoding writes the U+FFFD bytes and skips one byte, while encoding writes '?' and
 * skips a whole UTF-8 sequence. Each call opens its own converter, which the Converter handle
 * closes when the call returns.
 */
#include "core/code_page.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <type_traits>

namespace molvex {

namespace {

struct IconvCloser {
    void operator()(iconv_t descriptor) const { iconv_close(descriptor); }
};
using Converter = std::unique_ptr<std::remove_pointer_t<iconv_t>, IconvCloser>;

// iconv_open reports failure as the value -1 cast to iconv_t. Turning that into a null handle lets
// callers test the result with a plain null check.
Converter OpenConverter(const char* to, const char* from) {
    const iconv_t descriptor = iconv_open(to, from);
    if (descriptor == reinterpret_cast<iconv_t>(-1)) return nullptr;
    return Converter(descriptor);
}

// Length of the UTF-8 sequence that starts with `lead`.
std::size_t Utf8SequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

struct Conversion {
    std::string Output;
    std::size_t Replaced = 0;
    std::size_t FirstReplacedLine = 0;
};

// Converts `input` with `converter`. A sequence that cannot be converted is
// replaced by `replacement`; `skip` tells how many input bytes it takes.
template <typename Skip>
Conversion Convert(iconv_t converter, std::string_view input, std::string_view replacement,
                   Skip skip) {
    Conversion result;
    char buffer[4096];
    // iconv's input pointer is not const, though it never writes through it.
    char* in = const_cast<char*>(input.data());
    std::size_t in_left = input.size();
    // Output goes out through the 4096-byte buffer in chunks. E2BIG means the buffer filled, so
    // what was written is kept and iconv is called again. In flush mode iconv gets no input and
    // only writes the end of the shift state.
    auto drain = [&](bool flush) {
        while (true) {
            char* out = buffer;
            std::size_t out_left = sizeof buffer;
            const std::size_t done = flush ? iconv(converter, nullptr, nullptr, &out, &out_left)
                                           : iconv(converter, &in, &in_left, &out, &out_left);
            result.Output.append(buffer, static_cast<std::size_t>(out - buffer));
            if (done != static_cast<std::size_t>(-1)) return;
            if (errno == E2BIG) continue;
            if (flush) return;
            // An invalid or incomplete sequence: replace it and go on after it.
            if (result.Replaced++ == 0) {
                result.FirstReplacedLine = static_cast<std::size_t>(std::count(
                                               result.Output.begin(), result.Output.end(), '\n')) +
                                           1;
            }
            result.Output.append(replacement);
            // Capped by what is left, so a truncated sequence at the end cannot move `in` past the
            // input. For example, a lone 0xE3 as the last byte makes the skip 3, which is cut to
            // 1.
            const std::size_t skipped =
                std::min<std::size_t>(in_left, skip(static_cast<unsigned char>(*in)));
            in += skipped;
            in_left -= skipped;
            // After the whole input is used up, this returns. Otherwise the loop calls iconv again
            // on the bytes after the skipped ones.
            if (in_left == 0) return;
        }
    };
    if (in_left > 0) drain(false);
    // Stateful encodings end with a shift back to their initial state.
    drain(true);
    return result;
}

// Only A to Z are folded to lower case, by adding 32. Other bytes must match exactly.
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        return lower(x) == lower(y);
    });
}

}  // namespace

// The temporary converter is closed again at once. An empty name is refused before iconv_open is
// called.
bool IsKnownEncoding(const std::string& encoding) {
    return !encoding.empty() && OpenConverter("UTF-8", encoding.c_str()) != nullptr;
}

bool IsUtf8Name(std::string_view encoding) {
    // Only these two spellings count, in any ASCII case; a name such as "UTF_8" does not.
    return EqualsIgnoringAsciiCase(encoding, "UTF-8") || EqualsIgnoringAsciiCase(encoding, "UTF8");
}

// An unknown encoding leaves Ok false and Text empty. Each failure skips one byte, so undecodable
// bytes that don't start a valid sequence each give their own replacement.
DecodedText DecodeToUtf8(std::string_view bytes, const std::string& encoding) {
    DecodedText decoded;
    const Converter converter = OpenConverter("UTF-8", encoding.c_str());
    if (!converter) return decoded;
    Conversion conversion =
        Convert(converter.get(), bytes, "\xEF\xBF\xBD", [](unsigned char) { return 1; });
    decoded.Ok = true;
    decoded.Text = std::move(conversion.Output);
    decoded.InvalidSequences = conversion.Replaced;
    decoded.FirstInvalidLine = conversion.FirstReplacedLine;
    return decoded;
}

// A character the target lacks is skipped as a whole sequence, so a three-byte character becomes a
// single '?'.
std::string EncodeFromUtf8(std::string_view utf8, const std::string& encoding, bool& ok) {
    const Converter converter = OpenConverter(encoding.c_str(), "UTF-8");
    ok = converter != nullptr;
    if (!ok) return {};
    return Convert(converter.get(), utf8, "?", Utf8SequenceLength).Output;
}

// The line counter goes up on each newline before the byte is checked, so the result is the line
// that holds the offending byte. A byte such as 0xC0, 0xC1, 0xF5 or above, or a stray continuation
// byte falls to the final else branch. So does a lead byte whose second byte is out of range, such
// as 0xE0 followed by 0x80.
std::size_t FirstInvalidUtf8Line(std::string_view text) {
    std::size_t line = 1;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
        const unsigned char lead = byte(i);
        if (lead == '\n') ++line;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // The second byte's range rules out overlong forms, surrogates and
        // code points above U+10FFFF.
        std::size_t length = 0;
        unsigned char low = 0x80, high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            return line;
        }
        // A sequence cut off by the end of the text is reported on the line where it starts.
        if (i + length > text.size()) return line;
        if (byte(i + 1) < low || byte(i + 1) > high) return line;
        for (std::size_t k = 2; k < length; ++k) {
            if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return line;
        }
        i += length;
    }
    return 0;
}

// A NUL byte anywhere is enough, even with no byte-order mark.
bool LooksLikeUtf16(std::string_view text) {
    return text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF") ||
           text.find('\0') != std::string_view::npos;
}

}  // namespace molvex
