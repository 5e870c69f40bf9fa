/*
 * Opens the add-money panel in the lobby, from the chapter button or directly, and checks its
 * labels, its ways out and its video rewards. The expected amounts are 3 gold and 300 money per
 * stage, so each test sets NowStage before the panel opens. Pressing a video button leaves a code
 * in WhitchAds, and the test then plays the finished video by passing that code to ApplyReward.
 */
#include <gtest/gtest.h>

#include "game/menu/lobby/LobbySystemsFixture.h"
#include "menu/rewards/UIAddMoneyPanel.h"
#include "services/AdNetworkManager.h"

class UIAddMoneyPanelTest : public LobbySystemsFixture {
protected:
    void Prepare(MediumManager& m) override { m.OpenFirstPanel = {true, true, true}; }
    UIAddMoneyPanel* Chapter() { return Panel<UIAddMoneyPanel>(UIPanelType::UIAddMoneyPanel); }
    bool OnTop() {
        UIBase* p = Chapter();
        return p && UIManager::Instance()->GetTopObj() == p;
    }
};

TEST_F(UIAddMoneyPanelTest, TheChapterButtonOffersAmountsOfTheChapterShown) {
    Enter();
    struct Case {
        int stage;
        const char *gold, *money;
    };
    for (Case c : {Case{1, "+3", "+300"}, Case{4, "+12", "+1200"}}) {
        MediumManager::Instance()->NowStage = c.stage;
        ClickOn(Stage()->btn_Chapter1);
        Step(3);
        ASSERT_TRUE(OnTop()) << c.stage;
        EXPECT_EQ(Chapter()->text_Gold->GetText(), c.gold);
        EXPECT_EQ(Chapter()->text_Money->GetText(), c.money);
        EXPECT_EQ(MediumManager::Instance()->ChapterGold, c.stage * 3);
        EXPECT_EQ(MediumManager::Instance()->ChapterMoney, c.stage * 300);
        // Stage 1 leaves by the close button and stage 4 by the background, so both ways out are
        // tried.
        ClickOn(c.stage == 1 ? Chapter()->btn_Close : Chapter()->btn_Bg);
        Step(3);
        EXPECT_FALSE(OnTop()) << c.stage;
    }
}

TEST_F(UIAddMoneyPanelTest, EveryWatchedVideoPaysAgain) {
    Enter();
    MediumManager* m = MediumManager::Instance();
    m->NowStage = 4;
    UIAddMoneyPanel* p = Open<UIAddMoneyPanel>(UIPanelType::UIAddMoneyPanel);
    ASSERT_NE(p, nullptr);
    // The total grows from 1200 to 2400, so a reward that paid just once would fail the second
    // round.
    for (int i = 1; i <= 2; ++i) {
        ClickOn(p->btn_ShowAd2);
        EXPECT_EQ(m->WhitchAds, 15);
        AdNetworkManager::ApplyReward(m->WhitchAds);
        EXPECT_EQ(Live().PlayerMoney, 1200 * i);
    }
    ClickOn(p->btn_ShowAd1);
    EXPECT_EQ(m->WhitchAds, 16);
    AdNetworkManager::ApplyReward(m->WhitchAds);
    EXPECT_EQ(Live().ReviveGoldCoins, 12);
    EXPECT_TRUE(OnTop()) << "the panel stays open after the videos";
}
