// The fortification's fall on the real battle scene: the stars, the revive page and its price,
// the gold and video revives, and the three exits.
#include <gtest/gtest.h>

#include <cstdio>

#include "BattleFixture.h"
#include "battle/hero/Gun.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/DiffData.h"
#include "foundation/DiffDataManager.h"
#include "foundation/EventCenter.h"
#include "foundation/PlayerData.h"
#include "foundation/SkillData.h"
#include "foundation/SkillDataManager.h"
#include "foundation/UIEventListener.h"

namespace {
// Drives the in-battle HUD on the real scene through two fixtures. The first brings the
// fortification to zero, waits for the revive page that freezes time, and follows the ways out of
// it: gold, video or an exit button. The second builds on it to press skill slots and to buy the
// third slot and the heal on offer. Each battle is set up with Enter and PastThePick before the
// HUD is exercised. The time scale is global, so a path that freezes it has to bring it back to 1
// before another battle runs.
constexpr const char* kShopBack = "UICanvas/UIBuyGiftPanel(Clone)/btn_Back";
}  // namespace

// Reads the HUD as the player would see it: stars by their active objects, the price by its label.
class UICharacterPanelReviveTest : public BattleFixture {
protected:
    int StarsShown() {
        int n = 0;
        engine::Transform* stars = Hud()->_starParent.Get();
        // Each active child adds one; ActiveSelf ignores the parents, so the count holds even if
        // the bar itself is hidden.
        for (int i = 0; i < stars->ChildCount(); ++i) n += stars->GetChild(i)->GetGameObject()->ActiveSelf();
        return n;
    }
    bool Shown(const char* name) {
        engine::GameObject* go = engine::GameObject::Find(name);
        // A missing object and one hidden by an inactive parent both count as not shown.
        return go && go->ActiveInHierarchy();
    }
    // The wall falls and the page opens 2 s later.
    void Fall() {
        Hud()->ShowReduceFortHp(0.f);
        StepSeconds(2.1f);
        // A fatal assertion here returns only from this helper; the calling test goes on to its
        // next line.
        ASSERT_TRUE(Hud()->RevivePageOpen());
    }
    std::string Price() { return Hud()->CoinsText->GetText(); }
};

TEST_F(UICharacterPanelReviveTest, StarsFollowTheFortification) {
    // The pairs sit on both sides of each threshold: 0.7 still gives three stars and 0.4 still
    // two, and whatever is left above zero gives one.
    const std::pair<float, int> cases[] = {{1.f, 3},  {0.7f, 3},  {0.69f, 2},
                                           {0.4f, 2}, {0.39f, 1}, {0.01f, 1}};
    Enter();
    PastThePick();
    for (auto [value, stars] : cases) {
        Hud()->ShowReduceFortHp(value);
        EXPECT_EQ(StarsShown(), stars) << value;
    }
    // Zero sets HaveFail and starts the fall, so it comes after all the other values.
    Hud()->ShowReduceFortHp(0.f);
    EXPECT_EQ(StarsShown(), 0);
    EXPECT_TRUE(Hud()->HaveFail);
}

TEST_F(UICharacterPanelReviveTest, FallDuringTheLastShotIsIgnored) {
    Enter();
    PastThePick();
    // Half a wall shows two stars first, so an ignored fall can be told from one that clears them.
    Hud()->ShowReduceFortHp(0.5f);
    // Must be set before the wall reaches zero, as it is what makes the HUD ignore the fall.
    MediumManager::Instance()->IAmWinner = true;
    Hud()->ShowReduceFortHp(0.f);
    // Longer than the 2 s after which the page would open.
    StepSeconds(2.5f);
    EXPECT_FALSE(Hud()->HaveFail);
    EXPECT_FALSE(Hud()->RevivePageOpen());
    EXPECT_EQ(StarsShown(), 2) << "the stars stay as they were";
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.f);
}

TEST_F(UICharacterPanelReviveTest, GoldReviveNeedsMoreThanThePrice) {
    // The comparison is strict: 20 gold does not buy a revive at 20, while 21 does and leaves 1.
    const std::pair<int, bool> cases[] = {{20, false}, {21, true}};
    for (auto [gold, revives] : cases) {
        // A new battle for each case, so the price starts at 20 again.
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
        // A refusal leaves the gold alone and sets this to 1, with the page still open and time
        // still frozen.
        EXPECT_EQ(MediumManager::Instance()->ShowWhitchBuyBox, revives ? 0 : 1) << gold;
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), revives ? 1.f : 0.f) << gold;
        // The refused case leaves the flag set and time frozen; both are put back so the next
        // battle can run.
        MediumManager::Instance()->ShowWhitchBuyBox = 0;
        engine::Time::SetTimeScale(1.f);
    }
}

TEST_F(UICharacterPanelReviveTest, PriceDoublesAndTheVideoIsOfferedAtTheFirstFallOnly) {
    Enter();
    PastThePick();
    // Enough for every price here, so a refusal cannot be for lack of gold.
    Live().ReviveGoldCoins = 1000;
    for (const char* price : {"X 20", "X 40"}) {
        Fall();
        EXPECT_EQ(Price(), price);
        // True only in the first round, which is the one fall where the video button may show.
        EXPECT_EQ(Shown("btn_WatchAds"), std::string(price) == "X 20") << price;
        Click("btn_Coins");
        ASSERT_FALSE(Hud()->RevivePageOpen());
        EXPECT_EQ(StarsShown(), 3) << "the revive restores the wall";
    }
    Fall();
    EXPECT_EQ(Price(), "X 80");
    EXPECT_FALSE(Shown("btn_WatchAds"));
    // The third page is opened but not paid, so only 20 and 40 are gone and 940 remain.
    EXPECT_EQ(Live().ReviveGoldCoins, 1000 - 20 - 40);
}

TEST_F(UICharacterPanelReviveTest, VideoReviveOnlyWhileThePageIsOpen) {
    Enter();
    PastThePick();
    EventCenter::Broadcast(EventTypeEnum::CallBackRevive, false);
    // Three stars were showing anyway, so the inactive heal flash is what proves that the event
    // did nothing.
    EXPECT_EQ(StarsShown(), 3);
    EXPECT_FALSE(Hud()->Image_AddHp->GetGameObject()->ActiveSelf()) << "no revive while the wall stands";
    Fall();
    // The same event now revives: the failure is cleared, the page closes and time runs again.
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
    // Level 30 keeps its difficulty, level 31 loses Reduce, and a value already at RLimit goes no
    // lower. Each case also leaves by a different button, which decides the lobby tab.
    const Case cases[] = {
        {30, 2.f, 2.f, "btn_CloseRevive", TaggleEnum::MainContent},
        {31, 2.f, 2.f - diff->Reduce, "btn_UpWeapon", TaggleEnum::Weapon},
        {31, diff->RLimit, diff->RLimit, "btn_UpSkill", TaggleEnum::Skill},
    };
    for (const Case& c : cases) {
        Enter(1);
        Live().wave = c.wave;
        Live().WaveDiffNormal = c.before;
        // Non-zero tallies, so that the zeros expected after the exit show they were cleared.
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
        // The exit changes scene over several frames; the next case enters a battle only once the
        // lobby is active.
        ASSERT_TRUE(StepUntil([] { return engine::SceneManager::ActiveSceneName() == "MainScene"; }, 120));
    }
    EXPECT_NE(Attribution().find("\"0\""), std::string::npos);
}

// The skill bar on the same scene: the dispatch per skill type, the cooldown, the heal and the
// throw gate.
class UICharacterPanelSkillTest : public UICharacterPanelReviveTest {
protected:
    // Puts skill `id` at `level` in slot 0 and presses it.
    void Use(int id, int level = 0) {
        Live().SkillPool[0] = id;
        // Skill ids start at 1 and the list at 0, so skill 8 has its level in entry 7.
        Live().SkillLevelList[id - 1] = level;
        // Makes the slot ready whatever an earlier press left, so canUse still being true after
        // Use means that the press was refused.
        Hud()->canUse[0] = true;
        Hud()->Skill(0);
    }
};

TEST_F(UICharacterPanelSkillTest, DispatchPerSkillType) {
    struct Case {
        int id;
        bool cools;
        int display;  // effect display shown, -1 none
    };
    // The display does not follow the id: skill 4 shows display 1, skill 5 display 0 and skill 6
    // display 2.
    const Case cases[] = {{1, true, -1}, {2, true, -1},  {3, true, -1}, {4, true, 1},
                          {5, true, 0},  {6, true, 2},   {7, true, -1}, {8, true, -1},
                          {9, true, -1}, {10, true, -1}, {11, true, -1}};
    Enter();
    PastThePick();
    for (const Case& c : cases) {
        // Reloading or firing can refuse a throw, so each skill starts from idle.
        Hero()->status = CharacterControllerr::Status::idle;
        Use(c.id);
        EXPECT_EQ(!Hud()->canUse[0], c.cools) << c.id;
        EXPECT_TRUE(Hud()->image_Cd[0]->GetGameObject()->ActiveSelf()) << c.id;
        if (c.display >= 0) {
            EXPECT_TRUE(Hud()->Image_SkillShow[c.display]->GetGameObject()->ActiveSelf()) << c.id;
        }
        Step(2);
    }
    // Checked after the whole loop, so these effects must outlast the presses that follow them.
    EXPECT_TRUE(Hero()->IAmMoneyDouble);
    EXPECT_TRUE(Hero()->IAmBulletInfinite);
    EXPECT_TRUE(Hero()->IAmFireDouble);
}

TEST_F(UICharacterPanelSkillTest, CooldownWithTheAttributeAndTheThrowGate) {
    Enter();
    PastThePick();
    auto row = SkillDataManager::GetSkillInfo(8);  // Air Support: 60 s at level 0
    ASSERT_TRUE(row);
    // Takes a fifth off the cooldown: 60 s becomes 48 s, and the label starts at "48S".
    Live().playerProp.SkillCd = 0.2f;
    Use(8);
    const float cd = row->CD * 0.8f;
    EXPECT_FLOAT_EQ(Hud()->SkillCdtime[0], cd);
    char first[16];
    std::snprintf(first, sizeof first, "%.0fS", static_cast<double>(cd));
    EXPECT_EQ(Hud()->text_SkillCd[0]->GetText(), first);
    // A tenth of a second past the end, so rounding in the frame steps cannot leave the slot
    // cooling.
    StepSeconds(cd + 0.1f);
    EXPECT_TRUE(Hud()->canUse[0]);
    EXPECT_FALSE(Hud()->image_Cd[0]->GetGameObject()->ActiveSelf());

    // A grenade while a pump gun reloads is refused and leaves the slot ready.
    Live().playerProp.SkillCd = 0.f;
    Hero()->status = CharacterControllerr::Status::reload;
    Gun* gun = Gun::Instance();
    ASSERT_TRUE(gun);
    // Only the gun's type is swapped, so it is kept here and put back after the refusal.
    const WeaponType held = gun->weaponType;
    gun->weaponType = WeaponType::M870;
    Use(7);
    EXPECT_TRUE(Hud()->canUse[0]) << "refused";
    gun->weaponType = held;
    // The counter-check says something only if the gun really held is none of these three types,
    // so it is skipped otherwise.
    if (held != WeaponType::M870 && held != WeaponType::M3S90 && held != WeaponType::M3S90PRO) {
        Use(7);
        EXPECT_FALSE(Hud()->canUse[0]) << "allowed with another gun reloading";
    }
    Hero()->status = CharacterControllerr::Status::fire;
    Hud()->canUse[0] = true;
    Use(7);
    EXPECT_TRUE(Hud()->canUse[0]) << "no throw while firing";
}

TEST_F(UICharacterPanelSkillTest, BloodHealsItsShareOfTheFortification) {
    Enter();
    PastThePick();
    auto row = SkillDataManager::GetSkillInfo(2);
    ASSERT_TRUE(row);
    const float max = Hero()->MaxFortHp;
    ASSERT_GT(max, 0.f);
    // Starts low so that the heal has room before the cap at the full wall.
    Hero()->playerdata->FortHp = max * 0.1f;
    Use(2, 5);
    // The share grows in a straight line from Hurt at level 0 to FinalHurt at level 10; level 5
    // lies halfway between.
    const float heal = (row->Hurt + (row->FinalHurt - row->Hurt) / 10.f * 5.f) * max;
    EXPECT_NEAR(Hero()->playerdata->FortHp, std::min(max, max * 0.1f + heal), 0.01f);
    EXPECT_TRUE(Hud()->Image_AddHp->GetGameObject()->ActiveSelf()) << "the heal flash";
}

TEST_F(UICharacterPanelSkillTest, ThirdSlotForFourHundredNinetyNineGold) {
    // Here the exact price is enough, unlike the gold revive: 499 buys the slot and leaves 0.
    const std::pair<int, bool> cases[] = {{498, false}, {499, true}};
    for (auto [gold, bought] : cases) {
        Enter();
        PastThePick();
        Live().HaveBuySkill3 = false;
        Live().ReviveGoldCoins = gold;
        // Slot 0 holds skill 7 and the others are empty, so a purchase has to choose a skill for
        // slot 1.
        Live().SkillPool = {7, 0, 0};
        Live().SkillLevelList.assign(11, 0);
        Live().SkillLevelList[6] = 1;  // slot 0's own skill is passed over
        // Entry 9 is skill 10, the first levelled skill not yet in a slot, and so the one expected
        // in slot 1.
        Live().SkillLevelList[9] = 2;
        Live().SkillCardNumList.assign(11, 0);
        Live().SkillCardNumList[1] = 3;  // card-only skills come after levelled ones
        // The add mark stands over the slot that is bought.
        EXPECT_EQ(Hud()->skill3Add->GetTransform()->Parent(), Hud()->btn_Skill[1]->GetTransform());
        EXPECT_TRUE(Shown("skill3Add"));
        Click("btn_Skill1");
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.f);
        ASSERT_TRUE(Shown("BuySkillPanel"));
        Click("btn_BuySkill");
        EXPECT_FALSE(Shown("BuySkillPanel")) << gold;
        EXPECT_EQ(Live().HaveBuySkill3, bought) << gold;
        EXPECT_EQ(Live().ReviveGoldCoins, bought ? 0 : gold) << gold;
        EXPECT_EQ(Live().SkillPool[1], bought ? 10 : 0) << gold;
        EXPECT_EQ(Shown("skill3Add"), !bought) << gold;
        if (!bought) {
            // Buying lets time run at once; a refusal keeps it frozen until the shop is left.
            EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.f) << "the gift shop opens over the frozen battle";
            Step(5);  // the shop pops in
            Click(kShopBack);
        }
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.f) << "the battle runs on, " << gold;
    }
}

TEST_F(UICharacterPanelSkillTest, SuperHelpHealsForTenGoldOncePerOpening) {
    Enter();
    PastThePick();
    auto blood = SkillDataManager::GetSkillInfo(2);
    ASSERT_TRUE(blood);
    const float max = Hero()->MaxFortHp;
    for (int opening = 0; opening < 2; ++opening) {
        Hero()->playerdata->FortHp = max * 0.1f;
        // Exactly the price, so a single purchase empties it.
        Live().ReviveGoldCoins = 10;
        EventCenter::Broadcast(EventTypeEnum::OpenHpSKill);
        Hud()->skillindex = 0;  // the heal, whichever icon was drawn
        StepSeconds(0.4f);
        Click("Image_HpSkill");
        EXPECT_EQ(Live().ReviveGoldCoins, 0) << opening;
        // The heal on offer uses FinalHurt, the full share, whatever level the player's own skill
        // has.
        EXPECT_NEAR(Hero()->playerdata->FortHp, std::min(max, max * 0.1f + blood->FinalHurt * max), 0.01f)
            << opening;
        // Filled up again, so the second click cannot be refused for lack of gold.
        Live().ReviveGoldCoins = 10;
        Click("Image_HpSkill");
        EXPECT_EQ(Live().ReviveGoldCoins, 10) << "the button is off after a purchase";
        // Opening the offer again must not add a second handler, or one click would run the
        // purchase twice.
        EXPECT_EQ(UIEventListener::GET(Hud()->Image_HpSkill.Get())->OnClick.Handlers().size(), 1u);
    }
    // Short of gold: nothing bought, the gift shop opens over the frozen battle, which runs on when
    // the shop is left.
    Live().ReviveGoldCoins = 9;
    // A further opening arms the button again, so this time it is the missing gold that stops the
    // purchase.
    EventCenter::Broadcast(EventTypeEnum::OpenHpSKill);
    StepSeconds(0.4f);
    Click("Image_HpSkill");
    EXPECT_EQ(Live().ReviveGoldCoins, 9);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.f);
    Step(5);
    Click(kShopBack);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.f);
}
