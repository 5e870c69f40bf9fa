#include <gtest/gtest.h>

#include <filesystem>

#include "engine/io/Files.h"

using engine::Files;
namespace fs = std::filesystem;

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
    ASSERT_TRUE(Files::WriteAtomic(path, "second"));
    EXPECT_EQ(Files::Read(path), "second");
    EXPECT_TRUE(Files::Exists(path));
    EXPECT_FALSE(Files::Exists((dir_ / "a").string())) << "a folder is not a file";
    EXPECT_TRUE(Files::DirectoryExists((dir_ / "a").string()));
    int entries = 0;
    for (auto& e : fs::directory_iterator(dir_ / "a/b")) entries += e.exists();
    EXPECT_EQ(entries, 1);
}

TEST_F(FilesTest, FailedWriteKeepsTheOldFile) {
    ASSERT_TRUE(Files::CreateDirectories(dir_.string()));
    std::string path = (dir_ / "Save").string();
    ASSERT_TRUE(Files::WriteAtomic(path, "old"));
    EXPECT_FALSE(Files::WriteAtomic((dir_ / "missing/Save").string(), "x"));
    // A folder in the target's place cannot be replaced by a file.
    fs::create_directories(dir_ / "Busy/inner");
    EXPECT_FALSE(Files::WriteAtomic((dir_ / "Busy").string(), "x"));
    EXPECT_EQ(Files::Read(path), "old");
    EXPECT_TRUE(Files::Move(path, (dir_ / "Save.bad").string()));
    EXPECT_FALSE(Files::Exists(path));
}
