#include "scenes/GameScenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIFactory.h"
#include "foundation/MediumManager.h"
#include "foundation/ResolutionMananger.h"
#include "foundation/SaveManager.h"
#include "foundation/UITipsPanel.h"
#include "fpframework/demo/FPDemoScene.h"
#include "menu/lobby/UIFightPowerPanel.h"
#include "menu/lobby/UIMainContentPanel.h"
#include "menu/lobby/UIMainPanel.h"
#include "menu/lobby/UIMainToShow.h"
#include "scenes/BootScreens.h"
#include "services/AdNetworkManager.h"
#include "services/CrossDownManager.h"

using engine::GameObject;

namespace {
// Wave types of the stage table; each has its battle scene "new" + (type + 10).
constexpr int kWaveTypes = 6;
constexpr glm::vec4 kShadowColour{0.f, 0.f, 0.f, 0.45f};
constexpr const char* kFightPowerToast = "Prefabs/UIPanelType/UIFightPowerPanel";

GameObject* Canvas() { return engine::UIFactory::CreateCanvas("UICanvas")->GetGameObject(); }

// Awake runs in creation order: the save file must exist before the state holder reads it.
void BuildLogin(engine::Scene&) {
    GameObject::Create("SaveManager")->AddComponent<SaveManager>();
    auto* medium = GameObject::Create("MediumManager")->AddComponent<MediumManager>();
    medium->PowerFightPanel = kFightPowerToast;
    medium->Zombie_Shadow = engine::Material::Create(engine::Shaders::Unlit, kShadowColour);
    GameObject::Create("ResolutionMananger")->AddComponent<ResolutionMananger>();
    GameObject::Create("AdNetworkManager")->AddComponent<AdNetworkManager>();
    GameObject::Create("CrossDownManager")->AddComponent<CrossDownManager>();
    BuildLoginScreen();
    Canvas();
}

// The lobby is laid out on a 1920 x 1080 reference; its canvas pushes the lobby frame.
void BuildMain(engine::Scene&) {
    engine::Canvas* canvas = engine::UIFactory::CreateCanvas("UICanvas", {1920.f, 1080.f});
    canvas->GetGameObject()->AddComponent<UIMainToShow>();
}

void BuildLoading(engine::Scene&) { BuildLoadingScreen(Canvas()); }

// Stands for a battle scene until the battle itself is built.
void BuildBattlePlaceholder(engine::Scene&) { Canvas(); }
}  // namespace

void RegisterGameScenes() {
    UITipsPanel::RegisterTemplate();
    UIMainPanel::RegisterTemplate();
    UIMainContentPanel::RegisterTemplate();
    UIFightPowerPanel::RegisterTemplate();
    engine::SceneManager::Register("Login", BuildLogin);
    engine::SceneManager::Register("MainScene", BuildMain);
    engine::SceneManager::Register("LoadingScene", BuildLoading);
    for (int type = 1; type <= kWaveTypes; ++type)
        engine::SceneManager::Register("new" + std::to_string(type + 10), BuildBattlePlaceholder);
    Korvane::RegisterFPDemo();
}

std::string FirstGameScene() { return "Login"; }
