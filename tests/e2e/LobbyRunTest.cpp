// Runs the real executable into the lobby on a prepared save, plays the stage tab with a script
// of clicks by name and reads the save and the attribution log afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/io/Files.h"
#include "foundation/IOHelper.h"
#include "foundation/SaveData.h"
#include "support/RunExe.h"

namespace fs = std::filesystem;

class LobbyRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("barricade-lobby-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "Data");
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Run(const std::string& script, int frames) {
        std::ofstream(dir_ / "script.txt") << script;
        std::string cmd = std::string(BARRICADE_EXE) + " --headless --frames " + std::to_string(frames) +
                          " --data-dir '" + dir_.string() + "' --input-script '" +
                          (dir_ / "script.txt").string() + "' 2>/dev/null";
        int code = -1;
        std::string out = RunCommand(cmd, &code);
        EXPECT_EQ(code, 0) << out;
        return out;
    }
    std::string SaveFile() const { return (dir_ / "Data" / "Save").string(); }

    fs::path dir_;
};

TEST_F(LobbyRunTest, PageClaimPickTapAndStart) {
    SaveData s = SaveData::GetDefaultSaveData();
    s.NeedShowTutorial = false;  // a returning player: no first-run guide over the lobby
    s.wave = 25;
    s.LevelStarCount = 10;
    s.WeaponCardNumList.assign(27, 0);
    s.WeaponCardNumList[0] = 1;
    s.WeaponCardNumList[2] = 1;
    s.SkillCardNumList.assign(11, 1);
    s.mainWeaponID = 3;
    ASSERT_TRUE(IOHelper::SetData(SaveFile(), s));
    // The lobby is up well within 300 frames of the boot.
    std::string out =
        Run("wait 300\n"
            // the opening calendar first
            "click UICanvas/UISignInPanel(Clone)/Bg/btn_Back\nwait 10\n"
            "click UICanvas/UIPrizePanel(Clone)/Box/btn_Back\nwait 10\n"  // then the wheel
            "click btn_Left\n"
            "wait 30\n"
            "click 15-2-900\n"
            "wait 90\n"
            "tap 566 301\n"  // the card show centred gun 8's row
            "wait 30\n"
            "click btn_StarBox\n"
            // the level-2 box: a tap once its cards are dealt, then the cards fly off
            "wait 170\n"
            "tap 20 20\n"
            "wait 100\n"
            "click btn_StartGame\n",
            1000);
    auto lobby = out.find("scene: MainScene\n");
    auto loading = out.find("scene: LoadingScene\n");
    auto battle = out.find("scene: new14\n");
    ASSERT_NE(lobby, std::string::npos) << out;
    ASSERT_NE(loading, std::string::npos) << out;
    ASSERT_NE(battle, std::string::npos) << "level 25's wave type is 4: " << out;
    EXPECT_LT(lobby, loading);
    EXPECT_LT(loading, battle);
    auto after = IOHelper::GetData<SaveData>(SaveFile());
    ASSERT_TRUE(after);
    auto has = [&](int level) {
        return std::find(after->AlreadyRecieved.begin(), after->AlreadyRecieved.end(), level) !=
               after->AlreadyRecieved.end();
    };
    EXPECT_TRUE(has(24)) << "gun 8, granted on entry";
    EXPECT_TRUE(has(15));
    EXPECT_GE(after->WeaponCardNumList[7], 1) << "gun 8's card";
    EXPECT_EQ(after->PlayerMoney, 900);
    EXPECT_EQ(after->mainWeaponID, 8) << "the centred row was picked";
    EXPECT_EQ(after->LevelStarCount, 0) << "the star box was opened";
    int cards = -1;  // gun 8's card, granted on entry
    for (size_t i = 0; i < after->WeaponCardNumList.size(); ++i)
        cards += after->WeaponCardNumList[i] - (i < s.WeaponCardNumList.size() ? s.WeaponCardNumList[i] : 0);
    for (size_t i = 0; i < after->SkillCardNumList.size(); ++i)
        cards += after->SkillCardNumList[i] - (i < s.SkillCardNumList.size() ? s.SkillCardNumList[i] : 0);
    EXPECT_TRUE(cards % 15 == 0 && cards >= 3 * 15 && cards <= 6 * 15) << "3 to 6 cards of 15: " << cards;
    std::string log = engine::Files::Read((dir_ / "sdk" / "attribution.jsonl").string()).value_or("");
    // One stage start; the event logger's "set_player_id" at start-up shares the log.
    size_t starts = 0;
    for (size_t at = log.find("[\"id\","); at != std::string::npos; at = log.find("[\"id\",", at + 1))
        ++starts;
    EXPECT_EQ(starts, 1u) << log;
    EXPECT_NE(log.find("[\"id\",\"25\"]"), std::string::npos) << log;
}
