// The lobby's entry after a battle: the START gate, the box popup and the chain of popups.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/DateTime.h"
#include "engine/render/ParticleSystem.h"
#include "foundation/EventCenter.h"
#include "game/menu/lobby/LobbyFixture.h"
#include "game/menu/lobby/StandInPanels.h"
#include "menu/lobby/UIFightPowerPanel.h"

namespace {
using K = UIPanelType;
}

// The fields below hold one case's battle result. A test sets them and `save` before Enter, and
// Prepare passes them on to MediumManager. Once the lobby runs, the save is read and changed
// through Live() instead.
class UIMainPanelEntryTest : public LobbyFixture {
protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        StandInPanel::Register({K::UISignInPanel, K::UIPrizePanel, K::UIGetBoxPanel, K::UIGetNullBoxPanel,
                                K::UISuperGiftBox, K::UIThanksPanel});
    }
    void Prepare(MediumManager& m) override {
        m.lastMissionStarCount = stars;
        m.BoxNumLevel = box;
        m.needShowStageReward = stageReward;
        m.FailedTips = failed;
        m.OpenFirstPanel = openFirst;
    }
    // Game time at which `cond` first holds, counted from the entry.
    double TimeUntil(const std::function<bool()>& cond) {
        // The clock is read when this is called, so a caller that wants the time since the entry
        // must not step in between. The wait gives up after 400 steps and fails the test.
        const double start = engine::Time::TimeSinceStart();
        EXPECT_TRUE(StepUntil(cond, 400));
        return engine::Time::TimeSinceStart() - start;
    }
    // Gives the game time of the first popup of that kind, or -1 if none has opened yet; callers
    // therefore test for >= 0.
    double Pushed(const std::string& kind) const {
        for (auto& [k, t] : standInJournal)
            if (k == kind) return t;
        return -1;
    }
    // Calling TearDown and SetUp by hand keeps these values, as the fixture object stays the same.
    // A test with several entries has to set again whatever must differ.
    int stars = 0, box = 0;
    bool stageReward = false, failed = false;
    // With all three set, the sign-in, wheel and thanks popups stay away, which gives the badge
    // and toast tests a quiet lobby.
    std::array<bool, 3> openFirst{};
};

TEST_F(UIMainPanelEntryTest, StarsHoldStartAndTheWonBox) {
    struct Case {
        int stars;
        double start, box;
    };
    // From one star on, START opens at 0.8 s + 0.4 s per star, e.g. 0.8 + 2 * 0.4 = 1.6 s, and the
    // box follows 0.2 s later. Without stars START is open at once, but the box still waits a full
    // second.
    for (Case c : {Case{0, 0.0, 1.0}, Case{1, 1.2, 1.4}, Case{2, 1.6, 1.8}, Case{3, 2.0, 2.2}}) {
        SCOPED_TRACE(c.stars);
        stars = c.stars;
        box = 2;
        save.wave = 2;
        Enter(0);
        const double entered = engine::Time::TimeSinceStart();
        MediumManager* m = MediumManager::Instance();
        EXPECT_TRUE(m->isOpenBoxPanel);
        double opened = TimeUntil([m] { return m->CouldToStart; });
        // The tolerance is one and a half frames, 0.025 s, because a condition can only be noticed
        // on a frame boundary.
        EXPECT_NEAR(opened, c.start, 1.5 / 60.0);
        ASSERT_TRUE(StepUntil([this] { return Pushed("UIGetBoxPanel") >= 0; }, 400));
        EXPECT_NEAR(Pushed("UIGetBoxPanel") - entered, c.box, 1.5 / 60.0);
        // The won box is looked up one frame after its popup; level 2 has then gone into the first
        // slot.
        Step();
        EXPECT_EQ(Live().BoxList[0], 2);
        // Each case needs a fresh lobby. SetUp comes last so that the framework's own TearDown
        // after the final case finds a world to take down.
        TearDown();
        SetUp();
    }
}

TEST_F(UIMainPanelEntryTest, FullSlotsGiveTheNullBoxOffer) {
    // All three slots are taken, so the won box has nowhere to go. 100 frames are about 1.7 s,
    // past the 1 s at which the box popup is due without stars.
    save.BoxList = {1, 2, 3};
    box = 1;
    save.wave = 2;
    Enter(100);
    EXPECT_EQ(StandInPanel::Kinds(), (std::vector<std::string>{"UIGetNullBoxPanel"}));
}

TEST_F(UIMainPanelEntryTest, SignInThenWheelFromLevelFourOnceTheBoxIsDone) {
    save.wave = 3;
    stageReward = true;
    Enter(120);
    EXPECT_TRUE(StandInPanel::Kinds().empty()) << "level 3: nothing offered";
    TearDown();
    SetUp();
    save.wave = 4;
    box = 1;
    stageReward = true;
    Enter(200);
    EXPECT_EQ(StandInPanel::Kinds(), (std::vector<std::string>{"UIGetBoxPanel", "UISuperGiftBox"}));
    StandInPanel::Close(K::UISuperGiftBox);
    // From here each popup opens only when the one before it closes. Kinds() lists what was
    // opened, in order, so back() is the newest popup.
    Step(10);
    EXPECT_EQ(StandInPanel::Kinds().back(), "UISignInPanel");
    Step(30);
    EXPECT_EQ(StandInPanel::Kinds().back(), "UISignInPanel") << "the wheel waits for the sign-in panel";
    StandInPanel::Close(K::UISignInPanel);
    Step(10);
    EXPECT_EQ(StandInPanel::Kinds().back(), "UIPrizePanel");
    StandInPanel::Close(K::UIPrizePanel);
    // A second entry in the same run offers neither again.
    standInJournal.clear();
    MediumManager::Instance()->BoxNumLevel = 0;  // the next battle's start would clear it
    // A plain scene load stays in the same run, whereas TearDown and SetUp would begin a new one,
    // in which both popups are due again. The journal had to be emptied first, or the popups of
    // the first entry would still be listed.
    engine::SceneManager::LoadSceneImmediate("MainScene");
    Step(200);
    EXPECT_TRUE(StandInPanel::Kinds().empty());
}

TEST_F(UIMainPanelEntryTest, ThanksFollowOnEverySixthLevelAfterTheOtherPopups) {
    // Level 12 is a multiple of six and needToShowMark is on, so the thanks are due, but they
    // queue behind sign-in and wheel.
    save.wave = 12;
    save.needToShowMark = true;
    Enter(120);
    EXPECT_EQ(StandInPanel::Kinds(), (std::vector<std::string>{"UISignInPanel"}));
    StandInPanel::Close(K::UISignInPanel);
    Step(10);
    StandInPanel::Close(K::UIPrizePanel);
    Step(10);
    EXPECT_EQ(StandInPanel::Kinds().back(), "UIThanksPanel");
    TearDown();
    SetUp();
    save.wave = 12;
    // Same level with the mark off: the flags below silence sign-in and wheel, so an empty list
    // shows that the level alone does not bring the thanks.
    save.needToShowMark = false;
    openFirst = {true, true, true};
    Enter(120);
    EXPECT_TRUE(StandInPanel::Kinds().empty());
}

TEST_F(UIMainPanelEntryTest, TheFailureHintOnlyUpToLevelThirty) {
    for (auto [wave, shown] : {std::pair{30, true}, std::pair{31, false}}) {
        save.wave = wave;
        failed = true;
        openFirst = {true, true, true};
        Enter(60);
        EXPECT_EQ(Frame()->FailTipsPar->GetGameObject()->ActiveSelf(), shown) << wave;
        // Showing the hint uses up the flag. At level 31 nothing is shown and the flag stays set.
        EXPECT_EQ(MediumManager::Instance()->FailedTips, !shown) << wave;
        TearDown();
        SetUp();
    }
}

TEST_F(UIMainPanelEntryTest, TimedGiftBadgeCountsReadyGifts) {
    engine::DateTime now = engine::DateTime::Now();
    save.FirstEnterGame = false;  // a first start stamps both gifts with now
    // 7300 s are 2 h and 100 s, 43300 s are 12 h and 100 s; at these ages both gifts count as
    // ready.
    save.LastGainRewardTime = now.AddSeconds(-7300);
    save.LastDailyRewardGainTime = now.AddSeconds(-43300);
    openFirst = {true, true, true};
    Enter(3);
    UIMainPanel* f = Frame();
    EXPECT_TRUE(f->image_RedPoint->ActiveSelf());
    EXPECT_EQ(f->text_Red->GetText(), "2");
    EventCenter::Broadcast(EventTypeEnum::OutSideCloseRed, 1);
    EXPECT_EQ(f->text_Red->GetText(), "1");
    EventCenter::Broadcast(EventTypeEnum::OutSideCloseRed, 2);
    EXPECT_FALSE(f->image_RedPoint->ActiveSelf());
}

TEST_F(UIMainPanelEntryTest, WheelAndSignInBadgesReadElapsedTime) {
    struct Case {
        double rotatedAgo, signedAgo;
        bool wheel, sign;
    };
    const double h = 3600;
    // The first case stays just short of 12 h for the wheel and of 24 h for the sign-in, the
    // second is 5 s past both. The third puts the stamps two days into the future, as after a
    // clock set back: negative elapsed time lights neither badge.
    for (Case c : {Case{11 * h + 59 * 60, 23 * h, false, false}, Case{12 * h + 5, 24 * h + 5, true, true},
                   Case{-2 * 24 * h, -2 * 24 * h, false, false}}) {
        engine::DateTime now = engine::DateTime::Now();
        save.LastRotateTime = now.AddSeconds(-c.rotatedAgo);
        save.LastSignInTime = now.AddSeconds(-c.signedAgo);
        openFirst = {true, true, true};
        Enter(20);
        EXPECT_EQ(Stage()->RotateRedPoint->ActiveSelf(), c.wheel) << c.rotatedAgo;
        EXPECT_EQ(Stage()->image_SignInRed->ActiveSelf(), c.sign) << c.signedAgo;
        TearDown();
        SetUp();
    }
}

// Elapsed whole days, not calendar days: signed at 23:30, back at 00:30 the next day is no new day.
TEST_F(UIMainPanelEntryTest, ASignInJustBeforeMidnightIsNotYesterday) {
    SetClock("2026-03-02T00:30:00");
    save.LastSignInTime = *engine::DateTime::Parse("2026-03-01T23:30:00");
    save.LastRotateTime = *engine::DateTime::Parse("2026-03-01T12:30:00");
    openFirst = {true, true, true};
    Enter(20);
    EXPECT_FALSE(Stage()->image_SignInRed->ActiveSelf());
    EXPECT_TRUE(Stage()->RotateRedPoint->ActiveSelf()) << "12 h since the free spin";
    // OfflineHours matches the gap since LastRotateTime, 12:30 to 00:30, and not the single hour
    // since the sign-in.
    EXPECT_EQ(Stage()->OfflineHours, 12);
}

TEST_F(UIMainPanelEntryTest, TheToastCountsFromTheLastShownPower) {
    openFirst = {true, true, true};
    save.FightPower = 1200;
    Enter(3);
    MediumManager* m = MediumManager::Instance();
    EXPECT_EQ(m->LastFightPower, 1200);
    // Unchanged: no count, ShowPower at 0.5 s.
    Frame()->text_Name->SetText("stale");
    m->ShowPowerFight();
    // The "stale" text shows whether ShowPower has rewritten the name: 25 frames are 0.42 s, still
    // before it, and 12 more make 0.62 s, after it.
    Step(25);
    EXPECT_EQ(Frame()->text_Name->GetText(), "stale");
    Step(12);
    EXPECT_EQ(Frame()->text_Name->GetText(), "1200");
    Step(30);
    engine::GameObject* toast = nullptr;
    // Matching part of the name also accepts a copy whose name carries an addition, and inactive
    // children are searched too.
    for (engine::Transform* c : UIManager::Instance()->CanvasTransform()->Children())
        if (c->GetGameObject()->Name().find("UIFightPowerPanel") != std::string::npos)
            toast = c->GetGameObject();
    ASSERT_NE(toast, nullptr);
    EXPECT_FALSE(toast->ActiveSelf()) << "hidden after a second";
    // 1200 -> 1250: counts for 0.5 s; the deactivation ends it before ShowPower.
    Live().FightPower = 1250;
    Frame()->text_Name->SetText("stale");
    m->ShowPowerFight();
    Step(2);
    // LastFightPower takes the new value at once, while the text is still counting towards it.
    EXPECT_EQ(m->LastFightPower, 1250);
    auto* text = toast->GetComponent<UIFightPowerPanel>()->text_FightPower.Get();
    int mid = std::stoi(text->GetText());
    EXPECT_GT(mid, 1200);
    EXPECT_LT(mid, 1250);
    Step(70);
    EXPECT_EQ(text->GetText(), "1250");
    EXPECT_EQ(Frame()->text_Name->GetText(), "stale");
    // Two within a second: a second copy.
    m->ShowPowerFight();
    Step(10);
    m->ShowPowerFight();
    int copies = 0;
    for (engine::Transform* c : UIManager::Instance()->CanvasTransform()->Children())
        copies += c->GetGameObject()->Name().find("UIFightPowerPanel") != std::string::npos;
    // Four calls in this test leave two copies: a hidden toast is used again, one still on show is
    // not.
    EXPECT_EQ(copies, 2);
}
