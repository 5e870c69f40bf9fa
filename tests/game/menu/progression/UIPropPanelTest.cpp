/*
 * Runs the property upgrade tab through the lobby's own buttons and checks both the save and the
 * drawn rows. A test fills save before Enter(), or edits the running save through Live() after it,
 * then opens the tab with a click and presses a row's upgrade button. The order matters where
 * colours are checked, because a button is painted from the money held when the tab opens or after
 * a purchase. Step() moves frames on, and the purchase throttle is measured against them.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/menu/progression/ProgressionFixture.h"
#include "menu/progression/UIPropPanel.h"

class UIPropPanelTest : public ProgressionFixture {
protected:
    UIPropPanel* OpenProp() {
        // The tab is opened by a click and given three frames before the panel is looked up, so
        // callers get it after it has been entered. The same call reopens the tab after another
        // one has closed it.
        Click(Frame()->btn_Prop.Get());
        Step(3);
        return Panel<UIPropPanel>(UIPanelType::UIPropPanel);
    }
};

TEST_F(UIPropPanelTest, FiveRowsShowLevelPercentAndSegmentsFromTheSavedFraction) {
    struct Case {
        int level;
        const char* percent;
        const char* lv;
        int lit;
    };
    // A level is worth 4 percent and 20 levels fill 8 segments, so a segment stands for 2.5 levels
    // and a partial one stays dark. Level 3 gives 3 * 8 / 20 = 1.2, so one is lit; level 15 gives
    // exactly 6.
    const Case cases[] = {{0, "+0%", "0", 0},   {1, "+4%", "1", 0},    {3, "+12%", "3", 1},
                          {5, "+20%", "5", 2},  {10, "+40%", "10", 4}, {15, "+60%", "15", 6},
                          {20, "+80%", "20", 8}};
    // The stored levels stay at zero, so the level text expected below has to come from the saved
    // fraction.
    save.PropLevel.assign(5, 0);
    // The fraction is built by repeated addition, which carries the same kind of float rounding as
    // buying the steps one by one. A level computed by plain truncation could come out one too low
    // on such a sum.
    float v[7] = {};
    for (int i = 0; i < 7; ++i)
        for (int k = 0; k < cases[i].level; ++k) v[i] += 0.04f;
    save.playerProp.Money = v[1];
    save.playerProp.Bullet = v[2];
    save.playerProp.DpsPower = v[3];
    save.playerProp.Hp = v[4];
    save.playerProp.SkillCd = v[6];
    Enter();
    UIPropPanel* p = OpenProp();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->propItems.size(), 5u);
    ASSERT_EQ(p->Content->GetTransform()->ChildCount(), 5);
    // Must name the same indexes of v that were given to the five fields above, in row order. Row
    // 4 is SkillCd, filled from v[6], so it expects the level 20 case.
    const int caseOfRow[5] = {1, 2, 3, 4, 6};
    for (int row = 0; row < 5; ++row) {
        const Case& c = cases[caseOfRow[row]];
        auto& item = p->propItems[row];
        EXPECT_EQ(item.ID, row);
        EXPECT_EQ(item.text_Name->GetText(), p->namestr[row]);
        EXPECT_EQ(item.text_Add->GetText(), c.percent) << row;
        EXPECT_EQ(item.text_Lv->GetText(), c.lv) << row;
        int lit = 0;
        for (auto* seg : item.fill_Area->GetTransform()->Children())
            lit += seg->GetGameObject()->ActiveSelf();
        EXPECT_EQ(lit, c.lit) << row;
    }
}

TEST_F(UIPropPanelTest, ExactMoneyBuysAStepAndFeedsPowerMissionAndTheRow) {
    Enter();
    MediumManager* m = MediumManager::Instance();
    const int price = m->PropNeed[0];
    SaveData& s = Live();
    // Set before the tab opens, so the first painting of the button already sees enough money and
    // is green.
    s.PlayerMoney = price;
    s.FightPower = 100;
    UIPropPanel* p = OpenProp();
    ASSERT_NE(p, nullptr);
    auto& row = p->propItems[3];  // HP
    EXPECT_EQ(row.btn_Upgrade->GetComponent<engine::Image>()->GetSprite(), p->sprite_Green);
    EXPECT_EQ(row.text_Money->GetText(), std::to_string(price));
    Click(row.btn_Upgrade.Get());
    EXPECT_EQ(s.PlayerMoney, 0);
    // Fight power grows by a hundredth of the price in whole numbers, so the remainder is dropped.
    EXPECT_EQ(s.FightPower, 100 + price / 100);
    EXPECT_EQ(s.PropLevel[3], 1);
    EXPECT_FLOAT_EQ(s.playerProp.Hp, 0.04f);
    EXPECT_EQ(s.NowMissionTarget[3], 1);
    EXPECT_EQ(row.text_Add->GetText(), "+4%");
    EXPECT_TRUE(Played("LevelUp"));
    // Every row turned red: nothing left to pay with.
    for (auto& item : p->propItems)
        EXPECT_EQ(item.btn_Upgrade->GetComponent<engine::Image>()->GetSprite(), p->sprite_Red);
}

TEST_F(UIPropPanelTest, OneCoinShortShowsTipZeroAndChangesNothing) {
    Enter();
    SaveData& s = Live();
    // One below the price is the nearest amount that must be refused; the test above covers the
    // exact price.
    s.PlayerMoney = MediumManager::Instance()->PropNeed[0] - 1;
    UIPropPanel* p = OpenProp();
    // Clears an earlier tip so the text read below can only come from this click.
    ClearTip();
    Click(p->propItems[0].btn_Upgrade.Get());
    EXPECT_EQ(TipShown(), "Not enough money!");
    EXPECT_EQ(s.PropLevel[0], 0);
    EXPECT_EQ(s.PlayerMoney, MediumManager::Instance()->PropNeed[0] - 1);
}

TEST_F(UIPropPanelTest, TwoClicksWithinTheThrottleBuyOnceThenTheNextIsAccepted) {
    Enter();
    SaveData& s = Live();
    s.PlayerMoney = 100000000;
    UIPropPanel* p = OpenProp();
    Click(p->propItems[1].btn_Upgrade.Get());
    // Ten frames are about 0.17 s, inside the 0.4 s wait, so the second click is dropped without a
    // purchase.
    Step(10);
    Click(p->propItems[1].btn_Upgrade.Get());
    EXPECT_EQ(s.PropLevel[1], 1);
    // This makes about 30 frames since the first purchase but only 20 since the dropped click, so
    // a dropped click must not restart the wait.
    Step(20);  // past 0.4 s
    Click(p->propItems[1].btn_Upgrade.Get());
    EXPECT_EQ(s.PropLevel[1], 2);
}

TEST_F(UIPropPanelTest, LevelNineteenToTwentyReadsMaxOnRedAndStops) {
    // Level and fraction are seeded together, 19 steps each, so that one purchase reaches the top
    // level of 20.
    save.PropLevel = {0, 0, 19, 0, 0};
    for (int k = 0; k < 19; ++k) save.playerProp.DpsPower += 0.04f;
    save.PlayerMoney = 100000000;
    Enter();
    UIPropPanel* p = OpenProp();
    auto& row = p->propItems[2];
    Click(row.btn_Upgrade.Get());
    SaveData& s = Live();
    EXPECT_EQ(s.PropLevel[2], 20);
    EXPECT_EQ(row.text_Add->GetText(), "+80%");
    EXPECT_EQ(row.text_Money->GetText(), "Max");
    EXPECT_FALSE(row.icon->ActiveSelf());
    EXPECT_FALSE(row.up->ActiveSelf());
    EXPECT_EQ(row.btn_Upgrade->GetComponent<engine::Image>()->GetSprite(), p->sprite_Red);
    int lit = 0;
    for (auto* seg : row.fill_Area->GetTransform()->Children()) lit += seg->GetGameObject()->ActiveSelf();
    EXPECT_EQ(lit, 8);
    // Lets the throttle run out, so the next click is stopped by the top level and not by the
    // wait.
    Step(30);
    const int money = s.PlayerMoney;
    Click(row.btn_Upgrade.Get());
    EXPECT_EQ(s.PropLevel[2], 20);
    EXPECT_EQ(s.PlayerMoney, money);
}

TEST_F(UIPropPanelTest, APriceOf250RaisesFightPowerByTwo) {
    Enter();
    MediumManager* m = MediumManager::Instance();
    // Overwrites the first price in the live table, before the tab opens, with one that is no
    // multiple of 100: 250 / 100 gives 2, so fight power goes from 10 to 12 and money from 1000 to
    // 750.
    m->PropNeed[0] = 250;
    SaveData& s = Live();
    s.PlayerMoney = 1000;
    s.FightPower = 10;
    UIPropPanel* p = OpenProp();
    Click(p->propItems[0].btn_Upgrade.Get());
    EXPECT_EQ(s.FightPower, 12);
    EXPECT_EQ(s.PlayerMoney, 750);
}

TEST_F(UIPropPanelTest, ReopeningRecoloursButtonsByTheNewMoney) {
    Enter();
    SaveData& s = Live();
    s.PlayerMoney = 0;
    UIPropPanel* p = OpenProp();
    EXPECT_EQ(p->propItems[0].btn_Upgrade->GetComponent<engine::Image>()->GetSprite(), p->sprite_Red);
    Click(Frame()->btn_Stage.Get());
    Step(3);
    EXPECT_FALSE(p->GetGameObject()->ActiveSelf()) << "closed by the other tab";
    // Changed while the tab is closed, so the green button below shows that reopening repaints the
    // rows that already exist.
    s.PlayerMoney = 100000000;
    Click(Frame()->btn_Prop.Get());
    Step(3);
    EXPECT_EQ(p->propItems[0].btn_Upgrade->GetComponent<engine::Image>()->GetSprite(), p->sprite_Green);
    EXPECT_EQ(p->Content->GetTransform()->ChildCount(), 5) << "rows are built once";
}
