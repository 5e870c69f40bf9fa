// HUD pieces: the HUD manager's widgets, the pause menu and its time scale, the crosshair's spread
// and hit marker, and the level list.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "fpframework/ui/Crosshair.h"
#include "fpframework/ui/GameUIManager.h"
#include "fpframework/ui/LevelBuilder.h"
#include "game/fpframework/FPWorld.h"

using namespace Korvane;
using namespace Korvane::UI;
using engine::GameObject;
using engine::KeyCode;
using engine::UIFactory;

namespace {
// A weapon's animation interface reporting whatever states the test sets.
struct FakeWeapon : engine::Component, IWeaponAnimatorCallbacks {
    std::vector<PlayerState> states{PlayerState::Idle};
    void PutAway() override {}
    float GetTakeTime() override { return 0; }
    float GetPutAwayTime() override { return 0; }
    std::vector<PlayerState> ActiveState() override { return states; }
    std::vector<PlayerState> FullActiveState() override { return states; }
};
}  // namespace

// World with an empty canvas for the widgets. Input is not set up here: tests that press keys call
// MakeInput first.
class HUDTest : public FPWorld {
protected:
    void SetUp() override {
        FPWorld::SetUp();
        canvas = UIFactory::CreateCanvas("UICanvas")->GetGameObject();
    }
    void MakeInput() {
        auto menu = Axis("Menu", InputType::Button);
        menu->positive = KeyCode::Escape;
        auto sight = Axis("Sight", InputType::Button);
        sight->positive = KeyCode::Mouse1;
        MakeManager({Config("Keys", {menu, sight})});
        GameObject::Create("Controller")->AddComponent<StandaloneController>();
    }
    GameObject* canvas = nullptr;
};

TEST_F(HUDTest, HudManagerWritesOnlyChangesAndSkipsMissingWidgets) {
    HUDComponents c;
    c.healthPoint = UIFactory::CreateText("HP", canvas, "");
    c.healthScrollbar = UIFactory::CreateScrollbar("Bar", canvas, false);
    c.clipCount = UIFactory::CreateText("Clip", canvas, "");
    c.weaponName = UIFactory::CreateText("Name", canvas, "");
    c.weaponImage = UIFactory::CreateImage("Picture", canvas);
    HUDManager hud(c);
    hud.HealthProcessing(0, 100);  // equals the initial last health: nothing
    EXPECT_EQ(c.healthPoint->GetText(), "");
    hud.HealthProcessing(50, 100);
    EXPECT_EQ(c.healthPoint->GetText(), "50");
    EXPECT_FLOAT_EQ(c.healthScrollbar->Size(), 0.5f);
    // The health is again 50, so nothing is written although the maximum changed; a fresh write
    // would have set the bar to 50 / 200 = 0.25.
    hud.HealthProcessing(50, 200);
    EXPECT_FLOAT_EQ(c.healthScrollbar->Size(), 0.5f);
    hud.HealthProcessing(150, 100);
    EXPECT_FLOAT_EQ(c.healthScrollbar->Size(), 1.f);

    // No bullet text: its count is not taken, so the same count shows once the text exists.
    hud.AmmoProcessing(30, 60);
    // The second argument goes to the clip text, and is shown although the bullet text is null.
    EXPECT_EQ(c.clipCount->GetText(), "60");
    c.bulletCount = UIFactory::CreateText("Bullets", canvas, "");
    HUDManager later(c);
    later.AmmoProcessing(30, 60);
    EXPECT_EQ(c.bulletCount->GetText(), "30");

    hud.WeaponProcessing("", nullptr);
    const std::string& name = c.weaponName->GetText();
    ASSERT_TRUE(name.starts_with("UnNamed Weapon: ")) << name;
    // The prefix is 16 characters long, with its closing space, so the rest is the number.
    int number = std::stoi(name.substr(16));
    EXPECT_GE(number, 0);
    EXPECT_LE(number, 98);
    auto picture = c.weaponImage->GetSprite();
    hud.WeaponProcessing("Rifle", nullptr);
    EXPECT_EQ(c.weaponName->GetText(), "Rifle");
    EXPECT_EQ(c.weaponImage->GetSprite(), picture);

    // With the widgets all null these calls have nothing to write to; getting through them without
    // a crash is the check.
    HUDManager bare{HUDComponents{}};
    bare.HealthProcessing(10, 100);
    bare.DisplayMessage("hello");
    bare.DisplayHUD(false);
}

// Opening the menu hides the HUD and sets the time scale to 0. The ways out, a second Escape,
// DisplayMenu(false), Resume and Quit, have to set it back to 1, or the game would stay frozen.
TEST_F(HUDTest, MenuToggleHoldsGameTimeAndQuitRestoresIt) {
    MakeInput();
    GameObject* hudWindow = UIFactory::CreateRect("HUD", canvas);
    GameObject* menu = UIFactory::CreateRect("Menu", canvas);
    menu->SetActive(false);
    GameUIManager* root = GameUIManager::Instance();
    HUDComponents c;
    c.hudWindow = hudWindow;
    root->Set_HUDManager(std::make_shared<HUDManager>(c));
    root->Set_GameMenuManager(std::make_shared<GameMenuManager>(menu));

    In().PressKey(KeyCode::Escape);
    In().NextFrame();
    In().ReleaseKey(KeyCode::Escape);
    Step();
    root->LateUpdate();
    EXPECT_TRUE(menu->ActiveSelf());
    EXPECT_FALSE(hudWindow->ActiveSelf());
    EXPECT_EQ(engine::Time::TimeScale(), 0.f);
    Step();
    In().PressKey(KeyCode::Escape);
    Step();
    root->LateUpdate();
    EXPECT_FALSE(menu->ActiveSelf());
    EXPECT_TRUE(hudWindow->ActiveSelf());
    EXPECT_EQ(engine::Time::TimeScale(), 1.f);

    root->_GameMenuManager()->DisplayMenu(true);
    root->_GameMenuManager()->DisplayMenu(false);
    EXPECT_EQ(engine::Time::TimeScale(), 1.f);
    root->_GameMenuManager()->DisplayMenu(true);
    root->_GameMenuManager()->Resume();
    EXPECT_FALSE(menu->ActiveSelf());
    EXPECT_EQ(engine::Time::TimeScale(), 1.f);

    // Quitting from a held game starts the first scene running.
    std::string first = engine::SceneManager::SceneNameByBuildIndex(0);
    // With no scene registered there is no name at index 0, so one is added; the assignment inside
    // the call keeps its name in `first` for the comparison below.
    if (first.empty()) engine::SceneManager::Register(first = "FirstScene", [](engine::Scene&) {});
    root->_GameMenuManager()->DisplayMenu(true);
    root->_GameMenuManager()->Quit();
    EXPECT_EQ(engine::Time::TimeScale(), 1.f);
    Step();
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), first);
    // The managers hold this test's widgets, so they are taken off the shared singleton before the
    // world goes away.
    root->Set_HUDManager(nullptr);
    root->Set_GameMenuManager(nullptr);
}

TEST_F(HUDTest, CrosshairSpreadsWithTheWeaponsStateAndHidesWhileAiming) {
    MakeInput();
    GameObject* weapon = GameObject::Create("Weapon");
    auto* states = weapon->AddComponent<FakeWeapon>();
    auto* crosshair = weapon->AddComponent<Crosshair>();
    auto arm = [&](const char* name) {
        return engine::RectTransform::Of(UIFactory::CreateImage(name, canvas)->GetGameObject());
    };
    crosshair->crosshairComponents = {arm("Up"), arm("Down"), arm("Left"), arm("Right")};
    // An entry lists its states, the spread to move to and the speed: Walk goes towards 30 at rate
    // 5.
    crosshair->crosshairStates = {{{PlayerState::Idle}, 10, 5}, {{PlayerState::Walk}, 30, 5}};
    crosshair->hideOnZoom = true;
    ASSERT_EQ(crosshair->WeaponAnimatorCallbacks(), states);
    Step(10);
    EXPECT_EQ(crosshair->crosshairComponents.up->AnchoredPosition(), glm::vec2(0.f));  // Idle was the start

    states->states = {PlayerState::Walk};
    // Waits up to 8 frames for the change of state to be noticed and the move to start.
    ASSERT_TRUE(StepUntil([&] { return crosshair->crosshairProcessingCoroutineisRunning; }, 8));
    float y0 = crosshair->crosshairComponents.up->AnchoredPosition().y;
    // A frame closes 5 / 60 of the remaining gap: 30 * 5 / 60 = 2.5 at first, then 2.5 + 27.5 * 5
    // / 60, about 4.79. The steps shrink as the arm nears 30.
    EXPECT_NEAR(y0, 30.f * 5.f / 60.f, 1e-3f);
    Step();
    EXPECT_NEAR(crosshair->crosshairComponents.up->AnchoredPosition().y, y0 + (30 - y0) * 5.f / 60.f, 1e-3f);
    EXPECT_LT(crosshair->crosshairComponents.left->AnchoredPosition().x, 0.f);

    // A state list with no entry leaves the arms where they are.
    states->states = {PlayerState::Run, PlayerState::InAir};
    // Long enough for the move towards 30 to die out, so that a later change could come from the
    // unlisted states alone.
    Step(300);
    float rest = crosshair->crosshairComponents.right->AnchoredPosition().x;
    Step(20);
    EXPECT_FLOAT_EQ(crosshair->crosshairComponents.right->AnchoredPosition().x, rest);

    // Mouse button 1 is bound to Sight in MakeInput; with hideOnZoom set, holding it switches the
    // arms off and releasing it brings them back.
    In().PressMouse(1, {0, 0});
    Step();
    EXPECT_FALSE(crosshair->crosshairComponents.up->GetGameObject()->ActiveSelf());
    In().ReleaseMouse(1, {0, 0});
    Step();
    EXPECT_TRUE(crosshair->crosshairComponents.down->GetGameObject()->ActiveSelf());
}

TEST_F(HUDTest, HitMarkerRisesAndFades) {
    MakeInput();
    auto* crosshair = GameObject::Create("StandIn")->AddComponent<Crosshair>();
    engine::Image* a = UIFactory::CreateImage("HitA", canvas, {10, 10}, {0, 0}, {1, 0, 0, 0});
    engine::Image* b = UIFactory::CreateImage("HitB", canvas, {10, 10}, {0, 0}, {1, 0, 0, 0});
    crosshair->hitEffect = {a, b};
    // At 60 frames a second a rate of 6 changes the alpha by 6 / 60 = 0.1 a frame, so a full rise
    // from 0 takes 10 frames.
    crosshair->hitEffectSmooth = 6;
    EXPECT_EQ(crosshair->WeaponAnimatorCallbacks(), nullptr);
    Step();  // a frame time to move by
    crosshair->HitEffect();
    EXPECT_NEAR(a->Alpha(), 0.1f, 1e-4f);  // the first step runs at once
    Step(3);
    float rising = b->Alpha();
    crosshair->HitEffect();  // restarts from where it is
    EXPECT_GT(b->Alpha(), rising);
    ASSERT_TRUE(StepUntil([&] { return !crosshair->hitEffectProcessingCoroutineIsRunning; }, 30));
    EXPECT_FLOAT_EQ(b->Alpha(), 1.f);
    // The fade begins from 1 once the rise is over: five frames at 0.1 leave 0.5, and the 30 after
    // that stop at exactly 0.
    Step(5);
    EXPECT_NEAR(a->Alpha(), 0.5f, 1e-4f);
    Step(30);
    EXPECT_EQ(a->Alpha(), 0.f);
}

TEST_F(HUDTest, LevelListButtonsLoadByIndexOrName) {
    // Static, so the registered scene function can count without a capture and the counter
    // outlives the test; it is set to 0 below for repeated runs.
    static int built = 0;
    built = 0;
    engine::SceneManager::Register("HudLevelA", [](engine::Scene&) { ++built; });
    engine::Templates::Register("Prefabs/Test/LevelButton", [] {
        return UIFactory::CreateButton("LevelButton", nullptr, "")->GetGameObject();
    });
    // The index depends on which scenes were registered earlier, so it is searched for. The loop
    // ends on finding HudLevelA, which is why the registration comes first.
    int index = 0;
    while (engine::SceneManager::SceneNameByBuildIndex(index) != "HudLevelA") ++index;
    GameObject* list = UIFactory::CreateRect("List", canvas);
    std::vector<LevelParam> levels = {{"Index", std::to_string(index)}, {"Named", "HudLevelA"}};
    // One button is made per entry, as a child of the list in the same order, carrying the entry's
    // name and label.
    LevelBuilder::BuildLeves(levels, "Prefabs/Test/LevelButton", list->GetTransform());
    ASSERT_EQ(list->GetTransform()->ChildCount(), 2);
    GameObject* named = list->GetTransform()->GetChild(1)->GetGameObject();
    EXPECT_EQ(named->Name(), "Named");
    EXPECT_EQ(named->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<engine::Text>()->GetText(),
              "Named");
    // Both buttons are clicked before a step, one by index and one by name; the two requests end
    // in a single build of the scene. The second click also has to undo the time scale of 0.
    list->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<engine::Button>()->onClick.Invoke();
    engine::Time::SetTimeScale(0);
    named->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(engine::Time::TimeScale(), 1.f);
    Step();
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "HudLevelA");
    EXPECT_EQ(built, 1);
    // A leading plus sign still reads as an index, so HudLevelA is built again although it is
    // already active.
    LevelBuilder::LoadLevel("+" + std::to_string(index));
    Step();
    EXPECT_EQ(built, 2);
}
