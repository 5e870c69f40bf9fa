#include "scenes/GameScenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "foundation/UITipsPanel.h"

void RegisterGameScenes() {
    UITipsPanel::RegisterTemplate();
    // Placeholder first scene until the boot scene lands.
    engine::SceneManager::Register("Login", [](engine::Scene&) { engine::GameObject::Create("UICanvas"); });
}

std::string FirstGameScene() { return "Login"; }
