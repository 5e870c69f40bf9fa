/*
 * Simulates loading, showing and closing ads with per-frame timers instead of a real service.
 * Requests change the state at once, but their callbacks are queued through Post and run at the
 * end of BeginFrame, which first advances the load timers and the countdown. A finished load sets
 * a ready flag, a show uses it up, and a further load call is needed before the next show. Both ad
 * kinds share one showing state, one countdown, one overlay and the scripted failure flag. Init
 * has to run before a load can start.
 */
#include "engine/sdk/AdNetwork.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"

namespace engine {
namespace {
constexpr int kOverlaySortingOrder = 30000;  // above every game canvas
}  // namespace

double AdNetwork::Setting(const char* key, double fallback) {
    return Application::SettingNumber(std::string("sdk.ads.") + key, fallback);
}

void AdNetwork::Init(const std::string& appKey) {
    appKey_ = appKey;
    // A repeated call replaces only the key; it neither restarts the load nor resets a showing.
    if (initialized_) return;
    initialized_ = true;
    placement_ = {"DefaultRewardedVideo", "Virtual Item", 1};
    // Only this first video load starts by itself; interstitials wait for LoadInterstitial.
    videoLoadLeft_ = Setting("videoLoadDelay", 3);
}

void AdNetwork::ValidateIntegration() {
    // Logs whether a key is present, not the key itself.
    Log::Info(std::string("ad network stand-in: ") + (initialized_ ? "initialised" : "not initialised") +
              ", app key " + (appKey_.empty() ? "missing" : "set"));
}

void AdNetwork::LoadRewardedVideo(const std::string&) {
    // A negative timer means idle, so calling this during a load does not restart the wait, and a
    // video that is already ready is kept.
    if (initialized_ && !videoReady_ && videoLoadLeft_ < 0) videoLoadLeft_ = Setting("videoLoadDelay", 3);
}

void AdNetwork::LoadInterstitial() {
    if (initialized_ && !interstitialReady_ && interstitialLoadLeft_ < 0)
        interstitialLoadLeft_ = Setting("interstitialLoadDelay", 2);
}

void AdNetwork::ShowRewardedVideo() {
    if (showing_ != Showing::None || !videoReady_ || failNextShow_) {
        // Any refusal uses up the scripted failure, even when the show would have been refused
        // anyway.
        failNextShow_ = false;
        // The error is chosen now and copied into the callback, because showing_ may have changed
        // by the time it is delivered.
        AdError e = showing_ != Showing::None ? AdError{520, "an ad is already showing"}
                                              : AdError{509, "no ads to show"};
        Post([this, e] {
            if (callbacks_.rewardedVideoShowFailed) callbacks_.rewardedVideoShowFailed(e);
        });
        return;
    }
    ++shows_;
    videoReady_ = false;
    showing_ = Showing::RewardedVideo;
    countdown_ = static_cast<float>(Setting("videoLength", 5));
    // Clearing both flags stops ReportRewardAgain from repeating an earlier video's reward during
    // this one.
    ended_ = false;
    lastRewarded_ = false;
    // Must follow the assignments to showing_ and countdown_, since the overlay takes its caption
    // and first number from them.
    OpenOverlay();
    // One queued function holds all three callbacks, which fixes their order: opened, availability
    // false, started.
    Post([this] {
        if (callbacks_.rewardedVideoOpened) callbacks_.rewardedVideoOpened();
        if (callbacks_.rewardedVideoAvailabilityChanged) callbacks_.rewardedVideoAvailabilityChanged(false);
        if (callbacks_.rewardedVideoStarted) callbacks_.rewardedVideoStarted();
    });
}

void AdNetwork::ShowInterstitial() {
    if (showing_ != Showing::None || !interstitialReady_ || failNextShow_) {
        failNextShow_ = false;
        Post([this] {
            if (callbacks_.interstitialShowFailed) callbacks_.interstitialShowFailed({509, "no ads to show"});
        });
        return;
    }
    ++shows_;
    interstitialReady_ = false;
    showing_ = Showing::Interstitial;
    countdown_ = static_cast<float>(Setting("interstitialLength", 3));
    OpenOverlay();
    Post([this] {
        if (callbacks_.interstitialOpened) callbacks_.interstitialOpened();
        if (callbacks_.interstitialShowSucceeded) callbacks_.interstitialShowSucceeded();
    });
}

void AdNetwork::PressClose() {
    if (showing_ == Showing::None) return;
    Showing was = showing_;
    // BeginFrame stops counting once this is None, so a video closed with 2 seconds left keeps
    // that value in countdown_ and never reaches its reward.
    showing_ = Showing::None;
    CloseOverlay();
    if (was == Showing::RewardedVideo) {
        // True only if the countdown had reached 0. The reward itself was queued at that moment,
        // so its callback comes before the closed one.
        lastRewarded_ = ended_;
        Post([this] {
            if (callbacks_.rewardedVideoClosed) callbacks_.rewardedVideoClosed();
        });
    } else {
        Post([this] {
            if (callbacks_.interstitialClosed) callbacks_.interstitialClosed();
        });
    }
}

// A tap only queues the click callback; the ad stays open and its countdown goes on. With no ad
// showing it does nothing.
void AdNetwork::PressAd() {
    if (showing_ == Showing::RewardedVideo)
        Post([this] {
            if (callbacks_.rewardedVideoClicked) callbacks_.rewardedVideoClicked(placement_);
        });
    else if (showing_ == Showing::Interstitial)
        Post([this] {
            if (callbacks_.interstitialClicked) callbacks_.interstitialClicked();
        });
}

void AdNetwork::ReportRewardAgain() {
    // Passes from the moment the countdown reaches 0, even before the close, until the next
    // rewarded video starts.
    if (!lastRewarded_ && !ended_) return;
    Post([this] {
        if (callbacks_.rewardedVideoRewarded) callbacks_.rewardedVideoRewarded(placement_);
    });
}

void AdNetwork::BeginFrame() {
    const double dt = Time::UnscaledDeltaTime();
    // The timer is reduced only while a load runs. With 0.01 left and a frame of 0.016 it drops to
    // -0.006 and the load finishes; a delay of 0 finishes at the next BeginFrame.
    if (videoLoadLeft_ >= 0 && (videoLoadLeft_ -= dt) <= 0) {
        // Needed when the timer lands on exactly 0, which would otherwise count as a running load
        // and finish again next frame.
        videoLoadLeft_ = -1;
        videoReady_ = !loadsFail_;
        // Copied so the handler gets this load's result even if an earlier callback in the queue
        // has already used the video. A failed load reports false here.
        bool ready = videoReady_;
        Post([this, ready] {
            if (callbacks_.rewardedVideoAvailabilityChanged)
                callbacks_.rewardedVideoAvailabilityChanged(ready);
        });
    }
    if (interstitialLoadLeft_ >= 0 && (interstitialLoadLeft_ -= dt) <= 0) {
        interstitialLoadLeft_ = -1;
        interstitialReady_ = !loadsFail_;
        if (interstitialReady_)
            Post([this] {
                if (callbacks_.interstitialReady) callbacks_.interstitialReady();
            });
        else
            Post([this] {
                if (callbacks_.interstitialLoadFailed) callbacks_.interstitialLoadFailed({1158, "no fill"});
            });
    }
    if (showing_ != Showing::None && countdown_ > 0) {
        // Clamping at 0 makes the exact comparison below reliable. An interstitial that reaches 0
        // just loses its number and stays open until closed.
        countdown_ = std::max(0.f, countdown_ - static_cast<float>(dt));
        UpdateOverlay();
        if (countdown_ == 0 && showing_ == Showing::RewardedVideo && !ended_) {
            ended_ = true;
            Post([this] {
                if (callbacks_.rewardedVideoEnded) callbacks_.rewardedVideoEnded();
                if (callbacks_.rewardedVideoRewarded) callbacks_.rewardedVideoRewarded(placement_);
            });
        }
    }
    // Handlers may call back into the network; what they post is delivered next frame. (An empty
    // deque still allocates, so a quiet frame makes none.)
    if (pending_.empty()) return;
    // Handlers may push into pending_ while the loop runs, which would invalidate its iterators,
    // so the batch is moved to a local queue first.
    std::deque<std::function<void()>> now;
    now.swap(pending_);
    for (auto& fn : now) fn();
}

// A full-screen "video": a dark cover with a caption, the seconds left and a close button.
void AdNetwork::OpenOverlay() {
    CloseOverlay();
    Canvas* canvas = UIFactory::CreateCanvas("AdNetworkOverlay");
    canvas->sortingOrder = kOverlaySortingOrder;
    GameObject* root = canvas->GetGameObject();
    // Keeps the ad on screen when the game changes scenes underneath it.
    SceneManager::DontDestroyOnLoad(root);
    Image* cover =
        UIFactory::CreateImage("Cover", root, {0.f, 0.f}, {0.f, 0.f}, {0.02f, 0.02f, 0.04f, 0.96f});
    RectTransform::Of(cover->GetGameObject())->Stretch();
    Text* caption = UIFactory::CreateText("Caption", root,
                                          showing_ == Showing::RewardedVideo ? "video" : "ad", {400.f, 60.f});
    caption->fontSize = 40;
    caption->alignment = TextAnchor::MiddleCenter;
    Text* count = UIFactory::CreateText("Countdown", root, "", {400.f, 40.f}, {0.f, -60.f});
    count->fontSize = 24;
    count->alignment = TextAnchor::MiddleCenter;
    Button* close = UIFactory::CreateButton("Close", root, "X", {60.f, 60.f}, {580.f, 300.f});
    close->onClick.AddListener([this] { PressClose(); });
    Button* tap = UIFactory::CreateButton("Ad", root, "", {300.f, 120.f});
    tap->onClick.AddListener([this] { PressAd(); });
    // The cover is moved to the front after the tap area, giving the order cover, tap area,
    // caption, countdown, close button. Swapping the two calls would put the tap area before the
    // cover.
    tap->GetGameObject()->GetTransform()->SetAsFirstSibling();
    cover->GetGameObject()->GetTransform()->SetAsFirstSibling();
    overlay_ = root;
    countdownText_ = count;
    // Fills in the empty countdown text, so countdownText_ must already be set.
    UpdateOverlay();
}

void AdNetwork::UpdateOverlay() {
    // Rounds up, so 4.2 seconds left shows 5 and the number disappears only at 0.
    if (Text* t = countdownText_.Get())
        t->SetText(countdown_ > 0 ? std::to_string(static_cast<int>(std::ceil(countdown_))) : "");
}

// Also works with no overlay open, which lets OpenOverlay call it first every time.
void AdNetwork::CloseOverlay() {
    if (GameObject* go = overlay_.Get()) Destroy(go);
    overlay_.Reset();
    countdownText_.Reset();
}

}  // namespace engine
