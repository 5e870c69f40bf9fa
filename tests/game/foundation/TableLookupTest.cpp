// The per-table lookups: first match wins, a miss logs its text with the key and yields nothing.
#include <gtest/gtest.h>

#include <functional>

#include "foundation/CountryDataManager.h"
#include "foundation/DamageDataManager.h"
#include "foundation/DiffDataManager.h"
#include "foundation/ExpDataManager.h"
#include "foundation/GunDataManager.h"
#include "foundation/LanguageDataManager.h"
#include "foundation/MyGame.h"
#include "foundation/PlayerDataManager.h"
#include "foundation/PrizeDataManager.h"
#include "foundation/SignInDataManager.h"
#include "foundation/SkillDataManager.h"
#include "foundation/StageSpriteDataManager.h"
#include "foundation/TipsDataManager.h"
#include "foundation/ZombiesDataMananger.h"
#include "game/foundation/DataAssetsFixture.h"

class TableLookupTest : public DataAssetsFixture {};

TEST_F(TableLookupTest, MissesLogTheirTextAndKey) {
    struct Case {
        std::function<bool()> missed;  // runs the lookup; true when it yielded nothing
        std::string line;
    };
    // The expected text is compared exactly, so leading spaces and the kind of colon count. Skills
    // and zombies are looked up both by number and by enum; an enum key must appear by its name,
    // as in SmokeBomb or yanjingshe.
    const Case cases[] = {
        {[] { return !GunDataManager::GetGunInfo(99); }, "枪数据获取错误  id：99"},
        {[] { return !SkillDataManager::GetSkillInfo(12); }, "技能数据获取失败  skill id:12"},
        {[] { return !SkillDataManager::GetSkillInfo(SkillType::SmokeBomb); },
         "技能数据获取失败  skill Type:SmokeBomb"},
        {[] { return !DamageDataManager::GetDamageInfo(WeaponType::AWMPRO); },
         "伤害数据获取失败  weapontype：AWMPRO"},
        {[] { return !DiffDataManager::GetDiffInfo(1); }, "难度数据获取失败  id：1"},
        {[] { return !ExpDataManager::GetExpInfo(102); }, "等级数据获取错误  id：102"},
        {[] { return !PrizeDataManager::GetPrizeInfo(9); }, "转盘数据获取错误  id:9"},
        {[] { return !SignInDataManager::GetSignInInfo(16); }, "签到据获取错误  id：16"},
        {[] { return !StageSpriteDataManager::GetStageSpriteInfo(3); }, "章节sprite获取错误 id：3"},
        {[] { return !LanguageDataManager::GetLanguageInfo(5); }, "多语言数据获取失败 skill id：5"},
        {[] { return !TipsDataManager::GetTipsData(4); }, " 小贴士数据获取错误，表格暂未有id~~~~~~~~~~~~4"},
        {[] { return !CountryDataManager::GetCountryData("zz"); }, "获取countrycode数据失败  code: zz"},
        {[] { return !ZombiesDataMananger::GetHerdData(100058); },
         " 僵尸数据获取错误,表格暂未有次id~~~~~~~~~~~~~~~ 100058"},
        {[] { return !ZombiesDataMananger::GetHerdData(DBEnemy::yanjingshe); },
         "僵尸数据获取错误,表格暂未有次id~~~~~~~~~~~~~~~ yanjingshe"},
        {[] { return !PlayerDataManager::GetPlayerInfo(); }, " 人物数据获取出错 "},
    };
    for (const Case& c : cases) {
        // Emptied before each lookup, so the single captured line must come from this miss alone.
        engine::Log::ClearCaptured();
        EXPECT_TRUE(c.missed()) << c.line;
        // Stops the test when nothing was logged, since the next two lines read element 0.
        ASSERT_EQ(engine::Log::Captured().size(), 1u) << c.line;
        EXPECT_EQ(engine::Log::Captured()[0].text, c.line);
        EXPECT_EQ(engine::Log::Captured()[0].level, engine::LogLevel::Error);
    }
}

TEST_F(TableLookupTest, FirstMatchWins) {
    // The row keys 1 and 2 differ while both rows say Pistol, so Head 2 shows that the earlier row
    // was taken.
    WriteTable("DamageData", "ID,WeaponType,Head\n1,Pistol,2\n2,Pistol,3\n");
    // The enemy column is the row key here. The second row writes it as a number, which an enum
    // cell accepts as well as a name, so the two keys differ as text; the lookup must give the row
    // with Hp 1.
    WriteTable("ZombiesData", "DBEnemy,ID,Hp\nluren1,100002,1\n100002,100003,2\n");
    // A comparison that ignored case would stop at the first row and give ID 1 for "US".
    WriteTable("CountryData", "ID,Country_code\n1,us\n2,US\n");
    EXPECT_FLOAT_EQ(DamageDataManager::GetDamageInfo(WeaponType::Pistol)->Head, 2.f);
    EXPECT_FLOAT_EQ(ZombiesDataMananger::GetHerdData(DBEnemy::luren1)->Hp, 1.f);
    EXPECT_EQ(CountryDataManager::GetCountryData("US")->ID, 2);  // exact comparison
}

TEST_F(TableLookupTest, DuplicateIdInAnotherKeyColumnGivesTheEarlierRow) {
    // The row key is the first cell; ID may repeat when it is not the first column.
    WriteTable("GunData", "Name,ID\nA,3\nB,3\n");
    EXPECT_EQ(GunDataManager::GetGunInfo(3)->Name, "A");
}

TEST_F(TableLookupTest, WaveTypeFallsBackToOneAndBudgetsSwitchOnce) {
    // Level 1 has type 3 with budgets 120 and 150, level 2 has type 2 with budgets 80 and 90.
    // Level 7 is left out on purpose for the misses below.
    WriteTable("WaveDataStage", "ID,WaveType,Wave,WaveB\n1,3,120,150\n2,2,80,90\n");
    EXPECT_EQ(ZombiesDataMananger::GetWaveTYpe(1), 3);
    EXPECT_EQ(ZombiesDataMananger::GetWaveTYpe(7), 1);
    // Cleared so that the empty log speaks for GetWaveData alone: it returns null for a missing
    // level without an error line, unlike the lookups in the first test.
    engine::Log::ClearCaptured();
    EXPECT_EQ(ZombiesDataMananger::GetWaveData(7), nullptr);
    EXPECT_TRUE(engine::Log::Captured().empty());

    // Called twice because the change must hold when repeated: exchanging the two columns on each
    // call would bring level 1 back to 120. Afterwards Wave holds the WaveB figure in both rows,
    // 150 for level 1 and 90 for level 2, which is index 1 of the list.
    ZombiesDataMananger::WaveDataStageInstance();
    ZombiesDataMananger::WaveDataStageInstance();
    EXPECT_EQ(ZombiesDataMananger::GetWaveData(1)->Wave, 150);
    EXPECT_EQ(MyGame::Instance()->m_waveDatas[1]->Wave, 90);
}

// Level 0 gives the first value and level 10 the second, with equal steps between. Level 4 from
// 0.2 to 0.5 is 0.2 + 0.3 * 4 / 10 = 0.32. The second value may be the smaller one: 10 - 5 * 5 /
// 10 = 7.5.
TEST(SkillLevelValueTest, ScalesLinearlyFromLevelZeroToTen) {
    EXPECT_FLOAT_EQ(SkillData::LevelValue(10, 5, 5), 7.5f);
    EXPECT_FLOAT_EQ(SkillData::LevelValue(10, 5, 0), 10.f);
    EXPECT_FLOAT_EQ(SkillData::LevelValue(10, 5, 10), 5.f);
    EXPECT_FLOAT_EQ(SkillData::LevelValue(0.2f, 0.5f, 4), 0.32f);
}
