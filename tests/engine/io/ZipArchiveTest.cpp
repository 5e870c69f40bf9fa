/*
 * Writes small archives into a temporary folder, unpacks them with ZipArchive::Extract and checks
 * that the outcome is either the full content or nothing at all. The fixture gives each test an
 * empty folder, an archive path and a target that does not exist yet. After a refusal the tests
 * look for the reason in error_ and for leftovers of the target and of its ".unpacking" staging
 * folder.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/io/ZipArchive.h"
#include "support/ZipFixture.h"

using engine::ZipArchive;
namespace fs = std::filesystem;

class ZipArchiveTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side apart; the removal below clears
        // what an earlier run with the same id may have left.
        dir_ = fs::temp_directory_path() / ("zip-test-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        zip_ = (dir_ / "a.zip").string();
        // The "out" folder is not created here, so Extract has to make the parents of its target
        // itself.
        target_ = (dir_ / "out" / "Game").string();
    }
    void TearDown() override { fs::remove_all(dir_); }
    // The target and its staging folder are both absent after a refusal.
    void ExpectNothingLeft() {
        EXPECT_FALSE(fs::exists(target_));
        EXPECT_FALSE(fs::exists(target_ + ".unpacking"));
        EXPECT_FALSE(fs::exists(dir_ / "x"));
    }
    fs::path dir_;
    std::string zip_, target_;
    engine::ZipLimits limits_;
    std::string error_;
};

TEST_F(ZipArchiveTest, ExtractsFilesAndFoldersIntoANewFolder) {
    // A name ending in a slash is a folder entry. No entry announces "deep/er", so its folders
    // must come from the file's own path.
    ASSERT_TRUE(WriteZip(zip_, {{"clip.mp4", std::string(5000, 'v')},
                                {"frames/", ""},
                                {"frames/1.png", "one"},
                                {"deep/er/2.png", "two", true}}));
    ASSERT_TRUE(ZipArchive::Extract(zip_, target_, limits_, error_)) << error_;
    EXPECT_EQ(ReadAll(target_ + "/clip.mp4"), std::string(5000, 'v'));
    EXPECT_EQ(ReadAll(target_ + "/frames/1.png"), "one");
    EXPECT_EQ(ReadAll(target_ + "/deep/er/2.png"), "two");
    EXPECT_FALSE(fs::exists(target_ + ".unpacking"));
}

TEST_F(ZipArchiveTest, RefusesTheWholeArchiveForOneUnsafeEntry) {
    // The good entry comes first, so an extractor that checked names only while unpacking would
    // already have written ok.png.
    for (const char* bad : {"../x", "/etc/x", "c:/x", "a\\b", "a/../../x", ".."}) {
        SCOPED_TRACE(bad);
        ASSERT_TRUE(WriteZip(zip_, {{"ok.png", "fine"}, {bad, "evil"}}));
        EXPECT_FALSE(ZipArchive::Extract(zip_, target_, limits_, error_));
        EXPECT_NE(error_.find("unsafe entry name"), std::string::npos) << error_;
        ExpectNothingLeft();
    }
    // Dots matter only when a whole path component is "..", so names that merely contain two dots
    // pass.
    for (const char* good : {"a..b", "..a/b", "a/.b", "./a"})
        EXPECT_TRUE(ZipArchive::SafeEntryName(good)) << good;
}

TEST_F(ZipArchiveTest, RefusesLinksDuplicatesAndArchivesPastTheLimits) {
    struct Case {
        const char* what;
        std::vector<ZipEntrySpec> entries;
        engine::ZipLimits limits;
        const char* error;
    };
    // The first number is the entry count, which three entries exceed here. Both sizes are 1 MiB.
    engine::ZipLimits few{2, 1 << 20, 1 << 20};
    engine::ZipLimits small{100, 1 << 20, 1 << 20};
    // Each case trips one rule. In "total" both files have 600 KiB and pass alone, but their 1200
    // KiB together exceed 1024. In "twice" the folder "a/" and the file "a" claim the same path
    // once the slash is set aside.
    std::vector<Case> cases = {
        {"link", {{"a.png", "x"}, {"link", "/etc/passwd", false, true}}, limits_, "symbolic link"},
        {"too many", {{"1", "a"}, {"2", "b"}, {"3", "c"}}, few, "3 entries"},
        // 8 MB of zeros packs into a few kilobytes.
        {"bomb", {{"bomb.bin", std::string(8 << 20, '\0')}}, small, "unpacks to"},
        {"total",
         {{"a", std::string(600 << 10, 'a')}, {"b", std::string(600 << 10, 'b')}},
         small,
         "more than"},
        {"twice", {{"a/", ""}, {"a", "file"}}, limits_, "given twice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(WriteZip(zip_, c.entries));
        EXPECT_FALSE(ZipArchive::Extract(zip_, target_, c.limits, error_));
        EXPECT_NE(error_.find(c.error), std::string::npos) << error_;
        // This matters to the next round too: a target left behind would be refused for existing,
        // whatever the archive held.
        ExpectNothingLeft();
    }
}

TEST_F(ZipArchiveTest, ADamagedEntryOrAnExistingTargetFailsWithoutAFolder) {
    ASSERT_TRUE(WriteZip(zip_, {{"a.png", "first entry"}, {"b.png", "PAYLOADPAYLOAD", true}}));
    // The replacement has the same length, so sizes and offsets still agree and only the entry's
    // checksum gives the damage away. By then a.png is intact and may already be staged, yet it
    // must not remain either.
    ASSERT_TRUE(PatchBytes(zip_, "PAYLOADPAYLOAD", "PAYLOADPAYLOAX"));
    EXPECT_FALSE(ZipArchive::Extract(zip_, target_, limits_, error_));
    EXPECT_NE(error_.find("b.png"), std::string::npos) << error_;
    ExpectNothingLeft();

    ASSERT_TRUE(WriteZip(zip_, {{"a.png", "new"}}));
    fs::create_directories(target_);
    std::ofstream(target_ + "/a.png") << "old";
    // An existing target is neither replaced nor merged into: the old content has to survive.
    EXPECT_FALSE(ZipArchive::Extract(zip_, target_, limits_, error_));
    EXPECT_EQ(ReadAll(target_ + "/a.png"), "old");

    std::ofstream(zip_, std::ios::trunc) << "not a zip";
    // A new target name is needed, because target_ exists by now and would fail for that reason
    // instead.
    EXPECT_FALSE(ZipArchive::Extract(zip_, target_ + "2", limits_, error_));
    EXPECT_FALSE(fs::exists(target_ + "2"));
}
