#include "core/file_write.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "tests/support/full_disk.h"

namespace molvex {
namespace {

namespace fs = std::filesystem;

const std::string kOld = "the file as it was\r\n";

std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A fresh folder of its own for each test, holding `old.txt`.
class WriteFileBytesTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::path(::testing::TempDir()) /
                  ("molvex_file_write_" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        std::ofstream(Old(), std::ios::binary) << kOld;
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path Old() const { return folder_ / "old.txt"; }

    fs::path folder_;
};

TEST_F(WriteFileBytesTest, ReplacesTheFileOrMakesANewOne) {
    const std::string cases[] = {"new contents", "", std::string(100000, 'x')};
    for (const std::string& bytes : cases) {
        const FileWriteResult replaced = WriteFileBytes(Old().string(), bytes);
        ASSERT_TRUE(replaced.Ok) << replaced.Error;
        EXPECT_EQ(Contents(Old()), bytes);
    }
    const fs::path fresh = folder_ / "fresh.txt";
    ASSERT_TRUE(WriteFileBytes(fresh.string(), "made").Ok);
    EXPECT_EQ(Contents(fresh), "made");
    EXPECT_EQ(FolderEntries(folder_), (std::set<std::string>{"old.txt", "fresh.txt"}));
}

// The size limit stands for a full disk: a small file fails only when the
// buffer is flushed, a large one at the write itself. Either way the old
// file keeps every byte and the new one is gone.
TEST_F(WriteFileBytesTest, AFullDiskLeavesTheOldFileAndNoOther) {
    const std::string cases[] = {std::string(100, 'a'), std::string(1 << 20, 'b')};
    for (const std::string& bytes : cases) {
        FileWriteResult result;
        {
            const FileSizeLimit full_disk(kOld.size());
            result = WriteFileBytes(Old().string(), bytes);
        }
        EXPECT_FALSE(result.Ok) << bytes.size();
        EXPECT_EQ(result.Error, "File too large");
        EXPECT_EQ(Contents(Old()), kOld);
        EXPECT_EQ(FolderEntries(folder_), std::set<std::string>{"old.txt"});
    }
}

TEST_F(WriteFileBytesTest, SaysWhyAPlaceCannotBeWritten) {
    fs::create_directory(folder_ / "folder");
    const struct {
        fs::path path;
        std::string error;
    } cases[] = {
        {folder_ / "missing" / "file.txt", "No such file or directory"},
        {folder_ / "folder", "Is a directory"},
        {Old() / "file.txt", "Not a directory"},
    };
    for (const auto& c : cases) {
        const FileWriteResult result = WriteFileBytes(c.path.string(), "bytes");
        EXPECT_FALSE(result.Ok) << c.path;
        EXPECT_EQ(result.Error, c.error) << c.path;
    }
    EXPECT_TRUE(fs::is_directory(folder_ / "folder"));
    EXPECT_TRUE(fs::is_empty(folder_ / "folder"));
    EXPECT_EQ(FolderEntries(folder_), (std::set<std::string>{"old.txt", "folder"}));
}

TEST_F(WriteFileBytesTest, KeepsThePermissionsOfTheFileItReplaces) {
    fs::permissions(Old(), fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(WriteFileBytes(Old().string(), "private").Ok);
    EXPECT_EQ(fs::status(Old()).permissions(), fs::perms::owner_read | fs::perms::owner_write);

    // A new file gets what the user's file mask leaves of read and write.
    const mode_t mask = umask(0);
    umask(mask);
    const fs::path fresh = folder_ / "fresh.txt";
    ASSERT_TRUE(WriteFileBytes(fresh.string(), "shared").Ok);
    EXPECT_EQ(static_cast<mode_t>(fs::status(fresh).permissions()), 0666 & ~mask);
}

// A link names the file that is meant: that file is replaced (or made), and
// the link stays a link.
TEST_F(WriteFileBytesTest, ReplacesTheFileALinkLeadsTo) {
    fs::create_directory(folder_ / "sub");
    fs::create_symlink("../old.txt", folder_ / "sub" / "link.txt");
    fs::create_symlink("sub/link.txt", folder_ / "chain.txt");
    ASSERT_TRUE(WriteFileBytes((folder_ / "chain.txt").string(), "through links").Ok);
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder_ / "chain.txt")));
    EXPECT_EQ(Contents(Old()), "through links");

    fs::create_symlink("later.txt", folder_ / "dangling.txt");
    ASSERT_TRUE(WriteFileBytes((folder_ / "dangling.txt").string(), "made").Ok);
    EXPECT_EQ(Contents(folder_ / "later.txt"), "made");

    fs::create_symlink("loop.txt", folder_ / "loop.txt");
    EXPECT_EQ(WriteFileBytes((folder_ / "loop.txt").string(), "never").Error,
              "Too many levels of symbolic links");
    EXPECT_EQ(FolderEntries(folder_),
              (std::set<std::string>{"old.txt", "sub", "chain.txt", "dangling.txt", "later.txt",
                                     "loop.txt"}));
}

// A name that is not UTF-8 is the system's name all the same, byte for byte.
TEST_F(WriteFileBytesTest, TakesTheNameAsItsBytes) {
    const std::string name = "bad\xff\xfe.txt";
    ASSERT_TRUE(WriteFileBytes((folder_ / name).string(), "bytes").Ok);
    EXPECT_EQ(FolderEntries(folder_), (std::set<std::string>{"old.txt", name}));
    EXPECT_EQ(Contents(folder_ / name), "bytes");
}

}  // namespace
}  // namespace molvex
