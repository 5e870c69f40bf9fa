/*
 * Tests the prize popup, which credits gold, money or cards as soon as OpenShowPanel is called and
 * closes itself about a second later, when the counter or badge event goes out. A test calls Push,
 * then OpenShowPanel with kind, count, skill switch, star and id, and then steps past that second
 * at 60 frames each. Kind 0 is gold, 1 is money and 2 is cards. The events are counted by Heard,
 * which is registered by its address and so must be taken off before the test object goes.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "foundation/EventCenter.h"
#include "foundation/GunData.h"
#include "foundation/MyGame.h"
#include "foundation/SkillData.h"
#include "game/menu/rewards/CardRewardFixture.h"
#include "menu/rewards/UIGetPrizePanel.h"

namespace {
// Counts three events. Listen and Stop build their callbacks from the same object and method,
// which is how a removal finds what was added, so the two lists must be kept in step.
struct Heard {
    int gold = 0, money = 0, red = 0;
    void Gold() { ++gold; }
    void Money() { ++money; }
    void Red() { ++red; }
    void Listen() {
        EventCenter::AddListener(EventTypeEnum::ShowGold, CallBack<>(this, &Heard::Gold));
        EventCenter::AddListener(EventTypeEnum::ShowMoney, CallBack<>(this, &Heard::Money));
        EventCenter::AddListener(EventTypeEnum::NewSkillRedPoint, CallBack<>(this, &Heard::Red));
    }
    void Stop() {
        EventCenter::RemoveListener(EventTypeEnum::ShowGold, CallBack<>(this, &Heard::Gold));
        EventCenter::RemoveListener(EventTypeEnum::ShowMoney, CallBack<>(this, &Heard::Money));
        EventCenter::RemoveListener(EventTypeEnum::NewSkillRedPoint, CallBack<>(this, &Heard::Red));
    }
};
}  // namespace

class UIGetPrizePanelTest : public CardRewardFixture {
protected:
    void TearDown() override {
        // Comes before the fixture's own teardown, so nothing broadcast there can reach the
        // counters.
        heard.Stop();
        CardRewardFixture::TearDown();
    }
    // Pushes the pop-up and takes it from the top, the way every caller does.
    UIGetPrizePanel* Push() {
        UIManager* ui = UIManager::Instance();
        ui->PushPanel(UIPanelType::UIGetPrizePanel);
        // The cast gives null when another panel is on top, so a failed push shows up as a null
        // pointer.
        return dynamic_cast<UIGetPrizePanel*>(ui->GetTopObj());
    }
    bool OnTop() {
        UIBase* p = UIManager::Instance()->GetUI(UIPanelType::UIGetPrizePanel);
        return p && UIManager::Instance()->GetTopObj() == p;
    }
    Heard heard;
};

TEST_F(UIGetPrizePanelTest, GoldAndMoneyAreCreditedAtOnceAndTheCounterHearsAboutASecondLater) {
    save.ReviveGoldCoins = 10;
    save.PlayerMoney = 100;
    save.FightPower = 50;
    Enter();
    struct Case {
        int which, num;
        int gold, money;
    };
    // The second case goes on from the record the first one left, which is why gold stays at 15
    // while money goes from 100 to 400.
    for (Case c : {Case{0, 5, 15, 100}, Case{1, 300, 15, 400}}) {
        // Resets the counts in place. The address stays the same, so the callbacks still fit.
        heard = {};
        heard.Listen();
        UIGetPrizePanel* p = Push();
        ASSERT_NE(p, nullptr);
        p->OpenShowPanel(c.which, c.num, false, 0, 0);
        EXPECT_EQ(Live().ReviveGoldCoins, c.gold);
        EXPECT_EQ(Live().PlayerMoney, c.money);
        EXPECT_EQ(Live().FightPower, 50);
        EXPECT_EQ(p->text_Num->GetText(), std::to_string(c.num));
        Step(54);  // 0.9 s: still flying
        EXPECT_EQ(heard.gold + heard.money, 0);
        EXPECT_TRUE(OnTop());
        // 54 + 12 = 66 frames are 1.1 s, so the two checks enclose the one-second mark.
        Step(12);  // 1.1 s
        EXPECT_EQ(heard.gold, c.which == 0 ? 1 : 0);
        EXPECT_EQ(heard.money, c.which == 1 ? 1 : 0);
        EXPECT_FALSE(OnTop());
        heard.Stop();
    }
}

TEST_F(UIGetPrizePanelTest, CardFlagsFollowTheCountsAndLevelsAndQuietSkills) {
    Enter();
    SaveData& s = Live();
    s.WeaponLevelList[3] = 1;  // gun 4 owned at level 1: no new flag
    s.SkillLevelList[0] = 2;   // skill 1 at level 2: no new flag
    struct Case {
        bool skill;
        int id, newFlag, cards;
    };
    // Gun 3 and skill 3 get the new flag. Gun 4 and skill 1 are held back by the levels set above,
    // and skills 2, 5, 7 and 9 get their cards without a flag.
    for (Case c : {Case{false, 3, 1, 7}, Case{false, 4, 0, 7}, Case{true, 1, 0, 7}, Case{true, 2, 0, 7},
                   Case{true, 5, 0, 7}, Case{true, 7, 0, 7}, Case{true, 9, 0, 7}, Case{true, 3, 1, 7}}) {
        UIGetPrizePanel* p = Push();
        ASSERT_NE(p, nullptr);
        // Id 3 is kept at index 2, so the checks below subtract 1.
        p->OpenShowPanel(2, 7, c.skill, c.skill ? 0 : 1, c.id);
        auto& flags = c.skill ? s.NewNewSkill : s.NewNewWeapon;
        auto& cards = c.skill ? s.SkillCardNumList : s.WeaponCardNumList;
        EXPECT_EQ(flags[c.id - 1], c.newFlag) << (c.skill ? "skill " : "gun ") << c.id;
        EXPECT_EQ(cards[c.id - 1], c.cards) << c.id;
        EXPECT_EQ(
            p->Card->GetTransform()->Find("Num")->GetGameObject()->GetComponent<engine::Text>()->GetText(),
            "7");
        EXPECT_FALSE(p->text_Num->GetGameObject()->ActiveSelf());  // a card shows its own count
        Step(70);
        EXPECT_FALSE(OnTop());
    }
}

TEST_F(UIGetPrizePanelTest, ACardFliesToItsTabTellsTheBadgesAndHighIdsDrawSmaller) {
    Enter();
    heard.Listen();
    UIGetPrizePanel* p = Push();
    p->OpenShowPanel(2, 30, false, 3, 22);
    auto* item = engine::RectTransform::Of(p->Card->GetTransform()->Find("Item")->GetGameObject());
    ASSERT_NE(item, nullptr);
    // Gun 22 is drawn at 128 / 1.5, about 85.3 wide, while gun 5 below gets the full 128.
    EXPECT_NEAR(item->SizeDelta().x, 128.f / 1.5f, 0.01f);
    EXPECT_FLOAT_EQ(p->Card->GetTransform()->Find("Item")->LocalScale().x, 1.2f);
    Step(66);
    EXPECT_EQ(heard.red, 1);
    EXPECT_EQ(Live().WeaponCardNumList[21], 30);
    p = Push();
    p->OpenShowPanel(2, 3, false, 1, 5);
    // The item is still the one found at the first push, so this also shows that the smaller size
    // does not stick.
    EXPECT_NEAR(item->SizeDelta().x, 128.f, 0.01f);
}

TEST_F(UIGetPrizePanelTest, ARandomGunWithNoneOwnedOfTheStarComesFromStarOne) {
    save.WeaponLevelList[0] = 1;
    save.WeaponLevelList[1] = 1;
    Enter();
    auto& has = MyGame::Instance()->hasGunData;
    // The fallback is reached only if no star 3 gun is owned, so that is asserted before the draw.
    bool star3 = false;
    for (const auto& g : has) star3 = star3 || g->Star == 3;
    ASSERT_FALSE(star3) << "the prepared save owns a star-3 gun";
    ASSERT_FALSE(has.empty());
    UIGetPrizePanel* p = Push();
    // An id of 0 asks for a random gun of the given star, here 3.
    p->OpenShowPanel(2, 4, false, 3, 0);
    // The gun is random, so the owned ones are searched for the 4 cards, and exactly one may have
    // them.
    int granted = 0;
    for (const auto& g : has)
        if (Live().WeaponCardNumList[g->ID - 1] >= 4) {
            EXPECT_EQ(g->Star, 1);
            ++granted;
        }
    EXPECT_EQ(granted, 1);
    // The background follows the star of the gun really given, 1, and not the 3 asked for.
    EXPECT_EQ(p->Card->GetComponent<engine::Image>()->GetSprite(), p->BgSprites[1]);
}

TEST_F(UIGetPrizePanelTest, AnUnknownKindCreditsNothingAndStillCloses) {
    save.ReviveGoldCoins = 10;
    save.PlayerMoney = 10;
    Enter();
    UIGetPrizePanel* p = Push();
    // Kind 3 is neither gold, money nor cards. The popup must still run its second and leave, or
    // it would block the lobby.
    p->OpenShowPanel(3, 99, false, 0, 0);
    EXPECT_EQ(Live().ReviveGoldCoins, 10);
    EXPECT_EQ(Live().PlayerMoney, 10);
    EXPECT_TRUE(p->text_Num->GetGameObject()->ActiveSelf());
    Step(66);
    EXPECT_FALSE(OnTop());
}

TEST_F(UIGetPrizePanelTest, APanelPushedOverThePopUpDoesNotStrandIt) {
    Enter();
    UIGetPrizePanel* p = Push();
    p->OpenShowPanel(0, 1, false, 0, 0);
    UIManager::Instance()->PushPanel(UIPanelType::UITipsPanel);
    // The popup is not the top panel when its time is up, so simply popping the top would remove
    // the tip instead.
    Step(66);  // the pop-up's second ends while the tip is on top
    EXPECT_FALSE(OnTop());
    Step(60);  // the tip closes itself: the pop-up is gone, not uncovered
    EXPECT_FALSE(OnTop());
    // Being off the stack is not enough: the popup must also be back at its hidden position.
    EXPECT_EQ(p->GetTransform()->LocalPosition(), p->DontShowPos);
}
