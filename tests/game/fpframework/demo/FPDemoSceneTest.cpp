// The framework's demo scene: it builds with player one's configuration, clones the joystick
// bindings, and Escape toggles the menu, the HUD, game time and the cursor lock.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "fpframework/demo/FPDemoScene.h"
#include "game/fpframework/FPWorld.h"

using namespace Korvane;
using engine::GameObject;
using engine::KeyCode;

using FPDemoSceneTest = FPWorld;

TEST_F(FPDemoSceneTest, EscapeTogglesTheMenuAndFreesTheCursorMeanwhile) {
    RegisterFPDemo();
    engine::SceneManager::LoadSceneImmediate(kFPDemoScene);
    Step();
    auto config = InputManager::PlayerOneConfiguration();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->name, "KeyboardAndMouse");
    for (const char* name : {"Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse Wheel", "Fire", "Sight",
                             "Reload", "Run", "Jump", "Crouch", "Grab", "PickUp", "DropWeapon", "Menu",
                             "Left Tilt", "Right Tilt", "Fire_P2", "Look_P2"})
        EXPECT_NE(InputManager::GetAxisConfiguration(PlayerID::One, name), nullptr) << name;
    GameObject* canvas = GameObject::Find("UICanvas");
    ASSERT_NE(canvas, nullptr);
    // The menu starts hidden, so it is looked up under the canvas.
    auto child = [&](const char* path) {
        engine::Transform* t = canvas->GetTransform()->Find(path);
        return t ? t->GetGameObject() : nullptr;
    };
    GameObject* menu = child("Menu");
    GameObject* hud = child("HUD");
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(child("Menu/Levels/FPDemo"), nullptr);
    EXPECT_FALSE(menu->ActiveSelf());
    engine::Input::SetCursorLock(true);

    In().HoldKey(KeyCode::Escape, 1);
    Step(2);
    EXPECT_TRUE(menu->ActiveSelf());
    EXPECT_FALSE(hud->ActiveSelf());
    EXPECT_EQ(engine::Time::TimeScale(), 0.f);
    EXPECT_FALSE(engine::Input::CursorLocked());
    In().HoldKey(KeyCode::Escape, 1);
    Step(2);
    EXPECT_FALSE(menu->ActiveSelf());
    EXPECT_TRUE(hud->ActiveSelf());
    EXPECT_EQ(engine::Time::TimeScale(), 1.f);
    EXPECT_TRUE(engine::Input::CursorLocked());
    EXPECT_FALSE(engine::Log::Contains("does not exist", engine::LogLevel::Error));
}
