// --encoding NAME: the text encoding of a data table, for tables that older
// Windows programs wrote in their code page. The table is decoded to UTF-8
// before it is split into fields, as the window's "Windows" choice does.
#pragma once

#include <iosfwd>
#include <string>

#include "cli/command_options.h"

namespace molvex::cli {

// --encoding NAME, read into `encoding`. An encoding iconv does not know or
// a second --encoding is refused.
CommandOption EncodingOption(std::string& encoding);

// The table's bytes as UTF-8 text. `encoding` empty or UTF-8 leaves the bytes
// as they are; any other is converted, a byte sequence that means nothing in
// it reading as U+FFFD. Either way a warning names the first line that is not
// sound text, so that a wrong or missing --encoding does not pass unnoticed.
std::string DecodeTable(const std::string& bytes, const std::string& encoding,
                        const std::string& path, std::ostream& err);

}  // namespace molvex::cli
