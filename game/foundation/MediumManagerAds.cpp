// Rewarded-video requests with their 1 s throttle, and interstitials thinned to every second.
#include "foundation/MediumManager.h"
// upward include: the medium manager shows ads through these two managers by name, as the game does.
#include "services/AdNetworkManager.h"
#include "services/CrossDownManager.h"

void MediumManager::ShowVideo() {
    if (!CanAsk) return;
    CanAsk = false;
    reduceTime = AskTime;
    AdNetworkManager* ads = AdNetworkManager::Instance();
    if (ads && ads->IsVideoReady())
        ads->ShowVideo();
    else if (CrossDownManager* cross = CrossDownManager::Instance())
        cross->ShowPrefab(CrossCampaign::reward);
}

void MediumManager::ShowInterstitial() {
    interTime += 1;
    if (interTime > 1) {
        if (AdNetworkManager* ads = AdNetworkManager::Instance()) ads->ShowInterstitial();
        interTime = 0;
    }
}
