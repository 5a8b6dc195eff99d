// Text in other encodings than UTF-8, converted with iconv: the Windows code
// pages that data files written by older Windows programs use (CP932 for
// Japanese, CP1252 for Western European languages, and so on), and whatever
// else the C library's iconv knows.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace molvex {

// Whether iconv can read text in `encoding` (any name it accepts: "CP932",
// "cp1252", "SHIFT_JIS", "UTF-16", ...).
bool IsKnownEncoding(const std::string& encoding);

// Whether `encoding` names UTF-8 itself ("UTF-8", "utf8", in any case).
bool IsUtf8Name(std::string_view encoding);

struct DecodedText {
    bool Ok = false;   // false when iconv does not know the encoding; Text is then empty
    std::string Text;  // UTF-8
    // Byte sequences that mean nothing in the encoding; each reads as U+FFFD.
    std::size_t InvalidSequences = 0;
    // The line (from 1) of the text that holds the first of them.
    std::size_t FirstInvalidLine = 0;
};

// `bytes` read in `encoding`, as UTF-8.
DecodedText DecodeToUtf8(std::string_view bytes, const std::string& encoding);

// `utf8` written in `encoding`; a character the encoding lacks becomes '?'.
// Empty result with `ok` false when iconv does not know the encoding.
std::string EncodeFromUtf8(std::string_view utf8, const std::string& encoding, bool& ok);

// Where `text` stops being well-formed UTF-8: the line (from 1) of the first
// byte that does not belong to a sequence, or 0 when the whole text is sound.
std::size_t FirstInvalidUtf8Line(std::string_view text);

// Whether `text` looks like UTF-16: it starts with a UTF-16 byte-order mark
// (either byte order), or holds a NUL byte, which every character below
// U+0100 has in UTF-16 and no text table holds. Without the mark such text is
// well-formed UTF-8, so FirstInvalidUtf8Line alone does not find it.
bool LooksLikeUtf16(std::string_view text);

}  // namespace molvex
