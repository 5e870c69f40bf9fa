/*
 * Runs rewarded videos and interstitials from MediumManager through the simulated ad network and
 * checks what comes back. A test sets WhitchAds to a reward code, asks for a video and closes it;
 * the reward then appears as events in the recorder, as changes to the save data and, for some
 * codes, as an attribution event. The ad network is reached through a global accessor, and its
 * loading times are settings that must be written before the managers are created. Closing a video
 * early, or asking when none is loaded, must pay nothing.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/sdk/EventLog.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Screen.h"
#include "game/foundation/MediumFixture.h"
#include "services/AdNetworkManager.h"
#include "services/CrossDownManager.h"

using engine::AdNetwork;

// The fixture keeps the manager under test in m and every event it raises in rec, written as the
// event's name with its argument in brackets.
class AdNetworkManagerTest : public MediumFixture {
protected:
    void SetUp() override {
        MediumFixture::SetUp();
        // At 60 frames a second a video takes 90 frames to load, an interstitial 30, and a video
        // plays for 30. The frame counts in the tests rest on these numbers.
        engine::Application::SetSetting("sdk.ads.videoLoadDelay", 1.5);
        engine::Application::SetSetting("sdk.ads.interstitialLoadDelay", 0.5);
        engine::Application::SetSetting("sdk.ads.videoLength", 0.5);
        WriteTable("EventData", "ToKen,EventName,Des\nt_ad,ad,ads\nt_other,stage_start,x\n");
        m = Wake();
        engine::GameObject::Create("Ads")->AddComponent<AdNetworkManager>();
        engine::GameObject::Create("Cross")->AddComponent<CrossDownManager>();
        Step();
        // The events without an argument share one member function type, so their Listen functions
        // fit in a single list. Those with a bool or int argument have to be registered one by one
        // below.
        for (auto l : {&EventRecorder::Listen<EventTypeEnum::BalanceDoubleReward>,
                       &EventRecorder::Listen<EventTypeEnum::NullPosCallBack>,
                       &EventRecorder::Listen<EventTypeEnum::AdOpenBoxCallBack>,
                       &EventRecorder::Listen<EventTypeEnum::PrizeRotate>,
                       &EventRecorder::Listen<EventTypeEnum::MoneyPanelFreeBox>,
                       &EventRecorder::Listen<EventTypeEnum::DoubleSignInReward>,
                       &EventRecorder::Listen<EventTypeEnum::SuperGiftReward>,
                       &EventRecorder::Listen<EventTypeEnum::ShowADToGetAllSkills>,
                       &EventRecorder::Listen<EventTypeEnum::ShowADToGetLevelBox>,
                       &EventRecorder::Listen<EventTypeEnum::ShowMoney>,
                       &EventRecorder::Listen<EventTypeEnum::ShowGold>})
            (rec.*l)();
        rec.Listen<EventTypeEnum::CallBackRevive, bool>();
        rec.Listen<EventTypeEnum::DoubleRankGold, int>();
        rec.Listen<EventTypeEnum::DoubleFiveFreeGift, int>();
        rec.Listen<EventTypeEnum::ShowMoneyPurchasePar, int>();
        rec.Listen<EventTypeEnum::TimeGainOutCall, int>();
    }
    // Asks for a video for `code` and watches it to the end.
    void Watch(int code) {
        ASSERT_TRUE(StepUntil([] { return AdNetwork::Get().IsRewardedVideoAvailable(); }, 400));
        Step(61);  // past the request throttle
        // The code must be set before ShowVideo, since it decides which reward the finished video
        // pays.
        m->WhitchAds = code;
        m->ShowVideo();
        ASSERT_EQ(AdNetwork::Get().Current(), AdNetwork::Showing::RewardedVideo) << code;
        ASSERT_TRUE(StepUntil([] { return AdNetwork::Get().CountdownLeft() == 0; }, 100));
        // Closing comes after the countdown has reached 0, because closing earlier forfeits the
        // reward.
        AdNetwork::Get().PressClose();
        Step(2);
    }
    std::vector<nlohmann::json> Attribution() { return engine::EventLog::ReadAll("attribution"); }

    MediumManager* m = nullptr;
    EventRecorder rec;
};

// Each row plays one video to its end and compares the events heard, the attribution and the
// change in money and gold. Codes 0 and 19 pay nothing and mark the two ends of the range. Code 8
// sends an attribution event but none of the recorded ones.
TEST_F(AdNetworkManagerTest, EveryRewardCodeThroughTheNetwork) {
    struct Case {
        int code;
        std::vector<std::string> heard;
        const char* adId;  // nullptr: no attribution event
    };
    const Case cases[] = {
        {0, {}, nullptr},
        {1, {"CallBackRevive(false)"}, "Revive"},
        {2, {"BalanceDoubleReward"}, "BalanceDoubleReward"},
        {3, {"NullPosCallBack"}, "NoPosBox"},
        {4, {"AdOpenBoxCallBack"}, "AdOpenBox"},
        {5, {"PrizeRotate"}, "PrizeRotate"},
        {6, {"DoubleRankGold(2)"}, "DoubleRankGold"},
        {7, {"MoneyPanelFreeBox"}, "MoneyPanelFreeBox"},
        {8, {}, "FreeGold"},
        {9, {"DoubleSignInReward"}, "DoubleSignInReward"},
        {10, {"DoubleFiveFreeGift(3)"}, "DoubleFiveFreeGift"},
        {11, {"SuperGiftReward"}, "SuperGiftReward"},
        {12, {"ShowMoney", "ShowMoneyPurchasePar(1)", "TimeGainOutCall(1)"}, nullptr},
        {13, {"ShowGold", "ShowMoneyPurchasePar(2)", "TimeGainOutCall(2)"}, nullptr},
        {14, {"ShowMoneyPurchasePar(3)"}, nullptr},
        {15, {"ShowMoney", "ShowMoneyPurchasePar(1)"}, nullptr},
        {16, {"ShowGold", "ShowMoneyPurchasePar(2)"}, nullptr},
        {17, {"ShowADToGetAllSkills"}, nullptr},
        {18, {"ShowADToGetLevelBox"}, nullptr},
        {19, {}, nullptr},
    };
    SaveData& s = Save();
    const auto stamp = engine::DateTime::FromParts(2031, 5, 6, 7, 8, 9);
    // A fixed time that the device clock will not show, so finding it in the save proves which of
    // the two was used.
    m->CNowTime = stamp;
    m->TimeMoney = 300;
    m->TimeCoins = 30;
    m->ChapterMoney = 500;
    m->ChapterGold = 50;
    s.FullTiLiTime = engine::DateTime::FromParts(2031, 1, 1, 10, 0, 0);
    for (const Case& c : cases) {
        rec.heard.clear();
        // The attribution log keeps growing over the rows, so each one is judged by how much it
        // adds: one entry if the row has an id, otherwise none.
        const size_t adsBefore = Attribution().size();
        const int money = s.PlayerMoney, gold = s.ReviveGoldCoins, power = s.FightPower;
        Watch(c.code);
        EXPECT_EQ(rec.heard, c.heard) << "code " << c.code;
        auto ads = Attribution();
        ASSERT_EQ(ads.size(), adsBefore + (c.adId ? 1 : 0)) << "code " << c.code;
        if (c.adId) {
            EXPECT_EQ(ads.back()["token"], "t_ad");
            EXPECT_EQ(ads.back()["parameters"], (nlohmann::json::array({{"id", c.adId}, {"type", "1"}})));
        }
        // Both arrays are indexed by the reward code. Code 12 pays TimeMoney (300), 13 TimeCoins
        // (30), 15 ChapterMoney (500) and 16 ChapterGold (50); a new code needs a new entry in
        // both.
        const int moneyGain[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 300, 0, 0, 500, 0, 0, 0, 0};
        const int goldGain[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 30, 0, 0, 50, 0, 0, 0};
        EXPECT_EQ(s.PlayerMoney - money, moneyGain[c.code]) << "code " << c.code;
        EXPECT_EQ(s.ReviveGoldCoins - gold, goldGain[c.code]) << "code " << c.code;
        EXPECT_EQ(s.FightPower, power);
    }
    EXPECT_EQ(s.LastGetTimeMoney, stamp) << "the fetched time, not the device clock";
    EXPECT_EQ(s.LastGetTimeCoins, stamp);
    // Over all the rows together the time moves back by exactly 50 minutes, from 10:00 to 9:10.
    EXPECT_EQ(s.FullTiLiTime, engine::DateTime::FromParts(2031, 1, 1, 9, 10, 0));
    EXPECT_EQ(s.Player_TiLi, 5);
    EXPECT_EQ(m->WhitchAds, 19) << "the code is not cleared";
}

TEST_F(AdNetworkManagerTest, AShowingPaysAtMostOnce) {
    Watch(15);
    EXPECT_EQ(Save().PlayerMoney, 500 * 0 + m->ChapterMoney);
    const int money = Save().PlayerMoney;
    const size_t heard = rec.heard.size();
    // The network reports the same reward a second time, and neither the money nor the list of
    // events may change. The last Watch shows that the block ends with the showing.
    AdNetwork::Get().ReportRewardAgain();
    Step(2);
    EXPECT_EQ(Save().PlayerMoney, money);
    EXPECT_EQ(rec.heard.size(), heard);
    Watch(15);
    EXPECT_EQ(Save().PlayerMoney, money + m->ChapterMoney) << "the next showing pays again";
}

// The player closes the finished video with a finger on its close button.
TEST_F(AdNetworkManagerTest, TappingTheOverlaysCloseButtonPaysTheReward) {
    // The size is fixed before the overlay exists, so the button's centre is worked out for the
    // same screen that the tap falls on.
    engine::Screen::SetSize(1280, 720);
    ASSERT_TRUE(StepUntil([] { return AdNetwork::Get().IsRewardedVideoAvailable(); }, 400));
    Step(61);
    m->WhitchAds = 5;
    m->ShowVideo();
    ASSERT_TRUE(StepUntil([] { return AdNetwork::Get().CountdownLeft() == 0; }, 100));
    ASSERT_NE(AdNetwork::Get().Overlay(), nullptr);
    engine::Transform* close = AdNetwork::Get().Overlay()->GetTransform()->Find("Close");
    ASSERT_NE(close, nullptr);
    const glm::vec2 at =
        engine::RectTransformUtility::ScreenCenter(engine::RectTransform::Of(close->GetGameObject()));
    // Takes the path through touch input and the overlay's own button, where the other tests call
    // PressClose directly.
    engine::Input::Scripted().Tap(at);
    Step(4);
    EXPECT_EQ(AdNetwork::Get().Overlay(), nullptr) << "the overlay closed";
    EXPECT_EQ(rec.heard, (std::vector<std::string>{"PrizeRotate"}));
}

TEST_F(AdNetworkManagerTest, SkippedOrMissingVideosPayNothing) {
    ASSERT_TRUE(StepUntil([] { return AdNetwork::Get().IsRewardedVideoAvailable(); }, 400));
    m->WhitchAds = 2;
    m->ShowVideo();
    Step(5);
    AdNetwork::Get().PressClose();  // before the countdown ends
    Step(2);
    EXPECT_TRUE(rec.heard.empty());
    // Closing reloads the video; until then the house ad stands in and is not ready either.
    EXPECT_FALSE(AdNetwork::Get().IsRewardedVideoAvailable());
    // Long enough to get past the one-second request throttle, but with the two frames before it
    // only 63 of the 90 that the reload takes. The next request therefore gets through and finds
    // nothing ready.
    Step(61);
    m->ShowVideo();
    EXPECT_EQ(engine::Log::Count("广告未准备好"), 1u);
    EXPECT_TRUE(StepUntil([] { return AdNetwork::Get().IsRewardedVideoAvailable(); }, 400)) << "reloaded";
    EXPECT_TRUE(rec.heard.empty());
}

TEST_F(AdNetworkManagerTest, EverySecondInterstitialIsShown) {
    Step(40);  // the interstitial loaded at start
    ASSERT_TRUE(AdNetwork::Get().IsInterstitialReady());
    // Calls 2 and 4 lead to a showing and the fifth is left over in the count, so interTime ends
    // at 1 with two attribution events.
    for (int i = 0; i < 5; ++i) m->ShowInterstitial();
    EXPECT_EQ(m->interTime, 1);
    auto ads = Attribution();
    ASSERT_EQ(ads.size(), 2u);
    EXPECT_EQ(ads[0]["parameters"], (nlohmann::json::array({{"id", "Interstitial"}, {"type", "0"}})));
    // The second one found the network busy showing the first: the house ad was asked instead.
    EXPECT_EQ(ads[1]["parameters"], (nlohmann::json::array({{"id", "CrossInterstitial"}, {"type", "2"}})));
    EXPECT_EQ(AdNetwork::Get().Current(), AdNetwork::Showing::Interstitial);
}

TEST_F(AdNetworkManagerTest, FailedInterstitialLoadsAreRetriedEveryFiveSeconds) {
    // Set before the first load is finished, so that this one fails as well.
    AdNetwork::Get().SetLoadsFail(true);
    Step(40);  // the load begun at start fails
    auto failures = [] { return engine::Log::Count("InterstitialAdLoadFailedEvent"); };
    const size_t before = failures();
    // A retry waits 5 s and then takes 0.5 s to fail, so failures come 5.5 s apart and two of them
    // fit into 11 s.
    Step(60 * 11);
    EXPECT_EQ(failures() - before, 2u) << "one retry 5 s after each failure report";
    AdNetwork::Get().SetLoadsFail(false);
    // Six seconds cover one full cycle of 5.5 s, so the next retry has had time to succeed.
    Step(60 * 6);
    EXPECT_TRUE(AdNetwork::Get().IsInterstitialReady());
    const size_t loads = engine::Log::Count("InterstitialAdReadyEvent");
    // Twelve seconds would hold two more cycles, so an unchanged count shows that the retries have
    // stopped.
    Step(60 * 12);
    EXPECT_EQ(engine::Log::Count("InterstitialAdReadyEvent"), loads)
        << "a ready interstitial is not reloaded";
}
