// The result screen on the real scene "Balance" and the shipped tables: stars, money, progress,
// difficulty, the box, experience and the two claims.
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "battle/flow/UIBalancePanel.h"
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "foundation/DiffData.h"
#include "foundation/DiffDataManager.h"
#include "foundation/EventCenter.h"
#include "foundation/ExpData.h"
#include "foundation/ExpDataManager.h"
#include "foundation/WaveDataStage.h"
#include "foundation/ZombiesDataMananger.h"

// Each test puts a battle's outcome into MediumManager, loads the "Balance" scene and reads the
// settlement back from the panel, the save and the singleton. Settle does the first two steps for
// every test. The save lives on from one Settle to the next, so tests either reset it or set the
// fields they depend on before calling it. The claim tests go on from there with button clicks and
// BalanceDoubleReward broadcasts.
class UIBalancePanelTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        ASSERT_TRUE(IOHelper::SetData(DataDir() + "/Data/Save", save));
        MediumManager::Instance();
    }
    void TearDown() override {
        // The offline test switches this setting off; restoring it here covers a test that ends
        // early on a fatal assertion.
        engine::Application::SetSetting("sdk.device.online", true);
        BattleFixture::TearDown();
    }
    // Opens the result screen for `level` with the fortification at `hp` and `money` from kills.
    UIBalancePanel* Settle(int level, float hp, int money = 100) {
        MediumManager* m = MediumManager::Instance();
        m->SelectWave = level;
        m->FinalHp = hp;
        m->ZombieMoney = money;
        // Several settlements run in one test, so tallies from the one before must be cleared or
        // the box and star checks could read stale values.
        m->headCount = 0;
        m->DoubleMoney = 0;
        m->BoxNumLevel = 0;
        m->lastMissionStarCount = 0;
        engine::SceneManager::LoadSceneImmediate("Balance");
        Step(2);
        auto panels = engine::FindObjectsOfType<UIBalancePanel>();
        // Null when the scene holds no panel; tests that read the panel assert it first, the
        // others look only at the save and MediumManager.
        return panels.empty() ? nullptr : panels.front();
    }
    std::shared_ptr<WaveDataStage> Stage(int level) { return ZombiesDataMananger::GetWaveData(level); }
};

TEST_F(UIBalancePanelTest, StarsEarnedShownAndCarried) {
    auto stage = Stage(1);
    ASSERT_TRUE(stage);
    struct Case {
        float hp;
        // The level's bonus follows `earned`, while the panel and the next scene get `shown`;
        // `wave` is the next level in the save afterwards.
        int earned, shown, bonus, wave;
    };
    // At 0.65 three stars are earned but two are shown, and the bonus is already Gold; only a full
    // wall brings both to three. At zero there is no bonus and the next level stays 1.
    const Case cases[] = {{0.35f, 2, 1, stage->Silver, 2},
                          {0.65f, 3, 2, stage->Gold, 2},
                          {1.f, 3, 3, stage->Gold, 2},
                          {0.f, 0, 0, 0, 1}};
    for (const Case& c : cases) {
        // A default save for each case makes the sums absolute: 0.35 must end at 100 plus Silver,
        // with nothing left from an earlier case.
        Live() = SaveData::GetDefaultSaveData();
        UIBalancePanel* p = Settle(1, c.hp);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->num, c.earned) << c.hp;
        EXPECT_EQ(p->starCount, c.shown) << c.hp;
        EXPECT_EQ(MediumManager::Instance()->lastMissionStarCount, c.shown) << c.hp;
        EXPECT_EQ(p->totalMoney, 100 + c.bonus) << c.hp;
        EXPECT_EQ(Live().PlayerMoney, 100 + c.bonus) << "granted whether won or not, " << c.hp;
        EXPECT_EQ(Live().wave, c.wave) << c.hp;
        EXPECT_EQ(MediumManager::Instance()->BoxNumLevel > 0, c.hp > 0.f) << "a box only for a win";
        // The stars come up over time, so they are counted after half a second.
        StepSeconds(0.5f);
        int visible = 0;
        for (int i = 0; i < p->StarParent->ChildCount(); ++i)
            visible += p->StarParent->GetChild(i)->GetGameObject()->ActiveSelf();
        EXPECT_EQ(visible, c.shown) << c.hp;
        EXPECT_EQ(p->ItemParent->ChildCount(), c.hp > 0.f ? 3 : 2) << "the template, money and box";
    }
    // Read once after all the cases, so each string may come from any of them; the raw strings
    // also fix the order of the fields.
    const std::string log = Attribution();
    EXPECT_NE(log.find(R"(["id","1"],["next_stage_id","1"])"), std::string::npos) << log;
    EXPECT_NE(log.find(R"(["result","0"],["reason","Mission"],["power_ok","0"])"), std::string::npos) << log;
    EXPECT_NE(log.find(R"(["result","2"],["reason","Mission"],["power_ok","1"])"), std::string::npos) << log;
}

TEST_F(UIBalancePanelTest, ReplaysKeepTheBestAndTheThreeStarMarkOnce) {
    Live().wave = 5;
    // Indexed by level minus one: level 2 is entry 1 and holds two stars before its replay.
    Live().MissionSNumList = {3, 2, 1, 1, 0};
    Live().HaveGet3SReward = {1, 0, 0, 0, 0};
    Settle(2, 1.f);
    EXPECT_EQ(Live().MissionSNumList[1], 3) << "a better replay raises the level's stars";
    EXPECT_EQ(Live().HaveGet3SReward[1], 1);
    EXPECT_EQ(Live().wave, 5) << "a replay leaves the next level";
    Settle(3, 0.1f);
    EXPECT_EQ(Live().MissionSNumList[2], 1) << "a worse one keeps them";
    // Level 5 equals the save's next level, so this win is progress and moves it to 6.
    Settle(5, 1.f);
    EXPECT_EQ(Live().HaveGet3SReward[4], 1);
    EXPECT_EQ(Live().wave, 6);
    Live().HaveGet3SReward[4] = 2;  // claimed by the lobby since
    Settle(5, 1.f);
    EXPECT_EQ(Live().HaveGet3SReward[4], 2) << "a later 3-star replay does not reset the mark";
}

TEST_F(UIBalancePanelTest, DifficultyRisesFromLevelThirtyOne) {
    auto diff = DiffDataManager::GetDiffInfo(1);
    ASSERT_TRUE(diff);
    const std::pair<int, bool> cases[] = {{29, false}, {30, true}};
    for (auto [level, raised] : cases) {
        // The level must be the next one in the save for the win to count as progress: winning 30
        // leads to 31, winning 29 only to 30.
        Live().wave = level;
        Live().WaveDiffNormal = 1.f;
        Settle(level, 1.f);
        // The raise is Add, capped at ALimit.
        EXPECT_FLOAT_EQ(Live().WaveDiffNormal, raised ? std::min(1.f + diff->Add, diff->ALimit) : 1.f)
            << level;
    }
}

TEST_F(UIBalancePanelTest, LevelHundredAndOneStillConsumesExperience) {
    auto row = ExpDataManager::GetExpInfo(101);
    ASSERT_TRUE(row);
    Live().PlayerLevel = 101;
    // Ten short of the row's need; a lost battle with 15 money brings 15 experience, so the row is
    // consumed and 5 remain.
    Live().PlayerExp = row->Exp - 10;
    Settle(1, 0.f, 15);
    EXPECT_EQ(Live().PlayerLevel, 101);
    EXPECT_EQ(Live().PlayerExp, 5);
}

TEST_F(UIBalancePanelTest, ClaimsPayOnceWithTheMoneyAttribute) {
    struct Case {
        bool twice;
        int gain;
    };
    // A loss pays no bonus: 1000 with the 0.2 attribute makes 1200, and the doubled claim adds the
    // same again for 2400.
    for (Case c : {Case{false, 1200}, Case{true, 2400}}) {
        Live() = SaveData::GetDefaultSaveData();
        Live().playerProp.Money = 0.2f;
        UIBalancePanel* p = Settle(1, 0.f, 1000);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->totalMoney, 1200);
        StepSeconds(0.5f);
        if (c.twice)
            EventCenter::Broadcast(EventTypeEnum::BalanceDoubleReward);
        else
            Click("btn_Single");
        EventCenter::Broadcast(EventTypeEnum::BalanceDoubleReward);  // a late reward pays nothing
        EXPECT_EQ(Live().PlayerMoney, c.gain) << c.twice;
        // The claim leads back to the lobby; the next case must not load its scene before that
        // change is through.
        ASSERT_TRUE(StepUntil([] { return engine::SceneManager::ActiveSceneName() == "MainScene"; }, 120));
    }
}

TEST_F(UIBalancePanelTest, OfflineSingleThenTheDoubleRewardPaysOnce) {
    UIBalancePanel* p = Settle(1, 1.f);
    ASSERT_TRUE(p);
    // The settlement has already paid totalMoney once, so the double reward adds it a second time.
    const int settled = Live().PlayerMoney;
    StepSeconds(0.5f);
    engine::Application::SetSetting("sdk.device.online", false);
    Click("btn_Single");
    Click("btn_Double");
    EXPECT_FALSE(p->HaveGet) << "offline, neither claim proceeds";
    // The reward event pays even though the device is offline; the second broadcast must add
    // nothing.
    EventCenter::Broadcast(EventTypeEnum::BalanceDoubleReward);
    EventCenter::Broadcast(EventTypeEnum::BalanceDoubleReward);
    EXPECT_TRUE(p->Seedouble);
    EXPECT_EQ(Live().PlayerMoney, settled + p->totalMoney);
}

TEST_F(UIBalancePanelTest, BoxRollFollowsTheSeed) {
    // Indexed by box level, with entry 0 for no box at all.
    int counts[4] = {};
    for (int i = 0; i < 40; ++i) {
        engine::Random::Seed(100 + i);
        Settle(1, 1.f);
        ++counts[MediumManager::Instance()->BoxNumLevel];
        // The win moved the next level to 2; putting it back makes every roll a first win of level
        // 1.
        Live().wave = 1;
    }
    EXPECT_EQ(counts[0], 0);
    EXPECT_GT(counts[1], 30) << "level 1 in about 96 of 100";
    engine::Random::Seed(7);
    Settle(1, 1.f);
    const int first = MediumManager::Instance()->BoxNumLevel;
    engine::Random::Seed(7);
    // Both runs must start from the same save as well as the same seed for the rolls to be
    // comparable.
    Live().wave = 1;
    Settle(1, 1.f);
    EXPECT_EQ(MediumManager::Instance()->BoxNumLevel, first);
}
