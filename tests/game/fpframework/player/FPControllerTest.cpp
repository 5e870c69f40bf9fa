/*
 * Drives the first-person controller with simulated keys on a flat floor and checks its speed
 * choice, crouching, movement lock, ladder climbing and leaning. SetUp builds the key bindings,
 * the input component and the ground before any player exists. Players are assembled on an
 * inactive object and switched on once configured, so the components start with their final
 * settings. After that a test presses keys, steps frames and reads the controller's state; a key
 * stays down until it is released.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "fpframework/player/FPController.h"
#include "fpframework/player/FPTilts.h"
#include "game/fpframework/FPWorld.h"

namespace {

using engine::KeyCode;
using Korvane::InputType;

class FPControllerTest : public FPWorld {
protected:
    void SetUp() override {
        FPWorld::SetUp();
        MakeManager({Config("Keys", {Digital("Horizontal", KeyCode::D, KeyCode::A),
                                     Digital("Vertical", KeyCode::W, KeyCode::S),
                                     Button("Run", KeyCode::LeftShift), Button("Jump", KeyCode::Space),
                                     Button("Crouch", KeyCode::C), Button("Sight", KeyCode::X),
                                     Button("Left Tilt", KeyCode::Q), Button("Right Tilt", KeyCode::E)})},
                    "Keys");
        engine::GameObject::Create("StandaloneController")->AddComponent<Korvane::StandaloneController>();
        engine::GameObject* ground = engine::GameObject::Create("Ground");
        // The box is 1 thick, so its top face lies at height 0.
        ground->GetTransform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<engine::BoxCollider>()->SetSize({200, 1, 200});
    }
    Korvane::FPController* MakePlayer() {
        engine::GameObject* go = engine::GameObject::Create("Player");
        // The standing capsule is 2 high, so at 1.05 its bottom starts 0.05 above the floor; the
        // tests step a few frames first to let it settle.
        go->GetTransform()->SetPosition({0, 1.05f, 0});
        go->SetActive(false);
        go->AddComponent<engine::CharacterController>();
        auto* c = go->AddComponent<Korvane::FPController>();
        // Walking, running and crouching get different speeds, so FPSpeed alone shows which mode
        // was chosen.
        c->m_WalkSpeed = 5;
        c->m_RunSpeed = 10;
        c->m_JumpSpeed = 5;
        c->m_StickToGroundForce = 10;
        c->m_GravityMultiplier = 2;
        c->GetFPCrouch().speed = 2;
        c->GetFPCrouch().smooth = 8;
        c->GetFPCrouch().crouchHeight = 0.5f;
        go->SetActive(true);
        return c;
    }
};

TEST_F(FPControllerTest, RunsOnlyStraightAheadUncrouchedAndNotAiming) {
    struct Case {
        std::vector<KeyCode> keys;
        float speed;
    };
    // Shift alone counts as running, while any sideways or backward key brings the speed down to
    // walking. Crouching wins over running and gives 2; aiming gives 5.
    for (const Case& k :
         {Case{{KeyCode::W, KeyCode::LeftShift}, 10}, Case{{KeyCode::LeftShift}, 10},
          Case{{KeyCode::W, KeyCode::LeftShift, KeyCode::D}, 5}, Case{{KeyCode::S, KeyCode::LeftShift}, 5},
          Case{{KeyCode::W, KeyCode::LeftShift, KeyCode::C}, 2},
          Case{{KeyCode::W, KeyCode::LeftShift, KeyCode::X}, 5}, Case{{KeyCode::W}, 5}}) {
        Korvane::FPController* c = MakePlayer();
        Step(5);
        for (KeyCode key : k.keys) In().PressKey(key);
        Step(10);
        EXPECT_FLOAT_EQ(c->FPSpeed(), k.speed) << k.keys.size();
        EXPECT_EQ(c->IsRunning(), k.speed == 10);
        // The keys are shared by all cases, so they are released, and frames run, before the next
        // player is made.
        for (KeyCode key : k.keys) In().ReleaseKey(key);
        Step(10);
        engine::Destroy(c->GetGameObject());
        Step();
    }
}

TEST_F(FPControllerTest, CrouchShrinksTheCapsuleAndReleaseRestoresWalkSpeed) {
    Korvane::FPController* c = MakePlayer();
    Step(5);
    In().PressKey(KeyCode::C);
    Step(60);
    // The standing height of 2 times crouchHeight 0.5 is 1. The height eases towards that and gets
    // a tolerance after one second, whereas the speed switches exactly.
    EXPECT_NEAR(c->FPCharacterController()->Height(), 1.f, 0.02f);
    EXPECT_FLOAT_EQ(c->FPSpeed(), 2);
    In().ReleaseKey(KeyCode::C);
    Step(60);
    EXPECT_NEAR(c->FPCharacterController()->Height(), 2.f, 0.02f);
    EXPECT_FLOAT_EQ(c->FPSpeed(), 5);
}

TEST_F(FPControllerTest, LockedControllerStaysPut) {
    Korvane::FPController* c = MakePlayer();
    Step(5);
    // Taken after settling, because the comparison below is exact and the last bit of the drop
    // would break it.
    glm::vec3 at = c->GetTransform()->Position();
    c->lockMovement = true;
    In().PressKey(KeyCode::W);
    Step(30);
    EXPECT_EQ(c->GetTransform()->Position(), at);
    c->lockMovement = false;
    // W is still held, so unlocking alone must set the player moving. At speed 5 half a second
    // could cover 2.5 units; asking for 0.5 leaves room for the input to build up.
    Step(30);
    EXPECT_GT(c->GetTransform()->Position().z, at.z + 0.5f);
    In().ReleaseKey(KeyCode::W);
}

TEST_F(FPControllerTest, LadderClimbsAndAJumpReleases) {
    engine::GameObject* ladder = engine::GameObject::Create("Ladder");
    ladder->SetTag("Ladder");
    ladder->GetTransform()->SetPosition({0, 3, 1});
    auto* box = ladder->AddComponent<engine::BoxCollider>();
    // Centred at (0, 3, 1), the trigger spans z 0 to 2 and y 0 to 6, so its near face passes
    // through the player's start and a short walk forward enters it.
    box->SetSize({2, 6, 2});
    box->SetTrigger(true);
    Korvane::FPController* c = MakePlayer();
    c->GetFPClimb().speed = 2;
    engine::GameObject* camObject = engine::GameObject::Create("FPCamera");
    camObject->GetTransform()->SetParent(c->GetTransform(), false);
    c->SetCamera(camObject->AddComponent<engine::Camera>());  // before the controller's start
    Step(5);
    In().PressKey(KeyCode::W);
    EXPECT_TRUE(StepUntil([&] { return c->FPClimb().OnLadder(); }, 120));
    float y = c->GetTransform()->Position().y;
    // Half a second at climb speed 2 is about 1 unit, well below the ladder's top at 6.
    Step(30);
    EXPECT_GT(c->GetTransform()->Position().y, y + 0.5f);  // forward climbs while looking ahead
    // W stays down during the jump, so the release has to hold even though the player still pushes
    // towards the ladder.
    In().PressKey(KeyCode::Space);
    Step();
    In().ReleaseKey(KeyCode::Space);
    EXPECT_FALSE(c->FPClimb().OnLadder());
    Step(5);
    EXPECT_FALSE(c->FPClimb().OnLadder());  // still inside: not taken again
    In().ReleaseKey(KeyCode::W);
}

TEST_F(FPControllerTest, LeanCodesAndALeanEasingInAfterTheGameHasRun) {
    // The ease must count from the key press. Measured from the start of the game, it would
    // already be over and the first frame would jump to the full -0.5.
    Step(300);  // five seconds of game time before the player exists
    engine::GameObject* go = engine::GameObject::Create("Player");
    go->SetActive(false);
    engine::GameObject* camObject = engine::GameObject::Create("FPCamera");
    camObject->GetTransform()->SetParent(go->GetTransform());
    camObject->GetTransform()->SetLocalPosition({0, 1.6f, 0});
    auto* c = go->AddComponent<Korvane::FPController>();
    c->SetCamera(camObject->AddComponent<engine::Camera>());
    auto* tilts = go->AddComponent<Korvane::FPTilts>();
    tilts->angle = 0.1f;
    tilts->outputRange = 0.5f;
    tilts->smooth = 0.5f;
    // The camera and the tilt settings are in place before this, which is why MakePlayer is not
    // used here.
    go->SetActive(true);
    Step();
    In().PressKey(KeyCode::Q);
    Step();
    EXPECT_EQ(tilts->LastCode(), 1);
    float first = camObject->GetTransform()->LocalPosition().x;
    EXPECT_GT(first, -0.1f);  // eases in, no snap
    // Forty frames are 0.67 s, longer than the 0.5 s set in `smooth`, so the camera has reached
    // outputRange to the left.
    Step(40);
    EXPECT_NEAR(camObject->GetTransform()->LocalPosition().x, -0.5f, 0.01f);
    // Q is still down: with both keys held the code reads 2, for the right side. It drops to 0
    // only once neither is held.
    In().PressKey(KeyCode::E);
    Step();
    EXPECT_EQ(tilts->LastCode(), 2);
    In().ReleaseKey(KeyCode::Q);
    Step();
    EXPECT_EQ(tilts->LastCode(), 2);  // one still held
    In().ReleaseKey(KeyCode::E);
    Step();
    EXPECT_EQ(tilts->LastCode(), 0);
    Step(40);
    EXPECT_NEAR(camObject->GetTransform()->LocalPosition().x, 0, 0.01f);
}

}  // namespace
