#include <gtest/gtest.h>

#include <numeric>

#include "engine/core/Random.h"
#include "foundation/EventCenter.h"
#include "game/menu/progression/ProgressionFixture.h"
#include "menu/rewards/UIGetPrizePanel.h"
#include "menu/rewards/UISuperGiftBox.h"

class UISuperGiftBoxTest : public ProgressionFixture {
protected:
    void SetUp() override {
        ProgressionFixture::SetUp();
        save.NeedShowTutorial = false;
        save.wave = 2;  // the lobby's opening popups start past 3
        save.WeaponCardNumList.assign(27, 0);
        save.WeaponLevelList.assign(27, 0);
        save.WeaponLevelList[0] = 1;  // one owned star-1 gun for the gun-card tiles
        save.SkillCardNumList.assign(11, 0);
        save.PlayerMoney = 0;
        save.ReviveGoldCoins = 0;
    }
    // The calendar of the lobby's opening popups was seen: nothing covers the gift.
    void Prepare(MediumManager& m) override { m.OpenFirstPanel[1] = true; }
    UISuperGiftBox* Gift() { return Open<UISuperGiftBox>(UIPanelType::UISuperGiftBox); }
    bool GiftOnTop() {
        UIBase* g = UIManager::Instance()->GetUI(UIPanelType::UISuperGiftBox);
        return g && UIManager::Instance()->GetTopObj() == g;
    }
    bool GiftOpen() {
        auto* g = Panel<UISuperGiftBox>(UIPanelType::UISuperGiftBox);
        UIManager* ui = UIManager::Instance();
        return g && (ui->GetTopObj() == g || ui->GetTopObj() == ui->GetUI(UIPanelType::UIGetPrizePanel));
    }
    // Runs one draw through to the prize pop-up closing again.
    void RunDraw(UISuperGiftBox* g, bool video = false) {
        if (video)
            EventCenter::Broadcast(EventTypeEnum::SuperGiftReward);
        else
            Click(g->freeGetPrize.Get());
        ASSERT_TRUE(StepUntil([&] {
            UIBase* top = UIManager::Instance()->GetTopObj();
            return g->hasRandomPrize && top != UIManager::Instance()->GetUI(UIPanelType::UIGetPrizePanel);
        }));
    }
    int Credits() {
        SaveData& s = Live();
        return s.PlayerMoney + s.ReviveGoldCoins +
               std::accumulate(s.WeaponCardNumList.begin(), s.WeaponCardNumList.end(), 0) +
               std::accumulate(s.SkillCardNumList.begin(), s.SkillCardNumList.end(), 0);
    }
};

TEST_F(UISuperGiftBoxTest, EveryBoardHoldsFiveMoneyFourGoldAndThreeCardKindsInOrder) {
    Enter();
    UISuperGiftBox* g = Gift();
    ASSERT_NE(g, nullptr);
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        engine::Random::Seed(seed);
        g->Init();
        ASSERT_EQ(g->prizeTypes.size(), 12u);
        std::vector<int> cards;
        int money = 0, gold = 0;
        for (size_t i = 0; i < 12; ++i) {
            const int k = g->prizeTypes[i], n = g->prizeNums[i];
            if (k == 0) {
                ++money;
                EXPECT_TRUE(n >= 300 && n <= 1000) << n;
            } else {
                gold += k == 1;
                if (k >= 2) cards.push_back(k);
                EXPECT_TRUE(n >= 3 && n <= 10) << n;
            }
        }
        EXPECT_EQ(money, 5);
        EXPECT_EQ(gold, 4);
        EXPECT_EQ(cards, (std::vector<int>{2, 3, 4}));
    }
}

TEST_F(UISuperGiftBoxTest, TitleUsesTheModeLevelOverEight) {
    save.wave = 40;
    Enter();
    UISuperGiftBox* g = Gift();
    EXPECT_EQ(g->text_Title->GetText(), "Stage 5 Reward");
    EXPECT_TRUE(UISuperGiftBox::IsStageGift());
}

TEST_F(UISuperGiftBoxTest, StageGiftRhythmAndCloseRefusals) {
    save.wave = 3;  // a stage gift, below the lobby's opening popups
    Enter();
    UISuperGiftBox* g = Gift();
    Step(2);
    ClearTip();
    g->ClosePanel();  // before the first free draw
    EXPECT_EQ(TipShown(), "Draw once before you leave!");
    Step(70);  // the tip closes itself
    EXPECT_TRUE(GiftOnTop());
    const int before = Credits();
    RunDraw(g);
    EXPECT_GT(Credits(), before);
    EXPECT_TRUE(g->freeGetPrize->ActiveSelf());
    RunDraw(g);
    EXPECT_FALSE(g->freeGetPrize->ActiveSelf());
    EXPECT_TRUE(g->adGetPrize->ActiveSelf());
    RunDraw(g, true);  // the video draw
    EXPECT_TRUE(g->freeGetPrize->ActiveSelf());
    EXPECT_FALSE(g->adGetPrize->ActiveSelf());
    ClearTip();
    g->ClosePanel();  // right after a video draw
    EXPECT_FALSE(TipShown().empty());
    Step(70);
    EXPECT_TRUE(GiftOnTop());
    RunDraw(g);
    MediumManager::Instance()->needShowStageReward = true;
    g->ClosePanel();
    EXPECT_FALSE(GiftOnTop());
    EXPECT_FALSE(MediumManager::Instance()->needShowStageReward);
    EXPECT_FALSE(Live().needShowNewPlayerPrize);
}

TEST_F(UISuperGiftBoxTest, NewPlayerGiftGivesSixFreeDrawsThenVideoAndFreeInTurn) {
    Enter();
    UISuperGiftBox* g = Gift();
    Step(2);
    EXPECT_FALSE(UISuperGiftBox::IsStageGift());
    EXPECT_EQ(g->text_Title->GetText(), "New Player Gift");
    // Which button shows after each of nine draws (true: the video one).
    const bool videoAfter[9] = {false, false, false, false, false, true, false, true, false};
    for (int d = 0; d < 9; ++d) {
        const bool video = d > 0 && videoAfter[d - 1];
        RunDraw(g, video);
        EXPECT_EQ(g->adGetPrize->ActiveSelf(), videoAfter[d]) << "after draw " << d + 1;
        EXPECT_EQ(g->freeGetPrize->ActiveSelf(), !videoAfter[d]) << "after draw " << d + 1;
    }
}

TEST_F(UISuperGiftBoxTest, TwelveDrawsEmptyTheBoardPayingEachTileOnceAndTheLastClosesThePanel) {
    Enter();
    UISuperGiftBox* g = Gift();
    Step(2);
    const std::vector<int> types = g->prizeTypes, nums = g->prizeNums;
    int money = 0, gold = 0, cards = 0;
    for (size_t i = 0; i < 12; ++i) (types[i] == 0 ? money : types[i] == 1 ? gold : cards) += nums[i];
    for (int d = 0; d < 11; ++d) RunDraw(g, g->adGetPrize->ActiveSelf());
    EXPECT_TRUE(GiftOnTop());
    // The last tile: granted without a light, the panel closes before the pop-up shows.
    if (g->adGetPrize->ActiveSelf())
        EventCenter::Broadcast(EventTypeEnum::SuperGiftReward);
    else
        Click(g->freeGetPrize.Get());
    EXPECT_EQ(UIManager::Instance()->GetTopObj(), UIManager::Instance()->GetUI(UIPanelType::UIGetPrizePanel));
    EXPECT_TRUE(g->prizeToggles.size() == 1 && !g->prizeToggles[0]->IsOn());
    Step(80);
    EXPECT_FALSE(GiftOpen());
    SaveData& s = Live();
    EXPECT_EQ(s.PlayerMoney, money);
    EXPECT_EQ(s.ReviveGoldCoins, gold);
    EXPECT_EQ(std::accumulate(s.WeaponCardNumList.begin(), s.WeaponCardNumList.end(), 0) +
                  std::accumulate(s.SkillCardNumList.begin(), s.SkillCardNumList.end(), 0),
              cards);
    // A video reward reaching the closed panel finds no tile left and ends at once; so does a
    // draw on the next visit.
    const int credits = Credits();
    EventCenter::Broadcast(EventTypeEnum::SuperGiftReward);
    EXPECT_TRUE(g->hasRandomPrize);
    EXPECT_TRUE(g->prizeToggles.empty());
    g = Gift();
    Click(g->freeGetPrize.Get());
    EXPECT_TRUE(g->hasRandomPrize);
    Step(80);
    EXPECT_EQ(Credits(), credits);
    EXPECT_TRUE(GiftOnTop());
}

TEST_F(UISuperGiftBoxTest, AVideoFinishedDuringTheLightGivesNoExtraDraw) {
    save.wave = 3;  // a stage gift, below the lobby's opening popups
    Enter();
    UISuperGiftBox* g = Gift();
    Step(2);
    Click(g->freeGetPrize.Get());
    Step(5);
    ASSERT_FALSE(g->hasRandomPrize);
    EventCenter::Broadcast(EventTypeEnum::SuperGiftReward);
    g->ClosePanel();  // also ignored during a draw
    EXPECT_EQ(g->needShowAd, 1);
    ASSERT_TRUE(StepUntil([&] { return g->hasRandomPrize; }));
    Step(80);
    EXPECT_EQ(g->prizeToggles.size(), 12u);  // the won tile is dropped only when the next draw begins
    int off = 0;
    for (auto& t : g->prizeToggles) off += !t->IsOn();
    EXPECT_EQ(off, 1);
    EXPECT_TRUE(GiftOnTop());
}
