/*
 * Reads the --encoding option and turns a data table's bytes into UTF-8 text. EncodingOption's
 * callback stores one accepted name into the caller's string, and DecodeTable later reads that
 * string: UTF-8 or no name passes the bytes through and only warns, while any other name converts
 * them and reports replaced sequences.
 */
#include "cli/table_encoding.h"

#include <ostream>

#include "core/code_page.h"

namespace molvex::cli {

CommandOption EncodingOption(std::string& encoding) {
    return {{"--encoding"},
            "NAME",
            "the table's encoding: utf-8 (default), or a code page\n"
            "such as cp932 or cp1252 for a table written by an older\n"
            "Windows program (any name iconv knows)",
            [&encoding](const std::string& name, std::string& problem) {
                // A non-empty `encoding` means an earlier --encoding was already accepted, so this
                // second one is refused.
                if (!encoding.empty()) {
                    problem = "only one encoding: --encoding given twice";
                    return false;
                }
                if (!IsUtf8Name(name) && !IsKnownEncoding(name)) {
                    problem = "unknown encoding '" + name + "'";
                    return false;
                }
                encoding = name;
                return true;
            }};
}

std::string DecodeTable(const std::string& bytes, const std::string& encoding,
                        const std::string& path, std::ostream& err) {
    if (encoding.empty() || IsUtf8Name(encoding)) {
        // A result of 0 means no invalid sequence was found; the bytes are returned unchanged
        // either way.
        if (const std::size_t line = FirstInvalidUtf8Line(bytes); line != 0) {
            err << "molvex-cli: warning: " << path << " is not UTF-8 (line " << line << ")";
            // The hint to name an encoding is given only when none was named; an explicit utf-8
            // gets the bare warning.
            if (encoding.empty())
                err << "; name its encoding with --encoding, such as cp1252 or cp932";
            err << "\n";
        }
        return bytes;
    }
    DecodedText decoded = DecodeToUtf8(bytes, encoding);
    // The name was checked when the options were read.
    if (!decoded.Ok) return bytes;
    if (decoded.InvalidSequences > 0) {
        err << "molvex-cli: warning: " << path << ": " << decoded.InvalidSequences
            << (decoded.InvalidSequences == 1 ? " byte sequence is" : " byte sequences are")
            << " not " << encoding << " and read as U+FFFD (the first on line "
            << decoded.FirstInvalidLine << ")\n";
    }
    return std::move(decoded.Text);
}

}  // namespace molvex::cli
