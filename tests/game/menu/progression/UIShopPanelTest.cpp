/*
 * Checks the skill tab: which cards it builds, what they show, how upgrades and slot choices
 * change the save, and what closing and reopening do. Tests seed save before Enter() and use
 * Live() afterwards, then reach cards by skill id through the panel's content. Skill ids start at
 * 1 while the save lists start at 0, so skill id is stored at index id - 1. Cards stay in place
 * between visits, so several tests change the save while the tab is closed and look at what the
 * next entry redraws.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "foundation/EventCenter.h"
#include "foundation/SkillData.h"
#include "game/menu/progression/ProgressionFixture.h"
#include "menu/progression/SkillItem.h"
#include "menu/progression/UIShopPanel.h"

class UIShopPanelTest : public ProgressionFixture {
protected:
    void SetUp() override {
        // The base set-up runs first so that the lists assigned here are the ones the test starts
        // from. They have one entry for each of the 11 skills, all zero, so a test owns just the
        // skills it adds.
        ProgressionFixture::SetUp();
        save.SkillCardNumList.assign(11, 0);
        save.SkillLevelList.assign(11, 0);
        save.NewNewSkill.assign(11, 0);
    }
    UIShopPanel* OpenSkills() {
        Click(Frame()->btn_Shop.Get());
        Step(3);
        return Panel<UIShopPanel>(UIPanelType::UIShopPanel);
    }
    std::vector<SkillItem*> Cards(UIShopPanel* p) {
        std::vector<SkillItem*> out;
        // The panel's template object can stand among the children, so it is skipped; the rest
        // come back in display order.
        for (auto* c : p->Content->GetTransform()->Children())
            if (c->GetGameObject() != p->Item.Get())
                out.push_back(c->GetGameObject()->GetComponent<SkillItem>());
        return out;
    }
    SkillItem* Card(UIShopPanel* p, int id) {
        for (SkillItem* c : Cards(p))
            if (c->id == id) return c;
        // Null means the skill has no card; callers here use the result directly, so they must ask
        // for a skill they have granted.
        return nullptr;
    }
};

TEST_F(UIShopPanelTest, CardsInIdOrderAndASkillGrantedLaterJoinsAtTheEnd) {
    // Either list makes a skill owned: skill 7 has cards at level 0, and skill 2 has a level but
    // no cards.
    save.SkillCardNumList[6] = 2;
    save.SkillLevelList[1] = 3;
    Enter();
    UIShopPanel* p = OpenSkills();
    ASSERT_NE(p, nullptr);
    auto cards = Cards(p);
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0]->id, 2);
    EXPECT_EQ(cards[1]->id, 7);
    Click(Frame()->btn_Stage.Get());
    Step(3);
    Live().SkillCardNumList[0] = 1;  // a box granted skill 1
    OpenSkills();
    cards = Cards(p);
    ASSERT_EQ(cards.size(), 3u);
    // Skill 1 has the lowest id but stands last, because a card added on a later visit goes after
    // those already built. Id order holds only for the first build.
    EXPECT_EQ(cards[2]->id, 1);
}

TEST_F(UIShopPanelTest, DescriptionsFollowTheSkillId) {
    save.SkillCardNumList.assign(11, 1);
    Enter();
    UIShopPanel* p = OpenSkills();
    auto cards = Cards(p);
    ASSERT_EQ(cards.size(), 11u);
    for (SkillItem* c : cards) {
        // Checks against the card's own table by id, while the two literal texts below pin its
        // first and last entries.
        EXPECT_EQ(c->text_Des->GetText(), c->des[c->id - 1]) << c->id;
        EXPECT_EQ(c->text_Name->GetText(), c->MySkill->Name);
    }
    EXPECT_EQ(Card(p, 1)->text_Des->GetText(), "No damage from enemies during the skill");
    EXPECT_EQ(Card(p, 11)->text_Des->GetText(), "Can freeze enemies within range");
}

TEST_F(UIShopPanelTest, PropertyRowsByTheSkillsFields) {
    save.SkillCardNumList.assign(11, 1);
    save.SkillLevelList[1] = 10;  // Blood at its top: hurt 0.5
    Enter();
    UIShopPanel* p = OpenSkills();
    EXPECT_EQ(Card(p, 2)->text_PropTitle->GetText(), "HURT:");
    // The same value of 0.5 is written in two ways: a percentage for skill 2 here, and a plain
    // number for skill 11 below.
    EXPECT_EQ(Card(p, 2)->text_Prop1->GetText(), "50%");
    EXPECT_EQ(Card(p, 10)->text_PropTitle->GetText(), "LENGTH:") << "Fire Bomb has both";
    EXPECT_EQ(Card(p, 10)->text_Prop1->GetText(), "4.0");
    EXPECT_EQ(Card(p, 11)->text_PropTitle->GetText(), "HURT:") << "Smoke Bomb has both";
    EXPECT_EQ(Card(p, 11)->text_Prop1->GetText(), "0.5");
    EXPECT_EQ(Card(p, 1)->text_PropTitle->GetText(), "LENGTH:");
    EXPECT_EQ(Card(p, 1)->text_CD->GetText(), "40.0");
    EXPECT_EQ(Card(p, 7)->text_PropTitle->GetText(), "HURT:");
    EXPECT_EQ(Card(p, 7)->text_Prop1->GetText(), "600.0");
}

TEST_F(UIShopPanelTest, ExactCardsAndMoneyUpgradeAndTheStepToTenIsSilentAndReadsMax) {
    save.SkillCardNumList[0] = 10;
    // Skill 4 stands one step below the top with the 100 cards that step takes, while skill 1
    // takes 10 cards from level 0.
    save.SkillLevelList[3] = 9;
    save.SkillCardNumList[3] = 100;
    Enter();
    MediumManager* m = MediumManager::Instance();
    SaveData& s = Live();
    s.PlayerMoney = m->SkillNeed[0];
    UIShopPanel* p = OpenSkills();
    // Drops sounds from opening the tab, so LevelUp must come from the click.
    ForgetSounds();
    Click(Card(p, 1)->btn_Upgrade.Get());
    EXPECT_EQ(s.SkillLevelList[0], 1);
    EXPECT_EQ(s.SkillCardNumList[0], 0);
    EXPECT_EQ(s.PlayerMoney, 0);
    EXPECT_EQ(s.NowMissionTarget[2], 1);
    EXPECT_TRUE(Played("LevelUp"));
    Step(30);
    // The price is looked up by the level being left, so index 9 pays for the step from 9 to 10.
    // The throttle has run out by now.
    s.PlayerMoney = m->SkillNeed[9];
    // Needed because the first upgrade already played LevelUp, which would make the check for
    // silence fail.
    ForgetSounds();
    SkillItem* c = Card(p, 4);
    Click(c->btn_Upgrade.Get());
    EXPECT_EQ(s.SkillLevelList[3], 10);
    EXPECT_FALSE(Played("LevelUp"));
    EXPECT_EQ(c->text_Money->GetText(), "MAX");
    EXPECT_EQ(c->text_NowCardNum->GetText(), "");
    EXPECT_EQ(c->text_TotalCardNum->GetText(), "");
    EXPECT_EQ(c->text_Fuhao->GetText(), "MAX");
    // Waits out the throttle, so the failure sound belongs to the maxed card and not to a press
    // made too soon.
    Step(30);
    Click(c->btn_Upgrade.Get());
    EXPECT_TRUE(Played("ClickFail"));
    EXPECT_EQ(s.SkillLevelList[3], 10);
}

TEST_F(UIShopPanelTest, ShortCardsOrMoneyTipAndTwoPressesWithinTheThrottleUpgradeOnce) {
    // Skill 1 is one card short of the 10 it needs. Skill 2 has cards to spare, so its refusals
    // can come only from the throttle or from money.
    save.SkillCardNumList[0] = 9;
    save.SkillCardNumList[1] = 1000;
    Enter();
    SaveData& s = Live();
    s.PlayerMoney = 10000000;
    UIShopPanel* p = OpenSkills();
    ClearTip();
    Click(Card(p, 1)->btn_Upgrade.Get());
    EXPECT_EQ(TipShown(), "Not enough cards!");
    // Pressed straight after the refusal on skill 1 and still accepted, so a refused upgrade does
    // not hold up the next card.
    Click(Card(p, 2)->btn_Upgrade.Get());
    Step(20);
    Click(Card(p, 2)->btn_Upgrade.Get());
    EXPECT_EQ(s.SkillLevelList[1], 1);
    Step(10);
    Click(Card(p, 2)->btn_Upgrade.Get());
    EXPECT_EQ(s.SkillLevelList[1], 2);
    Step(30);
    s.PlayerMoney = 0;
    ClearTip();
    Click(Card(p, 2)->btn_Upgrade.Get());
    EXPECT_EQ(TipShown(), "Not enough money!");
}

TEST_F(UIShopPanelTest, ChoicesFillTheEmptySlotThenReplaceInTurn) {
    save.SkillCardNumList.assign(11, 1);
    // The first two entries are the slots in play here, and the third stays 0 throughout. With
    // both slots taken, SkillFill tells which one the next choice replaces.
    save.SkillPool = {7, 9, 0};
    Enter();
    MediumManager::Instance()->SkillFill = 0;
    UIShopPanel* p = OpenSkills();
    SaveData& s = Live();
    // Slot 0 goes from 7 to 4 and SkillFill moves to 1; the next choice puts 6 over 9 and brings
    // SkillFill back to 0.
    Click(Card(p, 4)->btn_Choice.Get());
    EXPECT_EQ(s.SkillPool, (std::vector<int>{4, 9, 0}));
    EXPECT_EQ(MediumManager::Instance()->SkillFill, 1);
    Click(Card(p, 6)->btn_Choice.Get());
    EXPECT_EQ(s.SkillPool, (std::vector<int>{4, 6, 0}));
    EXPECT_EQ(MediumManager::Instance()->SkillFill, 0);
    ForgetSounds();
    Click(Card(p, 4)->btn_Choice.Get());
    EXPECT_EQ(s.SkillPool, (std::vector<int>{4, 6, 0}));
    EXPECT_FALSE(Played("Select")) << "the skill already in the slot: nothing at all";
    // An empty slot takes the skill even when the other slot holds it.
    s.SkillPool = {3, 0, 0};
    // Slot 0 already holds skill 3, yet the free slot 1 is looked at first, so the choice goes
    // through and the skill stands twice.
    Click(Card(p, 3)->btn_Choice.Get());
    EXPECT_EQ(s.SkillPool, (std::vector<int>{3, 3, 0}));
    EXPECT_TRUE(Played("Select"));
}

TEST_F(UIShopPanelTest, ClosingWithTwoNewAmongTenCardsClearsAllAndSendsTheBadgeEventTenTimes) {
    for (int i = 0; i < 10; ++i) save.SkillCardNumList[i] = 1;
    save.NewNewSkill[2] = 1;
    save.NewNewSkill[5] = 1;
    Enter();
    UIShopPanel* p = OpenSkills();
    EXPECT_TRUE(Card(p, 3)->NewImage->GetGameObject()->ActiveSelf());
    int sent = 0;
    // Counts just the events with both flags false, which is the form the skill tab sends.
    auto count = CallBack<bool, bool>([&](bool weapon, bool all) { sent += !weapon && !all; });
    EventCenter::AddListener(EventTypeEnum::SingleChangeRedPoint, count);
    p->ClosePanel();
    // The callback refers to a local counter, so it has to be removed before the test returns.
    EventCenter::RemoveListener(EventTypeEnum::SingleChangeRedPoint, count);
    // The event goes out once per card, not once per new mark: ten cards give ten events although
    // two were new.
    EXPECT_EQ(sent, 10);
    for (int v : Live().NewNewSkill) EXPECT_EQ(v, 0);
}

TEST_F(UIShopPanelTest, ReentryLeavesAMaxedCardAsDrawnAndRedrawsTheOthers) {
    save.SkillLevelList[9] = 10;
    save.SkillCardNumList[9] = 7;
    save.SkillCardNumList[0] = 3;
    Enter();
    UIShopPanel* p = OpenSkills();
    Click(Frame()->btn_Stage.Get());
    Step(3);
    SaveData& s = Live();
    s.SkillCardNumList[0] = 15;
    // The count of the maxed skill changes too, but its card keeps the blank count and MAX text
    // from the first drawing.
    s.SkillCardNumList[9] = 20;
    OpenSkills();
    EXPECT_EQ(Card(p, 1)->text_NowCardNum->GetText(), "15");
    // The bar value is not capped at 1: 15 cards against the 10 needed give 1.5.
    EXPECT_FLOAT_EQ(Card(p, 1)->BlockValue(), 1.5f);
    EXPECT_EQ(Card(p, 10)->text_NowCardNum->GetText(), "");
    EXPECT_EQ(Card(p, 10)->text_Money->GetText(), "MAX");
}

TEST_F(UIShopPanelTest, AFullBarSweepsItsLightAcrossEveryOnePointEightSeconds) {
    save.SkillCardNumList[0] = 10;  // full at level 0
    save.SkillCardNumList[1] = 3;
    Enter();
    UIShopPanel* p = OpenSkills();
    SkillItem* full = Card(p, 1);
    SkillItem* part = Card(p, 2);
    auto x = [](SkillItem* c) { return c->MoveLight->GetTransform()->LocalPosition().x; };
    // About half a second in, the light must be somewhere between the two ends of its travel.
    Step(30);
    EXPECT_GT(x(full), -92.3f);
    EXPECT_LT(x(full), 92.6f);
    EXPECT_FLOAT_EQ(x(part), -92.3f) << "no sweep below a full bar";
    Step(40);  // past 1 s: at the end of its travel, faded out
    EXPECT_NEAR(x(full), 92.6f, 0.01f);
    // About 120 frames, or 2 s, have passed; with a cycle of 1.8 s the second sweep is some 0.2 s
    // old and still left of the middle.
    Step(50);  // past 1.8 s: the next sweep has started from the left
    EXPECT_LT(x(full), 0.f);
}
