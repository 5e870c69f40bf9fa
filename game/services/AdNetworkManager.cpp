/*
 * Connects the ad network's callbacks to the game and turns a completed rewarded video into a
 * reward. Start leads to MStart, which starts the network, sets the callbacks and loads the first
 * interstitial. ShowVideo and ShowInterstitial carry requests out, and the callbacks bring results
 * back to reload ads or pay. The counters showing_ and paidShowing_ tie a reward report to the
 * request it belongs to.
 */
#include "services/AdNetworkManager.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "foundation/EventCenter.h"
#include "foundation/MediumManager.h"
#include "foundation/SaveData.h"
#include "services/AttributionEventManager.h"
#include "services/CrossDownManager.h"

namespace {
constexpr double kInterstitialRetry = 5;
// 3000 seconds are 50 minutes.
constexpr double kStaminaRefillSeconds = 3000;
constexpr int kStaminaAfterRefill = 5;
const char* kRewardedInstance = "rewardedvideo";

// The type tells the sources apart: "0" for a network interstitial, "1" for a rewarded video and
// "2" for the house interstitial.
void SendAd(const std::string& id, const std::string& type) {
    AttributionEventManager::Instance()->SendEvent("ad", {{"id", id}, {"type", type}});
}
}  // namespace

std::string AdNetworkManager::appKey() { return engine::Application::SettingString("sdk.ads.appKey"); }

void AdNetworkManager::Awake() {
    instance_ = this;
    engine::SceneManager::DontDestroyOnLoad(GetGameObject());
}

void AdNetworkManager::Start() { MStart(); }

void AdNetworkManager::MStart() {
    auto& net = engine::AdNetwork::Get();
    net.Init(appKey());
    engine::Ref<AdNetworkManager> self(this);
    // Handlers reach the manager through a handle: the network outlives a destroyed manager.
    auto with = [self](auto fn) {
        // Turns a function that takes the manager first into a handler of the network's arguments
        // alone. Once the manager is gone the whole function is skipped, including its log lines.
        return [self, fn](auto&&... args) {
            if (AdNetworkManager* m = self.Get()) fn(*m, args...);
        };
    };
    using engine::Log;
    engine::AdNetworkCallbacks cb;
    cb.rewardedVideoOpened = [] { Log::Info("RewardedVideoAdOpenedEvent"); };
    cb.rewardedVideoClosed = with([](AdNetworkManager& m) {
        Log::Info("关闭");
        m.loadRad();
    });
    cb.rewardedVideoAvailabilityChanged = [](bool available) {
        Log::Info(available ? "true" : "false");
        Log::Info("=====》》》》  激励视频加载完成");
    };
    cb.rewardedVideoStarted = [] { Log::Info("RewardedVideoAdStartedEvent"); };
    cb.rewardedVideoEnded = [] { Log::Info("RewardedVideoAdEndedEvent"); };
    // The network's amount and name are only logged; what is paid depends on WhitchAds.
    cb.rewardedVideoRewarded = with([](AdNetworkManager& m, const engine::AdPlacement& p) {
        Log::Info(std::to_string(p.rewardAmount) + "   " + p.rewardName);
        m.OnRewardedVideoReceivedRewardEvent();
    });
    cb.rewardedVideoShowFailed = [](const engine::AdError& e) {
        Log::Info("RewardedVideoAdShowFailedEvent " + std::to_string(e.code) + " " + e.description);
    };
    cb.rewardedVideoClicked = [](const engine::AdPlacement& p) { Log::Info(p.rewardName); };
    cb.interstitialReady = [] { Log::Info("InterstitialAdReadyEvent"); };
    // A failed load leads to another try after 5 s, and a failure of that one comes back here, so
    // the tries go on until a load succeeds.
    cb.interstitialLoadFailed = with([](AdNetworkManager& m, const engine::AdError& e) {
        Log::Info("InterstitialAdLoadFailedEvent " + std::to_string(e.code) + " " + e.description);
        m.StartRoutine("DelayLoadInterstitial", m.DelayLoadInterstitial());
    });
    cb.interstitialShowSucceeded = [] { Log::Info("InterstitialAdShowSucceededEvent"); };
    cb.interstitialShowFailed = [](const engine::AdError& e) {
        Log::Info("InterstitialAdShowFailedEvent " + std::to_string(e.code) + " " + e.description);
    };
    cb.interstitialClicked = [] { Log::Info("InterstitialAdClickedEvent"); };
    cb.interstitialOpened = [] { Log::Info("InterstitialAdOpenedEvent"); };
    cb.interstitialClosed = with([](AdNetworkManager& m) {
        Log::Info("InterstitialAdClosedEvent");
        m.StartRoutine("DelayLoadInterstitial", m.DelayLoadInterstitial());
    });
    // The callbacks are set before the first load, so that its result finds a handler.
    net.SetCallbacks(std::move(cb));
    net.LoadInterstitial();
    net.ValidateIntegration();
}

void AdNetworkManager::OnAppPause(bool paused) { engine::AdNetwork::Get().OnApplicationPause(paused); }

bool AdNetworkManager::IsVideoReady() const { return engine::AdNetwork::Get().IsRewardedVideoAvailable(); }

void AdNetworkManager::ShowVideo() {
    engine::Log::Info(std::string(IsVideoReady() ? "True" : "False") + "     IsVideoReady");
    // Counted before the call, so a reward reported while it is still running belongs to the new
    // showing.
    ++showing_;
    engine::AdNetwork::Get().ShowRewardedVideo();
}

void AdNetworkManager::loadRad() {
    auto& net = engine::AdNetwork::Get();
    if (!net.IsRewardedVideoAvailable()) net.LoadRewardedVideo(kRewardedInstance);
}

engine::Routine AdNetworkManager::DelayLoadInterstitial() {
    co_await engine::WaitSeconds(kInterstitialRetry);
    auto& net = engine::AdNetwork::Get();
    // Checked after the wait because an interstitial may have become ready in the meantime.
    if (!net.IsInterstitialReady()) net.LoadInterstitial();
}

// Falls back to the house ad when the network has nothing ready. No load is requested here; that
// is left to the load-failed and closed callbacks.
void AdNetworkManager::ShowInterstitial() {
    auto& net = engine::AdNetwork::Get();
    if (net.IsInterstitialReady()) {
        SendAd("Interstitial", "0");
        net.ShowInterstitial();
        return;
    }
    if (CrossDownManager* cross = CrossDownManager::Instance())
        cross->ShowPrefab(CrossCampaign::interstitial);
    SendAd("CrossInterstitial", "2");
}

void AdNetworkManager::OnRewardedVideoReceivedRewardEvent() {
    engine::Log::Info("视频奖励");
    // The first ShowVideo makes showing_ 1 while paidShowing_ is -1, so the reward is paid and
    // paidShowing_ becomes 1. A second report finds 1 and 1 and stops; the next ShowVideo makes
    // showing_ 2 and opens payment again.
    if (paidShowing_ == showing_) {
        engine::Log::Warning("reward of this showing already paid; report ignored");
        return;
    }
    // Marked as paid before the reward is applied, so a repeated report raised by a listener
    // during the broadcasts is turned away.
    paidShowing_ = showing_;
    if (auto id = ApplyReward(MediumManager::Instance()->WhitchAds)) SendAd(*id, "1");
}

// Most codes just broadcast an event for a listener to act on, while 12 to 16 change the player's
// money, gold or stamina directly. The returned id decides whether the caller sends an "ad" event.
std::optional<std::string> AdNetworkManager::ApplyReward(int code) {
    MediumManager* mm = MediumManager::Instance();
    SaveData* save = SaveData::Instance();
    switch (code) {
        case 1:
            EventCenter::Broadcast(EventTypeEnum::CallBackRevive, false);
            return "Revive";
        case 2:
            EventCenter::Broadcast(EventTypeEnum::BalanceDoubleReward);
            return "BalanceDoubleReward";
        case 3:
            EventCenter::Broadcast(EventTypeEnum::NullPosCallBack);
            return "NoPosBox";
        case 4:
            EventCenter::Broadcast(EventTypeEnum::AdOpenBoxCallBack);
            return "AdOpenBox";
        case 5:
            EventCenter::Broadcast(EventTypeEnum::PrizeRotate);
            return "PrizeRotate";
        case 6:
            EventCenter::Broadcast(EventTypeEnum::DoubleRankGold, 2);
            return "DoubleRankGold";
        case 7:
            EventCenter::Broadcast(EventTypeEnum::MoneyPanelFreeBox);
            return "MoneyPanelFreeBox";
        case 8:
            return "FreeGold";
        case 9:
            EventCenter::Broadcast(EventTypeEnum::DoubleSignInReward);
            return "DoubleSignInReward";
        case 10:
            EventCenter::Broadcast(EventTypeEnum::DoubleFiveFreeGift, 3);
            return "DoubleFiveFreeGift";
        case 11:
            EventCenter::Broadcast(EventTypeEnum::SuperGiftReward);
            return "SuperGiftReward";
        case 12:
            mm->AddPlayerMoney(mm->TimeMoney, true, false);
            // The money and the time of taking it are stored before the broadcasts, so listeners
            // see the new state.
            save->LastGetTimeMoney = mm->CNowTime;
            // The argument names what was gained: 1 for money, 2 for gold and 3 for stamina, here
            // and in the cases below.
            EventCenter::Broadcast(EventTypeEnum::ShowMoneyPurchasePar, 1);
            EventCenter::Broadcast(EventTypeEnum::TimeGainOutCall, 1);
            return std::nullopt;
        case 13:
            mm->AddPlayerGold(mm->TimeCoins, true, false);
            save->LastGetTimeCoins = mm->CNowTime;
            EventCenter::Broadcast(EventTypeEnum::ShowMoneyPurchasePar, 2);
            EventCenter::Broadcast(EventTypeEnum::TimeGainOutCall, 2);
            return std::nullopt;
        case 14:
            // A full meter has nothing to refill; moving its time back would only push it
            // further into the past.
            if (save->FullTiLiTime > engine::DateTime::Now()) {
                // A meter due to be full at 15:00 becomes due at 14:10.
                save->FullTiLiTime = save->FullTiLiTime.AddSeconds(-kStaminaRefillSeconds);
                save->Player_TiLi = kStaminaAfterRefill;
            }
            EventCenter::Broadcast(EventTypeEnum::ShowMoneyPurchasePar, 3);
            return std::nullopt;
        case 15:
            mm->AddPlayerMoney(mm->ChapterMoney, true, false);
            EventCenter::Broadcast(EventTypeEnum::ShowMoneyPurchasePar, 1);
            return std::nullopt;
        case 16:
            mm->AddPlayerGold(mm->ChapterGold, true, false);
            EventCenter::Broadcast(EventTypeEnum::ShowMoneyPurchasePar, 2);
            return std::nullopt;
        case 17:
            EventCenter::Broadcast(EventTypeEnum::ShowADToGetAllSkills);
            return std::nullopt;
        case 18:
            EventCenter::Broadcast(EventTypeEnum::ShowADToGetLevelBox);
            return std::nullopt;
        default:
            return std::nullopt;
    }
}
