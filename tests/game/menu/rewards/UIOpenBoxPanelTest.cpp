// The box opening screens on the real lobby: cards and copies per level, the draw rules, the commit,
// the tap and the 3-second wait, runs of boxes, the highlight and the lobby's box slot.
#include <gtest/gtest.h>

#include <numeric>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "foundation/EventCenter.h"
#include "foundation/GunData.h"
#include "foundation/GunDataManager.h"
#include "foundation/MyGame.h"
#include "foundation/SkillData.h"
#include "game/menu/rewards/CardRewardFixture.h"
#include "menu/rewards/UIOpenBoxPanel.h"

namespace {
// Counts two broadcasts that mark different ends: HideOpenBox comes once for each box,
// NewSkillRedPoint once for a whole run of boxes.
struct Heard {
    int hide = 0, red = 0;
    void Hide() { ++hide; }
    void Red() { ++red; }
    void Listen() {
        EventCenter::AddListener(EventTypeEnum::HideOpenBox, CallBack<>(this, &Heard::Hide));
        EventCenter::AddListener(EventTypeEnum::NewSkillRedPoint, CallBack<>(this, &Heard::Red));
    }
    // Removal builds new callbacks from the same object and method, so the object must stay at the
    // address it had in Listen.
    void Stop() {
        EventCenter::RemoveListener(EventTypeEnum::HideOpenBox, CallBack<>(this, &Heard::Hide));
        EventCenter::RemoveListener(EventTypeEnum::NewSkillRedPoint, CallBack<>(this, &Heard::Red));
    }
};

// Gun ids of each star in the shipped table.
constexpr int kStar1 = 1, kStar2 = 7, kStar3 = 13, kStar4 = 19;

int Sum(const std::vector<int>& v) { return std::accumulate(v.begin(), v.end(), 0); }
}  // namespace

class UIOpenBoxPanelTest : public CardRewardFixture {
protected:
    void SetUp() override {
        CardRewardFixture::SetUp();
        // One entry per gun, with gun id n at index n - 1.
        save.PlayerWeaponList.assign(27, 0);
        save.wave = 1;  // no opening chain of popups
        Own({kStar1});
    }
    void TearDown() override {
        // Runs first so that no listener outlives heard, also when an ASSERT has left a test
        // early. Tests that never listened pass through here too.
        heard.Stop();
        CardRewardFixture::TearDown();
    }
    // Replaces the whole list, so a second call drops the guns of the first. It writes to save and
    // therefore belongs before Enter; later changes go through Live().
    void Own(std::initializer_list<int> ids) {
        save.WeaponLevelList.assign(27, 0);
        for (int id : ids) save.WeaponLevelList[id - 1] = 1;
    }
    // Pushes a screen for a box of `level` and lets it start.
    UIOpenBoxPanel* Open(bool levelBox, int level) {
        MediumManager* m = MediumManager::Instance();
        (levelBox ? m->OpenWhitchLevelBox : m->OpenWhitchBox) = level;
        // Set by hand, so that finding it false after the box proves that the screen cleared it.
        m->isOpenBoxPanel = true;
        UIManager::Instance()->PushPanel(levelBox ? UIPanelType::UIOpenLevelBoxPanel
                                                  : UIPanelType::UIOpenBoxPanel);
        // Null if the top panel is of another type, which callers that care assert.
        auto* p = dynamic_cast<UIOpenBoxPanel*>(UIManager::Instance()->GetTopObj());
        Step(2);
        return p;
    }
    bool OnTop(const UIOpenBoxPanel* p) { return UIManager::Instance()->GetTopObj() == p; }
    // Steps until the taps are taken, taps (or waits the 3 s) and steps until the box is done.
    // Returns the frames from the commit to the end of the waiting.
    int RunBox(UIOpenBoxPanel* p, bool tap) {
        // The limit of 600 frames turns a box that never accepts taps into a failed check instead
        // of a hang.
        int guard = 0;
        while (!p->CanClick && guard++ < 600) Step(1);
        EXPECT_TRUE(p->CanClick);
        // Counts only the frames after the commit: at most 1 with a tap, about 180 without one.
        int waited = 0;
        if (tap) Click(p->btn_Close.Get());
        while (!p->CanClose && waited < 400) Step(1), ++waited;
        return waited;
    }
    // Expects a box that is already done, or a screen that gets there by itself, and steps until
    // it leaves the top. For a run of boxes that means after the last one.
    void Finish(UIOpenBoxPanel* p) {
        for (int guard = 0; OnTop(p) && guard < 600; ++guard) Step(1);
        EXPECT_FALSE(OnTop(p));
    }
    int CardsShown(UIOpenBoxPanel* p) {
        int n = 0;
        for (auto& c : p->itemPoolList) n += c->ActiveSelf() ? 1 : 0;
        return n;
    }
    // Visible stars of card i (its face shown), -1 for a skill card.
    int Stars(UIOpenBoxPanel* p, int i) {
        engine::Transform* pool = p->itemPoolList[i]->GetTransform()->Find("Show/StarPool");
        if (!pool->GetGameObject()->ActiveSelf()) return -1;
        int n = 0;
        for (int k = 0; k < pool->ChildCount(); ++k) n += pool->GetChild(k)->GetGameObject()->ActiveSelf();
        return n;
    }
    // Total copies of guns and skills in the live save. The difference across a box is what it
    // handed out, whichever cards were drawn.
    int AllCards() { return Sum(Live().WeaponCardNumList) + Sum(Live().SkillCardNumList); }
    Heard heard;
};

TEST_F(UIOpenBoxPanelTest, CardsAndCopiesPerLevelOfBothScreens) {
    Own({kStar1, kStar2, kStar3});
    Enter();
    struct Case {
        bool levelBox;
        int level, minCards, maxCards, copies;
    };
    // Levels outside a screen's range (0 and 5 for boxes, 13 for level boxes) give a rule of
    // zeros. Such a box deals no card but must still close and send its broadcasts.
    const Case cases[] = {
        {false, 1, 2, 4, 10},  {false, 2, 3, 6, 15},  {false, 3, 5, 8, 30}, {false, 4, 5, 8, 300},
        {false, 0, 0, 0, 0},   {false, 5, 0, 0, 0},   {true, 1, 1, 1, 5},   {true, 2, 1, 2, 10},
        {true, 3, 1, 3, 15},   {true, 4, 2, 2, 20},   {true, 5, 2, 3, 30},  {true, 6, 2, 4, 40},
        {true, 7, 3, 3, 60},   {true, 8, 3, 4, 80},   {true, 9, 3, 5, 100}, {true, 10, 4, 6, 150},
        {true, 11, 4, 7, 200}, {true, 12, 5, 8, 300}, {true, 13, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE((c.levelBox ? "level box " : "box ") + std::to_string(c.level));
        const auto rule = UIOpenBoxPanel::Rule(c.levelBox, c.level);
        EXPECT_EQ(rule.minCards, c.minCards);
        EXPECT_EQ(rule.maxCards, c.maxCards);
        EXPECT_EQ(rule.copies, c.copies);
        const int before = AllCards();
        // Assigning resets the counts in place and keeps the address. Listen here and Stop at the
        // end of the round must stay paired, or the next round would count double.
        heard = {};
        heard.Listen();
        UIOpenBoxPanel* p = Open(c.levelBox, c.level);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->levelBox, c.levelBox);
        Step(3);
        EXPECT_NEAR(p->bgImage->Alpha(), 120.f / 255.f, 1e-4f) << "the backdrop dims";
        EXPECT_GE(p->ItemNum, c.minCards);
        EXPECT_LE(p->ItemNum, c.maxCards);
        // CardNum is the number of copies on each card, while ItemNum is the number of cards.
        EXPECT_EQ(p->CardNum, c.copies);
        RunBox(p, true);
        EXPECT_EQ(CardsShown(p), p->ItemNum);
        // Each card adds the same number of copies: three cards from a level 1 box add 3 * 10 =
        // 30.
        EXPECT_EQ(AllCards() - before, p->ItemNum * c.copies);
        Finish(p);
        EXPECT_EQ(heard.hide, 1);
        EXPECT_EQ(heard.red, 1);
        EXPECT_FALSE(MediumManager::Instance()->isOpenBoxPanel);
        // -1 is the resting value, reached again when no box is left to open.
        EXPECT_EQ(MediumManager::Instance()->BuyManyBox, -1);
        heard.Stop();
    }
}

TEST_F(UIOpenBoxPanelTest, TheFirstCardIsAGunOfTheLevelsQuality) {
    // One gun each of stars 1 to 3, so every quality asked for below can be met without falling
    // back to a lower star.
    Own({kStar1, kStar2, kStar3});
    Enter();
    struct Case {
        bool levelBox;
        int level, quality;
    };
    for (Case c : {Case{false, 1, 1}, Case{false, 2, 2}, Case{false, 3, 3}, Case{false, 4, 3},
                   Case{true, 1, 1}, Case{true, 2, 2}, Case{true, 7, 3}, Case{true, 12, 3}}) {
        SCOPED_TRACE((c.levelBox ? "level box " : "box ") + std::to_string(c.level));
        UIOpenBoxPanel* p = Open(c.levelBox, c.level);
        RunBox(p, true);
        EXPECT_EQ(Stars(p, 0), c.quality);
        ASSERT_FALSE(p->GunDataDic.empty());
        // The pair's first member is an index from 0, while GetGunInfo takes ids from 1.
        EXPECT_EQ(GunDataManager::GetGunInfo(p->GunDataDic[0].first + 1)->Star, c.quality);
        // The smallest box holds a single card, so that card being a gun leaves no skill at all.
        if (c.levelBox && c.level == 1) {
            EXPECT_EQ(p->ItemNum, 1);
            EXPECT_EQ(p->GunDataDic[0].second, 5);
            EXPECT_TRUE(p->SkillDataDic.empty());
        }
        Finish(p);
    }
}

TEST_F(UIOpenBoxPanelTest, StarFourBranch) {
    // The cases below rest on these two ids having these stars, so a changed gun table stops the
    // test here.
    ASSERT_EQ(GunDataManager::GetGunInfo(kStar3)->Star, 3);
    ASSERT_EQ(GunDataManager::GetGunInfo(kStar4)->Star, 4);
    Own({kStar1, kStar3});
    Enter();
    UIOpenBoxPanel* p = Open(false, 3);
    // Stops the screen's own dealing, so that the direct CardOpen calls below make the only draws.
    p->StopAllRoutines();
    // The lists are indexed by star minus 1. This copy puts star 3 back for cases that need it.
    const auto star3 = p->TotalgunDatas[2];
    ASSERT_EQ(star3.size(), 1u);
    struct Case {
        const char* name;
        bool star3, star4;
        double r;  // the star-4 draw; < 0 leaves it to the generator
        int star, stars;
    };
    // Without a star-4 gun the card takes star 3, and without that star 1. With a star-4 gun and
    // no star 3 the draw decides: 0.5 gives star 4, while exactly 0 still ends at star 1.
    const Case cases[] = {{"no star-4 gun owned", true, false, -1, 3, 3},
                          {"no star-4 gun nor star 3", false, false, -1, 1, 1},
                          {"star 4 and no star 3", false, true, 0.5, 4, 4},
                          {"star 4 and no star 3, r exactly 0", false, true, 0.0, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        p->TotalgunDatas[2] = c.star3 ? star3 : decltype(star3){};
        Live().WeaponLevelList[kStar4 - 1] = c.star4 ? 1 : 0;
        // Emptied so that a star-4 gun from an earlier case is not carried into this one.
        MediumManager::Instance()->Fourgun.clear();
        p->GunDataDic.clear();
        p->ItemNum = 1;
        // Card 0: the kind draw (always a gun), then the star-4 draw.
        if (c.r >= 0) engine::Random::QueueNext({0.9, c.r});
        ForgetSounds();
        p->CardOpen(0, p->itemPoolList[0]->GetTransform()->Find("Bg")->GetGameObject());
        ASSERT_EQ(p->GunDataDic.size(), 1u);
        EXPECT_EQ(GunDataManager::GetGunInfo(p->GunDataDic[0].first + 1)->Star, c.star);
        EXPECT_EQ(Stars(p, 0), c.stars);
        EXPECT_EQ(Played("level3card"), c.star != 1) << "quality 3 sounds, star-4 guns included";
        // Nothing left in the queue means that the card used both planned draws, so the result did
        // come from c.r.
        EXPECT_EQ(engine::Random::QueuedCount(), 0u);
    }
}

TEST_F(UIOpenBoxPanelTest, NoGunToFallBackOnGivesASkillCardAndNoSkillSkipsTheCard) {
    Enter();
    // First round: with no gun list filled, the card turns into a skill. Second round: the skills
    // are gone too, so the card is hidden and nothing is recorded.
    for (bool skills : {true, false}) {
        SCOPED_TRACE(skills ? "skills left" : "no skills either");
        UIOpenBoxPanel* p = Open(false, 3);
        p->StopAllRoutines();
        for (auto& list : p->TotalgunDatas) list.clear();
        if (!skills) p->TotalSkillDatas[0].clear();
        p->ItemNum = 1;
        p->itemPoolList[0]->SetActive(true);
        p->CardOpen(0, p->itemPoolList[0]->GetTransform()->Find("Bg")->GetGameObject());
        EXPECT_TRUE(p->GunDataDic.empty());
        EXPECT_EQ(p->SkillDataDic.size(), skills ? 1u : 0u);
        EXPECT_EQ(p->itemPoolList[0]->ActiveSelf(), skills);
        if (skills) {
            EXPECT_EQ(Stars(p, 0), -1);
        }
        // Starts the sequence again after StopAllRoutines. ItemNum is then set to 0, so there is
        // no card to wait for and Finish can see the screen leave.
        p->Init();  // the box still runs to its end
        p->ItemNum = 0;
        Finish(p);
    }
}

TEST_F(UIOpenBoxPanelTest, CommitAddsCopiesAndSetsTheNewFlag) {
    // The flag becomes 1 when the gun had no cards and level 0, whatever it held before. Three
    // cards or level 2 beforehand leave it at 0.
    Enter();
    struct Case {
        int cards, level, flag, newFlag;
    };
    // The one owned star-1 gun holds the one card of a level-1 level box.
    for (Case c :
         {Case{0, 0, 0, 1}, Case{0, 0, 2, 1}, Case{0, 0, 1, 1}, Case{3, 0, 0, 0}, Case{0, 2, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.cards << " cards, level " << c.level << ", flag " << c.flag);
        Live().WeaponCardNumList[kStar1 - 1] = c.cards;
        Live().WeaponLevelList[kStar1 - 1] = c.level;
        Live().NewNewWeapon[kStar1 - 1] = c.flag;
        UIOpenBoxPanel* p = Open(true, 1);
        RunBox(p, true);
        EXPECT_EQ(Live().WeaponCardNumList[kStar1 - 1], c.cards + 5);
        EXPECT_EQ(Live().NewNewWeapon[kStar1 - 1], c.newFlag);
        Finish(p);
    }
}

TEST_F(UIOpenBoxPanelTest, TwoCardsOfOneGunAddUp) {
    Enter();
    // Level 1: every gun card is the one owned star-1 gun (quality 2 falls back to star 1).
    for (int tries = 0; tries < 10; ++tries) {
        UIOpenBoxPanel* p = Open(false, 1);
        RunBox(p, true);
        // Ten copies per card at this level, so 20 copies under one gun mean two cards were merged
        // into one entry.
        const int guns = p->GunDataDic.empty() ? 0 : p->GunDataDic[0].second / 10;
        ASSERT_LE(p->GunDataDic.size(), 1u);
        Finish(p);
        // The number of gun cards is random, so boxes with fewer than two are opened and finished
        // until one serves.
        if (guns >= 2) return;
    }
    FAIL() << "no level-1 box with two gun cards in ten";
}

TEST_F(UIOpenBoxPanelTest, ATapEndsTheWaitingAtOnceElseThreeSecondsAndATimerNeverEndsTheNextBox) {
    Enter();
    // From the resting -1 this gives 1. Each finished box takes one off, so the value is 0 during
    // the second box and -1 at the end.
    MediumManager::Instance()->BuyManyBox += 2;  // a run of two
    UIOpenBoxPanel* p = Open(true, 1);
    // A tap before the commit does nothing.
    Click(p->btn_Close.Get());
    Step(1);
    EXPECT_FALSE(p->CanClose);
    EXPECT_LE(RunBox(p, true), 1);
    // The second box: its own 3 s, the first box's timer stopped at the tap.
    for (int guard = 0; p->CanClose && guard < 300; ++guard) Step(1);
    const int waited = RunBox(p, false);
    // 3 s at 60 frames a second. A timer left over from the first box would end this wait early.
    EXPECT_NEAR(waited, 180, 2);
    Finish(p);
}

TEST_F(UIOpenBoxPanelTest, ARunOfTwoBoxes) {
    Enter();
    heard.Listen();
    MediumManager* m = MediumManager::Instance();
    m->BuyManyBox += 2;  // as a doubled sign-in reward does
    const int before = AllCards();
    UIOpenBoxPanel* p = Open(false, 2);
    int committed = 0;
    RunBox(p, true);
    // ItemNum belongs to the current box and is drawn anew for the next, so it is added up before
    // moving on. Each card carries 15 copies at level 2.
    committed += p->ItemNum * 15;
    EXPECT_EQ(AllCards() - before, committed);
    for (int guard = 0; p->CanClose && guard < 300; ++guard) Step(1);
    // Between the boxes the first has been announced as closed, but the red point waits for the
    // end of the run and the same screen stays on top.
    EXPECT_EQ(heard.hide, 1);
    EXPECT_EQ(heard.red, 0);
    EXPECT_TRUE(OnTop(p));
    EXPECT_EQ(m->BuyManyBox, 0);
    RunBox(p, true);
    committed += p->ItemNum * 15;
    EXPECT_EQ(AllCards() - before, committed);
    Finish(p);
    EXPECT_EQ(heard.hide, 2);
    EXPECT_EQ(heard.red, 1);
    EXPECT_FALSE(m->isOpenBoxPanel);
    EXPECT_EQ(m->BuyManyBox, -1);
}

TEST_F(UIOpenBoxPanelTest, OneHighlightPulsesAndItStopsAtTheEndOfARun) {
    Enter();
    UIOpenBoxPanel* p = Open(false, 3);
    int most = 0;
    while (!p->CanClick) {
        Step(1);
        int lit = 0;
        for (auto& img : p->bladeImage) lit += img->Alpha() > 0.f;
        // Keeps the highest count of any frame, so two highlights lit together for a single frame
        // would already fail.
        most = std::max(most, lit);
    }
    EXPECT_EQ(most, 1);
    // The pulse goes on through the waiting after the last card; it ends only with the run.
    EXPECT_TRUE(p->doblade.IsPlaying());
    Click(p->btn_Close.Get());
    Finish(p);
    EXPECT_FALSE(p->doblade.IsPlaying());
    for (auto& img : p->bladeImage) EXPECT_EQ(img->Alpha(), 0.f);
}

TEST_F(UIOpenBoxPanelTest, PressingACardBackTurnsItAndNoCardTurnsTwice) {
    Enter();
    UIOpenBoxPanel* p = Open(false, 3);
    // Card 0 is left alone; the second card is turned by hand as soon as it has been dealt.
    engine::GameObject* card = p->itemPoolList[1].Get();
    while (!card->ActiveSelf()) Step(1);
    Click(card->GetTransform()->Find("Bg")->GetGameObject());
    // The second tap on the same card must change nothing. Another turn would raise openNum and
    // record a further draw.
    Click(card->GetTransform()->Find("Bg")->GetGameObject());
    Step(12);  // 0.2 s after the tap, before the card would turn itself
    EXPECT_TRUE(p->ClickBool[1]);
    EXPECT_TRUE(card->GetTransform()->Find("Show")->GetGameObject()->ActiveSelf());
    RunBox(p, true);
    EXPECT_EQ(p->openNum, p->ItemNum);
    // Each card is worth 30 copies at level 3, so dividing gives back the number of cards even
    // when two share a gun: 60 copies count as 2. A card turned twice would push the sum above
    // ItemNum.
    int drawn = 0;
    for (auto& [id, copies] : p->GunDataDic) drawn += copies / 30;
    for (auto& [id, copies] : p->SkillDataDic) drawn += copies / 30;
    EXPECT_EQ(drawn, p->ItemNum);
    Finish(p);
}
