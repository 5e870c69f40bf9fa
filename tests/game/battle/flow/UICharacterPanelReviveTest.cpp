// The fortification's fall on the real battle scene: the stars, the revive page and its price,
// the gold and video revives, and the three exits.
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/DiffData.h"
#include "foundation/DiffDataManager.h"
#include "foundation/EventCenter.h"

class UICharacterPanelReviveTest : public BattleFixture {
protected:
    int StarsShown() {
        int n = 0;
        engine::Transform* stars = Hud()->_starParent.Get();
        for (int i = 0; i < stars->ChildCount(); ++i) n += stars->GetChild(i)->GetGameObject()->ActiveSelf();
        return n;
    }
    bool Shown(const char* name) {
        engine::GameObject* go = engine::GameObject::Find(name);
        return go && go->ActiveInHierarchy();
    }
    // The wall falls and the page opens 2 s later.
    void Fall() {
        Hud()->ShowReduceFortHp(0.f);
        StepSeconds(2.1f);
        ASSERT_TRUE(Hud()->RevivePageOpen());
    }
    std::string Price() { return Hud()->CoinsText->GetText(); }
};

TEST_F(UICharacterPanelReviveTest, StarsFollowTheFortification) {
    const std::pair<float, int> cases[] = {{1.f, 3},  {0.7f, 3},  {0.69f, 2},
                                           {0.4f, 2}, {0.39f, 1}, {0.01f, 1}};
    Enter();
    PastThePick();
    for (auto [value, stars] : cases) {
        Hud()->ShowReduceFortHp(value);
        EXPECT_EQ(StarsShown(), stars) << value;
    }
    Hud()->ShowReduceFortHp(0.f);
    EXPECT_EQ(StarsShown(), 0);
    EXPECT_TRUE(Hud()->HaveFail);
}

TEST_F(UICharacterPanelReviveTest, FallDuringTheLastShotIsIgnored) {
    Enter();
    PastThePick();
    Hud()->ShowReduceFortHp(0.5f);
    MediumManager::Instance()->IAmWinner = true;
    Hud()->ShowReduceFortHp(0.f);
    StepSeconds(2.5f);
    EXPECT_FALSE(Hud()->HaveFail);
    EXPECT_FALSE(Hud()->RevivePageOpen());
    EXPECT_EQ(StarsShown(), 2) << "the stars stay as they were";
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.f);
}

TEST_F(UICharacterPanelReviveTest, GoldReviveNeedsMoreThanThePrice) {
    const std::pair<int, bool> cases[] = {{20, false}, {21, true}};
    for (auto [gold, revives] : cases) {
        Enter();
        PastThePick();
        Live().ReviveGoldCoins = gold;
        Fall();
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.f);
        EXPECT_EQ(Price(), "X 20");
        Click("btn_Coins");
        EXPECT_EQ(Hud()->RevivePageOpen(), !revives) << gold;
        EXPECT_EQ(Hud()->HaveFail, !revives) << gold;
        EXPECT_EQ(Live().ReviveGoldCoins, revives ? 1 : gold) << gold;
        EXPECT_EQ(MediumManager::Instance()->ShowWhitchBuyBox, revives ? 0 : 1) << gold;
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), revives ? 1.f : 0.f) << gold;
        MediumManager::Instance()->ShowWhitchBuyBox = 0;
        engine::Time::SetTimeScale(1.f);
    }
}

TEST_F(UICharacterPanelReviveTest, PriceDoublesAndTheVideoIsOfferedAtTheFirstFallOnly) {
    Enter();
    PastThePick();
    Live().ReviveGoldCoins = 1000;
    for (const char* price : {"X 20", "X 40"}) {
        Fall();
        EXPECT_EQ(Price(), price);
        EXPECT_EQ(Shown("btn_WatchAds"), std::string(price) == "X 20") << price;
        Click("btn_Coins");
        ASSERT_FALSE(Hud()->RevivePageOpen());
        EXPECT_EQ(StarsShown(), 3) << "the revive restores the wall";
    }
    Fall();
    EXPECT_EQ(Price(), "X 80");
    EXPECT_FALSE(Shown("btn_WatchAds"));
    EXPECT_EQ(Live().ReviveGoldCoins, 1000 - 20 - 40);
}

TEST_F(UICharacterPanelReviveTest, VideoReviveOnlyWhileThePageIsOpen) {
    Enter();
    PastThePick();
    EventCenter::Broadcast(EventTypeEnum::CallBackRevive, false);
    EXPECT_EQ(StarsShown(), 3);
    EXPECT_FALSE(Hud()->Image_AddHp->GetGameObject()->ActiveSelf()) << "no revive while the wall stands";
    Fall();
    EventCenter::Broadcast(EventTypeEnum::CallBackRevive, false);
    EXPECT_FALSE(Hud()->HaveFail);
    EXPECT_FALSE(Hud()->RevivePageOpen());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.f);
    EXPECT_TRUE(Hud()->Image_AddHp->GetGameObject()->ActiveSelf()) << "the heal flash";
}

TEST_F(UICharacterPanelReviveTest, QuitEasesTheDifficultyAboveLevelThirtyAndOpensTheTab) {
    auto diff = DiffDataManager::GetDiffInfo(1);
    ASSERT_TRUE(diff);
    struct Case {
        int wave;
        float before, after;
        const char* button;
        TaggleEnum tab;
    };
    const Case cases[] = {
        {30, 2.f, 2.f, "btn_CloseRevive", TaggleEnum::MainContent},
        {31, 2.f, 2.f - diff->Reduce, "btn_UpWeapon", TaggleEnum::Weapon},
        {31, diff->RLimit, diff->RLimit, "btn_UpSkill", TaggleEnum::Skill},
    };
    for (const Case& c : cases) {
        Enter(1);
        Live().wave = c.wave;
        Live().WaveDiffNormal = c.before;
        MediumManager::Instance()->lastMissionStarCount = 2;
        MediumManager::Instance()->ZombieMoney = 50;
        PastThePick();
        Fall();
        Click(c.button);
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.f) << c.button;
        EXPECT_FLOAT_EQ(Live().WaveDiffNormal, c.after) << c.wave << " " << c.button;
        EXPECT_EQ(MediumManager::Instance()->Taggle, c.tab) << c.button;
        EXPECT_EQ(MediumManager::Instance()->lastMissionStarCount, 0);
        EXPECT_EQ(MediumManager::Instance()->ZombieMoney, 0) << "the lost battle's tallies are cleared";
        ASSERT_TRUE(StepUntil([] { return engine::SceneManager::ActiveSceneName() == "MainScene"; }, 120));
    }
    EXPECT_NE(Attribution().find("\"0\""), std::string::npos);
}
