// Runs the real executable into the lobby on a prepared save and plays every progression screen
// with a script of clicks by path and one drag; reads the save and the loopback event server.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "foundation/IOHelper.h"
#include "foundation/SaveData.h"
#include "support/LoopbackServer.h"
#include "support/RunExe.h"

namespace fs = std::filesystem;

namespace {
// These three prefixes end in a slash and carry no quotes, so the script appends the button or
// cell directly. The cells of the bag are named by number, starting at Cell0 for save record 8.
const std::string kGuns = "UICanvas/UIWeaponPanel(Clone)/WeaponScroll/Viewport/WeaponContent/0/0/";
const std::string kSkills = "UICanvas/UIShopPanel(Clone)/Bg/SkillScroll/Viewport/Content/";
const std::string kBag = "UICanvas/UIEquipmentPanel(Clone)/bagBg/BagScroll/Viewport/inventoryItemParent/";
}  // namespace

// Writes the starting save in process, plays one long script and reads the save back the same way.
// The server is a member, so it already exists when SetUp puts its address into the settings. Run
// sets neither seed nor clock, so the expected values must not depend on them.
class ProgressionRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("barricade-progress-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "data" / "Data");
        std::ofstream(dir_ / "settings.json")
            << R"({"services":{"eventServer":")" << server_.Base() << R"("}})";
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Standard error is merged into the result, so the later search for a missing object covers
    // both streams.
    std::string Run(const std::string& script, int frames) {
        std::ofstream(dir_ / "script.txt") << script;
        std::string cmd = std::string(BARRICADE_EXE) + " --headless --frames " + std::to_string(frames) +
                          " --settings '" + (dir_ / "settings.json").string() + "' --data-dir '" +
                          (dir_ / "data").string() + "' --input-script '" + (dir_ / "script.txt").string() +
                          "' 2>&1";
        int code = -1;
        std::string out = RunCommand(cmd, &code);
        EXPECT_EQ(code, 0) << out;
        return out;
    }
    std::string SaveFile() const { return (dir_ / "data" / "Data" / "Save").string(); }

    LoopbackServer server_;
    fs::path dir_;
};

TEST_F(ProgressionRunTest, UpgradesStrengthensChoosesMergesAndPicksAnAvatar) {
    SaveData s = SaveData::GetDefaultSaveData();
    s.NeedShowTutorial = false;  // a returning player: no first-run guide over the lobby
    s.wave = 12;
    s.needToShowMark = false;  // rated already: no thanks screen after the opening popups
    s.PlayerLevel = 3;
    s.PlayerMoney = 200000;
    s.ReviveGoldCoins = 5000;
    s.FightPower = 1000;
    s.WeaponCardNumList.assign(27, 0);
    // The upgrade is expected to use ten cards, leaving 15 of 25 here and 2 of the skill's 12
    // below.
    s.WeaponCardNumList[0] = 25;
    s.SkillCardNumList.assign(11, 0);
    s.SkillCardNumList[0] = 12;
    // Skills count from 1 on the screen and in the pool but from 0 in this list, so this card
    // belongs to row 4. Choosing it turns the pool {7, 9, 0} into {4, 9, 0}.
    s.SkillCardNumList[3] = 1;
    s.SkillPool = {7, 9, 0};
    // The bag begins at record 8, so cell n is record 8 + n: cells 3 and 9 are records 11 and 17.
    s.EquipSaveDatas.assign(44, OneEquipData{});
    s.EquipSaveDatas[8 + 3] = OneEquipData{32, 12, 0, 0, 4};  // two 2-star gloves in bag cells 3 and 9
    s.EquipSaveDatas[8 + 9] = OneEquipData{32, 13, 0, 0, 5};
    ASSERT_TRUE(IOHelper::SetData(SaveFile(), s));
    // The steps share one save, so each purchase has to be covered by what the earlier ones left.
    // The waits add up to 720 of the 1000 frames, and the frame count ends the run because the
    // script has no quit.
    std::string out =
        Run("wait 300\n"
            "click UICanvas/UISignInPanel(Clone)/Bg/btn_Back\nwait 10\n"  // the opening calendar
            "click UICanvas/UIPrizePanel(Clone)/Box/btn_Back\nwait 10\n"  // then the wheel
            "click btn_Weapon\nwait 30\n"
            "click " +
                kGuns +
                "btn_Upgrade\nwait 30\n"
                "click " +
                kGuns +
                "btn_Power\nwait 30\n"
                "click btn_Shop\nwait 30\n"
                "click " +
                kSkills +
                "1/btn_Upgrade\nwait 30\n"
                "click " +
                kSkills +
                "4/btn_Choice\nwait 20\n"
                "click btn_Prop\nwait 30\n"
                "click UICanvas/UIPropPanel(Clone)/Content/Item/btn_Upgrade\nwait 30\n"
                "click btn_Weapon\nwait 30\n"
                "click btn_Equipment\nwait 40\n"
                "drag " +
                kBag + "Cell9/InventoryItem " + kBag +
                "Cell3/InventoryItem\nwait 30\n"
                "click UICanvas/UIEquipmentPanel(Clone)/btn_Back\nwait 20\n"
                "click image_Avatar\nwait 30\n"
                "click UICanvas/UIAvatarPanel(Clone)/Box/avatarParent/5\nwait 20\n",
            1000);
    // Checked first because a click on a path that no longer exists would otherwise show up merely
    // as a wrong number in the save.
    EXPECT_EQ(out.find("input script: no object"), std::string::npos) << out;
    auto after = IOHelper::GetData<SaveData>(SaveFile());
    ASSERT_TRUE(after);
    EXPECT_EQ(after->WeaponLevelList[0], 1);
    EXPECT_EQ(after->WeaponCardNumList[0], 15);
    EXPECT_EQ(after->AddWeaponPowerLevel[0], 1);
    EXPECT_EQ(after->SkillLevelList[0], 1);
    EXPECT_EQ(after->SkillCardNumList[0], 2);
    EXPECT_EQ(after->SkillPool, (std::vector<int>{4, 9, 0}));
    EXPECT_EQ(after->PropLevel[0], 1);
    EXPECT_FLOAT_EQ(after->playerProp.Money, 0.04f);
    // The glove dragged out of cell 9 is used up, and the merged one stays in cell 3 with the next
    // ID, 33.
    EXPECT_EQ(after->EquipSaveDatas[8 + 9].ID, 0);
    EXPECT_EQ(after->EquipSaveDatas[8 + 3].ID, 33);
    // 19.5 is 1.5 times 13, the value of the glove dragged from cell 9, and not the sum 12 + 13 =
    // 25.
    EXPECT_FLOAT_EQ(after->EquipSaveDatas[8 + 3].Property1, 19.5f);
    EXPECT_EQ(after->PlayerAvatar, 5);
    // Fatal, because the three lines below index up to 3 and a shorter list would be read past its
    // end.
    ASSERT_GE(after->NowMissionTarget.size(), 4u);
    EXPECT_EQ(after->NowMissionTarget[1], 1);
    EXPECT_EQ(after->NowMissionTarget[2], 1);
    EXPECT_EQ(after->NowMissionTarget[3], 1);
    // Money: the gun's, the skill's and the attribute's prices; gold: one strengthen step.
    EXPECT_LT(after->PlayerMoney, 200000);
    // Only the direction is checked for gold, money and power, so a change in the price tables
    // does not break the test.
    EXPECT_LT(after->ReviveGoldCoins, 5000);
    EXPECT_GT(after->FightPower, 1000);
    bool strong = false;
    // Other reports arrive at the same server, so all requests are searched. The name is matched
    // as raw UTF-8, which an escaped form in the body would not satisfy.
    for (auto& r : server_.Received())
        if (r.body.find("枪械强化") != std::string::npos) strong = true;
    EXPECT_TRUE(strong) << "the strengthen report reached the event server";
}
