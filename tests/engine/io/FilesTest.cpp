/*
 * Exercises file handling on a real temporary folder: atomic replacement, failures that must leave
 * the old content alone, clearing of leftover temporaries, and the numbered copies made when a
 * file is set aside. Results are checked by reading files back and listing folders.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/io/Files.h"

using engine::Files;
namespace fs = std::filesystem;

// Gives each test a folder path of its own process, cleared before and after. The folder itself is
// not created, so each test has to do that first.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("files-test-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(FilesTest, AtomicWriteReplacesContentAndLeavesNoTemporaryFile) {
    ASSERT_TRUE(Files::CreateDirectories((dir_ / "a/b").string()));
    std::string path = (dir_ / "a/b/Save").string();
    EXPECT_FALSE(Files::Read(path));
    ASSERT_TRUE(Files::WriteAtomic(path, "first, and longer"));
    // The new text is shorter than the old, so a leftover tail would show.
    ASSERT_TRUE(Files::WriteAtomic(path, "second"));
    EXPECT_EQ(Files::Read(path), "second");
    EXPECT_TRUE(Files::Exists(path));
    EXPECT_FALSE(Files::Exists((dir_ / "a").string())) << "a folder is not a file";
    EXPECT_TRUE(Files::DirectoryExists((dir_ / "a").string()));
    int entries = 0;
    for (auto& e : fs::directory_iterator(dir_ / "a/b")) entries += e.exists();
    // The target is the only entry left, so no temporary stayed beside it.
    EXPECT_EQ(entries, 1);
}

TEST_F(FilesTest, FailedWriteKeepsTheOldFile) {
    ASSERT_TRUE(Files::CreateDirectories(dir_.string()));
    std::string path = (dir_ / "Save").string();
    ASSERT_TRUE(Files::WriteAtomic(path, "old"));
    // The parent folder does not exist, and writing does not create it.
    EXPECT_FALSE(Files::WriteAtomic((dir_ / "missing/Save").string(), "x"));
    // A folder in the target's place cannot be replaced by a file.
    fs::create_directories(dir_ / "Busy/inner");
    EXPECT_FALSE(Files::WriteAtomic((dir_ / "Busy").string(), "x"));
    EXPECT_EQ(Files::Read(path), "old");
    EXPECT_TRUE(Files::Move(path, (dir_ / "Save.bad").string()));
    EXPECT_FALSE(Files::Exists(path));
}

TEST_F(FilesTest, StaleTemporariesOfAFileAreRemovedAndNothingElse) {
    ASSERT_TRUE(Files::CreateDirectories(dir_.string()));
    std::string path = (dir_ / "Save").string();
    for (const char* name : {".Save.a1B2c3", ".Save.zzzzzz", ".Save.short", ".Other.a1B2c3", "Save.bad"})
        ASSERT_TRUE(Files::WriteAtomic((dir_ / name).string(), "x"));
    ASSERT_TRUE(Files::WriteAtomic(path, "live"));
    // A leftover is named with a dot, the file's name, a dot and six characters. Two names fit;
    // "short" has only five, and the others belong to another file or lack the leading dot.
    EXPECT_EQ(Files::RemoveStaleTemporaries(path), 2);
    std::set<std::string> left;
    for (auto& e : fs::directory_iterator(dir_)) left.insert(e.path().filename().string());
    EXPECT_EQ(left, (std::set<std::string>{"Save", ".Save.short", ".Other.a1B2c3", "Save.bad"}));
    EXPECT_EQ(Files::RemoveStaleTemporaries((dir_ / "missing/Save").string()), 0);
}

TEST_F(FilesTest, SetAsideNeverOverwritesAnEarlierCopyAndDropsTheOldestWhenFull) {
    ASSERT_TRUE(Files::CreateDirectories(dir_.string()));
    std::string path = (dir_ / "Save").string();
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(Files::WriteAtomic(path, "copy " + std::to_string(i)));
        // The first three rounds fill .bad, .bad.1 and .bad.2. The fourth finds all three taken,
        // so "copy 0" goes and the rest move down one name.
        EXPECT_TRUE(Files::SetAside(path, 3));
        EXPECT_FALSE(Files::Exists(path));
    }
    // Three kept, the oldest ("copy 0") dropped, older names holding older copies.
    EXPECT_EQ(Files::Read(path + ".bad"), "copy 1");
    EXPECT_EQ(Files::Read(path + ".bad.1"), "copy 2");
    EXPECT_EQ(Files::Read(path + ".bad.2"), "copy 3");
    EXPECT_FALSE(Files::Exists(path + ".bad.3"));
    // The file has already been moved away; the failed call must not shift the kept copies either,
    // as the next line confirms.
    EXPECT_FALSE(Files::SetAside(path, 3)) << "nothing to move";
    EXPECT_EQ(Files::Read(path + ".bad"), "copy 1");
}
