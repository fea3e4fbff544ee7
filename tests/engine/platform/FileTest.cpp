// Files of the persistent data folder: whole-file reads and writes, times, listings.
#include "engine/platform/File.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "tests/engine/platform/PlatformTestSupport.h"

namespace platformtest {
namespace {

using engine::DateTime;
using engine::Directory;
using engine::File;

TEST(FileTest, WriteReadDeleteRoundTrip) {
    TempDir dir;
    const std::string path = dir / "a.png";
    EXPECT_FALSE(File::Exists(path));
    // A missing file gives no value, so a caller can tell it from an empty file.
    EXPECT_FALSE(File::ReadAllBytes(path).has_value());
    // Zeros at both ends and a 255 would expose any handling of the content as text.
    const std::vector<std::uint8_t> bytes{0, 1, 2, 255, 0};
    ASSERT_TRUE(File::WriteAllBytes(path, bytes));
    EXPECT_TRUE(File::Exists(path));
    EXPECT_EQ(File::ReadAllBytes(path).value(), bytes);
    // One byte over five: leftovers of the longer content would show in the next read.
    ASSERT_TRUE(File::WriteAllBytes(path, {7}));  // replaces
    EXPECT_EQ(File::ReadAllBytes(path).value(), std::vector<std::uint8_t>{7});
    // Nothing but the file itself is left beside it (the temporary name is gone).
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()),
        1);
    EXPECT_TRUE(File::Delete(path));
    EXPECT_FALSE(File::Exists(path));
    // Success means that no file is there afterwards, not that this call removed one.
    EXPECT_TRUE(File::Delete(path));  // already gone
}

TEST(FileTest, FoldersAreNeitherFilesNorDeleted) {
    TempDir dir;
    std::filesystem::create_directory(dir / "sub");
    EXPECT_FALSE(File::Exists(dir / "sub"));
    std::string error;
    EXPECT_FALSE(File::Delete(dir / "sub", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(std::filesystem::is_directory(dir / "sub"));
    // Writing does not create missing parent folders.
    EXPECT_FALSE(File::WriteAllBytes(dir / "missing/x.png", {1}));
}

TEST(FileTest, LastWriteTimeIsSetAndReadInLocalTime) {
    TempDir dir;
    const std::string path = dir / "t.png";
    ASSERT_TRUE(File::WriteAllBytes(path, {1}));
    // Winter and summer dates matter where daylight saving applies, because the offset to local
    // time then differs between them. The last case sits one second before midnight, so a shift
    // would change the day.
    for (const DateTime t : {DateTime{2026, 12, 3, 10, 20, 30}, DateTime{2027, 7, 1, 0, 0, 0},
                             DateTime{2030, 1, 1, 23, 59, 59}}) {
        ASSERT_TRUE(File::SetLastWriteTime(path, t));
        EXPECT_EQ(File::GetLastWriteTime(path).value(), t);
    }
    EXPECT_FALSE(File::SetLastWriteTime(dir / "none", DateTime{2027, 1, 1}));
    EXPECT_FALSE(File::GetLastWriteTime(dir / "none").has_value());
}

TEST(FileTest, ListingHoldsOnlyTheRegularFilesDirectlyInTheFolder) {
    TempDir dir;
    ASSERT_TRUE(File::WriteAllBytes(dir / "a.png", {1}));
    ASSERT_TRUE(File::WriteAllBytes(dir / "b", {2}));
    std::filesystem::create_directory(dir / "sub");
    ASSERT_TRUE(File::WriteAllBytes(dir / "sub/c.png", {3}));
    // The link leads to a regular file in the same folder, yet it must not be listed.
    std::filesystem::create_symlink(dir / "a.png", dir / "link.png");
    const DateTime t{2026, 5, 6, 7, 8, 9};
    // Set after the write, since writing the file would replace the time.
    ASSERT_TRUE(File::SetLastWriteTime(dir / "b", t));
    auto files = Directory::GetFiles(dir.path());
    ASSERT_TRUE(files.has_value());
    std::vector<std::string> names;
    for (const auto& f : *files) {
        names.push_back(std::filesystem::path(f.path).filename().string());
        if (names.back() == "b") {
            EXPECT_EQ(f.lastWriteTime, t);
        }
    }
    // Directory order is unspecified, so the names are sorted before comparing.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a.png", "b"}));
    // A missing folder gives no value instead of an empty list.
    EXPECT_FALSE(Directory::GetFiles(dir / "none").has_value());
}

}  // namespace
}  // namespace platformtest
