// A data file's bytes as rows of fields, and back. The comma is the only
// separator, whatever the file's extension; quotation marks have no special
// meaning and stay in the text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace molvex {

// Field n of a row (numbered from 1) is element n − 1.
using DataRow = std::vector<std::string>;
using DataTable = std::vector<DataRow>;

struct DataFileContents {
    DataTable Rows;  // one row per line of the file; an empty line gives an empty row
    // Columns of the grid that shows the rows, the fixed column 0 included:
    // always at least one empty column right of the widest line's last field.
    int GridColumnCount = 2;
};

// CR LF and LF both end a line; a UTF-8 byte-order mark at the very start is
// dropped. Empty fields are kept, and a line ending in a comma has an empty
// last field.
DataFileContents SplitDataFile(std::string_view bytes);

struct FileBytes {
    bool Ok = false;
    std::string Bytes;
    std::string Error;  // the system's reason when the file cannot be read
};

// Reads a whole file as bytes.
FileBytes ReadFileBytes(const std::string& path);

// One line of a saved file: the cells joined by single commas.
std::string JoinDataRow(const DataRow& cells);

// A saved file: every row joined, each line ending with CR LF.
std::string JoinDataFile(const DataTable& rows);

}  // namespace molvex
