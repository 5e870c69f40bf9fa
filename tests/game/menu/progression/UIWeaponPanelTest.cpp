/*
 * Checks the gun tab: the order and look of the 27 cards, upgrades paid with cards and money,
 * strengthening and unlocking paid with gold, and the event sent on closing. Tests seed save
 * before Enter(), change Live() afterwards and press the buttons of a card found by gun id. Gun
 * ids start at 1 and index the tables and save lists at id - 1. Cards are kept between visits, so
 * a card pointer taken on one visit is still good on the next. Upgrades share the save with the
 * missions and with fight power, which are checked along with the price.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "foundation/EventCenter.h"
#include "foundation/GunData.h"
#include "game/menu/progression/ProgressionFixture.h"
#include "menu/progression/UIWeaponPanel.h"

namespace {
using Card = std::shared_ptr<UIWeaponPanel::weaponInfo>;
int Lit(const Card& c) {
    int n = 0;
    // Counts the segments switched on, adding each true as 1.
    for (auto* seg : c->block_SliderFillArea->GetTransform()->Children())
        n += seg->GetGameObject()->ActiveSelf();
    return n;
}
}  // namespace

class UIWeaponPanelTest : public ProgressionFixture {
protected:
    void SetUp() override {
        // After the base set-up, the lists get one zero entry for each of the 27 guns, so a test
        // owns just what it adds.
        ProgressionFixture::SetUp();
        save.WeaponCardNumList.assign(27, 0);
        save.WeaponLevelList.assign(27, 0);
        save.PlayerWeaponList.assign(27, 0);
        save.AddWeaponPowerLevel.assign(27, 0);
        save.NewNewWeapon.assign(27, 0);
    }
    UIWeaponPanel* OpenGuns() {
        Click(Frame()->btn_Weapon.Get());
        Step(3);
        return Panel<UIWeaponPanel>(UIPanelType::UIWeaponPanel);
    }
    // The upgrade button shows whether it can be used by its sprite, so the tests compare this
    // image with the panel's red and green ones.
    static engine::Image* Bg(const Card& c) { return c->btn_Upgrade->GetComponent<engine::Image>(); }
};

TEST_F(UIWeaponPanelTest, CardsStandByStarThenTableOrderAndOwnershipComesFromAnyList) {
    // Gun 5 is at index 4. With no cards and no level, this entry alone must unlock its card.
    save.PlayerWeaponList[4] = 1;  // gun 5 owned outright, level 0, no cards
    Enter();
    UIWeaponPanel* p = OpenGuns();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->weaponInfos.size(), 27u);
    int lastStar = 0;
    for (auto& c : p->weaponInfos) {
        int star = p->gunDatas[c->ID - 1]->Star;
        // Stars may repeat but must not fall from one card to the next.
        EXPECT_GE(star, lastStar);
        lastStar = star;
        // The object is named after the table index, one below the gun id.
        EXPECT_EQ(c->go->Name(), std::to_string(c->ID - 1));
        EXPECT_EQ(c->PropParent->GetTransform()->ChildCount(), 4);
    }
    Card c = p->CardOf(5);
    ASSERT_TRUE(c);
    EXPECT_FALSE(c->UnlockBg->ActiveSelf());
    EXPECT_EQ(c->RightText->GetText(), "10");
    // The price table is read by gun and then by current level, so [4][0] is gun 5 at level 0.
    EXPECT_EQ(c->text_Upgrade->GetText(), std::to_string(MediumManager::Instance()->weaponNeed[4][0]));
    EXPECT_TRUE(p->CardOf(2)->UnlockBg->ActiveSelf());
    for (auto& k : p->weaponInfos) {
        if (!k->UnlockBg->ActiveSelf()) continue;
        // Among locked cards the tip label is shown for four-star guns and hidden for the rest.
        EXPECT_EQ(k->text_Tips->GetGameObject()->ActiveSelf(), p->gunDatas[k->ID - 1]->Star == 4) << k->ID;
    }
}

TEST_F(UIWeaponPanelTest, ExactCardsAndMoneyUpgradeAndOneShortTips) {
    save.WeaponCardNumList[0] = 10;
    Enter();
    ASSERT_EQ(MediumManager::Instance()->weaponNeed[0][0], 6) << "the shipped curve";
    struct Case {
        int cards, money;
        const char* tip;
    };
    // Each case is short by one in one currency and exact in the other: 9 of 10 cards with 6
    // money, then 10 cards with 5 of 6 money. That separates the two tips.
    for (Case k : {Case{9, 6, "Not enough cards!"}, Case{10, 5, "Not enough money!"}}) {
        SaveData& s = Live();
        s.WeaponCardNumList[0] = k.cards;
        s.PlayerMoney = k.money;
        UIWeaponPanel* p = OpenGuns();
        ClearTip();
        Click(p->CardOf(1)->btn_Upgrade.Get());
        EXPECT_EQ(TipShown(), k.tip);
        EXPECT_EQ(s.WeaponLevelList[0], 0);
        EXPECT_EQ(s.PlayerMoney, k.money);
    }
    SaveData& s = Live();
    s.WeaponCardNumList[0] = 10;
    s.PlayerMoney = 6;
    s.FightPower = 0;
    UIWeaponPanel* p = OpenGuns();
    // Follows the refused presses with no wait for the throttle, so a refusal must not start it.
    Click(p->CardOf(1)->btn_Upgrade.Get());
    EXPECT_EQ(s.WeaponLevelList[0], 1);
    EXPECT_EQ(s.WeaponCardNumList[0], 0);
    EXPECT_EQ(s.PlayerMoney, 0);
    EXPECT_EQ(s.NowMissionTarget[1], 1);
    EXPECT_EQ(s.FightPower, 0) << "6 / 100 truncates";
    EXPECT_EQ(p->CardOf(1)->text_Level->GetText(), "1");
    // The card now shows what the next step takes: 10 cards from level 0, 20 from level 1.
    EXPECT_EQ(p->CardOf(1)->RightText->GetText(), "20");
    EXPECT_TRUE(Played("LevelUp"));
}

TEST_F(UIWeaponPanelTest, NineToTenReadsMaxOnRedAndAnotherUpgradeTurnsItGreenUntilReentry) {
    save.WeaponLevelList[0] = 9;
    // The step from 9 to 10 takes 100 cards. Gun 2 gets just enough for its first step, which is
    // used later to repaint gun 1.
    save.WeaponCardNumList[0] = 100;
    save.WeaponCardNumList[1] = 10;
    save.PlayerMoney = 1000000;
    Enter();
    UIWeaponPanel* p = OpenGuns();
    Card a = p->CardOf(1), b = p->CardOf(2);
    Click(a->btn_Upgrade.Get());
    SaveData& s = Live();
    EXPECT_EQ(s.WeaponLevelList[0], 10);
    EXPECT_EQ(a->text_Upgrade->GetText(), "MAX");
    EXPECT_FALSE(a->btn_Upgrade->GetTransform()->GetChild(1)->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Bg(a)->GetSprite(), p->btn_sprite_Red);
    // Rules out the throttle, so the unchanged money below is due to the top level.
    Step(30);
    const int money = s.PlayerMoney;
    Click(a->btn_Upgrade.Get());
    EXPECT_EQ(s.PlayerMoney, money) << "a maxed gun does nothing";
    // An upgrade repaints the other cards as well, and this repaint does not treat the top level
    // as a special case; entering the tab again does, which brings the red back.
    Click(b->btn_Upgrade.Get());
    EXPECT_EQ(s.WeaponLevelList[1], 1);
    EXPECT_EQ(Bg(a)->GetSprite(), p->sprite_Green) << "the other card's upgrade repaints it";
    Click(Frame()->btn_Stage.Get());
    Step(3);
    OpenGuns();
    EXPECT_EQ(Bg(a)->GetSprite(), p->btn_sprite_Red);
}

TEST_F(UIWeaponPanelTest, StrengthenToFiftyWithExactGoldThenTipThree) {
    save.PlayerWeaponList[0] = 1;
    // One below the top of 50. The price is looked up by the current level, hence entry 49.
    save.AddWeaponPowerLevel[0] = 49;
    Enter();
    MediumManager* m = MediumManager::Instance();
    ASSERT_EQ(m->AddPowerPostList[49], 17199);
    SaveData& s = Live();
    s.ReviveGoldCoins = 17199;
    s.FightPower = 0;
    UIWeaponPanel* p = OpenGuns();
    Card c = p->CardOf(1);
    EXPECT_EQ(c->text_Money->GetText(), "17199");
    Click(c->btn_Power.Get());
    EXPECT_EQ(s.AddWeaponPowerLevel[0], 50);
    EXPECT_EQ(s.ReviveGoldCoins, 0);
    // Whole-number division: 17199 / 10 is 1719. Money spent on upgrades adds a hundredth instead.
    EXPECT_EQ(s.FightPower, 1719) << "gold spent adds a tenth";
    EXPECT_EQ(c->text_Money->GetText(), "MAX");
    EXPECT_TRUE(Played("Strong"));
    ClearTip();
    // No gold is left at this point, yet the tip is about the maximum, so the level is checked
    // before the gold.
    Click(c->btn_Power.Get());
    EXPECT_EQ(TipShown(), "Strengthening is at its maximum!");
    EXPECT_EQ(s.AddWeaponPowerLevel[0], 50);
}

TEST_F(UIWeaponPanelTest, StrengthenBonusIsThreePercentOfTheShownDamagePerLevel) {
    save.PlayerWeaponList[0] = 1;
    Enter();
    UIWeaponPanel* p = OpenGuns();
    Card c = p->CardOf(1);
    const std::string before = c->text_AddPower->GetText();
    p->ShowStrongInfo(0, c->text_Money.Get(), c->text_AddPower.Get(), c->text_FireNum.Get());
    EXPECT_EQ(c->text_AddPower->GetText(), before) << "level 0 leaves the text";
    // The bonus is worked out from the damage text on the card, so the text is set to a known
    // value first: 40.0 * 0.03 * 2 levels = 2.4.
    c->text_FireNum->SetText("40.0");
    p->ShowStrongInfo(2, c->text_Money.Get(), c->text_AddPower.Get(), c->text_FireNum.Get());
    EXPECT_EQ(c->text_AddPower->GetText(), "+2.4");
}

TEST_F(UIWeaponPanelTest, UnlockWithExactGoldAddsCardsPicksTheGunAndJumpsBeforeTheFirstLockedCard) {
    save.PlayerWeaponList[0] = 1;
    save.FightPower = 77;
    Enter();
    UIWeaponPanel* p = OpenGuns();
    // A one-star gun whose card stands below a locked card.
    Card target;
    // Takes the first card other than gun 1 that stands at place 3 or lower down, leaving room for
    // a locked card above it.
    for (auto& c : p->weaponInfos) {
        int at = c->go->GetTransform()->GetSiblingIndex();
        if (c->ID != 1 && at >= 3) {
            target = c;
            break;
        }
    }
    ASSERT_TRUE(target);
    const int price = p->gunDatas[target->ID - 1]->Price;
    SaveData& s = Live();
    s.ReviveGoldCoins = price;
    // Found before the click, because unlocking moves the card and changes the places. The search
    // starts at child 1 and the outer loop ends once a locked card is found.
    int firstLocked = -1;
    engine::Transform* content = p->WeaponContent->GetTransform();
    for (int i = 1; i < content->ChildCount() && firstLocked < 0; ++i)
        for (auto& c : p->weaponInfos)
            if (c->go.Get() == content->GetChild(i)->GetGameObject() && c->UnlockBg->ActiveSelf())
                firstLocked = i;
    ASSERT_GT(firstLocked, 0);
    Click(target->LockButton.Get());
    EXPECT_EQ(s.ReviveGoldCoins, 0);
    EXPECT_EQ(s.WeaponCardNumList[target->ID - 1], 30);
    EXPECT_EQ(s.mainWeaponID, target->ID);
    // Paying gold for an unlock leaves fight power alone, unlike paying it for strengthening.
    EXPECT_EQ(s.FightPower, 77);
    EXPECT_TRUE(MediumManager::Instance()->NeedAddItemNum);
    EXPECT_FALSE(target->UnlockBg->ActiveSelf());
    // The unlocked card takes the place the first locked card had, which pushes the locked ones
    // down.
    EXPECT_EQ(target->go->GetTransform()->GetSiblingIndex(), firstLocked);
    // The list scrolls by 315 for each place, less 345: place 2 gives 630 - 345 = 285.
    EXPECT_FLOAT_EQ(content->LocalPosition().y, 315.f * firstLocked - 345.f);
    EXPECT_EQ(target->LeftText->GetText(), "30");
}

TEST_F(UIWeaponPanelTest, UnlockOneGoldShortShowsTipTwo) {
    Enter();
    UIWeaponPanel* p = OpenGuns();
    Card c = p->CardOf(2);
    // Index 1 is gun 2, the card fetched above; one gold below its price must leave it locked.
    Live().ReviveGoldCoins = p->gunDatas[1]->Price - 1;
    ClearTip();
    Click(c->LockButton.Get());
    EXPECT_EQ(TipShown(), "Not enough gold!");
    EXPECT_TRUE(c->UnlockBg->ActiveSelf());
}

TEST_F(UIWeaponPanelTest, ClosingSendsTheLevelRefreshOnlyAfterUpgradesAndOnce) {
    save.WeaponCardNumList[0] = 1000;
    save.PlayerMoney = 1000000;
    Enter();
    int fresh = 0;
    auto count = CallBack<>([&] { ++fresh; });
    EventCenter::AddListener(EventTypeEnum::FreshWeaponItemLevel, count);
    UIWeaponPanel* p = OpenGuns();
    // Closes the tab with nothing upgraded, so no refresh may be sent.
    Click(Frame()->btn_Stage.Get());
    Step(3);
    EXPECT_EQ(fresh, 0);
    OpenGuns();
    Click(p->CardOf(1)->btn_Upgrade.Get());
    Step(30);
    Click(p->CardOf(1)->btn_Upgrade.Get());
    EXPECT_EQ(Live().WeaponLevelList[0], 2);
    // Two upgrades were made on this visit, but closing sends a single event. Moving on to another
    // tab afterwards must not send it again.
    Click(Frame()->btn_Stage.Get());
    Step(3);
    Click(Frame()->btn_Shop.Get());
    Step(3);
    // The callback refers to a local counter and must not stay registered after the test.
    EventCenter::RemoveListener(EventTypeEnum::FreshWeaponItemLevel, count);
    EXPECT_EQ(fresh, 1);
}

TEST_F(UIWeaponPanelTest, TwoPressesWithinTheThrottleUpgradeOnce) {
    save.WeaponCardNumList[0] = 1000;
    save.PlayerMoney = 1000000;
    Enter();
    UIWeaponPanel* p = OpenGuns();
    Click(p->CardOf(1)->btn_Upgrade.Get());
    Step(20);  // 0.33 s
    Click(p->CardOf(1)->btn_Upgrade.Get());
    EXPECT_EQ(Live().WeaponLevelList[0], 1);
    // Together with the 20 frames above this is about 0.5 s since the accepted press, past the
    // wait, though the refused press was more recent.
    Step(10);
    Click(p->CardOf(1)->btn_Upgrade.Get());
    EXPECT_EQ(Live().WeaponLevelList[0], 2);
}

TEST_F(UIWeaponPanelTest, FifteenOfTenCardsLightTenSegmentsAndTheHighlight) {
    // 15 of 10 cards give a bar value of 1.5, but the segments stop at 10. 5 of 10 light five and
    // leave the highlight off.
    save.WeaponCardNumList[2] = 15;
    save.WeaponCardNumList[3] = 5;
    Enter();
    UIWeaponPanel* p = OpenGuns();
    Card full = p->CardOf(3), half = p->CardOf(4);
    EXPECT_FLOAT_EQ(full->SliderValue(), 1.5f);
    EXPECT_EQ(Lit(full), 10);
    EXPECT_TRUE(full->light->ActiveSelf());
    EXPECT_EQ(Lit(half), 5);
    EXPECT_FALSE(half->light->ActiveSelf());
}

TEST_F(UIWeaponPanelTest, MoneySpentAddsAHundredthToFightPower) {
    save.WeaponLevelList[0] = 5;
    save.WeaponCardNumList[0] = 60;
    save.PlayerMoney = 10000000;
    save.FightPower = 0;
    Enter();
    // Read before the click, while the level is still 5; the 60 cards are enough for that step.
    const int price = MediumManager::Instance()->weaponNeed[0][5];
    UIWeaponPanel* p = OpenGuns();
    Click(p->CardOf(1)->btn_Upgrade.Get());
    // Whole-number division drops whatever is below 100, so fight power gains only full hundreds.
    EXPECT_EQ(Live().FightPower, price / 100);
}
