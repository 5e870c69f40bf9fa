// The gift shop over the battle's revive page, on the real battle scene with real taps.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/battle/flow/BattleFixture.h"
#include "menu/rewards/UIBuyGiftPanel.h"

class UIBuyGiftPanelBattleTest : public BattleFixture {
protected:
    // Find can return null when nothing exists at the path, which counts as not shown.
    // ActiveInHierarchy also gives false when a parent is hidden.
    static bool Shown(const char* path) {
        engine::GameObject* go = engine::GameObject::Find(path);
        return go && go->ActiveInHierarchy();
    }
    static constexpr const char* kShop = "UICanvas/UIBuyGiftPanel(Clone)";
    static constexpr const char* kBack = "UICanvas/UIBuyGiftPanel(Clone)/btn_Back";
};

TEST_F(UIBuyGiftPanelBattleTest, AShopOpenedFromTheRevivePageIsLeftByItsBackButtonAndTheBattleStaysFrozen) {
    Enter();
    PastThePick();
    // Five gold is too little for the revive, which costs 20 further down, so the coin button
    // leads to the shop instead.
    Live().ReviveGoldCoins = 5;
    Hud()->ShowReduceFortHp(0.f);
    StepSeconds(2.1f);
    ASSERT_TRUE(Hud()->RevivePageOpen());
    Click("btn_Coins");
    ASSERT_TRUE(Shown(kShop));
    EXPECT_EQ(UIManager::Instance()->GetTopPanel(), "UIBuyGiftPanel(Clone)");
    ASSERT_TRUE(Shown(kBack)) << "the revive layout's way out";
    Click("UICanvas/UIBuyGiftPanel(Clone)/Bg2/Content/Box3/Button7");
    EXPECT_EQ(Live().ReviveGoldCoins, 5) << "too little gold for a box";
    EXPECT_EQ(UIManager::Instance()->GetTopPanel(), "UITipsPanel(Clone)");
    // The tip has to close by itself while the time scale is 0, otherwise the shop would not be on
    // top again.
    Step(70);
    EXPECT_EQ(UIManager::Instance()->GetTopPanel(), "UIBuyGiftPanel(Clone)")
        << "the tip leaves the frozen battle";

    // An exactly equal clock after 30 more frames shows that no game time passed while the shop
    // closed.
    const double before = engine::Time::TimeSinceStart();
    Click(kBack);
    Step(30);
    EXPECT_FALSE(Shown(kShop));
    EXPECT_TRUE(Hud()->RevivePageOpen());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.f) << "the revive page keeps the battle frozen";
    EXPECT_DOUBLE_EQ(engine::Time::TimeSinceStart(), before);

    // With enough gold the same button revives: 100 - 20 = 80, the page closes and time runs
    // again.
    Live().ReviveGoldCoins = 100;
    Click("btn_Coins");
    EXPECT_FALSE(Hud()->RevivePageOpen());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.f);
    EXPECT_EQ(Live().ReviveGoldCoins, 80);
}

// The third-slot offer, short of its 499 gold, opens the shop over the frozen battle: a box bought
// there is opened and dealt while the battle stays frozen.
TEST_F(UIBuyGiftPanelBattleTest, ABoxBoughtOverTheFrozenBattleIsOpened) {
    Enter();
    PastThePick();
    Live().HaveBuySkill3 = false;
    Live().ReviveGoldCoins = 300;
    Click("btn_Skill1");
    Click("btn_BuySkill");
    Step(5);
    ASSERT_TRUE(Shown(kShop));
    ASSERT_FLOAT_EQ(engine::Time::TimeScale(), 0.f);
    // Which cards a box deals is not known here, so the sum over both lists is compared before and
    // after.
    const auto cards = [this] {
        int n = 0;
        for (int c : Live().WeaponCardNumList) n += c;
        for (int c : Live().SkillCardNumList) n += c;
        return n;
    };
    const int before = cards();
    Click("UICanvas/UIBuyGiftPanel(Clone)/Bg2/Content/Box3/Button7");
    // The box costs 200, so 300 leaves 100.
    EXPECT_EQ(Live().ReviveGoldCoins, 100);
    ASSERT_EQ(UIManager::Instance()->GetTopPanel(), "UIOpenBoxPanel(Clone)");
    ASSERT_TRUE(
        StepUntil([] { return UIManager::Instance()->GetTopPanel() == "UIBuyGiftPanel(Clone)"; }, 900))
        << "the box screen finishes at time scale 0";
    EXPECT_GT(cards(), before);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.f);
    Step(5);
    Click(kBack);
    // No revive page lies under the shop this time, so leaving it sets time running, unlike in the
    // test above.
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.f);
}
