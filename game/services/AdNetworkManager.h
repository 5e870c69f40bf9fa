// AdNetworkManager: the game's contact with the ad network: it starts the network, keeps an
// interstitial loaded, reloads the rewarded video after each showing, shows what MediumManager
// asks for, and pays the reward left pending in MediumManager.WhitchAds when a video completes.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/sdk/AdNetwork.h"

class AdNetworkManager : public engine::Component {
public:
    static AdNetworkManager* Instance() { return instance_.Get(); }
    // The setting "sdk.ads.appKey".
    static std::string appKey();

    bool IsVideoReady() const;
    void ShowVideo();
    void ShowInterstitial();
    // The reward step of a completed rewarded video. A showing pays at most once: a second
    // report for the same showing is ignored.
    void OnRewardedVideoReceivedRewardEvent();
    void loadRad();

    // Pays or announces the reward of a WhitchAds code; the id text of the "ad" event for codes
    // 1 to 11, nothing for the rest. Shared with the house ad's reward step.
    static std::optional<std::string> ApplyReward(int code);

protected:
    void Awake() override;
    void Start() override;
    void OnAppPause(bool paused) override;

private:
    void MStart();
    engine::Routine DelayLoadInterstitial();

    static inline engine::Ref<AdNetworkManager> instance_;
    int64_t showing_ = 0;       // counts the videos asked for
    int64_t paidShowing_ = -1;  // the showing whose reward was paid
};
