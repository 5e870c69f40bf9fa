// CrossDownManager: the cross-promotion manager as the ad path sees it. Until its downloads and
// screen exist no campaign media are ever ready, so a request logs and shows nothing.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "services/CrossCampaign.h"

class CrossDownManager : public engine::Component {
public:
    static CrossDownManager* Instance() { return instance_.Get(); }
    void ShowPrefab(CrossCampaign campaign);

protected:
    void Awake() override;

private:
    static inline engine::Ref<CrossDownManager> instance_;
};
