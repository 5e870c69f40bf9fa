/*
 * Exercises the cross-scene state holder from waking to play: repairing the save record, building
 * cost lists, spending currency, pacing video requests and clock readings, and reusing the
 * fight-power toast. A test puts any save file or table in place first and then calls Wake(),
 * because that is when the record is read and repaired. Save() gives the same record the holder
 * points at, so tests set fields there and watch the holder act on them, or call the holder and
 * read the record back. The timing checks count frames at 60 a second.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <regex>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/sdk/Device.h"
#include "foundation/GameDefines.h"
#include "foundation/GunData.h"
#include "foundation/IOHelper.h"
#include "foundation/LanguageData.h"
#include "foundation/MediumManager.h"
#include "game/foundation/MediumFixture.h"
#include "services/CrossDownManager.h"
#include "services/LogServerManager.h"

using engine::DateTime;

class MediumManagerTest : public MediumFixture {
protected:
    // Writes a save file holding `json`, read when the holder wakes.
    void SaveFile(const std::string& json) {
        // The directory comes first so that the file has a place to go.
        IOHelper::CreateDirectory(GameDefines::SAVEDATA_DIRECTORY());
        // Encrypted under the key text the fixture set, the same one the holder needs to read it
        // back.
        ASSERT_TRUE(IOHelper::CreateFile(GameDefines::SAVEDATA_FILENAME(),
                                         *IOHelper::RijndaelEncrypt(json, IOHelper::KeyText())));
    }
};

TEST_F(MediumManagerTest, WakeOnANewInstallRepairsTheRecordAndSetsTheState) {
    MediumManager* m = Wake();
    SaveData& s = Save();
    EXPECT_EQ(m->save, &s);
    EXPECT_EQ(s.SkillPool, (std::vector<int>{7, 9, 0}));
    std::vector<int> cards(27, 0);
    // Index 0 is gun 1, the one gun owned at the start; list positions are gun ids less one.
    cards[0] = 1;
    EXPECT_EQ(s.WeaponCardNumList, cards);
    EXPECT_EQ(s.SkillCardNumList, (std::vector<int>{1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(s.SignInStatus, std::vector<int>(30, -1));
    EXPECT_EQ(s.EquipSaveDatas, std::vector<OneEquipData>(44));
    std::vector<HeroSkill> skills;
    // Ids 3, 4 and 5 get no entry, so a position in HeroSkills is not the id less one: id 6 sits
    // at index 2.
    for (int id : {1, 2, 6, 7, 8, 9, 10, 11}) skills.emplace_back(id, 0);
    EXPECT_EQ(s.HeroSkills, skills);
    ASSERT_EQ(s.HeroGuns.size(), 27u);
    EXPECT_EQ(s.HeroGuns[0], HeroGun(1, 1));
    EXPECT_EQ(s.HeroGuns[26], HeroGun(27, 0));
    EXPECT_EQ(s.WaveDiff, 1.f);
    EXPECT_EQ(s.WaveDiffNormal, 1.f);
    EXPECT_FALSE(s.FirstEnterGame);
    // A first start stamps the current time, so the check is a lower bound on the year and not a
    // fixed date.
    EXPECT_GE(s.LastGainRewardTime.Year(), 2024);
    EXPECT_EQ(s.MissionSNumList.size(), 495u);
    EXPECT_EQ(s.NextMissionTarget, std::vector<int>(5, 1));
    EXPECT_TRUE(std::regex_match(s.PlayerName, std::regex("PLAYER [A-Y]{2}[0-8]{3}")));

    EXPECT_EQ(m->Taggle, TaggleEnum::MainContent);
    EXPECT_EQ(m->now_Mode, GameEnum::ModeType::Mission);
    EXPECT_EQ(m->BuyManyBox, -1);
    EXPECT_EQ(m->GameLanguage, LanguageType::English);
    EXPECT_EQ(m->language, LanguageManager::IsForeigner);
    EXPECT_EQ(LogServerManager::Instance()->EventName, "启动");
    EXPECT_FALSE(engine::Log::Enabled()) << "the holder switches the log off";
    // Two of the fixture's three language rows belong to the Tips panel; the Main row is left out.
    ASSERT_EQ(m->languageDatasTips.size(), 2u);
    EXPECT_EQ(m->NeedShowString(*m->languageDatasTips[0]), "Not enough money");
    EXPECT_EQ(m->lastWave, 1);
    EXPECT_EQ(MediumManager::Instance(), m);
}

TEST_F(MediumManagerTest, RepairOfAnOlderRecord) {
    SaveFile(R"({"wave":12,"FirstEnterGame":false,"WeaponLevelList":[12,10],"SkillPool":[3,5],
                 "LastGainRewardTime":"2020-01-02T03:04:05","LastGetTimeMoney":"1999-12-31T00:00:00",
                 "LastGetTimeCoins":"2000-01-01T00:00:00","FightPower":77,
                 "HeroSkills":[{"ID":1,"Num":4},{"ID":2,"Num":0},{"ID":6,"Num":1}],
                 "HeroGuns":[{"ID":1,"Bullet":90}],"GunsKillNumList":[5,6,7],
                 "EquipSaveDatas":[{"ID":1013,"Property1":2.5}],"PlayerName":"Zed",
                 "mainWeaponID":99,"subWeaponID":-3,"PlayerAvatar":40,"SkillLevelList":[-1,11],
                 "PlayerLevel":0})");
    MediumManager* m = Wake();
    SaveData& s = Save();
    // Level 12 is cut to the top level 10, while the 10 beside it stays.
    EXPECT_EQ(s.WeaponLevelList[0], 10);
    EXPECT_EQ(s.WeaponLevelList[1], 10);
    EXPECT_EQ(s.SkillPool, (std::vector<int>{3, 5, 0}));
    // FirstEnterGame is false in the file, so the stored time is kept and not stamped anew.
    EXPECT_EQ(s.LastGainRewardTime, DateTime::FromParts(2020, 1, 2, 3, 4, 5)) << "not a first start";
    // The last day of 1999 is replaced by the current time, but the first of 2000 below is kept,
    // so the cut lies between the two.
    EXPECT_GE(s.LastGetTimeMoney.Year(), 2024);
    EXPECT_EQ(s.LastGetTimeCoins, DateTime::FromParts(2000, 1, 1));
    EXPECT_EQ(s.PlayerName, "Zed");
    // Short lists are padded to full length, keeping what they hold.
    ASSERT_EQ(s.HeroSkills.size(), 8u);
    EXPECT_EQ(s.HeroSkills[0], HeroSkill(1, 4));
    // The file held ids 1, 2 and 6; the padding goes on with the next id, 7, at count 0.
    EXPECT_EQ(s.HeroSkills[3], HeroSkill(7, 0));
    ASSERT_EQ(s.HeroGuns.size(), 27u);
    EXPECT_EQ(s.HeroGuns[0], HeroGun(1, 90));
    EXPECT_EQ(s.HeroGuns[1], HeroGun(2, 0));
    EXPECT_EQ(s.GunsKillNumList.size(), 27u);
    EXPECT_EQ(s.GunsKillNumList[2], 7);
    ASSERT_EQ(s.EquipSaveDatas.size(), 44u);
    EXPECT_EQ(s.EquipSaveDatas[0].ID, 1013);
    // Ids and levels that index lists are bounded.
    EXPECT_EQ(s.mainWeaponID, 1);
    EXPECT_EQ(s.subWeaponID, 1);
    EXPECT_EQ(s.PlayerAvatar, 0);
    EXPECT_EQ(s.PlayerLevel, 1) << "a level with an ExpData row";
    // Skill levels are held to the range 0 to 10: -1 becomes 0 and 11 becomes 10.
    EXPECT_EQ(s.SkillLevelList[0], 0);
    EXPECT_EQ(s.SkillLevelList[1], 10);
    EXPECT_EQ(m->lastWave, 12);
    // LastFightPower starts from the saved value, so waking by itself shows no change in power.
    EXPECT_EQ(m->LastFightPower, 77);
}

TEST_F(MediumManagerTest, RepairKeepsNoSubGun) {
    SaveFile(R"({"subWeaponID":0})");
    Wake();
    // Zero is a legal value here, unlike the negative id above that was turned into 1, so a repair
    // must not treat the two alike.
    EXPECT_EQ(Save().subWeaponID, 0);
}

TEST_F(MediumManagerTest, RepairLeavesAWellFormedRecordUnchanged) {
    Wake();
    // This has to be a copy: a reference would follow the second repair and the comparison would
    // always hold.
    SaveData repaired = Save();
    MediumManager::Instance()->InitFirstData();
    EXPECT_EQ(Save(), repaired);
}

TEST_F(MediumManagerTest, CostCurvesHoldTheirExactValues) {
    MediumManager* m = Wake();
    // Read from the right, each cost is 0.6 of the one after it with the fraction dropped at every
    // step: 47142 gives 28285, and 791 gives 474. Rounding just once at the end would give other
    // numbers.
    EXPECT_EQ(m->SkillNeed, (std::vector<int>{474, 791, 1319, 2199, 3665, 6109, 10182, 16971, 28285, 47142}));
    // The same pattern with a factor of 0.7: 1117200 gives 782040, and 1818 gives 1272.
    EXPECT_EQ(m->PropNeed, (std::vector<int>{1272,   1818,   2598,   3712,   5303,   7576,   10823,
                                             15462,  22089,  31557,  45082,  64403,  92005,  131436,
                                             187767, 268239, 383199, 547428, 782040, 1117200}));
    ASSERT_EQ(m->AddPowerPostList.size(), 50u);
    EXPECT_EQ(m->AddPowerPostList[0], 7);
    EXPECT_EQ(m->AddPowerPostList[9], 38);
    EXPECT_EQ(m->AddPowerPostList[49], 17199);
    EXPECT_EQ(std::accumulate(m->AddPowerPostList.begin(), m->AddPowerPostList.end(), 0), 122654);
    ASSERT_EQ(m->weaponNeed.size(), 27u);
    // Gun 1 follows the 0.6 pattern down from 10714: 6428, 3856 and so on to 107.
    EXPECT_EQ(m->weaponNeed[0], (std::vector<int>{107, 179, 299, 499, 832, 1387, 2313, 3856, 6428, 10714}));
}

TEST_F(MediumManagerTest, SpendingWithTheFlagRaisesFightPower) {
    MediumManager* m = Wake();
    SaveData& s = Save();
    struct Case {
        bool gold;
        int amount;
        bool flag;
        int power;
    };
    // With the flag set, money spent gives one point for each full 100 and gold one for each full
    // 10, remainders dropped: -1234 money gives 12, -99 gives 0, -25 gold gives 2. Income gives
    // nothing, nor does spending without the flag.
    const Case cases[] = {{false, -150, true, 1},   {false, -150, false, 0}, {false, 150, true, 0},
                          {false, -1234, true, 12}, {false, -99, true, 0},   {true, -9, true, 0},
                          {true, -10, true, 1},     {true, -25, true, 2},    {true, 25, true, 0}};
    EventRecorder rec;
    rec.Listen<EventTypeEnum::ShowMoney>();
    rec.Listen<EventTypeEnum::ShowGold>();
    for (const Case& c : cases) {
        s.FightPower = 0;
        s.PlayerMoney = s.ReviveGoldCoins = 1000;
        if (c.gold)
            m->AddPlayerGold(c.amount, true, c.flag);
        else
            m->AddPlayerMoney(c.amount, false, c.flag);
        EXPECT_EQ(s.FightPower, c.power) << c.amount << (c.gold ? " gold" : " money");
        EXPECT_EQ(c.gold ? s.ReviveGoldCoins : s.PlayerMoney, 1000 + c.amount);
    }
    m->AddPlayerMoney(-5000, true, false);
    EXPECT_EQ(s.PlayerMoney, -4000) << "no balance check";
    // The second argument asks for the broadcast: the four gold cases pass true, the five money
    // cases pass false, and the -5000 call accounts for the single ShowMoney.
    EXPECT_EQ(std::count(rec.heard.begin(), rec.heard.end(), "ShowGold"), 4);
    EXPECT_EQ(std::count(rec.heard.begin(), rec.heard.end(), "ShowMoney"), 1);
}

TEST_F(MediumManagerTest, RankNumber) {
    MediumManager* m = Wake();
    // The rank has a random part, so many draws are checked against the range and not one value.
    for (int i = 0; i < 200; ++i) {
        int r = m->GetRankNum();
        EXPECT_GE(r, 99900);
        EXPECT_LE(r, 100019);
    }
    Save().FightPower = 200000;
    // However great the power, the rank stops at 1.
    EXPECT_EQ(m->GetRankNum(), 1);
}

TEST_F(MediumManagerTest, VideoRequestsAreThrottledOnUnscaledTime) {
    engine::GameObject::Create("Cross")->AddComponent<CrossDownManager>();
    MediumManager* m = Wake();
    // A request that gets past the throttle logs this line, so its count tells accepted requests
    // from refused ones, even with the log switched off.
    auto asked = [] { return engine::Log::Count("广告未准备好"); };
    m->ShowVideo();
    EXPECT_EQ(asked(), 1u);
    Step(30);  // 0.5 s
    m->ShowVideo();
    EXPECT_EQ(asked(), 1u) << "refused within 1 s";
    Step(36);  // 1.1 s after the first
    m->ShowVideo();
    EXPECT_EQ(asked(), 2u);

    // A page that holds time at 0 (the revive page) still gets its retry after 1 s.
    engine::Time::SetTimeScale(0);
    // Half a second after the third accepted request, still too early; the 31 frames below bring
    // it to 61, just over 1 s.
    Step(30);
    m->ShowVideo();
    EXPECT_EQ(asked(), 2u);
    Step(31);
    m->ShowVideo();
    EXPECT_EQ(asked(), 3u);
    // Time scale is global, so it is set back to normal speed.
    engine::Time::SetTimeScale(1);
}

TEST_F(MediumManagerTest, ClockReadingWaitsOneTenthOfGameTime) {
    MediumManager* m = Wake();
    m->GetRealTime();
    // Asking drops the earlier reading at once, so callers must wait for HaveGetTime before they
    // use NowTime.
    EXPECT_FALSE(m->HaveGetTime);
    EXPECT_TRUE(m->NoContent);
    // Three frames are 0.05 s; the five below make it 0.13 s, past the tenth.
    Step(3);
    EXPECT_FALSE(m->HaveGetTime);
    Step(5);
    EXPECT_TRUE(m->HaveGetTime);
    EXPECT_FALSE(m->NoContent);
    EXPECT_GE(m->NowTime.Year(), 2024);

    m->GetRealTime();
    engine::Time::SetTimeScale(0);
    // A full second of frames passes, but game time stands still, so the wait does not end.
    Step(60);
    EXPECT_FALSE(m->HaveGetTime);
}

TEST_F(MediumManagerTest, DeviceHelpers) {
    MediumManager* m = Wake();
    Step();
    auto& device = engine::Device::Get();
    m->Vibrate(20);
    EXPECT_EQ(device.VibrateCount(), 1);
    EXPECT_EQ(device.LastPattern(), (std::vector<int64_t>{0, 20, 0, 0}));
    Save().ShockOff = true;
    m->Vibrate(20);
    // The count stays at 1 because ShockOff silences the second call.
    EXPECT_EQ(device.VibrateCount(), 1);

    std::regex name("PLAYER [A-Y]{2}[0-8]{3}");
    // The pattern leaves out Z and 9; many draws make a stray character likely to show.
    for (int i = 0; i < 10000; ++i) ASSERT_TRUE(std::regex_match(MediumManager::GetRandomName(), name));

    Save().WeaponCardNumList[8] = 2;  // gun 9 is four-star and owned; gun 18 four-star, not owned
    EXPECT_TRUE(m->ComputeStar());
    // The second call must rebuild the list, not add to it, or gun 9 would be there twice.
    EXPECT_TRUE(m->ComputeStar());
    ASSERT_EQ(m->Fourgun.size(), 1u);
    EXPECT_EQ(m->Fourgun[0]->ID, 9);
}

TEST_F(MediumManagerTest, RecoverAwardClearsOnlyTheTallies) {
    MediumManager* m = Wake();
    m->shotAwared = m->shotDieCount = m->headCount = m->ZombieMoney = m->DoubleMoney = 5;
    m->IAmWinner = true;
    m->FinalHp = 0.5f;
    m->BoxNumLevel = 2;
    m->SelectWave = 7;
    m->RecoverAward();
    // Each tally was 5, so one that was missed would leave the sum at 5.
    EXPECT_EQ(m->shotAwared + m->shotDieCount + m->headCount + m->ZombieMoney + m->DoubleMoney, 0);
    EXPECT_FALSE(m->IAmWinner);
    // These three are not tallies and have to outlive the clearing.
    EXPECT_EQ(m->FinalHp, 0.5f);
    EXPECT_EQ(m->BoxNumLevel, 2);
    EXPECT_EQ(m->SelectWave, 7);
}

TEST_F(MediumManagerTest, FightPowerToastIsReusedOnceClosed) {
    const std::string path = "Prefabs/UIPanelType/UIFightPowerPanel";
    engine::Templates::Register(path, [] { return engine::GameObject::Create("UIFightPowerPanel"); });
    // The toast is hung under the object named UICanvas, so that has to exist before the first
    // call.
    engine::GameObject* canvas = engine::GameObject::Create("UICanvas");
    MediumManager* m = Wake();
    m->PowerFightPanel = path;
    m->ShowPowerFight();
    ASSERT_EQ(canvas->GetTransform()->ChildCount(), 1);
    engine::GameObject* first = canvas->GetTransform()->GetChild(0)->GetGameObject();
    EXPECT_TRUE(first->ActiveSelf());
    m->ShowPowerFight();  // the first is still showing
    // An open toast is not taken over; a second copy is made beside it.
    EXPECT_EQ(canvas->GetTransform()->ChildCount(), 2);
    first->SetActive(false);
    m->ShowPowerFight();
    // Still two children: the closed first copy was switched on again and no third was made.
    EXPECT_EQ(canvas->GetTransform()->ChildCount(), 2);
    EXPECT_TRUE(first->ActiveSelf());
}

// Of the eight equip slots, an item whose skill id is below 1 has no skill.
TEST_F(MediumManagerTest, EquippedItemsWithoutASkill) {
    WriteTable("EquipData",
               "Name,ID,Damage,Hp,Double,Clipsize,SkillID,StrengthenPrice,SellPrice,IconName\n"
               "Vest,1,1,2,3,4,-1,0,0,v\nHelm,2,1,2,3,4,0,0,0,h\nBoots,3,1,2,3,4,99,0,0,b\n");
    MediumManager* m = Wake();
    auto& cells = Save().EquipSaveDatas;
    // Cell ids 11, 22 and 33 lead to table rows 1, 2 and 3, so a cell's id is not the row's ID
    // itself.
    cells[0].ID = 11;
    cells[1].ID = 22;
    cells[2].ID = 33;
    m->GetEquipData();
    // Skill ids -1 and 0 both count as no skill; the slots left empty add nothing to this count.
    EXPECT_EQ(engine::Log::Count("没有装备技能"), 2u);
    // Skill 99 is above 0, so it is looked up, and the failed match is logged as a different case.
    EXPECT_EQ(engine::Log::Count("匹配技能信息失败"), 1u);
}
