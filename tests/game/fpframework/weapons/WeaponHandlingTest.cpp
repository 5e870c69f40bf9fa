/*
 * Checks what a held weapon does apart from shooting: reloading, zooming, and the animator
 * parameters, sway and jump offset that follow the player's input. The reload tests use a bare gun
 * from MakeReload; the animation tests use MakeWeapon, which adds a floor, a player and an
 * animator and leaves the parts in the fixture's pointers. Keys are pressed, frames stepped, and
 * the counters, parameters or positions read back. One step is one frame of 1/60 s, so the timer
 * checks look a few frames before and after the expected end.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "fpframework/demo/FPDemoPlayer.h"
#include "fpframework/weapons/FPWeaponZoom.h"
#include "fpframework/weapons/WeaponAnimationSystem.h"
#include "fpframework/weapons/WeaponReloadSystem.h"
#include "game/fpframework/FPWorld.h"

namespace {

using engine::KeyCode;
using Korvane::InputType;
using Korvane::PlayerState;
using Korvane::ReloadType;
using Korvane::WeaponReloadSystem;

class WeaponHandlingTest : public FPWorld {
protected:
    void SetUp() override {
        FPWorld::SetUp();
        // Builds a mouse axis at sensitivity 1; the number selects the mouse direction, 0 for X
        // and 1 for Y.
        auto mouse = [](const char* name, int axis) {
            auto a = Axis(name, InputType::MouseAxis);
            a->axis = axis;
            a->sensitivity = 1;
            return a;
        };
        MakeManager(
            {Config("Keys", {Digital("Horizontal", KeyCode::D, KeyCode::A, 1000),
                             Digital("Vertical", KeyCode::W, KeyCode::S, 1000), mouse("Mouse X", 0),
                             mouse("Mouse Y", 1), Button("Fire", KeyCode::F), Button("Sight", KeyCode::X),
                             Button("Reload", KeyCode::R), Button("Run", KeyCode::LeftShift),
                             Button("Jump", KeyCode::Space), Button("Crouch", KeyCode::C)})},
            "Keys");
        engine::GameObject::Create("StandaloneController")->AddComponent<Korvane::StandaloneController>();
        // Has to run before MakeWeapon, which creates its animator by that name.
        Korvane::RegisterFPDemoPlayerContent();  // the weapons' "FPWeapon" controller
    }

    // A default reload takes 1 s with bullets left and 2 s from an empty magazine. The start and
    // iteration times serve the sequential kind. The object is active at once, so the fields must
    // be filled before the caller's first Step.
    WeaponReloadSystem* MakeReload(ReloadType type, int bullets, int maxBullets, int clips) {
        engine::GameObject* go = engine::GameObject::Create("Gun");
        auto* r = go->AddComponent<WeaponReloadSystem>();
        r->reloadType = type;
        r->maxBulletCount = maxBullets;
        r->maxClipCount = 200;
        r->bulletCount = bullets;
        r->clipCount = clips;
        r->reloadTime = 1;
        r->emptyReloadTime = 2;
        r->startTime = 0.5f;
        r->iterationTime = 0.2f;
        return r;
    }
    // The key is down for exactly one frame. That frame is already part of the reload's wait,
    // which the step counts after a Tap allow for.
    void Tap(KeyCode key) {
        In().PressKey(key);
        Step();
        In().ReleaseKey(key);
    }
    // A player standing on a floor with a weapon under its camera.
    Korvane::WeaponAnimationSystem* MakeWeapon(int bullets = 20, int clips = 60) {
        engine::GameObject* floor = engine::GameObject::Create("Floor");
        floor->GetTransform()->SetPosition({0, -0.5f, 0});
        floor->AddComponent<engine::BoxCollider>()->SetSize({100, 1, 100});
        engine::GameObject* player = engine::GameObject::Create("Player");
        player->GetTransform()->SetPosition({0, 1.05f, 0});
        controller = player->AddComponent<engine::CharacterController>();
        engine::GameObject* gun = engine::GameObject::Create("Gun");
        gun->GetTransform()->SetParent(player->GetTransform());
        gun->GetTransform()->SetLocalPosition({0.2f, -0.2f, 0.5f});
        // Stays inactive until the components and counts are in place, so activation finds both
        // the animator and the reload.
        gun->SetActive(false);
        animator = gun->AddComponent<engine::Animator>("FPWeapon");
        // Before the reload: a press on a full magazine reads no running reload yet.
        auto* a = gun->AddComponent<Korvane::WeaponAnimationSystem>();
        reload = gun->AddComponent<WeaponReloadSystem>();
        reload->maxBulletCount = 30;
        reload->maxClipCount = 120;
        reload->bulletCount = bullets;
        reload->clipCount = clips;
        reload->reloadTime = 1;
        // PutAwaySetsTheTakeOutTrigger reads this value back.
        a->putAwayTime = 0.4f;
        gun->SetActive(true);
        // The floor's top is at y 0. This small downward move brings the controller into contact
        // with it, so the weapon starts grounded and not in the air.
        controller->Move({0, -0.1f, 0});
        return a;
    }
    static bool Has(const std::vector<PlayerState>& s, PlayerState p) {
        return std::find(s.begin(), s.end(), p) != s.end();
    }
    engine::CharacterController* controller = nullptr;
    engine::Animator* animator = nullptr;
    WeaponReloadSystem* reload = nullptr;
};

// The amount moved is the smaller of the missing bullets and the reserve. 20 of 30 with 25 in
// reserve moves 10, leaving 30 and 15; with 5 in reserve it moves 5, leaving 25 and 0. A full
// magazine still waits its second but moves nothing.
TEST_F(WeaponHandlingTest, DefaultReloadWaitsAndMovesTheReserve) {
    struct Case {
        int bullets, clips;
        float wait;
        int bulletsAfter, clipsAfter;
    };
    for (const Case& c :
         {Case{20, 25, 1, 30, 15}, Case{20, 5, 1, 25, 0}, Case{0, 40, 2, 30, 10}, Case{30, 10, 1, 30, 10}}) {
        WeaponReloadSystem* r = MakeReload(ReloadType::Default, c.bullets, 30, c.clips);
        Step();
        Tap(KeyCode::R);
        EXPECT_TRUE(r->IsReloading());
        // For a wait of 1 s this is 57 frames, just short of the end; the six frames below then
        // cross it.
        Step(static_cast<int>(c.wait * 60) - 3);
        EXPECT_EQ(r->BulletCount(), c.bullets) << "too early";
        Step(6);
        EXPECT_FALSE(r->IsReloading());
        EXPECT_EQ(r->BulletCount(), c.bulletsAfter) << c.bullets << "/" << c.clips;
        EXPECT_EQ(r->ClipCount(), c.clipsAfter);
        // The guns of earlier cases remain in the world, so this one is switched off to keep it
        // from answering the next press.
        r->GetGameObject()->SetActive(false);
    }
}

// The wait grows with the missing bullets: 0.5 + (8 - 3) * 0.2 = 1.5 s, or 90 frames. After 86
// frames the count is still 3, and by 94 all five have arrived together and the reserve has gone
// from 40 to 35.
TEST_F(WeaponHandlingTest, SequentialReloadWaitsPerMissingBulletAndFillsAtOnce) {
    WeaponReloadSystem* r = MakeReload(ReloadType::Sequential, 3, 8, 40);
    EXPECT_FLOAT_EQ(r->CalculateMaxTime(3, 8, 0.5f, 0.2f), 1.5f);
    Step();
    Tap(KeyCode::R);
    Step(85);
    EXPECT_EQ(r->BulletCount(), 3);
    Step(8);
    EXPECT_EQ(r->BulletCount(), 8);
    EXPECT_EQ(r->ClipCount(), 35);
}

TEST_F(WeaponHandlingTest, EmptyReserveRefusesAndASecondPressEndsAtTheFirstTimer) {
    // Both guns hear the same key, so one press shows the refusal and the normal reload side by
    // side.
    WeaponReloadSystem* empty = MakeReload(ReloadType::Default, 10, 30, 0);
    WeaponReloadSystem* r = MakeReload(ReloadType::Default, 10, 30, 100);
    Step();
    Tap(KeyCode::R);
    EXPECT_FALSE(empty->IsReloading());
    Step(30);
    Tap(KeyCode::R);  // half way: a second timer
    // This makes 65 frames since the first press, past its 60-frame timer, while a timer from the
    // second press would need about 91.
    Step(33);
    EXPECT_FALSE(r->IsReloading()) << "the first timer clears the flag";
    EXPECT_EQ(r->BulletCount(), 30);
    // The 20 missing bullets leave the reserve once: 100 - 20 = 80.
    EXPECT_EQ(r->ClipCount(), 80);
    EXPECT_EQ(empty->BulletCount(), 10);
    // Writes cap from above only.
    r->SetBulletCount(99);
    r->SetClipCount(-4);
    EXPECT_EQ(r->BulletCount(), 30);
    // The lower end isn't clamped, so a caller that subtracts too much gets a negative reserve.
    EXPECT_EQ(r->ClipCount(), -4);
}

TEST_F(WeaponHandlingTest, ZoomEasesBothCamerasAndARepressTurnsBackFromWhereItIs) {
    auto* fp = engine::GameObject::Create("FPCamera")->AddComponent<engine::Camera>();
    auto* weaponCam = engine::GameObject::Create("WeaponCamera")->AddComponent<engine::Camera>();
    fp->fieldOfView = 60;
    weaponCam->fieldOfView = 50;
    engine::GameObject* go = engine::GameObject::Create("Gun");
    // Both cameras must be assigned before activation; by the first step the zoom has stored the
    // view camera's angle of 60.
    go->SetActive(false);
    auto* zoom = go->AddComponent<Korvane::FPWeaponZoom>();
    zoom->_FPCamera = fp;
    zoom->_WeaponLayer = weaponCam;
    zoom->fovValue = 30;
    zoom->smooth = 10;
    go->SetActive(true);
    Step();
    EXPECT_FLOAT_EQ(zoom->WasFOVValue(), 60);
    In().PressKey(KeyCode::X);
    Step(12);
    // 45 is halfway from 60 to the target of 30. The weapon camera starts from 50 but eases
    // towards the same 30.
    EXPECT_LT(fp->fieldOfView, 45);
    EXPECT_LT(weaponCam->fieldOfView, 42);
    EXPECT_TRUE(zoom->ZoomCoroutineIsRunning());
    float zoomed = fp->fieldOfView;
    In().ReleaseKey(KeyCode::X);
    Step(3);
    float out = fp->fieldOfView;
    EXPECT_GT(out, zoomed) << "easing back out";
    In().PressKey(KeyCode::X);  // again while zooming out
    Step();
    float before = fp->fieldOfView;
    Step(2);
    EXPECT_LT(fp->fieldOfView, before) << "eases back in from the current angle";
    // The new press must not jump back to 60 before turning in; one frame may widen the angle by 2
    // degrees at most.
    EXPECT_LE(before, out + 2);
    // A factor of 1 lands exactly and ends the routine.
    zoom->smooth = 1000;
    Step(2);
    EXPECT_FLOAT_EQ(fp->fieldOfView, 30);
    EXPECT_FLOAT_EQ(weaponCam->fieldOfView, 30);
    EXPECT_FALSE(zoom->ZoomCoroutineIsRunning());
}

// Movement is 0 at rest, 1 walking and 2 running. Fire is 1 in the frame of the press, 2 while
// held and -1 when released.
TEST_F(WeaponHandlingTest, MovementIsKeptWhileFiringInPlace) {
    Korvane::WeaponAnimationSystem* a = MakeWeapon();
    Step();
    In().PressKey(KeyCode::W);
    Step(3);
    EXPECT_EQ(animator->GetInteger("Movement"), 1);
    In().PressKey(KeyCode::LeftShift);
    Step();
    EXPECT_EQ(animator->GetInteger("Movement"), 2);
    In().PressKey(KeyCode::F);
    // W is let go in the same frame as the fire press, with shift still down, so the player fires
    // without moving.
    In().ReleaseKey(KeyCode::W);
    Step();
    EXPECT_EQ(animator->GetInteger("Fire"), 1) << "pressed this frame";
    Step();
    EXPECT_EQ(animator->GetInteger("Movement"), 2) << "kept while firing in place";
    EXPECT_EQ(animator->GetInteger("Fire"), 2);
    // The reported states follow the kept parameter, so Run stays listed although W is up.
    EXPECT_TRUE(Has(a->ActiveState(), PlayerState::Run));
    EXPECT_TRUE(Has(a->ActiveState(), PlayerState::Fire));
    In().ReleaseKey(KeyCode::F);
    In().ReleaseKey(KeyCode::LeftShift);
    Step();
    EXPECT_EQ(animator->GetInteger("Movement"), 0);
    EXPECT_EQ(animator->GetInteger("Fire"), -1);
    // With no key held, Idle is the single state left.
    EXPECT_EQ(a->ActiveState(), std::vector<PlayerState>{PlayerState::Idle});
}

TEST_F(WeaponHandlingTest, ReloadParameterFollowsTheMagazine) {
    MakeWeapon(30, 60);
    Step();
    // A marker value, so the -1 below must have been written by the press and can't be a leftover.
    animator->SetInteger("Reload", 5);
    Tap(KeyCode::R);
    EXPECT_EQ(animator->GetInteger("Reload"), -1) << "full magazine: no reload animation";
    // Written straight to the field: 12 of 30 is partly full, the case that sets the parameter to
    // 1.
    reload->bulletCount = 12;
    Tap(KeyCode::R);
    EXPECT_EQ(animator->GetInteger("Reload"), 1);
    Step();
    EXPECT_EQ(animator->GetInteger("Reload"), 1) << "kept while the reload runs";
    auto* a = reload->GetGameObject()->GetComponent<Korvane::WeaponAnimationSystem>();
    // Reload appears in the full state list but is left out of the plain one, so callers must pick
    // the list that suits them.
    EXPECT_TRUE(Has(a->FullActiveState(), PlayerState::Reload));
    EXPECT_FALSE(Has(a->ActiveState(), PlayerState::Reload));
    // Longer than the 60 frames of the reload, after which the parameter falls back to -1.
    Step(70);
    EXPECT_EQ(animator->GetInteger("Reload"), -1);
    // Empty magazine and empty reserve: untouched.
    reload->bulletCount = 0;
    reload->clipCount = 0;
    // Another marker: with nothing to load and nothing in reserve, the press must leave the 7 in
    // place.
    animator->SetInteger("Reload", 7);
    Tap(KeyCode::R);
    EXPECT_EQ(animator->GetInteger("Reload"), 7);
    // Empty magazine with a reserve: 0; firing an empty gun: 0.
    reload->clipCount = 10;
    Tap(KeyCode::R);
    EXPECT_EQ(animator->GetInteger("Reload"), 0);
    In().PressKey(KeyCode::F);
    Step();
    EXPECT_EQ(animator->GetInteger("Fire"), 0);
}

// Sway may not take the weapon further than maxAmount from its rest position on x or y, however
// far the mouse moves. The jump offset has no such limit and grows for as long as the player is in
// the air.
TEST_F(WeaponHandlingTest, SwayStaysWithinBoundsAndAirborneRises) {
    Korvane::WeaponAnimationSystem* a = MakeWeapon();
    a->useSway = true;
    a->smooth = 1000;  // reach the target each frame
    a->maxYPosJump = 0.5f;
    a->smoothJump = 2;
    a->smoothLand = 1000;
    Step();
    // Taken before any mouse movement; later offsets are measured from here.
    glm::vec3 rest = a->RestPosition();
    for (int i = 0; i < 10; ++i) {
        In().MoveMouseBy({400, -300});
        Step();
        glm::vec3 p = a->GetTransform()->LocalPosition();
        EXPECT_LE(std::abs(p.x - rest.x), a->maxAmount + 1e-5f);
        EXPECT_LE(std::abs(p.y - rest.y), a->maxAmount + 1e-5f);
    }
    // With the mouse still, the sway target is the rest position again.
    Step(3);
    EXPECT_NEAR(a->GetTransform()->LocalPosition().x, rest.x, 1e-4f);
    // Lifted off the floor: rises steadily, no ceiling; lands back at rest.
    controller->GetTransform()->SetPosition({0, 50, 0});
    // Changing the position alone doesn't refresh the ground contact; this small move lets the
    // controller find that it has left the floor.
    controller->Move({0, 0.01f, 0});
    // Sway is off from here on, so the height shows the jump offset alone.
    a->useSway = false;
    Step(60);
    // The rise is 0.5 * 2 per second, which makes 1 after 60 frames. That is already beyond
    // maxYPosJump, so the field sets the pace and not a limit.
    EXPECT_NEAR(a->GetTransform()->LocalPosition().y, rest.y + 1.f, 0.05f);
    EXPECT_TRUE(Has(a->ActiveState(), PlayerState::InAir));
    controller->GetTransform()->SetPosition({0, 1.05f, 0});
    // The downward move restores floor contact, and with smoothLand at 1000 a single frame brings
    // the weapon back to rest.
    controller->Move({0, -0.1f, 0});
    Step();
    EXPECT_NEAR(a->GetTransform()->LocalPosition().y, rest.y, 1e-4f);
}

TEST_F(WeaponHandlingTest, PutAwaySetsTheTakeOutTrigger) {
    Korvane::WeaponAnimationSystem* a = MakeWeapon();
    // Lets the component start before PutAway is called on it.
    Step();
    a->PutAway();
    // Read with no step in between: the trigger is set within the call, before the animator can
    // use it up.
    EXPECT_TRUE(animator->GetBool("TakeOut"));
    EXPECT_FLOAT_EQ(a->GetPutAwayTime(), 0.4f);
}

}  // namespace
