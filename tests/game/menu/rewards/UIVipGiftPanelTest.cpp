/*
 * Tests the reward pass, a list of 250 rows with a gold and a silver reward each. Row N unlocks
 * once the wave is past 2N, and each track has to be claimed in row order. Progress is one number
 * per track, GetGoldVip and GetSilverVip, which grows by 2 with each claim, so the last claimed
 * row is half of it. Row objects exist only for the part of the list in view, so a test scrolls to
 * a row before clicking it.
 */
#include <gtest/gtest.h>

#include "foundation/LanguageData.h"
#include "game/menu/lobby/LobbySystemsFixture.h"
#include "game/menu/lobby/StandInPanels.h"
#include "menu/rewards/UIVipGiftPanel.h"

class UIVipGiftPanelTest : public LobbySystemsFixture {
protected:
    void SetUp() override {
        LobbySystemsFixture::SetUp();
        StandInPanel::Register({UIPanelType::UIOpenBoxPanel});
    }
    void Prepare(MediumManager& m) override { m.OpenFirstPanel[1] = true; }  // no calendar on top
    UIVipGiftPanel* OpenPass() { return Open<UIVipGiftPanel>(UIPanelType::UIVipGiftPanel, 5); }
    // N counts from 1 and list indexes from 0. The result is null when the row is scrolled out of
    // view, so check it before use.
    VipItem* Row(UIVipGiftPanel* p, int N) {
        engine::RecyclingListRow* r = p->mLoopListView->ShownRowOf(N - 1);
        return r ? r->GetComponent<VipItem>() : nullptr;
    }
    // A row object set up off the list, filled for row N.
    VipItem* Detached(int N) {
        // Made without a parent, so any row number can be filled without scrolling. Init has to
        // come before SetItemData.
        engine::GameObject* go = engine::Templates::Instantiate(VipItem::kTemplate, nullptr);
        auto* item = go->GetComponent<VipItem>();
        item->Init();
        item->SetItemData(N);
        return item;
    }
    static std::string TipShown() { return MediumManager::Instance()->TipsString; }
    static void ClearTip() { MediumManager::Instance()->TipsString.clear(); }
};

TEST_F(UIVipGiftPanelTest, RowRewardsFollowTheRowNumber) {
    save.wave = 600;
    Enter();
    struct Case {
        int N, kind, up, down, upBox, downBox;
    };
    // Amounts grow with the row: money is 200N and 60N, so row 6 gives 1200 and 360; gold is 6N
    // and 2N, so row 12 gives 72 and 24. Rows ending in 5 or 0 hold boxes, and those ending in 0
    // hold the better ones.
    for (Case c : {Case{1, 1, 200, 60, 0, 0}, Case{2, 2, 12, 4, 0, 0}, Case{5, 5, 1, 1, 1, 0},
                   Case{6, 3, 1200, 360, 0, 0}, Case{10, 5, 1, 1, 2, 1}, Case{12, 4, 72, 24, 0, 0},
                   Case{250, 5, 1, 1, 2, 1}}) {
        VipItem* item = Detached(c.N);
        EXPECT_EQ(item->thisVip.RewardIndex, c.kind) << c.N;
        EXPECT_EQ(item->thisVip.UpRewardNum, c.up) << c.N;
        EXPECT_EQ(item->thisVip.DownRewardNum, c.down) << c.N;
        // The box numbers are compared for box rows only; the other kinds pay by amount.
        if (c.kind == 5) {
            EXPECT_EQ(item->UpboxNum, c.upBox) << c.N;
            EXPECT_EQ(item->DownboxNum, c.downBox) << c.N;
        }
        EXPECT_EQ(item->thisVip.text_Upreward->GetText(), std::to_string(c.up));
    }
}

TEST_F(UIVipGiftPanelTest, RowsUnlockPastTwiceTheirNumberAndClaimInOrder) {
    // Wave 3 is past 2 but not past 4, so row 1 is open and row 2 locked. It also lies halfway
    // between the two, which is the 0.5 on the slider.
    save.wave = 3;
    Enter();
    UIVipGiftPanel* p = OpenPass();
    ASSERT_NE(p, nullptr);
    VipItem* one = Row(p, 1);
    VipItem* two = Row(p, 2);
    ASSERT_TRUE(one && two);
    EXPECT_FALSE(one->thisVip.UpMask->ActiveSelf());
    EXPECT_FLOAT_EQ(one->thisVip.Slider->Value(), 0.5f);
    EXPECT_TRUE(one->thisVip.UpGreen->ActiveSelf());
    EXPECT_TRUE(two->thisVip.UpMask->ActiveSelf());
    EXPECT_EQ(two->thisVip.text_Level->GetText(), "4");

    ClearTip();
    two->ClickUnlock(true);
    EXPECT_EQ(TipShown(), MediumManager::Instance()->languageDatasTips[10]->English) << "locked";
    EXPECT_EQ(Live().GetGoldVip, 0);

    // Out of order on an unlocked pass.
    Live().wave = 12;
    // The row keeps the state it was last drawn with, so it is refreshed after the wave changes
    // underneath it.
    two->Fresh();
    ClearTip();
    two->ClickUnlock(true);
    EXPECT_EQ(TipShown(), MediumManager::Instance()->languageDatasTips[8]->English) << "row 1 first";
    EXPECT_EQ(Live().ReviveGoldCoins, 0);
    one->Fresh();
    ClickOn(one->thisVip.UpClick);
    EXPECT_EQ(Live().PlayerMoney, 200);
    // One claim moves the counter from 0 to 2, the number of row 1 doubled, and that is what lets
    // row 2 be claimed next.
    EXPECT_EQ(Live().GetGoldVip, 2);
    EXPECT_TRUE(one->thisVip.UpRight->ActiveSelf());
    EXPECT_FALSE(one->thisVip.text_Upreward->GetGameObject()->ActiveSelf());
    ClickOn(two->thisVip.UpClick);
    EXPECT_EQ(Live().ReviveGoldCoins, 12);
    EXPECT_EQ(Live().GetGoldVip, 4);
    ClearTip();
    ClickOn(two->thisVip.UpClick);
    EXPECT_EQ(TipShown(), MediumManager::Instance()->languageDatasTips[11]->English) << "claimed";
    // Still 12 and not 24: the repeated click got the tip and no payment.
    EXPECT_EQ(Live().ReviveGoldCoins, 12);
}

TEST_F(UIVipGiftPanelTest, BoxRowsOpenTheirLevelAndTheListStartsBehind) {
    save.wave = 30;
    save.GetGoldVip = 18;   // rows 1..9 claimed on the gold track
    save.GetSilverVip = 8;  // rows 1..4 on the silver track
    Enter();
    UIVipGiftPanel* p = OpenPass();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->mLoopListView->ShownRow(0)->ItemIndex(), 4) << "row 5, the first unclaimed silver";
    ASSERT_NE(Row(p, 5), nullptr);
    ClickOn(Row(p, 5)->thisVip.DownClick);
    EXPECT_EQ(MediumManager::Instance()->OpenWhitchBox, 1);
    StandInPanel::Close(UIPanelType::UIOpenBoxPanel);
    Step(2);
    // Row 10 has index 9 and must be scrolled into view first, or Row would return null.
    p->mLoopListView->JumpTo(9);
    Step(2);
    ASSERT_NE(Row(p, 10), nullptr);
    ClickOn(Row(p, 10)->thisVip.UpClick);
    // The level opened is the row's box number plus one: silver row 5 has 0 and opens level 1,
    // gold row 10 has 2 and opens level 3.
    EXPECT_EQ(MediumManager::Instance()->OpenWhitchBox, 3);
    EXPECT_EQ(StandInPanel::Kinds(), (std::vector<std::string>{"UIOpenBoxPanel", "UIOpenBoxPanel"}));
    EXPECT_EQ(Live().GetGoldVip, 20);
    EXPECT_EQ(Live().GetSilverVip, 10);
}

TEST_F(UIVipGiftPanelTest, OpensAtTheTrackFurtherBehindAndEndsAtRow250) {
    save.wave = 600;
    save.GetGoldVip = 6;
    save.GetSilverVip = 2;
    Enter();
    UIVipGiftPanel* p = OpenPass();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->mLoopListView->ShownRow(0)->ItemIndex(), 1) << "3 and 1 claims: index 1";
    // Valid indexes run from 0 to 249. Both neighbours outside that range must give null and not a
    // blank row.
    EXPECT_EQ(p->OnGetItemByIndex(*p->mLoopListView, 250), nullptr);
    EXPECT_EQ(p->OnGetItemByIndex(*p->mLoopListView, -1), nullptr);
    p->mLoopListView->JumpTo(249);
    Step(2);
    EXPECT_EQ(p->mLoopListView->ShownRow(p->mLoopListView->ShownRowCount() - 1)->ItemIndex(), 249);
    // Rows are reused while scrolling, so the 250 entries never need more than a dozen objects at
    // once.
    EXPECT_LE(p->mLoopListView->ShownRowCount(), 12);
}
