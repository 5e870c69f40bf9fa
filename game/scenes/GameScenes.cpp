/*
 * Tells the engine how to build the game's scenes and templates, and holds the builders of the
 * login, lobby and loading scenes. RegisterGameScenes stores scene names with their builder
 * functions; a builder runs later, when its scene is loaded. Login creates the managers, MainScene
 * starts the lobby from one component on its canvas, and LoadingScene adds the loading screen and
 * the zombies' Resource.
 */
#include "scenes/GameScenes.h"

#include "battle/flow/UIBalancePanel.h"
#include "battle/hero/HeroRig.h"
#include "battle/zombies/Resource.h"
#include "battle/zombies/ZombieTemplates.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIFactory.h"
#include "foundation/GameLayers.h"
#include "foundation/MediumManager.h"
#include "foundation/ResolutionMananger.h"
#include "foundation/SaveManager.h"
#include "foundation/UITipsPanel.h"
#include "fpframework/demo/FPDemoScene.h"
#include "menu/lobby/LobbySystems.h"
#include "menu/lobby/UIFightPowerPanel.h"
#include "menu/lobby/UIMainContentPanel.h"
#include "menu/lobby/UIMainPanel.h"
#include "menu/lobby/UIMainToShow.h"
#include "menu/progression/ProgressionTemplates.h"
#include "menu/rewards/RewardTemplates.h"
#include "scenes/AniPreview.h"
#include "scenes/BalanceScene.h"
#include "scenes/BattleAim.h"
#include "scenes/BattleScene.h"
#include "scenes/BootScreens.h"
#include "scenes/HeroRange.h"
#include "scenes/VideoCommand.h"
#include "scenes/ZombieArena.h"
#include "scenes/devaids/DevAidsDemo.h"
#include "scenes/prototype/NavalDemo.h"
#include "scenes/scenery/SceneryDemo.h"
#include "services/AdNetworkManager.h"
#include "services/CrossDownManager.h"
#include "services/CrossPrefab.h"

using engine::GameObject;

namespace {
// Wave types of the stage table; each has its battle scene "new" + (type + 10).
constexpr int kWaveTypes = 6;
// The zombies' shared shadow material; each shadow fades its own colour over it.
constexpr glm::vec4 kShadowColour{1.f, 1.f, 1.f, 1.f};
constexpr const char* kFightPowerToast = "Prefabs/UIPanelType/UIFightPowerPanel";

// Same canvas name as the lobby's, but without a reference size, so the factory's default applies.
GameObject* Canvas() { return engine::UIFactory::CreateCanvas("UICanvas")->GetGameObject(); }

// Awake runs in creation order: the save file must exist before the state holder reads it.
void BuildLogin(engine::Scene&) {
    GameObject::Create("SaveManager")->AddComponent<SaveManager>();
    auto* medium = GameObject::Create("MediumManager")->AddComponent<MediumManager>();
    medium->PowerFightPanel = kFightPowerToast;
    // Must follow the MediumManager above: the function uses Instance() without a null check and
    // stores the material there.
    EnsureZombieShadow();
    GameObject::Create("ResolutionMananger")->AddComponent<ResolutionMananger>();
    GameObject::Create("AdNetworkManager")->AddComponent<AdNetworkManager>();
    auto* cross = GameObject::Create("CrossDownManager")->AddComponent<CrossDownManager>();
    // The name is read from the settings and set after AddComponent, so it is not yet there while
    // the component is being added.
    cross->App_Name = engine::Application::SettingString("services.appName");
    BuildLoginScreen();
    Canvas();
}

// The lobby is laid out on a 1920 x 1080 reference; its canvas pushes the lobby frame.
void BuildMain(engine::Scene&) {
    engine::Canvas* canvas = engine::UIFactory::CreateCanvas("UICanvas", {1920.f, 1080.f});
    canvas->GetGameObject()->AddComponent<UIMainToShow>();
}

// The loading screen also warms the zombie pool for the coming battle.
void BuildLoading(engine::Scene&) {
    BuildLoadingScreen(Canvas());
    GameObject::Create("Resource")->AddComponent<Resource>();
}

}  // namespace

void EnsureZombieShadow() {
    auto* medium = MediumManager::Instance();
    // A material already stored is kept, so a later scene does not replace the one in use.
    if (!medium->Zombie_Shadow)
        medium->Zombie_Shadow = engine::Material::Create(engine::Shaders::Sprite, kShadowColour);
}

void RegisterGameScenes() {
    // The layers go first, before the templates and scenes that may refer to them.
    GameLayers::Register();
    UITipsPanel::RegisterTemplate();
    CrossPrefab::RegisterTemplate();
    UIMainPanel::RegisterTemplate();
    UIMainContentPanel::RegisterTemplate();
    UIFightPowerPanel::RegisterTemplate();
    RegisterProgressionTemplates();
    RegisterRewardTemplates();
    RegisterLobbySystemTemplates();
    ZombieTemplates::RegisterAll();
    HeroRig::RegisterTemplates();
    RegisterBattleTemplates();
    UIBalancePanel::RegisterTemplate();
    RegisterBattleCommands();
    RegisterVideoCommand();
    engine::SceneManager::Register("Login", BuildLogin);
    engine::SceneManager::Register("MainScene", BuildMain);
    engine::SceneManager::Register("LoadingScene", BuildLoading);
    // Type 1 gives "new11" and type 6 gives "new16". The six names share one builder, and the type
    // is not passed to it here.
    for (int type = 1; type <= kWaveTypes; ++type)
        engine::SceneManager::Register("new" + std::to_string(type + 10), BuildBattleScene);
    engine::SceneManager::Register("Balance", BuildBalanceScene);
    Korvane::RegisterFPDemo();
    engine::SceneManager::Register("ZombieTest", BuildZombieArena);
    engine::SceneManager::Register("AniPreview", BuildAniPreview);
    engine::SceneManager::Register("HeroRange", BuildHeroRange);
    engine::SceneManager::Register("HeroRangeHero", BuildHeroRangeHero);
    // Registering a scene does not build it, so what counts is that these templates are in place
    // before the demo is loaded.
    RegisterNavalTemplates();
    engine::SceneManager::Register("NavalDemo", BuildNavalDemo);
    RegisterSceneryTemplates();
    engine::SceneManager::Register("SceneryDemo", BuildSceneryDemo);
    RegisterDevAidsAssets();
    engine::SceneManager::Register("DevAidsDemo", BuildDevAidsDemo);
}

// Must stay one of the names registered above. Starting elsewhere skips BuildLogin and the
// managers it creates; the gun range, for one, makes its own save and state objects.
std::string FirstGameScene() { return "Login"; }
