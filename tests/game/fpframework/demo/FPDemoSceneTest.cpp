// The framework's demo scene: it builds with player one's configuration, clones the joystick
// bindings, and Escape toggles the menu, the HUD, game time and the cursor lock; the player's rig,
// weapons and surfaces stand where the scripted run expects them.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "fpframework/ShakeCamera.h"
#include "fpframework/demo/FPDemoScene.h"
#include "fpframework/player/FPCameraPostProcessing.h"
#include "fpframework/player/FootstepsSoundSystem.h"
#include "fpframework/weapons/FPInventory.h"
#include "game/fpframework/FPWorld.h"

using namespace Korvane;
using engine::GameObject;
using engine::KeyCode;

using FPDemoSceneTest = FPWorld;

// Plays the menu key twice and compares the menu, HUD, time scale and cursor lock after each
// press, so that whatever opening changes is also undone by closing.
TEST_F(FPDemoSceneTest, EscapeTogglesTheMenuAndFreesTheCursorMeanwhile) {
    // The scene is loaded by name, so it has to be registered first.
    RegisterFPDemo();
    engine::SceneManager::LoadSceneImmediate(kFPDemoScene);
    Step();
    auto config = InputManager::PlayerOneConfiguration();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->name, "KeyboardAndMouse");
    // Names are looked up one by one and printed on failure, so a missing binding shows which one
    // it is. The two with the _P2 ending are also asked from player one's configuration.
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
    // Locked by hand, so that the free cursor after the first press is a real change and the lock
    // after the second a real return.
    engine::Input::SetCursorLock(true);

    // Held for one frame and followed by a second step, so the key is up again before the next
    // press. Without the gap the second Escape would not be a new press.
    In().HoldKey(KeyCode::Escape, 1);
    Step(2);
    EXPECT_TRUE(menu->ActiveSelf());
    EXPECT_FALSE(hud->ActiveSelf());
    EXPECT_EQ(engine::Time::TimeScale(), 0.f);
    EXPECT_FALSE(engine::Input::CursorLocked());
    // Game time stands still now, so this press also proves that the menu key is read at time
    // scale 0. Otherwise the menu could not be closed again.
    In().HoldKey(KeyCode::Escape, 1);
    Step(2);
    EXPECT_FALSE(menu->ActiveSelf());
    EXPECT_TRUE(hud->ActiveSelf());
    EXPECT_EQ(engine::Time::TimeScale(), 1.f);
    EXPECT_TRUE(engine::Input::CursorLocked());
    EXPECT_FALSE(engine::Log::Contains("does not exist", engine::LogLevel::Error));
}

// Walks the player's hierarchy by path, since several of the objects are inactive at the start,
// then probes the ground with rays.
TEST_F(FPDemoSceneTest, PlayerRigWeaponsAndSurfacesAreInPlace) {
    RegisterFPDemo();
    engine::SceneManager::LoadSceneImmediate(kFPDemoScene);
    Step(5);
    GameObject* player = GameObject::Find("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->CompareTag("Player"));
    EXPECT_EQ(engine::Layers::Name(player->Layer()), "Player");
    engine::Transform* shake = player->GetTransform()->Find("CameraShake");
    ASSERT_NE(shake, nullptr);
    EXPECT_NE(shake->GetGameObject()->GetComponent<ShakeCamera>(), nullptr);
    engine::Transform* fp = shake->Find("FPCamera");
    ASSERT_NE(fp, nullptr);
    EXPECT_EQ(engine::Camera::Main(), fp->GetGameObject()->GetComponent<engine::Camera>());
    EXPECT_NE(fp->GetGameObject()->GetComponent<FPCameraPostProcessing>(), nullptr);
    auto* weaponCam = fp->Find("WeaponCamera")->GetGameObject()->GetComponent<engine::Camera>();
    // Drawn after the main camera, clearing depth but not colour. The weapon thus lies over the
    // finished picture and cannot be cut by a wall it reaches into.
    EXPECT_EQ(weaponCam->depth, 1);
    EXPECT_EQ(weaponCam->clearFlags, engine::CameraClear::DepthOnly);
    int weaponLayer = engine::Layers::NameToLayer("FPWeapon");
    EXPECT_EQ(weaponCam->cullingMask, engine::Layers::Bit(weaponLayer));
    // The main camera must leave the weapon layer out, or the weapons would be drawn twice, once
    // with the world's depth.
    EXPECT_EQ(engine::Camera::Main()->cullingMask & engine::Layers::Bit(weaponLayer), 0u);
    for (const char* name : {"Rifle", "Shotgun", "Launcher"}) {
        engine::Transform* w = fp->Find(name);
        ASSERT_NE(w, nullptr) << name;
        EXPECT_TRUE(w->GetGameObject()->CompareTag("Weapon"));
        EXPECT_EQ(w->GetGameObject()->Layer(), weaponLayer);
        // Only the rifle is in hand at the start; the other two hang ready but inactive.
        EXPECT_EQ(w->GetGameObject()->ActiveSelf(), std::string(name) == "Rifle") << name;
        // The drop path is built from the weapon's own name, for example
        // "Prefabs/Korvane/RiflePickUp", the template instantiated at the end of this test.
        EXPECT_EQ(w->GetGameObject()->GetComponent<WeaponIdentifier>()->weapon->drop,
                  std::string("Prefabs/Korvane/") + name + "PickUp");
    }
    EXPECT_FALSE(player->GetTransform()->Find("DeathCamera")->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(player->GetTransform()->Find("PlayerRagdoll")->GetGameObject()->ActiveSelf());
    // The spawn stands on the dirt path; the tower's top is metal.
    engine::RaycastHit hit;
    // Casts straight down from the player. The surface is asked by point as well as collider,
    // because one terrain can carry several textures.
    ASSERT_TRUE(engine::Physics::Raycast(player->GetTransform()->Position(), {0, -1, 0}, &hit));
    EXPECT_EQ(SurfaceHelper::GetSurfaceType(hit.collider, hit.point).texture,
              engine::Resources::LoadSprite("Sprites/Korvane/Dirt"));
    // Starts at a height of 2000, above the tower, so the first thing hit on the way down is its
    // top.
    ASSERT_TRUE(engine::Physics::Raycast({0, 2000, 1200}, {0, -1, 0}, &hit));
    ASSERT_NE(SurfaceHelper::GetSurfaceType(hit.collider, hit.point).material, nullptr);
    EXPECT_EQ(SurfaceHelper::GetSurfaceType(hit.collider, hit.point).material->name, "Metal");
    // Earth's 9.81 m/s² in centimetres: one unit of this scene is a centimetre, and lengths and
    // speeds have to be given in that scale.
    EXPECT_FLOAT_EQ(engine::Physics::Gravity().y, -981.f);
    EXPECT_NE(engine::Templates::Instantiate("Prefabs/Korvane/RiflePickUp"), nullptr);
}
