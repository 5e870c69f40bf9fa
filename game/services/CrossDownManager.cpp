#include "services/CrossDownManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

void CrossDownManager::Awake() {
    instance_ = this;
    engine::SceneManager::DontDestroyOnLoad(GetGameObject());
}

void CrossDownManager::ShowPrefab(CrossCampaign) { engine::Log::Info("广告未准备好"); }
