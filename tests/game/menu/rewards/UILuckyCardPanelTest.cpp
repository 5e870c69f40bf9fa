/*
 * Checks a prize draw in which the player pays a price, a light runs round twelve cards and the
 * card it stops on pays out. Currency and level set the price and the range of the amounts, and
 * each currency remembers its own level. Prize takes the price at once and drops CanClose; when
 * CanClose is true again the winnings are in the save. The tests choose the winner by seeding the
 * generator just before Prize, so no other draw may come between the two.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/menu/progression/ProgressionFixture.h"
#include "menu/rewards/UILuckyCardPanel.h"

class UILuckyCardPanelTest : public ProgressionFixture {
protected:
    void SetUp() override {
        ProgressionFixture::SetUp();
        save.NeedShowTutorial = false;
        save.wave = 2;
    }
    UILuckyCardPanel* Lucky() { return Open<UILuckyCardPanel>(UIPanelType::UILuckyCardPanel); }
    // A seed whose draw right after it picks card `ran` (the twelve amounts come first).
    static uint64_t SeedFor(int ran) {
        // The search has no upper bound and ends at the first seed that fits. It leaves the
        // generator already advanced, so callers seed again with the returned value.
        for (uint64_t s = 1;; ++s) {
            engine::Random::Seed(s);
            // These twelve results are thrown away; they only move the generator on to the draw
            // that picks the card.
            for (int i = 0; i < 12; ++i) engine::Random::RangeExclusive(0, 2);
            if (engine::Random::RangeExclusive(0, 12) == ran) return s;
        }
    }
    bool TopIsLucky() {
        return UIManager::Instance()->GetTopObj() ==
               UIManager::Instance()->GetUI(UIPanelType::UILuckyCardPanel);
    }
};

TEST_F(UILuckyCardPanelTest, PricesAndAmountsPerCurrencyAndLevel) {
    Enter();
    UILuckyCardPanel* p = Lucky();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->PrizePool.size(), 12u);
    struct Case {
        bool gold;
        int level, cost, lo, hi;
    };
    // The price is 100 doubled for each level above 1: level 3 costs 400 and level 15 costs 100 *
    // 2^14 = 1638400. Level 1 has its own range in each currency, while the higher levels listed
    // use 20 to 180 times the multiplier, so level 3 gives 80 to 720.
    for (Case c : {Case{false, 1, 100, 40, 200}, Case{false, 3, 400, 80, 720}, Case{true, 1, 100, 30, 190},
                   Case{true, 2, 200, 40, 360}, Case{false, 15, 1638400, 20 << 14, 180 << 14}}) {
        p->MoneyBeiNum = c.gold ? 3 : c.level;  // the money level plays no part in gold
        p->GoldBeiNum = c.gold ? c.level : 1;
        if (c.gold)
            p->Gold();
        else
            p->Money();
        p->ShowBeiNum();
        EXPECT_EQ(p->CostMoney, c.cost);
        EXPECT_EQ(p->text_Money->GetText(), std::to_string(c.cost));
        EXPECT_EQ(p->PrizePool[5].text_Bei->GetText(), "x" + std::to_string(1 << (c.level - 1)));
        int lo = 1 << 30, hi = 0;
        // Sixty seeds give 720 amounts per case. The ends are compared exactly, so the sample must
        // reach both, and fixed seeds make it the same on every run.
        for (uint64_t s = 1; s <= 60; ++s) {
            engine::Random::Seed(s);
            p->GetRanMoney();
            for (int v : p->realMoney) {
                lo = std::min(lo, v), hi = std::max(hi, v);
                EXPECT_EQ(v % (1 << (c.level - 1)), 0);
            }
        }
        EXPECT_EQ(lo, c.lo) << c.gold << " " << c.level;
        EXPECT_EQ(hi, c.hi) << c.gold << " " << c.level;
    }
}

TEST_F(UILuckyCardPanelTest, LevelsStopAtTheirLimitsAndEachCurrencyKeepsItsOwn) {
    Enter();
    UILuckyCardPanel* p = Lucky();
    p->AddAndReduce(true);
    EXPECT_EQ(p->MoneyBeiNum, 1);
    // Twenty raises from level 1 would pass 15, so this shows the upper stop.
    for (int i = 0; i < 20; ++i) p->AddAndReduce(false);
    EXPECT_EQ(p->MoneyBeiNum, 15);
    EXPECT_EQ(p->CostMoney, 1638400);
    p->Gold();
    EXPECT_EQ(p->CostMoney, 100);
    p->AddAndReduce(false);
    p->Money();
    EXPECT_EQ(p->MoneyBeiNum, 15);
    EXPECT_EQ(p->GoldBeiNum, 2);
    EXPECT_EQ(p->CostMoney, 1638400);
}

TEST_F(UILuckyCardPanelTest, ADrawPaysTheExactPriceThenTheWinningCardAndShortFundsOnlyTip) {
    // One short of the level-1 price in money, and exactly that price in gold.
    save.PlayerMoney = 99;
    save.ReviveGoldCoins = 100;
    Enter();
    UILuckyCardPanel* p = Lucky();
    ClearTip();
    p->Prize();
    EXPECT_EQ(TipShown(), "Not enough money!");
    EXPECT_EQ(Live().PlayerMoney, 99);
    EXPECT_TRUE(p->CanClose);
    Step(70);
    p->Gold();
    // Seeded after Gold() and directly before Prize(), because SeedFor counts from the first of
    // the twelve amounts.
    engine::Random::Seed(SeedFor(4));
    p->Prize();
    EXPECT_EQ(Live().ReviveGoldCoins, 0);  // paid before the prize
    EXPECT_EQ(Live().FightPower, save.FightPower);
    ASSERT_TRUE(StepUntil([&] { return p->CanClose; }));
    // The price left a balance of 0, so the balance now is the prize alone.
    EXPECT_EQ(Live().ReviveGoldCoins, p->realMoney[4]);
    for (auto& card : p->PrizePool) EXPECT_TRUE(card.Open->ActiveSelf());
    EXPECT_EQ(p->PrizePool[4].text_Money->GetText(), std::to_string(p->realMoney[4]));
    ClearTip();
    Live().ReviveGoldCoins = 99;
    p->Prize();
    EXPECT_EQ(TipShown(), "Not enough gold!");
}

TEST_F(UILuckyCardPanelTest, TheLightTakesRanPlusThirtySevenStepsAndButtonsAreDeadMeanwhile) {
    save.PlayerMoney = 1000;
    Enter();
    UILuckyCardPanel* p = Lucky();
    // The first and last cards give the shortest and longest runs: 0 + 37 = 37 steps and 11 + 37 =
    // 48.
    for (int ran : {0, 11}) {
        engine::Random::Seed(SeedFor(ran));
        p->Prize();
        ASSERT_FALSE(p->CanClose);
        Step(3);
        p->ClosePanel();
        p->Gold();
        p->AddAndReduce(false);
        // Read after the first payment, so a second charge during the run would show as a
        // difference.
        const int money = Live().PlayerMoney;
        p->Prize();
        EXPECT_EQ(Live().PlayerMoney, money);
        EXPECT_EQ(p->type, UILuckyCardPanel::TypeMoney::money);
        EXPECT_EQ(p->MoneyBeiNum, 1);
        EXPECT_TRUE(TopIsLucky());
        ASSERT_TRUE(StepUntil([&] { return p->CanClose; }));
        EXPECT_EQ(p->lastSteps, ran + 37);
        EXPECT_EQ(p->currentSelect.Get(), p->PrizePool[ran].highlight.Get());
        EXPECT_TRUE(p->currentSelect->Enabled());
    }
    // With the run over the same call closes the panel, and the cards are turned back for the next
    // entry.
    p->ClosePanel();
    EXPECT_FALSE(TopIsLucky());
    for (auto& card : p->PrizePool) EXPECT_FALSE(card.Open->ActiveSelf());
}
