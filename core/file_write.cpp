#include "core/file_write.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>
#include <system_error>

// Syncing a file to the disk is POSIX; elsewhere the flush and close are the
// last checks.
#if __has_include(<unistd.h>)
#include <unistd.h>
#define MOLVEX_HAS_FSYNC 1
#else
#define MOLVEX_HAS_FSYNC 0
#endif

namespace molvex {

namespace {

namespace fs = std::filesystem;

// As many links as the system itself follows before it gives up.
constexpr int kMaxLinks = 40;
// Tries at a free name for the new file before giving up.
constexpr int kNameAttempts = 100;
constexpr int kNameLetters = 8;

// The reason the last failed call left in errno; the streams of C promise
// one only on POSIX systems, so a missing reason is an input/output error.
std::error_code LastError() { return {errno != 0 ? errno : EIO, std::generic_category()}; }

FileWriteResult Failure(const std::error_code& error) { return {false, error.message()}; }

// The file a save replaces: `path`, or the end of its chain of symbolic
// links, whether that exists or not.
fs::path FollowLinks(fs::path path, std::error_code& error) {
    for (int links = 0;; ++links) {
        const fs::file_status status = fs::symlink_status(path, error);
        // A file not there yet is made there.
        if (status.type() == fs::file_type::not_found) error.clear();
        if (error || !fs::is_symlink(status)) break;
        if (links == kMaxLinks) {
            error = std::make_error_code(std::errc::too_many_symbolic_link_levels);
            return {};
        }
        const fs::path target = fs::read_symlink(path, error);
        if (error) return {};
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return path;
}

// A new, empty file in the folder of `target`, under a name no other file
// has; `created` names it. Opened exclusively ("x"), so it is never a file or
// link that was there before.
std::FILE* CreateFileBeside(const fs::path& target, fs::path& created, std::error_code& error) {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    std::uniform_int_distribution<std::size_t> letter(0, sizeof kLetters - 2);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string name = ".molvex-";
        for (int i = 0; i < kNameLetters; ++i) name += kLetters[letter(random)];
        created = target.parent_path() / name;
        errno = 0;
        if (std::FILE* file = std::fopen(created.string().c_str(), "wbx")) return file;
        if (errno != EEXIST) {
            error = LastError();
            return nullptr;
        }
    }
    error = std::make_error_code(std::errc::file_exists);
    return nullptr;
}

// The replacement keeps the permissions of the file it replaces. A file
// system without permissions refuses to set them, and then keeps its own.
void KeepPermissions(const fs::path& target, const fs::path& created) {
    std::error_code ignored;
    const fs::file_status existing = fs::status(target, ignored);
    if (!fs::exists(existing)) return;
    fs::permissions(created, existing.permissions() & fs::perms::all, ignored);
}

bool SyncToDisk([[maybe_unused]] std::FILE* file) {
#if MOLVEX_HAS_FSYNC
    // A file that cannot be synced (EINVAL) has still taken the bytes.
    return ::fsync(fileno(file)) == 0 || errno == EINVAL;
#else
    return true;
#endif
}

// Writes the bytes, flushes them, syncs them to the disk and closes the file:
// a full disk may show only at the flush, the sync or the close.
std::error_code FillAndClose(std::FILE* file, std::string_view bytes) {
    errno = 0;
    const bool filled = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() &&
                        std::fflush(file) == 0 && SyncToDisk(file);
    const std::error_code fill_error = filled ? std::error_code() : LastError();
    errno = 0;
    if (std::fclose(file) != 0 && filled) return LastError();
    return fill_error;
}

}  // namespace

FileWriteResult WriteFileBytes(const std::string& path, std::string_view bytes) {
    std::error_code error;
    const fs::path target = FollowLinks(fs::path(path), error);
    if (error) return Failure(error);
    fs::path created;
    std::FILE* file = CreateFileBeside(target, created, error);
    if (file == nullptr) return Failure(error);
    KeepPermissions(target, created);
    error = FillAndClose(file, bytes);
    if (!error) fs::rename(created, target, error);
    if (error) {
        std::error_code ignored;
        fs::remove(created, ignored);
        return Failure(error);
    }
    return {true, {}};
}

}  // namespace molvex
