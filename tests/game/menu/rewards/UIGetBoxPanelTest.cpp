// The won-box popups on the lobby's own entry after a won battle: the fly into the first empty
// slot, and with three full slots the gold, video and give-up ways out.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "foundation/AudioMananger.h"
#include "foundation/EventCenter.h"
#include "game/menu/lobby/LobbySystemsFixture.h"
#include "game/menu/lobby/StandInPanels.h"
#include "menu/lobby/BoxPoolItem.h"
#include "menu/rewards/UIGetBoxPanel.h"
#include "menu/rewards/UIGetNullBoxPanel.h"
#include "services/LogServerManager.h"
#include "support/LoopbackServer.h"

// Enters the lobby with a won box waiting and stops when the matching popup is up. A test sets
// level and the slots first, then calls EnterUntil, because the popup is chosen while the lobby
// starts: UIGetBoxPanel when a slot is empty, UIGetNullBoxPanel when the three are full.
class WonBoxTest : public LobbySystemsFixture {
protected:
    void SetUp() override {
        LobbySystemsFixture::SetUp();
        StandInPanel::Register({UIPanelType::UIOpenBoxPanel});
        save.NeedShowTutorial = false;
        save.wave = 2;  // no opening chain after the popup
    }
    // Runs as part of entering the lobby, so a change to level takes effect at the next entry.
    void Prepare(MediumManager& m) override { m.BoxNumLevel = level; }
    // Enters the lobby and steps until the popup of `kind` is on top.
    // Enters the lobby (again) and steps until the popup of `kind` has started on top.
    template <class T>
    T* EnterUntil(UIPanelType kind) {
        Enter();
        // Set after the entry, so Rec() gives the save for the first round of a loop and the live
        // record for later ones.
        once_ = true;
        // A non-fatal check, since gtest's fatal ones need a void function. The caller tests the
        // returned pointer for null instead.
        EXPECT_TRUE(StepUntil([&] { return OnTop(kind); }, 200));
        Step(1);
        return Panel<T>(kind);
    }
    // The record the next entry plays on: the save file the first time, then the live record.
    SaveData& Rec() { return once_ ? Live() : save; }
    bool once_ = false;
    int level = 1;
};

TEST_F(WonBoxTest, TheBoxFliesIntoTheFirstEmptySlotAndTheSlotStarts) {
    struct Case {
        std::vector<int> slots;
        int level, index;
    };
    // A 0 is an empty slot and other values are box levels. For {2, 0, 0} with a level 3 box the
    // first 0 is at index 1, so the list becomes {2, 3, 0}.
    for (Case c : {Case{{2, 0, 0}, 3, 1}, Case{{0, 0, 0}, 1, 0}, Case{{3, 1, 0}, 2, 2}}) {
        SCOPED_TRACE(c.index);
        level = c.level;
        Rec().BoxList = c.slots;
        auto* p = EnterUntil<UIGetBoxPanel>(UIPanelType::UIGetBoxPanel);
        ASSERT_NE(p, nullptr);
        const double start = engine::Time::TimeSinceStart();
        EXPECT_TRUE(MediumManager::Instance()->isOpenBoxPanel);
        ASSERT_TRUE(StepUntil([] { return !MediumManager::Instance()->isOpenBoxPanel; }, 300));
        // The flight takes 1.5 seconds. The margin of three frames, 0.05 s, covers the steps
        // between the popup's start and the readings.
        EXPECT_NEAR(engine::Time::TimeSinceStart() - start, 1.5, 3.0 / 60.0);
        EXPECT_EQ(p->index, c.index);
        std::vector<int> want = c.slots;
        // Just the target slot may change, so the complete list is compared and not the one entry.
        want[c.index] = c.level;
        EXPECT_EQ(Live().BoxList, want);
        EXPECT_FALSE(OnTop(UIPanelType::UIGetBoxPanel));
        // The lobby's slot heard of it: it shows the box and its timer.
        BoxPoolItem* row = MediumManager::Instance()->BoxPoolItem_.Get();
        ASSERT_NE(row, nullptr);
        // Read from the row of the current lobby, because each round enters the lobby again.
        engine::Transform* slot = row->BoxPoolList[c.index]->GetTransform();
        EXPECT_TRUE(slot->Find("Box")->GetGameObject()->ActiveInHierarchy());
        EXPECT_TRUE(slot->Find("Time")->GetGameObject()->ActiveInHierarchy());
        EXPECT_EQ(AudioMananger::GetAudioMananger()->AudioDictionary.count("StarFall"), 1u);
    }
}

TEST_F(WonBoxTest, FullSlotsOfferTheBoxForGoldAndTipWhenOneGoldShort) {
    struct Case {
        int level, price;
        bool video;
    };
    // The price grows with the level, and the video is offered for level 1 alone.
    for (Case c : {Case{1, 10, true}, Case{2, 30, false}, Case{3, 80, false}}) {
        SCOPED_TRACE(c.level);
        level = c.level;
        Rec().BoxList = {1, 2, 3};
        // One gold under the price is the largest amount that must still be refused.
        Rec().ReviveGoldCoins = c.price - 1;
        Rec().FightPower = 5;
        auto* p = EnterUntil<UIGetNullBoxPanel>(UIPanelType::UIGetNullBoxPanel);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->text_Money->GetText(), std::to_string(c.price));
        EXPECT_EQ(Shown(p->btn_Video), c.video);
        EXPECT_EQ(p->text_Title->GetText(), "Box slots full");
        MediumManager::Instance()->TipsString.clear();
        Press(p->btn_Yes);
        EXPECT_EQ(MediumManager::Instance()->TipsString, "Not enough gold!");
        EXPECT_EQ(Live().ReviveGoldCoins, c.price - 1);
        Step(70);  // the tip closes
        EXPECT_TRUE(OnTop(UIPanelType::UIGetNullBoxPanel));

        // Exactly the price is enough and leaves 0. The popup is still open after the refusal, so
        // the same button is pressed again.
        Live().ReviveGoldCoins = c.price;
        Press(p->btn_Yes);
        EXPECT_EQ(Live().ReviveGoldCoins, 0);
        EXPECT_EQ(Live().FightPower, 5) << "spending here raises no fight power";
        EXPECT_EQ(MediumManager::Instance()->OpenWhitchBox, c.level);
        EXPECT_TRUE(OnTop(UIPanelType::UIOpenBoxPanel));
        EXPECT_TRUE(MediumManager::Instance()->isOpenBoxPanel) << "the box screen clears it at its end";
        // The box goes straight to the box screen, so the full slots keep their contents.
        EXPECT_EQ(Live().BoxList, (std::vector<int>{1, 2, 3}));
    }
}

TEST_F(WonBoxTest, GivingTheBoxUpClearsTheFlagAtOnce) {
    level = 2;
    save.BoxList = {1, 1, 1};
    // There is gold enough for the level 2 box at 30, so an unchanged 100 shows that giving up
    // costs nothing.
    save.ReviveGoldCoins = 100;
    auto* p = EnterUntil<UIGetNullBoxPanel>(UIPanelType::UIGetNullBoxPanel);
    ASSERT_NE(p, nullptr);
    Press(p->btn_No);
    // Checked without a step in between: the flag must fall during the press itself.
    EXPECT_FALSE(MediumManager::Instance()->isOpenBoxPanel);
    EXPECT_FALSE(OnTop(UIPanelType::UIGetNullBoxPanel));
    EXPECT_EQ(Live().ReviveGoldCoins, 100);
    EXPECT_EQ(Live().BoxList, (std::vector<int>{1, 1, 1}));
}

TEST_F(WonBoxTest, ButtonsActOnThePressAndNotOnTheClick) {
    level = 1;
    save.BoxList = {1, 1, 1};
    save.ReviveGoldCoins = 100;
    auto* p = EnterUntil<UIGetNullBoxPanel>(UIPanelType::UIGetNullBoxPanel);
    ASSERT_NE(p, nullptr);
    // Cleared so that a video request would leave a trace. The other buttons would show as spent
    // gold, a closed popup or a lowered flag.
    MediumManager::Instance()->WhitchAds = 0;
    for (auto* b : {&p->btn_Yes, &p->btn_No, &p->btn_Video}) ClickOn(*b);
    Step(2);
    EXPECT_TRUE(OnTop(UIPanelType::UIGetNullBoxPanel));
    EXPECT_EQ(Live().ReviveGoldCoins, 100);
    EXPECT_EQ(MediumManager::Instance()->WhitchAds, 0);
    EXPECT_TRUE(MediumManager::Instance()->isOpenBoxPanel);
}

TEST_F(WonBoxTest, ALevelOneBoxByVideoOpensAndReportsItsEvent) {
    LoopbackServer server;
    // The address is set before the lobby is entered, so the event ends up at the local server
    // declared above.
    engine::Application::SetSetting("services.eventServer", server.Base());
    level = 1;
    save.BoxList = {2, 2, 2};
    // With no gold at all, the box can be had by the video alone.
    save.ReviveGoldCoins = 0;
    auto* p = EnterUntil<UIGetNullBoxPanel>(UIPanelType::UIGetNullBoxPanel);
    ASSERT_NE(p, nullptr);
    Press(p->btn_Video);
    EXPECT_EQ(MediumManager::Instance()->WhitchAds, 3);
    Step(5);
    EXPECT_TRUE(OnTop(UIPanelType::UIGetNullBoxPanel)) << "nothing happens before the reward";
    EventCenter::Broadcast(EventTypeEnum::NullPosCallBack);  // the code-3 video was watched
    EXPECT_TRUE(OnTop(UIPanelType::UIOpenBoxPanel));
    EXPECT_EQ(MediumManager::Instance()->OpenWhitchBox, 1);
    EXPECT_EQ(Live().ReviveGoldCoins, 0);
    // The report travels over a socket and may arrive some frames later, so this is polled by
    // StepUntil and not checked once.
    auto reported = [&] {
        // Kept in a local, so that begin and end belong to the same list even while requests still
        // come in.
        auto got = server.Received();
        return std::any_of(got.begin(), got.end(), [](const LoopbackServer::Request& r) {
            return r.path == "/event/" && r.body.find(R"("name":"广告_开启多余箱子")") != std::string::npos;
        });
    };
    EXPECT_TRUE(StepUntil(reported, 300));
}
