#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/foundation/MediumFixture.h"
#include "game/menu/lobby/StandInPanels.h"
#include "game/menu/rewards/GiftShopFixture.h"
#include "menu/rewards/UIBuyGiftPanel.h"

class UIBuyGiftPanelTest : public GiftShopFixture {
protected:
    void SetUp() override {
        GiftShopFixture::SetUp();
        ClockAt(0);
    }
    // Pushed outside a frame: the timers have read the clock as set, and no frame has moved it.
    UIBuyGiftPanel* Push(int layout = 0) {
        // The layout is chosen before the push because the panel takes it from MediumManager and
        // not from an argument.
        MediumManager::Instance()->ShowWhitchBuyBox = layout;
        UIManager::Instance()->PushPanel(UIPanelType::UIBuyGiftPanel);
        return Panel<UIBuyGiftPanel>(UIPanelType::UIBuyGiftPanel);
    }
    void CloseShop(UIBuyGiftPanel* p) {
        p->Close();
        Step(3);
    }
    // A path that leads nowhere gives an empty Ref, so a missing item shows up at the caller and
    // not as a null dereference here.
    engine::Ref<engine::GameObject> Item(UIBuyGiftPanel* p, const char* path) {
        engine::Transform* t = p->Content->GetTransform()->Find(path);
        return t ? engine::Ref<engine::GameObject>(t->GetGameObject()) : engine::Ref<engine::GameObject>();
    }
    static std::string TipShown() { return MediumManager::Instance()->TipsString; }
};

TEST_F(UIBuyGiftPanelTest, CountdownLabelsFollowTheDeviceClock) {
    // The daily box was taken 10 hours before the free gift, so both have the same time left.
    save.LastDailyRewardGainTime = kT.AddSeconds(-36000);
    Enter();
    struct Case {
        double elapsed;
        const char* label;
    };
    // At 3291 seconds 7200 - 3291 = 3909 are left, which is 1 h 5 min 9 s. At 7199.5 the label is
    // already down to zero but the gift is not ready, because half a second remains. A clock set
    // back by an hour gives 10800 seconds, so the wait grows to three hours instead of paying out.
    for (Case c : {Case{3291, "01h05m09s"}, Case{7199, "00h00m01s"}, Case{7199.5, "00h00m00s"},
                   Case{-3600, "03h00m00s"}, Case{7200, "GET"}, Case{90000, "GET"}}) {
        ClockAt(c.elapsed);
        UIBuyGiftPanel* p = Push();
        ASSERT_NE(p, nullptr);
        const bool ready = std::string(c.label) == "GET";
        EXPECT_EQ(p->moneyText->GetText(), c.label) << c.elapsed;
        EXPECT_EQ(p->dailyMoneyText->GetText(), c.label) << c.elapsed;
        EXPECT_EQ(p->btn_GainGift->GetSprite(), ready ? p->green_Sprite : p->red_sprite) << c.elapsed;
        EXPECT_EQ(p->btn_DailyGain->GetSprite(), ready ? p->green_Sprite : p->red_sprite) << c.elapsed;
        EXPECT_EQ(p->CanGain, ready) << c.elapsed;
        EXPECT_EQ(p->image_Video->ActiveSelf(), ready) << c.elapsed << ": the video mark only when ready";
        CloseShop(p);
    }
}

TEST_F(UIBuyGiftPanelTest, TheFreeGiftPaysOnlyWhenReadyAndRestartsTheCountdown) {
    Enter();
    EventRecorder heard;
    heard.Listen<EventTypeEnum::OutSideCloseRed, int>();
    heard.Listen<EventTypeEnum::ShowMoneyPurchasePar, int>();
    // 200 seconds are still missing, so the press must neither pay nor send an event.
    ClockAt(7000);
    UIBuyGiftPanel* p = Push();
    Press(Item(p, "Free/Button7"));
    EXPECT_EQ(Live().PlayerMoney, save.PlayerMoney) << "counting down: nothing";
    EXPECT_TRUE(heard.heard.empty());

    ClockAt(7300);
    // A frame of length 0 refreshes the label while the clock stays at 7300.
    Step(1, 0.f);
    ASSERT_EQ(p->moneyText->GetText(), "GET");
    Press(Item(p, "Free/Button7"));
    EXPECT_EQ(Live().PlayerMoney, save.PlayerMoney + 500);
    // The new countdown starts at the moment of the claim and not when the gift became ready 100
    // seconds earlier, so the label goes back to a full two hours.
    EXPECT_EQ(Live().LastGainRewardTime, kT.AddSeconds(7300));
    EXPECT_EQ(heard.heard, (std::vector<std::string>{"ShowMoneyPurchasePar(1)", "OutSideCloseRed(1)"}));
    EXPECT_EQ(p->moneyText->GetText(), "02h00m00s");
    EXPECT_EQ(p->btn_GainGift->GetSprite(), p->red_sprite);
    Press(Item(p, "Free/Button7"));
    EXPECT_EQ(Live().PlayerMoney, save.PlayerMoney + 500) << "paid once";
}

TEST_F(UIBuyGiftPanelTest, TheDailyBoxAsksForAVideoAndItsRewardPaysEvenWithTheShopClosed) {
    Enter();
    MediumManager* m = MediumManager::Instance();
    // Again 200 seconds short, this time of the 43200 the daily box needs.
    ClockAt(43000);
    UIBuyGiftPanel* p = Push();
    // Cleared first, so that a code left by something else cannot pass for a video request.
    m->WhitchAds = 0;
    Press(Item(p, "DailyFree/Button7"));
    EXPECT_EQ(m->WhitchAds, 0) << "counting down: no video";

    ClockAt(43200);
    Step(1, 0.f);
    Press(Item(p, "DailyFree/Button7"));
    EXPECT_EQ(m->WhitchAds, 7);
    EXPECT_EQ(Live().LastDailyRewardGainTime, kT) << "nothing changes before the reward";
    // The reward may arrive after the player has left the shop, so the panel is hidden first and
    // must still hear the broadcast.
    CloseShop(p);
    ASSERT_FALSE(p->GetGameObject()->ActiveSelf());

    EventRecorder heard;
    heard.Listen<EventTypeEnum::OutSideCloseRed, int>();
    // One minute after the press: the countdown has to restart from the reward, so the time stored
    // is 43260 and not 43200.
    ClockAt(43260);
    EventCenter::Broadcast(EventTypeEnum::MoneyPanelFreeBox);
    EXPECT_EQ(m->OpenWhitchBox, 2);
    EXPECT_EQ(StandInPanel::Kinds(), std::vector<std::string>{"UIOpenBoxPanel"});
    EXPECT_EQ(Live().LastDailyRewardGainTime, kT.AddSeconds(43260));
    EXPECT_EQ(heard.heard, std::vector<std::string>{"OutSideCloseRed(2)"});
    StandInPanel::Close(UIPanelType::UIOpenBoxPanel);

    p = Push();
    EXPECT_EQ(p->dailyMoneyText->GetText(), "12h00m00s");
    EXPECT_FALSE(p->image_Video->ActiveSelf());
}

TEST_F(UIBuyGiftPanelTest, GoldBoxesNeedTheirPrice) {
    struct Case {
        const char* item;
        int gold;
        int left;
        int level;  // 0: not bought
    };
    // Each price is tried exactly and one gold short: 200 buys the level 3 box and leaves 0, while
    // 199 stays untouched and brings up the tip.
    for (Case c : {Case{"Box3/Button7", 200, 0, 3}, Case{"Box3/Button7", 199, 199, 0},
                   Case{"BigBox/Button7", 1800, 0, 4}, Case{"BigBox/Button7", 1799, 1799, 0}}) {
        save.ReviveGoldCoins = c.gold;
        Reenter();
        Live().ReviveGoldCoins = c.gold;
        StandInPanel::Register({UIPanelType::UIOpenBoxPanel});
        MediumManager::Instance()->OpenWhitchBox = 0;
        // The tip text and the box level live on MediumManager, so both are cleared to keep one
        // case from answering for the next.
        MediumManager::Instance()->TipsString.clear();
        UIBuyGiftPanel* p = Push();
        Press(Item(p, c.item));
        EXPECT_EQ(Live().ReviveGoldCoins, c.left) << c.item << " " << c.gold;
        EXPECT_EQ(MediumManager::Instance()->OpenWhitchBox, c.level) << c.item << " " << c.gold;
        // A level of 0 stands for a refused sale, so the same field decides whether a box screen
        // and a tip are expected.
        EXPECT_EQ(StandInPanel::Kinds().size(), c.level ? 1u : 0u) << c.item << " " << c.gold;
        EXPECT_EQ(TipShown(), c.level ? "" : "Not enough gold!") << c.item << " " << c.gold;
        Step(3);
    }
    UIBuyGiftPanel* p = Panel<UIBuyGiftPanel>(UIPanelType::UIBuyGiftPanel);
    EXPECT_EQ(Item(p, "BigBox/Title")->GetComponent<engine::Text>()->GetText(), "Super Box");

    // Bound once: a reopened shop sells one box a press.
    StandInPanel::Close(UIPanelType::UIOpenBoxPanel);
    CloseShop(p);
    p = Push();
    // With gold for two boxes, a handler bound a second time on reopening would take 400 and leave
    // 0 instead of 200.
    Live().ReviveGoldCoins = 400;
    Press(Item(p, "Box3/Button7"));
    EXPECT_EQ(Live().ReviveGoldCoins, 200);
}

TEST_F(UIBuyGiftPanelTest, TheMoneyTabOpensTheShopAndAnotherTabClosesIt) {
    Enter();
    struct Titles {
        std::vector<std::string> seen;
        // Keeps the titles in the order they were sent, which the search at the end of the test
        // depends on.
        void On(std::string t) { seen.push_back(std::move(t)); }
    } titles;
    EventCenter::AddListener(EventTypeEnum::SetTitleText, &titles, &Titles::On);
    MediumManager* m = MediumManager::Instance();
    // Starts on the other layout, so the 0 checked below proves that the tab itself chose the shop
    // layout.
    m->ShowWhitchBuyBox = 1;
    ClickOn(Frame()->btn_Money);
    Step(3);
    UIBuyGiftPanel* p = Panel<UIBuyGiftPanel>(UIPanelType::UIBuyGiftPanel);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Top(), "UIBuyGiftPanel(Clone)");
    EXPECT_EQ(m->ShowWhitchBuyBox, 0);
    EXPECT_TRUE(Shown(p->Bg2));
    EXPECT_FALSE(Shown(p->btn_Back)) << "the shop layout has no back button";
    EXPECT_EQ(p->text_Title2->GetText(), "Gift Shop");

    ClickOn(Frame()->btn_Stage);
    Step(5);
    EventCenter::RemoveListener(EventTypeEnum::SetTitleText, &titles, &Titles::On);
    EXPECT_FALSE(p->GetGameObject()->ActiveSelf());
    // A countdown routine that outlived the panel would go on working for a hidden shop, so both
    // must have ended.
    EXPECT_FALSE(p->IsRoutineRunning("waitToGetGift"));
    EXPECT_FALSE(p->IsRoutineRunning("waitToGetDailyGift"));
    auto shop = std::find(titles.seen.begin(), titles.seen.end(), "Gift Shop");
    ASSERT_NE(shop, titles.seen.end());
    // The search starts at the shop's title, so a "0" sent before the shop opened does not count.
    EXPECT_NE(std::find(shop, titles.seen.end(), "0"), titles.seen.end());
}

// Over the battle no tab can close the shop: its back button does, and its exit restarts time.
TEST_F(UIBuyGiftPanelTest, TheReviveLayoutClosesByItsBackButtonAndTheExitRestartsTime) {
    Enter();
    MediumManager* m = MediumManager::Instance();
    // Stands for the frozen battle, which the shop must leave frozen until it closes.
    engine::Time::SetTimeScale(0.f);
    // Set to false so that the true expected after the exit can be told from the starting value.
    m->OpenFirstPanel[0] = false;
    UIBuyGiftPanel* p = Push(UIBuyGiftPanel::kReviveLayout);
    Step(2);
    ASSERT_TRUE(Shown(p->btn_Back));
    EXPECT_TRUE(Shown(p->Bg2));
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.f) << "opening leaves the time scale alone";
    Press(p->btn_Back);
    Step(3);
    EXPECT_FALSE(p->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(p->Bg2->ActiveSelf());
    EXPECT_NE(Top(), "UIBuyGiftPanel(Clone)");
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.f);
    EXPECT_TRUE(m->OpenFirstPanel[0]);

    p = Push(0);
    EXPECT_FALSE(Shown(p->btn_Back)) << "the next shop layout hides it again";
}
