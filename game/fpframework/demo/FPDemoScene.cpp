/*
 * Registers two scenes as builder functions and puts each together in code. A builder sets up
 * input first, then the canvas with its HUD and menu, then the driver that hands those to the UI
 * manager, and last the content with the player. Widget pointers travel in two structs: the HUD's
 * go to the driver, the crosshair's and respawn panel's to the player content. Objects that need
 * settings before they wake are created inactive and switched on once filled in.
 */
#include "fpframework/demo/FPDemoScene.h"

#include "engine/core/FindObjects.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/physics/Collider.h"
#include "engine/render/Light.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "fpframework/demo/FPDemoCommands.h"
#include "fpframework/demo/FPDemoPlayer.h"
#include "fpframework/demo/FPDemoRigidbody.h"
#include "fpframework/demo/FPDemoUIDriver.h"
#include "fpframework/input/CloneControllerConfiguration.h"
#include "fpframework/input/InputManager.h"
#include "fpframework/input/StandaloneController.h"
#include "fpframework/ui/Crosshair.h"
#include "fpframework/ui/GameUIManager.h"
#include "fpframework/ui/LevelBuilder.h"

namespace Korvane {
namespace {
using engine::GameObject;
using engine::KeyCode;
using engine::UIFactory;

// One name for three uses: the configuration itself, player one's default and the cloner's source.
// They have to agree.
constexpr const char* kConfiguration = "KeyboardAndMouse";
constexpr glm::vec4 kArmColour{0.95f, 0.95f, 0.95f, 0.9f};
constexpr glm::vec4 kHitColour{1.f, 0.25f, 0.2f, 0.f};  // hidden until a hit

std::shared_ptr<AxisConfiguration> Button(const char* name, KeyCode key) {
    auto a = std::make_shared<AxisConfiguration>(name);
    a->type = InputType::Button;
    a->positive = key;
    return a;
}
std::shared_ptr<AxisConfiguration> Digital(const char* name, KeyCode positive, KeyCode negative) {
    auto a = std::make_shared<AxisConfiguration>(name);
    a->type = InputType::DigitalAxis;
    a->positive = positive;
    a->negative = negative;
    // Equal figures make the axis return to rest at the same rate as it builds up.
    a->gravity = a->sensitivity = 3.f;
    a->snap = true;
    return a;
}
// The bindings below use axis 0 and 1 for movement and 2 for the wheel.
std::shared_ptr<AxisConfiguration> Mouse(const char* name, int axis) {
    auto a = std::make_shared<AxisConfiguration>(name);
    a->type = InputType::MouseAxis;
    a->axis = axis;
    return a;
}

// Player one's bindings, plus one joystick button and one stick axis for the cloner.
std::shared_ptr<InputConfiguration> KeyboardAndMouse() {
    // Game code asks for these axes by name, so renaming one here means renaming it wherever it is
    // read.
    auto c = std::make_shared<InputConfiguration>(kConfiguration);
    c->axes = {
        Digital("Horizontal", KeyCode::D, KeyCode::A),
        Digital("Vertical", KeyCode::W, KeyCode::S),
        Mouse("Mouse X", 0),
        Mouse("Mouse Y", 1),
        Mouse("Mouse Wheel", 2),
        Button("Fire", KeyCode::Mouse0),
        Button("Sight", KeyCode::Mouse1),
        Button("Reload", KeyCode::R),
        Button("Run", KeyCode::LeftShift),
        Button("Jump", KeyCode::Space),
        Button("Crouch", KeyCode::C),
        Button("Grab", KeyCode::V),
        Button("PickUp", KeyCode::F),
        Button("DropWeapon", KeyCode::G),
        Button("Grenade", KeyCode::T),  // the demo's own thrower
        Button("Menu", KeyCode::Escape),
        Button("Left Tilt", KeyCode::Q),
        Button("Right Tilt", KeyCode::E),
        Button("Fire_P1", KeyCode::Joystick1Button0),
    };
    // Built by hand because the helpers above cover buttons, key pairs and the mouse, and a stick
    // axis also needs a joystick, an axis index and a dead zone. With 0.2, deflections under a
    // fifth count as rest.
    auto look = std::make_shared<AxisConfiguration>("Look_P1");
    look->type = InputType::AnalogAxis;
    look->joystick = 0;
    look->axis = 3;
    look->deadZone = 0.2f;
    c->axes.push_back(look);
    return c;
}

void BuildInput() {
    GameObject* go = GameObject::Create("InputManager");
    // Inactive while its settings are filled in: the manager reads them when it wakes.
    go->SetActive(false);
    auto* manager = go->AddComponent<InputManager>();
    manager->SetInputConfigurations({KeyboardAndMouse()});
    manager->playerOneDefault = kConfiguration;
    auto* cloner = go->AddComponent<CloneControllerConfiguration>();
    // The cloner sits on the same object as the manager and finds its source by this name, so both
    // wake together with the configuration already in place.
    cloner->_inputConfiguration = kConfiguration;
    cloner->_numberOfClones = 1;
    go->SetActive(true);
    // The controller survives scene loads; a later visit keeps the first one.
    if (engine::FindObjectsOfType<StandaloneController>().empty())
        GameObject::Create("StandaloneController")->AddComponent<StandaloneController>();
}

void BuildWorld() {
    GameObject* sun = GameObject::Create("Light");
    sun->GetTransform()->SetEulerAngles({50, -30, 0});
    sun->AddComponent<engine::Light>()->color = {1.f, 0.96f, 0.9f};
    // These are static settings and not objects of the scene, so both are written on each build.
    engine::RenderSettings::ambientLight = {0.35f, 0.36f, 0.4f};
    engine::RenderSettings::fog = false;
    // A few crates to judge distance by, clear of the path to the tower.
    const glm::vec3 crates[] = {{-250, 50, 300}, {250, 50, 500}, {400, 50, 150}, {-500, 50, 900}};
    // A crate's edge is 100, so a centre at y 50 stands it on ground at height 0. The collider
    // stops bodies and the obstacle source keeps soldiers' paths out; a crate needs both, since
    // neither implies the other.
    for (const glm::vec3& at : crates) {
        GameObject* crate =
            engine::CreatePrimitive(engine::PrimitiveType::Box, "Crate", {0.6f, 0.42f, 0.24f, 1});
        crate->GetTransform()->SetPosition(at);
        crate->GetTransform()->SetLocalScale(glm::vec3(100));
        crate->AddComponent<engine::BoxCollider>();
        crate->AddComponent<engine::NavMeshSource>(engine::NavMeshSource::Kind::Obstacle);
    }
}

// Returns the text so that callers can keep the pointer or change its alignment, which is left at
// the default here.
engine::Text* Label(const char* name, GameObject* parent, const std::string& text, glm::vec2 size,
                    glm::vec2 at, int fontSize) {
    engine::Text* t = UIFactory::CreateText(name, parent, text, size, at);
    t->fontSize = fontSize;
    t->SetColor({1, 1, 1, 1});
    return t;
}

// Bottom corners: health on the left, ammunition and weapon on the right; a message line on top.
UI::HUDComponents BuildHUD(GameObject* canvas) {
    UI::HUDComponents hud;
    // Offsets of the children count from the centre of this 1280 by 720 window, whose edges lie at
    // 640 and 360. The health bar, 300 wide at x -440, thus spans -590 to -290.
    GameObject* window = UIFactory::CreateRect("HUD", canvas, {1280, 720});
    hud.hudWindow = window;
    engine::Scrollbar* bar = UIFactory::CreateScrollbar("HealthBar", window, false, {300, 24}, {-440, -300});
    // The handle serves as the fill: a size of 1 covers the whole bar and stands for full health.
    bar->SetSize(1.f);
    if (auto* handle = bar->HandleRect())
        if (auto* image = handle->GetGameObject()->GetComponent<engine::Image>())
            image->SetSprite(engine::Resources::LoadSprite("Sprites/Korvane/HealthFill"));
    hud.healthScrollbar = bar;
    // The texts given here and below are what shows until the HUD manager writes the first real
    // values.
    hud.healthPoint = Label("HealthPoint", window, "100", {120, 40}, {-440, -265}, 26);
    hud.bulletCount = Label("BulletCount", window, "30", {90, 44}, {470, -300}, 32);
    hud.clipCount = Label("ClipCount", window, "60", {90, 32}, {560, -304}, 22);
    hud.weaponName = Label("WeaponName", window, "No weapon", {240, 30}, {470, -260}, 20);
    // A faint slot until a weapon hands in its picture.
    hud.weaponImage = UIFactory::CreateImage("WeaponImage", window, {96, 48}, {340, -290}, {1, 1, 1, 0.2f});
    engine::Image* message =
        UIFactory::CreateImage("RuntimeMessage", window, {520, 50}, {0, 250}, {0, 0, 0, 0.5f});
    hud.runtimeMessage.messageWindow = message->GetGameObject();
    // A child of the message window, so switching the window off hides the text with it.
    hud.runtimeMessage.message = Label("Message", message->GetGameObject(), "", {500, 40}, {0, 0}, 22);
    // The pointers stored in hud stay valid while the window is hidden, so it can be shown again
    // through them.
    message->GetGameObject()->SetActive(false);
    return hud;
}

// Four arms and a two-piece hit marker at the centre; each weapon's crosshair drives them.
void BuildCrosshair(GameObject* canvas, FPDemoWidgets& widgets) {
    GameObject* root = UIFactory::CreateRect("Crosshair", canvas, {120, 120});
    // Returns the arm's RectTransform and not its image, because spreading the crosshair means
    // moving the arms.
    auto arm = [&](const char* name, glm::vec2 size, glm::vec2 at) {
        engine::Image* image = UIFactory::CreateImage(name, root, size, at, kArmColour);
        image->SetSprite(engine::Resources::LoadSprite("Sprites/Korvane/CrosshairArm"));
        return engine::RectTransform::Of(image->GetGameObject());
    };
    // An arm's offset is to its middle. At y 10 with a length of 16 the upper arm runs from 2 to
    // 18, and with its mirror image below leaves a gap of 4 at rest.
    widgets.crosshair.up = arm("Up", {4, 16}, {0, 10});
    widgets.crosshair.down = arm("Down", {4, 16}, {0, -10});
    widgets.crosshair.left = arm("Left", {16, 4}, {-10, 0});
    widgets.crosshair.right = arm("Right", {16, 4}, {10, 0});
    // Both pieces lie on the same spot and start at alpha 0, so a hit shows by raising their
    // alpha; there is no object to switch on.
    for (const char* name : {"HitMarker1", "HitMarker2"}) {
        engine::Image* hit = UIFactory::CreateImage(name, root, {28, 28}, {0, 0}, kHitColour);
        hit->SetSprite(engine::Resources::LoadSprite("Sprites/Korvane/HitMarker"));
        widgets.hitEffect.push_back(hit);
    }
}

// Shown by the spawner while the player is dead.
void BuildRespawnPanel(GameObject* canvas, FPDemoWidgets& widgets) {
    engine::Image* panel = UIFactory::CreateImage("RespawnPanel", canvas, {520, 110}, {0, 140});
    panel->SetSprite(engine::Resources::LoadSprite("Sprites/Korvane/RespawnPanel"));
    // Sliced drawing keeps the sprite's borders at their own size while the middle stretches to
    // the panel.
    panel->type = engine::Image::Type::Sliced;
    engine::Text* text = Label("Text", panel->GetGameObject(), "", {480, 60}, {0, 0}, 34);
    text->alignment = engine::TextAnchor::MiddleCenter;
    // The widgets keep the panel's transform and text, since a search among active objects would
    // miss the panel once it is hidden below.
    widgets.respawnPanel = panel->GetGameObject()->GetTransform();
    widgets.respawnText = text;
    panel->GetGameObject()->SetActive(false);
}

// A null parent is allowed: the level-button template is made that way. The picture and caption
// are looked up on the finished button and left as they are if absent.
engine::Button* MenuButton(const char* name, GameObject* parent, const char* label, glm::vec2 at) {
    engine::Button* b = UIFactory::CreateButton(name, parent, label, {220, 56}, at);
    if (auto* image = b->GetGameObject()->GetComponent<engine::Image>()) {
        image->SetSprite(engine::Resources::LoadSprite("Sprites/UI/Button"));
        image->type = engine::Image::Type::Sliced;
    }
    if (auto* text = b->GetGameObject()->GetComponentInChildren<engine::Text>()) {
        text->fontSize = 24;
        text->SetColor({1, 1, 1, 1});
    }
    return b;
}

// Builds the pause menu with its buttons and an empty level list, and returns it hidden. The list
// is filled by a separate object, which parents its buttons to the container inside the menu.
GameObject* BuildMenu(GameObject* canvas) {
    engine::Image* panel = UIFactory::CreateImage("Menu", canvas, {420, 460}, {0, 0});
    panel->SetSprite(engine::Resources::LoadSprite("Sprites/UI/Panel"));
    panel->type = engine::Image::Type::Sliced;
    GameObject* menu = panel->GetGameObject();
    Label("Title", menu, "PAUSED", {300, 50}, {0, 180}, 32)->alignment = engine::TextAnchor::MiddleCenter;
    // The handlers capture nothing and ask for the manager at click time. The menu and HUD
    // managers are set when the driver wakes, which is after this function has run, so each is
    // tested before use. The HUD is brought back after the menu has been closed.
    MenuButton("Resume", menu, "Resume", {0, 110})->onClick.AddListener([] {
        UI::GameUIManager* root = UI::GameUIManager::Instance();
        if (root->_GameMenuManager()) root->_GameMenuManager()->Resume();
        if (root->_HUDManager()) root->_HUDManager()->DisplayHUD(true);
    });
    MenuButton("Quit", menu, "Quit", {0, 40})->onClick.AddListener([] {
        if (auto& m = UI::GameUIManager::Instance()->_GameMenuManager()) m->Quit();
    });
    Label("LevelsTitle", menu, "Levels", {300, 30}, {0, -20}, 20)->alignment =
        engine::TextAnchor::MiddleCenter;
    GameObject* levels = UIFactory::CreateRect("Levels", menu, {240, 150}, {0, -110});
    auto* layout = levels->AddComponent<engine::VerticalLayoutGroup>();
    layout->spacing = 8;
    // Buttons keep their own height of 48: two of them with a spacing of 8 take 104 of the 150
    // available. A third still fits at 160 only if the container grows.
    layout->childForceExpandHeight = false;
    // Outside the hidden menu, so that it wakes (and builds the list) with the scene.
    GameObject* builderObject = GameObject::Create("LevelBuilder");
    builderObject->SetActive(false);
    auto* builder = builderObject->AddComponent<UI::LevelBuilder>();
    // The scene name serves for both strings of an entry. A scene added here must also be
    // registered under that name in RegisterFPDemo.
    builder->levelParams = {{kFPDemoScene, kFPDemoScene}, {kFPDemoRigidbodyScene, kFPDemoRigidbodyScene}};
    // Found by name, so the template has to be registered before this object wakes.
    builder->levelButtonTemplate = kLevelButtonTemplate;
    builder->templatesParent = levels->GetTransform();
    builderObject->SetActive(true);
    menu->SetActive(false);
    return menu;
}

void BuildUIDriver(GameObject* menu, const UI::HUDComponents& hud) {
    GameObject* driverObject = GameObject::Create("FPDemoUI");
    // The driver passes these two fields on when it wakes, so it must not wake while they are
    // empty.
    driverObject->SetActive(false);
    auto* driver = driverObject->AddComponent<FPDemoUIDriver>();
    driver->menuWindow = menu;
    driver->hudComponents = hud;
    driverObject->SetActive(true);
}

void BuildFPDemo(engine::Scene&) {
    BuildInput();
    BuildWorld();
    GameObject* canvas = UIFactory::CreateCanvas("UICanvas")->GetGameObject();
    UI::HUDComponents hud = BuildHUD(canvas);
    // Filled by the next two calls and complete only after both; the player content reads it last.
    FPDemoWidgets widgets;
    BuildCrosshair(canvas, widgets);
    BuildRespawnPanel(canvas, widgets);
    GameObject* menu = BuildMenu(canvas);
    BuildUIDriver(menu, hud);
    // After the driver, so the HUD manager is there when the weapons first report.
    BuildFPDemoContent(widgets);
}

// The rigid-body controller's playground, with the same input, menu and level list.
void BuildFPDemoRigidbody(engine::Scene&) {
    BuildInput();
    GameObject* sun = GameObject::Create("Light");
    sun->GetTransform()->SetEulerAngles({50, -30, 0});
    sun->AddComponent<engine::Light>()->color = {1.f, 0.96f, 0.9f};
    // No crosshair or respawn panel in this scene: its content builder takes no widgets.
    GameObject* canvas = UIFactory::CreateCanvas("UICanvas")->GetGameObject();
    UI::HUDComponents hud = BuildHUD(canvas);
    GameObject* menu = BuildMenu(canvas);
    BuildUIDriver(menu, hud);
    BuildFPDemoRigidbodyContent();
}

// Has no parent and no caption, since both differ with the list it ends up in. The size set here
// replaces the 220 by 56 of the ordinary menu buttons.
GameObject* BuildLevelButton() {
    engine::Button* b = MenuButton("LevelButton", nullptr, "", {0, 0});
    engine::RectTransform::Of(b->GetGameObject())->SetSizeDelta({220, 48});
    return b->GetGameObject();
}
}  // namespace

// Must run before either scene is loaded. Templates and commands come first, so that what the
// builders look up by name is there by the time a scene can be asked for.
void RegisterFPDemo() {
    engine::Templates::Register(kLevelButtonTemplate, BuildLevelButton);
    RegisterFPDemoPlayerContent();
    RegisterFPDemoCommands();
    engine::SceneManager::Register(kFPDemoScene, BuildFPDemo);
    engine::SceneManager::Register(kFPDemoRigidbodyScene, BuildFPDemoRigidbody);
}

}  // namespace Korvane
