// Writing a whole file so that it is either replaced completely or left as it
// was: every save of the program (the grid, the lists and reports, images and
// vector files, the command line's output files) goes through here.
#pragma once

#include <string>
#include <string_view>

namespace molvex {

struct FileWriteResult {
    bool Ok = false;
    std::string Error;  // the system's reason when the file cannot be written
};

// Writes `bytes` into a new file beside `path`, checks every write, the flush
// to the disk and the close, and only then renames it over `path`. On any
// failure the new file is removed and `path` keeps every byte it held.
// `path` is taken as the bytes the system names files by, never re-encoded;
// a symbolic link is followed, so the file it points at is replaced, and an
// existing file keeps its permissions.
FileWriteResult WriteFileBytes(const std::string& path, std::string_view bytes);

}  // namespace molvex
