/*
 * Turns a data file's bytes into rows of comma-separated fields and back. SplitDataFile drops a
 * leading UTF-8 byte-order mark, breaks the text into lines with SplitLines, cuts each line at
 * every comma, and works out how wide the display grid must be. ReadFileBytes loads a whole file
 * in binary mode and gives the system's error text instead of bytes when it cannot. JoinDataFile
 * writes rows back with single commas and CR LF line ends.
 */
#include "core/data_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace molvex {

namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// The lines are views into `bytes`, so they last only as long as the caller's buffer. A final
// newline adds no empty line: "a\nb\n" gives two lines, while "a\n\nb" gives three, the middle one
// empty.
std::vector<std::string_view> SplitLines(std::string_view bytes) {
    std::vector<std::string_view> lines;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        bytes.remove_prefix(end + 1);
    }
    return lines;
}

}  // namespace

DataFileContents SplitDataFile(std::string_view bytes) {
    if (bytes.starts_with(kUtf8ByteOrderMark)) bytes.remove_prefix(kUtf8ByteOrderMark.size());
    DataFileContents contents;
    for (std::string_view line : SplitLines(bytes)) {
        DataRow row;
        if (!line.empty()) {
            std::size_t start = 0;
            for (std::size_t comma; (comma = line.find(',', start)) != std::string_view::npos;) {
                row.emplace_back(line.substr(start, comma - start));
                start = comma + 1;
            }
            row.emplace_back(line.substr(start));
            // The grid keeps one spare column right of the last field that
            // holds a character (a trailing comma's empty field is that spare).
            const bool ends_with_comma = line.back() == ',';
            // For "a,b," the row has three fields, the last one empty, so this value is 2 and the
            // grid needs 4 columns: column 0, the two fields and the spare. "a,b" also gives 4.
            const int last_field_with_text =
                static_cast<int>(row.size()) - (ends_with_comma ? 1 : 0);
            contents.GridColumnCount = std::max(contents.GridColumnCount, last_field_with_text + 2);
        }
        contents.Rows.push_back(std::move(row));
    }
    return contents;
}

FileBytes ReadFileBytes(const std::string& path) {
    FileBytes result;
    // A folder opens like an empty file; reading it must fail instead.
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored)) {
        result.Error = std::strerror(EISDIR);
        return result;
    }
    // errno is cleared so that a value left by an earlier call is not reported; when the stream
    // fails without setting it, ENOENT or EIO is reported instead.
    errno = 0;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        result.Error = std::strerror(errno != 0 ? errno : ENOENT);
        return result;
    }
    std::ostringstream bytes;
    bytes << file.rdbuf();
    if (file.bad()) {
        result.Error = std::strerror(errno != 0 ? errno : EIO);
        return result;
    }
    result.Ok = true;
    result.Bytes = std::move(bytes).str();
    return result;
}

std::string JoinDataRow(const DataRow& cells) {
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) line += ',';
        line += cells[i];
    }
    return line;
}

std::string JoinDataFile(const DataTable& rows) {
    std::string text;
    for (const DataRow& row : rows) {
        text += JoinDataRow(row);
        text += "\r\n";
    }
    return text;
}

}  // namespace molvex
