// Runs the real executable headless on a fresh data folder and reads the save file afterwards.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/io/Files.h"
#include "foundation/IOHelper.h"
#include "foundation/SaveData.h"
#include "support/RunExe.h"

namespace fs = std::filesystem;

class BootToLobbyTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep this folder apart from those of the other tests
        // and of another copy of the suite running at the same time.
        dir_ = fs::temp_directory_path() / ("barricade-e2e-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Standard output of a 5 s headless run.
    std::string Run() {
        // The data folder is the test's own, so what a test puts there before calling Run is what
        // the game finds. Standard error is dropped.
        std::string cmd = std::string(BARRICADE_EXE) + " --headless --seconds 5 --data-dir '" +
                          dir_.string() + "' 2>/dev/null";
        int code = -1;
        std::string out = RunCommand(cmd, &code);
        EXPECT_EQ(code, 0) << out;
        return out;
    }
    std::string SaveFile() const { return (dir_ / "Data" / "Save").string(); }
    std::optional<SaveData> OnDisk() const { return IOHelper::GetData<SaveData>(SaveFile()); }
    // The ASSERT macros need a function returning void and leave this function alone, not the
    // calling test, which goes on to its own checks. Comparing the two positions proves the order
    // of the scenes.
    static void ReachesTheLobby(const std::string& out) {
        auto login = out.find("scene: Login\n");
        auto lobby = out.find("scene: MainScene\n");
        ASSERT_NE(login, std::string::npos) << out;
        ASSERT_NE(lobby, std::string::npos) << out;
        EXPECT_LT(login, lobby);
    }

    fs::path dir_;
};

TEST_F(BootToLobbyTest, FirstRunBootsToTheLobbyAndLeavesASaveFile) {
    ReachesTheLobby(Run());
    auto s = OnDisk();
    // Stops the test here when the file is missing or cannot be decoded, since the lines below
    // dereference the optional.
    ASSERT_TRUE(s) << "the file decodes with the settings' key";
    EXPECT_EQ(s->wave, 1);
    // Written again at quit: the default record as the first start repaired it.
    EXPECT_FALSE(s->FirstEnterGame);
    EXPECT_EQ(s->SkillPool, (std::vector<int>{7, 9, 0}));
    EXPECT_EQ(s->MissionSNumList.size(), 495u);
    EXPECT_EQ(s->mainWeaponID, 1);
    EXPECT_FALSE(fs::exists(SaveFile() + ".bad"));
}

TEST_F(BootToLobbyTest, ASecondRunKeepsThePlayersRecordAndWritesItAtQuit) {
    // The game has not run yet, so the folder has to be made before the save can be written into
    // it.
    fs::create_directories(dir_ / "Data");
    SaveData mine = SaveData::GetDefaultSaveData();
    mine.wave = 7;
    mine.PlayerMoney = 4321;
    mine.PlayerName = "Keeper";
    ASSERT_TRUE(IOHelper::SetData(SaveFile(), mine));
    ReachesTheLobby(Run());
    auto s = OnDisk();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->wave, 7);
    EXPECT_EQ(s->PlayerMoney, 4321);
    EXPECT_EQ(s->PlayerName, "Keeper");
    EXPECT_EQ(s->HeroGuns.size(), 27u) << "the repaired record reached the file at quit";
}

TEST_F(BootToLobbyTest, ADamagedSaveIsSetAsideAndTheGameStillReachesTheLobby) {
    fs::create_directories(dir_ / "Data");
    // Plain text stands where an encrypted record belongs. The game must move it unchanged to
    // "Save.bad" and go on with a default record, hence wave 1 and no money below.
    ASSERT_TRUE(engine::Files::WriteAtomic(SaveFile(), "definitely not a save file"));
    ReachesTheLobby(Run());
    // Read gives an optional, so a missing ".bad" file fails this comparison as well.
    EXPECT_EQ(engine::Files::Read(SaveFile() + ".bad"), "definitely not a save file");
    auto s = OnDisk();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->wave, 1);
    EXPECT_EQ(s->PlayerMoney, 0);
}
