/*
 * Drives the ad network through whole showings in a headless world and checks the callbacks it
 * reports. The fixture shortens the delays through settings and registers callbacks that each
 * append a word to one shared list, so a test can compare order as well as content. A showing goes
 * through Init or a load call, frames until the load delay has passed, a show call, and
 * PressClose. Callbacks arrive while frames are stepped, not inside the calls, so a Step must come
 * before the list is read.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/ui/Text.h"
#include "support/HeadlessWorld.h"

using engine::AdNetwork;

class AdNetworkTest : public HeadlessWorld {
protected:
    // The world is set up first, then the settings, then the callbacks, all before a test calls
    // Init. The delays are in seconds, and at about 60 frames a second they set the step counts in
    // the tests: 1 s is some 60 steps.
    void SetUp() override {
        HeadlessWorld::SetUp();
        engine::Application::SetSetting("sdk.ads.videoLoadDelay", 1.0);
        engine::Application::SetSetting("sdk.ads.interstitialLoadDelay", 0.5);
        engine::Application::SetSetting("sdk.ads.videoLength", 2.0);
        AdNetworkCallbacks();
    }
    void TearDown() override {
        // Reloads the settings so that the short delays set above do not carry over into later
        // tests.
        engine::Application::LoadSettings();
        HeadlessWorld::TearDown();
    }
    // The method has the same name as the engine's type and hides it inside the class, so the type
    // must be written with its namespace. The callbacks capture this and write to the fixture's
    // list.
    void AdNetworkCallbacks() {
        engine::AdNetworkCallbacks cb;
        cb.rewardedVideoOpened = [this] { events.push_back("opened"); };
        cb.rewardedVideoClosed = [this] { events.push_back("closed"); };
        cb.rewardedVideoAvailabilityChanged = [this](bool a) {
            events.push_back(a ? "available" : "unavailable");
        };
        cb.rewardedVideoEnded = [this] { events.push_back("ended"); };
        cb.rewardedVideoRewarded = [this](const engine::AdPlacement&) { events.push_back("rewarded"); };
        cb.rewardedVideoShowFailed = [this](const engine::AdError&) { events.push_back("showFailed"); };
        cb.interstitialReady = [this] { events.push_back("iReady"); };
        cb.interstitialLoadFailed = [this](const engine::AdError&) { events.push_back("iLoadFailed"); };
        cb.interstitialOpened = [this] { events.push_back("iOpened"); };
        cb.interstitialClosed = [this] { events.push_back("iClosed"); };
        Ads().SetCallbacks(cb);
    }
    AdNetwork& Ads() { return AdNetwork::Get(); }
    std::vector<std::string> events;
};

TEST_F(AdNetworkTest, RewardedVideoLoadsThenCompletesWithTheRewardOnClose) {
    Ads().Init("85460dcd");
    EXPECT_FALSE(Ads().IsRewardedVideoAvailable());
    Step(50);
    EXPECT_FALSE(Ads().IsRewardedVideoAvailable()) << "load delay of 1 s";
    Step(12);
    EXPECT_TRUE(Ads().IsRewardedVideoAvailable());
    // Drops the event from the loading phase, so the final comparison covers the showing alone.
    events.clear();
    engine::Time::SetTimeScale(0);  // a paused battle still shows videos
    Ads().ShowRewardedVideo();
    EXPECT_TRUE(events.empty()) << "callbacks come in a later frame";
    Step();
    EXPECT_EQ(Ads().Current(), AdNetwork::Showing::RewardedVideo);
    EXPECT_FALSE(Ads().IsRewardedVideoAvailable());
    ASSERT_NE(Ads().Overlay(), nullptr) << "the video covers the screen";
    auto* countdown =
        Ads().Overlay()->GetTransform()->Find("Countdown")->GetGameObject()->GetComponent<engine::Text>();
    EXPECT_EQ(countdown->GetText(), "2");
    EXPECT_NE(Ads().Overlay()->GetTransform()->Find("Close"), nullptr);
    // The video is 2 s long and 125 frames take slightly more. The countdown must reach zero
    // although the time scale is 0.
    Step(125);
    EXPECT_EQ(countdown->GetText(), "");
    EXPECT_EQ(Ads().CountdownLeft(), 0.f);
    Ads().PressClose();
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "unavailable", "ended", "rewarded", "closed"}));
    EXPECT_EQ(Ads().Current(), AdNetwork::Showing::None);
    EXPECT_EQ(Ads().Overlay(), nullptr);
}

TEST_F(AdNetworkTest, SkippedFailedAndRepeatedShowings) {
    Ads().Init("k");
    Step(70);
    Ads().ShowRewardedVideo();
    // About half a second of the 2 s video, so closing here counts as skipping: the close is
    // reported but no reward is.
    Step(30);
    Ads().PressClose();  // before the countdown ends
    Step();
    EXPECT_EQ(std::count(events.begin(), events.end(), "rewarded"), 0);
    EXPECT_EQ(events.back(), "closed");

    events.clear();
    Ads().ShowRewardedVideo();  // nothing loaded any more
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"showFailed"}));

    // The skipped showing used up its video, so a new one has to be requested and waited for
    // before the next check.
    Ads().LoadRewardedVideo("rewardedvideo");
    Step(70);
    Ads().FailNextShow();
    events.clear();
    Ads().ShowRewardedVideo();
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"showFailed"}));
    EXPECT_TRUE(Ads().IsRewardedVideoAvailable()) << "a failed show keeps the loaded video";

    // The forced failure applied to one show only, so this one succeeds with the same video and no
    // new load.
    Ads().ShowRewardedVideo();
    Step(130);
    Ads().PressClose();
    // Called before the frame that delivers the callbacks, so the normal reward and the repeated
    // one both arrive in the next Step.
    Ads().ReportRewardAgain();
    Step();
    EXPECT_EQ(std::count(events.begin(), events.end(), "rewarded"), 2) << "the faulty network reports twice";
}

TEST_F(AdNetworkTest, InterstitialLoadFailsAndSucceeds) {
    Ads().Init("k");
    Ads().SetLoadsFail(true);
    Ads().LoadInterstitial();
    // The interstitial delay is 0.5 s, about 30 frames, and a failure is reported only after
    // frames have passed as well. Counting one kind of event ignores what the rewarded video may
    // add to the list.
    Step(40);
    EXPECT_EQ(std::count(events.begin(), events.end(), "iLoadFailed"), 1);
    EXPECT_FALSE(Ads().IsInterstitialReady());
    Ads().SetLoadsFail(false);
    Ads().LoadInterstitial();
    Step(40);
    ASSERT_TRUE(Ads().IsInterstitialReady());
    Ads().ShowInterstitial();
    Step();
    EXPECT_EQ(Ads().Current(), AdNetwork::Showing::Interstitial);
    Ads().PressClose();
    Step();
    EXPECT_EQ(events.back(), "iClosed");
    EXPECT_FALSE(Ads().IsInterstitialReady());
}
