// A full disk that a test controls: while a FileSizeLimit lives, no file of
// the process may grow beyond a few bytes, so a write past them fails (with
// EFBIG, "File too large") just as a write to a full disk fails with ENOSPC,
// whether it is the write itself or a later flush that reaches the disk.
// POSIX only, as the test programs are.
#pragma once

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>

namespace molvex {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        if (getrlimit(RLIMIT_FSIZE, &previous_) != 0) throw std::runtime_error("getrlimit failed");
        // Beyond the limit the system sends SIGXFSZ, which ends the process
        // unless ignored; ignored, the write fails instead.
        previous_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = previous_;
        limited.rlim_cur = std::min(bytes, previous_.rlim_max);
        if (setrlimit(RLIMIT_FSIZE, &limited) != 0) {
            std::signal(SIGXFSZ, previous_handler_);
            throw std::runtime_error("setrlimit failed");
        }
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previous_handler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previous_handler_)(int) = SIG_DFL;
};

// The names in a folder, as bytes: a save that failed must leave no file of
// its own behind.
inline std::set<std::string> FolderEntries(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

}  // namespace molvex
