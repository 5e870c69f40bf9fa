// Runs the real executable on damaged saves, settings, tables and wave files and on a save that
// cannot be written, checking the exit code, standard error and the save file afterwards.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/io/Files.h"
#include "foundation/IOHelper.h"
#include "foundation/SaveData.h"
#include "support/RunExe.h"

namespace fs = std::filesystem;

namespace {
// Standard error is kept apart from standard output because the tests look for error messages in
// the first and for scene lines in the second.
struct RunResult {
    int code = -1;
    std::string out, err;
};

// Single quotes make the shell take spaces and other special characters literally. The text itself
// must hold no single quote, which would end the quoting early.
std::string Quote(const std::string& s) { return "'" + s + "'"; }
}  // namespace

class DamagedInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("barricade-damaged-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "data" / "Data");
    }
    void TearDown() override {
        // One test makes this folder immutable, and remove_all could not delete its contents while
        // the flag is set. It is cleared here, not in the test, so that it also comes off when an
        // ASSERT ends the test early. For the other tests it changes nothing.
        std::system(("chattr -i " + Quote((dir_ / "data" / "Data").string()) + " 2>/dev/null").c_str());
        fs::remove_all(dir_);
    }

    // A headless run of `seconds` on this test's data folder, with extra options, started in
    // `folder` when one is given.
    RunResult Run(const std::string& options, double seconds = 3, const std::string& exe = BARRICADE_EXE,
                  const std::string& folder = "") {
        const std::string errFile = (dir_ / "stderr.txt").string();
        // The cd belongs to the child's shell command, so the test process keeps its own working
        // folder. The data folder and the error file are given by full path and are not affected
        // by it.
        std::string cmd = (folder.empty() ? "" : "cd " + Quote(folder) + " && ") + Quote(exe) +
                          " --headless --seconds " + std::to_string(seconds) + " --data-dir " +
                          Quote((dir_ / "data").string()) + " " + options + " 2>" + Quote(errFile);
        RunResult r;
        r.out = RunCommand(cmd, &r.code);
        r.err = engine::Files::Read(errFile).value_or("");
        return r;
    }
    std::string SaveFile() const { return (dir_ / "data" / "Data" / "Save").string(); }
    // A copy of the assets folder (its files linked, not copied) in which tests replace files.
    fs::path CopyOfAssets() {
        // Canonical gives an absolute path without "..". The links made below need that, because a
        // relative target would be looked up from the link's own folder.
        const fs::path source = fs::canonical(fs::path(BARRICADE_BINARY_DIR) / ".." / "assets");
        const fs::path copy = dir_ / "assets";
        // The iterator gives a folder before its contents, so a subfolder already exists in the
        // copy when the links inside it are made.
        for (const auto& e : fs::recursive_directory_iterator(source)) {
            const fs::path to = copy / fs::relative(e.path(), source);
            if (e.is_directory())
                fs::create_directories(to);
            else
                fs::create_symlink(e.path(), to);
        }
        return copy;
    }
    static void Replace(const fs::path& file, const std::string& text) {
        // The file may be a link into the real assets folder. Removing it first drops the link
        // alone; opening it for writing as it stands would follow the link and overwrite the
        // source asset.
        fs::remove(file);
        std::ofstream(file, std::ios::binary) << text;
    }
    // The player's record, written under the settings' key.
    SaveData WriteProgress() {
        // Both values differ from the default record's wave 1 and money 0, so a save that was
        // replaced by a fresh one shows up in the checks.
        SaveData mine = SaveData::GetDefaultSaveData();
        mine.wave = 37;
        mine.PlayerMoney = 4321;
        EXPECT_TRUE(IOHelper::SetData(SaveFile(), mine));
        return mine;
    }

    fs::path dir_;
};

TEST_F(DamagedInputTest, AFloatBeyondFloatRangeSetsTheRecordAsideAtReadTime) {
    auto text = SaveData::GetDefaultSaveData().ToJson();
    text["wave"] = 37;
    // 1e39 is a valid JSON number and fits a double, but the largest float is about 3.4e38. The
    // text parses, and the fault shows when the value is read into the record.
    text["BgmVolume"] = 1e39;
    const std::string json = text.dump();
    ASSERT_TRUE(
        engine::Files::WriteAtomic(SaveFile(), *IOHelper::RijndaelEncrypt(json, IOHelper::KeyText())));
    const std::string before = *engine::Files::Read(SaveFile());

    RunResult r = Run("");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("BgmVolume"), std::string::npos) << r.err;
    EXPECT_EQ(engine::Files::Read(SaveFile() + ".bad"), before) << "the record is kept as it was";
    auto now = IOHelper::GetData<SaveData>(SaveFile());
    ASSERT_TRUE(now) << "the record written at quit reads back";
    // Wave 1, not the 37 put into the damaged text: the game went on with a default record.
    EXPECT_EQ(now->wave, 1);
}

TEST_F(DamagedInputTest, AKeyTextThatCannotBeUsedStopsTheBootBeforeTheSaveIsTouched) {
    const SaveData mine = WriteProgress();
    const std::string before = *engine::Files::Read(SaveFile());
    // These are pieces of JSON pasted into the settings text, so the escaped quotes are part of
    // the value: two are strings, one is a number and one is null.
    for (const char* key : {"\"short\"", "42", "null", "\"fThyEtIcirtMyTZyzfFnLVowrtTJCudBX\""}) {
        const fs::path settings = dir_ / "settings.json";
        Replace(settings, std::string(R"({"save":{"keyText":)") + key + "}}");
        RunResult r = Run("--settings " + Quote(settings.string()));
        EXPECT_EQ(r.code, 1) << key;
        EXPECT_NE(r.err.find("save.keyText"), std::string::npos) << key << ": " << r.err;
        EXPECT_EQ(r.out.find("scene: MainScene"), std::string::npos) << key;
        // The same save serves the four runs and is compared after each of them, so a failure
        // names the key that let the file be touched. The ".bad" check makes sure that it was not
        // set aside either.
        EXPECT_EQ(engine::Files::Read(SaveFile()), before) << key;
        EXPECT_FALSE(fs::exists(SaveFile() + ".bad")) << key;
    }
    EXPECT_EQ(IOHelper::GetData<SaveData>(SaveFile())->wave, mine.wave);
}

TEST_F(DamagedInputTest, AQuitSaveThatFailsIsAnErrorAndTheExitCodeSaysSo) {
    WriteProgress();
    const std::string before = *engine::Files::Read(SaveFile());
    const std::string folder = (dir_ / "data" / "Data").string();
    // In an immutable folder no file can be created, renamed or removed, so the write at quit must
    // fail. Setting the flag needs the right privileges and a file system that supports it;
    // without them the test is skipped, not failed.
    if (std::system(("chattr +i " + Quote(folder) + " 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "this file system cannot make a folder immutable";
    RunResult r = Run("");
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_NE(r.err.find("could not write"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("not saved"), std::string::npos) << r.err;
    // The failed write must leave the earlier record whole, byte for byte.
    EXPECT_EQ(engine::Files::Read(SaveFile()), before);
}

TEST_F(DamagedInputTest, ADamagedTableStopsTheBootAndLeavesTheSaveAlone) {
    const SaveData mine = WriteProgress();
    const std::string before = *engine::Files::Read(SaveFile());
    fs::path assets = CopyOfAssets();
    std::string gun = *engine::Files::Read((assets / "Datas" / "GunData.csv").string());
    gun.insert(gun.find('\n', gun.find('\n') + 1) + 1, "\xFF\xFE,,\n");  // line 3
    Replace(assets / "Datas" / "GunData.csv", gun);

    RunResult r = Run("--assets " + Quote(assets.string()));
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_NE(r.err.find("table GunData, line 3: bytes that are not UTF-8 text"), std::string::npos) << r.err;
    EXPECT_EQ(engine::Files::Read(SaveFile()), before);
    EXPECT_FALSE(fs::exists(SaveFile() + ".bad"));
    EXPECT_EQ(IOHelper::GetData<SaveData>(SaveFile())->PlayerMoney, mine.PlayerMoney);
}

TEST_F(DamagedInputTest, ADamagedWaveFileIsReportedAndTheSaveKept) {
    const SaveData mine = WriteProgress();
    fs::path assets = CopyOfAssets();
    // An empty object is valid JSON, so the file parses but holds no levels. Unlike a damaged
    // table this does not stop the boot: the exit code stays 0 and the save keeps its progress.
    Replace(assets / "AssetsBundle" / "zombies.json", "{}");
    RunResult r = Run("--assets " + Quote(assets.string()));
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("level wave file AssetsBundle/zombies: lists no levels"), std::string::npos)
        << r.err;
    auto now = IOHelper::GetData<SaveData>(SaveFile());
    ASSERT_TRUE(now);
    EXPECT_EQ(now->wave, mine.wave);
    EXPECT_EQ(now->PlayerMoney, mine.PlayerMoney);
}

TEST_F(DamagedInputTest, AnInstalledCopyRunsFromAnyFolderOnItsOwnData) {
    const fs::path prefix = dir_ / "prefix";
    // Installs from the build folder into a prefix inside the test's own folder, so TearDown
    // removes the copy with the rest.
    std::string install = "cmake --install " + Quote(BARRICADE_BINARY_DIR) + " --prefix " +
                          Quote(prefix.string()) + " >/dev/null";
    ASSERT_EQ(std::system(install.c_str()), 0);
    const std::string exe = (prefix / "bin" / "barricade").string();
    ASSERT_TRUE(fs::exists(prefix / "share" / "barricade" / "assets" / "Datas" / "GunData.csv"));
    ASSERT_TRUE(fs::exists(prefix / "share" / "barricade" / "generated"));

    const fs::path elsewhere = dir_ / "elsewhere";
    fs::create_directories(elsewhere);
    // No assets option is given and the working folder is an empty one, so the installed program
    // has to find its data by itself.
    RunResult r = Run("", 5, exe, elsewhere.string());
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("scene: MainScene"), std::string::npos) << r.out;

    // The installed data is what it reads, not the source tree's: damage it and the boot stops.
    Replace(prefix / "share" / "barricade" / "assets" / "Datas" / "ExpData.csv", "ID\n\"\n");
    // The replaced table's second line opens a quoted field that is not closed before the file
    // ends. The message must name ExpData, which shows that the installed copy was the one read.
    r = Run("", 2, exe, elsewhere.string());
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_NE(r.err.find("table ExpData"), std::string::npos) << r.err;
}
