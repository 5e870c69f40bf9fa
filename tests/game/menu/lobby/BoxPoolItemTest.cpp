/*
 * Checks the lobby's box slots: the countdown and price shown for a waiting box, and the ways to
 * open it by waiting, by gold or by video. Tests fill the save with Put(), load the lobby with
 * Enter(), then tap slot parts, shift the device clock or broadcast events, and read both the
 * labels and the live save. Labels follow the clock at a refresh about once a second, so tests
 * step past one before expecting a new text.
 */
#include <gtest/gtest.h>

#include "engine/core/DeviceClock.h"
#include "engine/core/SceneManager.h"
#include "game/menu/lobby/LobbySystemsFixture.h"
#include "game/menu/lobby/StandInPanels.h"
#include "menu/lobby/BoxPoolItem.h"
#include "services/AdNetworkManager.h"

TEST(BoxPoolItemFormat, CountdownTextsAndPrices) {
    struct Case {
        int level;
        double left;
        const char* text;
        int price;
    };
    // Fractions of a second are dropped, and hours or minutes appear once they are reached. Level
    // 1 costs one gold a minute and level 2 one for two minutes, rounded down but at least 1:
    // 3599.5 / 120 = 29.99 gives 29, and 59 / 60 still gives 1. Level 3 is cheaper for its time,
    // with 43199.5 s at 79.
    for (Case c : {Case{3, 43199.5, "11h59m59s", 79}, Case{1, 59.5, "59s", 1}, Case{3, 59.5, "59s", 1},
                   Case{3, 1080, "18m00s", 1}, Case{3, 540, "09m00s", 1}, Case{1, 120, "02m00s", 2},
                   Case{2, 3600, "01h00m00s", 30}, Case{2, 3599.5, "59m59s", 29}, Case{1, 60, "01m00s", 1},
                   Case{1, 59, "59s", 1}}) {
        EXPECT_EQ(BoxPoolItem::FormatLeft(c.left), c.text) << c.left;
        EXPECT_EQ(BoxPoolItem::Price(c.level, c.left), c.price) << c.level << " " << c.left;
    }
}

class BoxPoolItemTest : public LobbySystemsFixture {
protected:
    void SetUp() override {
        LobbySystemsFixture::SetUp();
        StandInPanel::Register({UIPanelType::UIOpenBoxPanel});
        SetClock("2027-01-10T10:00:00");
    }
    // A box of `level` in `slot` that entered it `ago` seconds before now.
    void Put(int slot, int level, double ago) {
        // The three lists run in parallel by slot, so they are sized together before one slot is
        // filled.
        save.BoxList.resize(3);
        save.LastGetBoxTime.resize(3);
        save.BoxReduceTime.resize(3);
        save.BoxList[slot] = level;
        save.LastGetBoxTime[slot] = engine::DateTime::Now().AddSeconds(-ago);
    }
    BoxPoolItem* Pool() { return MediumManager::Instance()->BoxPoolItem_.Get(); }
    // The path is relative to the slot's own object. A part that is not there comes back as null,
    // which Shown() reads as hidden but ClickOn() fails on.
    engine::GameObject* PartOf(int slot, const char* path) {
        engine::Transform* t = Pool()->BoxPoolList[slot]->GetTransform()->Find(path);
        return t ? t->GetGameObject() : nullptr;
    }
    std::string TimeText(int slot) { return Pool()->timeText[slot]->GetText(); }
    // Shown() looks at the whole hierarchy, so the open label counts as ready only while its
    // parent button is up too.
    bool Ready(int slot) { return !Shown(PartOf(slot, "Time")) && Shown(PartOf(slot, "btn_Open/Open")); }
};

TEST_F(BoxPoolItemTest, SlotsShowTheirBoxesAndAWonBoxStartsItsCountdown) {
    // A level 3 box waits 12 hours: 43200 - 600 = 42600 s, which the entry frames bring just under
    // 11h50m00s.
    Put(0, 3, 600);
    Put(2, 1, 700);  // the game was closed past the duration
    Enter();
    ASSERT_NE(Pool(), nullptr);
    ASSERT_EQ(Pool()->BoxPoolList.size(), 3u);
    EXPECT_EQ(TimeText(0), "11h49m59s");
    EXPECT_EQ(Pool()->textGold[0]->GetText(), "78");
    EXPECT_FALSE(Shown(PartOf(1, "Box"))) << "an empty slot";
    EXPECT_TRUE(Ready(2));
    EXPECT_TRUE(Shown(PartOf(2, "btn_Open")));
    EXPECT_EQ(PartOf(2, "btn_Open/Open")->GetComponent<engine::Text>()->GetText(), "Open");

    Live().BoxList[1] = 2;  // as the won-box popup writes it
    EventCenter::Broadcast(EventTypeEnum::AddNewBox, 1);
    EXPECT_EQ(Live().LastGetBoxTime[1], engine::DateTime::Now());
    // A step of zero length lets the slot refresh without using up time, so the full hour can be
    // matched exactly.
    Step(1, 0.f);
    EXPECT_EQ(TimeText(1), "01h00m00s");
    engine::DeviceClock::Shift(3600.5);
    Step(70);
    EXPECT_TRUE(Ready(1));
}

TEST_F(BoxPoolItemTest, GoldOpensALockedBoxAtTheShownPriceOnlyWhenTheBoxScreenComesUp) {
    // 3600 - 1199 = 2401 s; the spare second keeps the price at 2401 / 120 = 20 while the entry
    // frames run.
    Put(0, 2, 1199);  // 40 minutes left: 20 gold
    save.ReviveGoldCoins = 19;
    Enter();
    ClickOn(PartOf(0, "Box"));
    EXPECT_TRUE(Shown(PartOf(0, "btn_Open")));
    EXPECT_TRUE(Shown(PartOf(0, "btn_Video")));
    EXPECT_TRUE(Shown(PartOf(0, "btn_Open/Price")));
    EXPECT_EQ(Pool()->textGold[0]->GetText(), "20");
    ClickOn(PartOf(0, "btn_Open"));
    EXPECT_EQ(Live().ReviveGoldCoins, 19) << "not enough gold";
    EXPECT_EQ(Top(), "UITipsPanel(Clone)");
    EXPECT_EQ(MediumManager::Instance()->TipsString, "Not enough gold!");
    Step(320);  // the buttons hide 5 s after the tap
    EXPECT_FALSE(Shown(PartOf(0, "btn_Open")));
    EXPECT_FALSE(Shown(PartOf(0, "btn_Video")));

    // The price shown at the tap is charged, though the clock ran on.
    Live().ReviveGoldCoins = 100;
    ClickOn(PartOf(0, "Box"));
    // Read from the label, because over five seconds have passed since entry and the wait has
    // dropped below 2400 s.
    const std::string shown = Pool()->textGold[0]->GetText();
    engine::DeviceClock::Shift(-0.5);
    ClickOn(PartOf(0, "btn_Open"));
    EXPECT_EQ(Live().ReviveGoldCoins, 100 - std::stoi(shown));
    EXPECT_EQ(MediumManager::Instance()->OpenWhitchBox, 2);
    EXPECT_EQ(Live().BoxList[0], 2) << "the slot keeps its box until the screen is done";
    EventCenter::Broadcast(EventTypeEnum::HideOpenBox);
    EXPECT_EQ(Live().BoxList[0], 0);
    EXPECT_FLOAT_EQ(Live().BoxReduceTime[0], 0.f);
    EXPECT_FALSE(Shown(PartOf(0, "Box")));
    EventCenter::Broadcast(EventTypeEnum::HideOpenBox);  // a box opened elsewhere
    EXPECT_EQ(Live().BoxList[0], 0);
}

TEST_F(BoxPoolItemTest, WithoutTheBoxScreenNoGoldIsTaken) {
    engine::Templates::Register("Prefabs/UIPanelType/UIOpenBoxPanel", [] { return nullptr; });
    Put(0, 1, 0);
    save.ReviveGoldCoins = 50;
    Enter();
    ClickOn(PartOf(0, "Box"));
    ClickOn(PartOf(0, "btn_Open"));
    EXPECT_EQ(Live().ReviveGoldCoins, 50);
}

TEST_F(BoxPoolItemTest, VideosOpenLevelOneAndCutHalfAnHourOffHigherLevels) {
    Put(0, 1, 0);
    // The cut of 1800 s is more than the 1200 s left, so one video finishes this box; the slot
    // shows it at its next refresh, not at the payout.
    Put(1, 2, 2400);  // 20 minutes left
    Enter();
    ClickOn(PartOf(1, "Box"));
    ClickOn(PartOf(1, "btn_Video"));
    EXPECT_EQ(MediumManager::Instance()->WhitchAds, 4);
    AdNetworkManager::ApplyReward(4);
    EXPECT_FLOAT_EQ(Live().BoxReduceTime[1], 1800.f);
    EXPECT_FALSE(Ready(1));
    Step(62);
    EXPECT_TRUE(Ready(1)) << "at the next refresh";

    ClickOn(PartOf(0, "Box"));
    ClickOn(PartOf(0, "btn_Video"));
    AdNetworkManager::ApplyReward(4);
    EXPECT_EQ(Top(), "UIOpenBoxPanel(Clone)");
    EXPECT_EQ(MediumManager::Instance()->OpenWhitchBox, 1);

    // A payout for a slot that no longer holds a box does nothing.
    EventCenter::Broadcast(EventTypeEnum::HideOpenBox);
    AdNetworkManager::ApplyReward(4);
    EXPECT_FLOAT_EQ(Live().BoxReduceTime[0], 0.f);
    EXPECT_EQ(Live().BoxList[0], 0);
}

TEST_F(BoxPoolItemTest, AClockSetBackADayLengthensTheWait) {
    // 3600 - 599 = 3001 s, shown as 50m00s once the entry frames have passed. A day back makes it
    // 89401 s, and a second later just under 89400, which reads 24h49m59s. The wait is not held to
    // the level's one hour, hours do not wrap at 24, and the price grows with it: 89399 / 120 =
    // 744.
    Put(0, 2, 599);
    Enter();
    EXPECT_EQ(TimeText(0), "50m00s");
    engine::DeviceClock::Shift(-86400);
    Step(1, 1.f);  // the next refresh, a second on
    EXPECT_EQ(TimeText(0), "24h49m59s");
    EXPECT_EQ(Pool()->textGold[0]->GetText(), "744");
}
