// AdNetwork: the local stand-in for a rewarded-video and interstitial ad network. It behaves
// like one: ads become ready after load delays taken from the settings ("sdk.ads.*"), a showing
// covers the screen with a "video" overlay that counts down and has a close button, and every
// outcome comes back as a callback on the main thread during a later frame. Time runs unscaled,
// so ads work while the game is paused at time scale 0.
#pragma once
#include <deque>
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace engine {

class GameObject;
class Text;

struct AdPlacement {
    std::string name;        // the placement shown
    std::string rewardName;  // what the network calls the reward
    int rewardAmount = 0;
};

struct AdError {
    int code = 0;
    std::string description;
};

// Each handler may be left empty.
struct AdNetworkCallbacks {
    std::function<void()> rewardedVideoOpened;
    std::function<void()> rewardedVideoClosed;
    std::function<void(bool)> rewardedVideoAvailabilityChanged;
    std::function<void()> rewardedVideoStarted;
    std::function<void()> rewardedVideoEnded;
    std::function<void(const AdPlacement&)> rewardedVideoRewarded;
    std::function<void(const AdError&)> rewardedVideoShowFailed;
    std::function<void(const AdPlacement&)> rewardedVideoClicked;
    std::function<void()> interstitialReady;
    std::function<void(const AdError&)> interstitialLoadFailed;
    std::function<void()> interstitialShowSucceeded;
    std::function<void(const AdError&)> interstitialShowFailed;
    std::function<void()> interstitialClicked;
    std::function<void()> interstitialOpened;
    std::function<void()> interstitialClosed;
};

class AdNetwork : public Service {
public:
    enum class Showing { None, RewardedVideo, Interstitial };

    static AdNetwork& Get() { return World::Get().GetService<AdNetwork>(); }

    // Starts the network; the rewarded video then loads by itself.
    void Init(const std::string& appKey);
    bool Initialized() const { return initialized_; }
    const std::string& AppKey() const { return appKey_; }
    void SetCallbacks(AdNetworkCallbacks callbacks) { callbacks_ = std::move(callbacks); }
    void ValidateIntegration();
    void OnApplicationPause(bool paused) { paused_ = paused; }
    bool ApplicationPaused() const { return paused_; }

    bool IsRewardedVideoAvailable() const { return videoReady_; }
    void LoadRewardedVideo(const std::string& instance);
    void ShowRewardedVideo();
    bool IsInterstitialReady() const { return interstitialReady_; }
    void LoadInterstitial();
    void ShowInterstitial();

    // The showing on screen and the seconds its countdown has left; the overlay object covers
    // the screen while it shows.
    Showing Current() const { return showing_; }
    float CountdownLeft() const { return countdown_; }
    GameObject* Overlay() const { return overlay_.Get(); }
    // The viewer's close button: closing a rewarded video before its countdown ends skips it.
    void PressClose();
    // The viewer taps the ad itself.
    void PressAd();

    // Scripted network behaviour, for tests and demonstrations.
    void SetLoadsFail(bool fail) { loadsFail_ = fail; }
    void FailNextShow() { failNextShow_ = true; }
    // Reports the reward of the last completed rewarded video once more, as a faulty network might.
    void ReportRewardAgain();
    int ShowCount() const { return shows_; }

    void BeginFrame() override;
    void SceneUnloaded(Scene&) override {}

private:
    void Post(std::function<void()> fn) { pending_.push_back(std::move(fn)); }
    void Finish(bool rewarded);
    void OpenOverlay();
    void CloseOverlay();
    void UpdateOverlay();
    static double Setting(const char* key, double fallback);

    AdNetworkCallbacks callbacks_;
    std::deque<std::function<void()>> pending_;
    std::string appKey_;
    bool initialized_ = false;
    bool paused_ = false;
    bool videoReady_ = false;
    bool interstitialReady_ = false;
    bool loadsFail_ = false;
    bool failNextShow_ = false;
    double videoLoadLeft_ = -1;  // < 0: no load running
    double interstitialLoadLeft_ = -1;
    Showing showing_ = Showing::None;
    float countdown_ = 0;
    bool ended_ = false;  // the rewarded countdown reached 0
    bool lastRewarded_ = false;
    AdPlacement placement_;
    int shows_ = 0;
    Ref<GameObject> overlay_;
    Ref<Text> countdownText_;
};

}  // namespace engine
