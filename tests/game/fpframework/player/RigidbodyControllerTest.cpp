#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/physics/Rigidbody.h"
#include "fpframework/demo/FPDemoRigidbody.h"
#include "fpframework/demo/FPDemoScene.h"
#include "fpframework/player/FPGrab.h"
#include "fpframework/player/FPSBody.h"
#include "fpframework/player/RigidbodyFirstPersonController.h"
#include "game/fpframework/weapons/CombatFixture.h"

namespace {

using engine::GameObject;
using Korvane::RigidbodyFirstPersonController;

using RigidbodyControllerTest = CombatFixture;
using RigidbodySceneTest = FPWorld;

TEST_F(RigidbodyControllerTest, TargetSpeedFollowsTheLastMatchingRule) {
    struct Case {
        glm::vec2 input;
        float speed;
    };
    for (Case c : {Case{{1, 1}, 8}, Case{{1, 0}, 4}, Case{{0, -1}, 4}, Case{{1, -1}, 4}, Case{{0, 0}, 6}}) {
        RigidbodyFirstPersonController::MovementSettings m;
        m.CurrentTargetSpeed = 6;
        m.UpdateDesiredTargetSpeed(c.input);
        EXPECT_EQ(m.CurrentTargetSpeed, c.speed) << c.input.x << " " << c.input.y;
    }
    RigidbodyFirstPersonController::MovementSettings m;
    EXPECT_NEAR(m.SlopeCurveModifier.Evaluate(0), 1, 1e-5f);
    EXPECT_NEAR(m.SlopeCurveModifier.Evaluate(45), 0.5f, 1e-5f);  // half the push on a 45-degree slope
    EXPECT_NEAR(m.SlopeCurveModifier.Evaluate(90), 0, 1e-5f);
}

TEST_F(RigidbodySceneTest, TheDemoPlayerStandsThenClimbsTheRamp) {
    Korvane::RegisterFPDemo();
    engine::SceneManager::LoadSceneImmediate(Korvane::kFPDemoRigidbodyScene);
    Step(30);
    GameObject* player = GameObject::Find("Player");
    auto* controller = player->GetComponent<RigidbodyFirstPersonController>();
    EXPECT_TRUE(controller->Grounded());
    In().PressKey(engine::KeyCode::W);
    float top = 0;
    for (int i = 0; i < 300; ++i) {
        Step();
        top = std::max(top, player->GetTransform()->Position().y);
    }
    In().ReleaseKey(engine::KeyCode::W);
    EXPECT_GT(top, 350.f);
}

TEST_F(RigidbodyControllerTest, GrabCarriesALooseBodyWithHeavyDragAndGivesItsOwnBack) {
    GameObject* cam = GameObject::Create("Camera");
    GameObject* player = GameObject::Create("Player");
    auto* grab = player->AddComponent<Korvane::FPGrab>();
    grab->fpCamera = cam->GetTransform();
    grab->grabRange = 10;
    grab->grabDistance = 2;
    GameObject* stone = GameObject::Create("Stone");
    stone->GetTransform()->SetPosition({0, 0, 4});
    stone->AddComponent<engine::BoxCollider>();
    auto* body = stone->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    body->SetDrag(0.5f);
    body->SetAngularDrag(0.1f);
    Step();
    In().PressKey(engine::KeyCode::V);
    Step();
    In().ReleaseKey(engine::KeyCode::V);
    Step();
    ASSERT_TRUE(grab->IsGrabbing());
    EXPECT_EQ(grab->grabObject.Get(), stone);
    EXPECT_EQ(body->Drag(), 10);
    EXPECT_EQ(body->AngularDrag(), 5);
    In().PressKey(engine::KeyCode::V);
    Step();
    In().ReleaseKey(engine::KeyCode::V);
    Step(2);
    EXPECT_FALSE(grab->IsGrabbing());
    EXPECT_EQ(body->Drag(), 0.5f);
    EXPECT_NEAR(body->AngularDrag(), 0.1f, 1e-6f);
    // A kinematic body is not taken.
    body->SetKinematic(true);
    In().PressKey(engine::KeyCode::V);
    Step();
    EXPECT_FALSE(grab->IsGrabbing());
}

}  // namespace

namespace {

using engine::GameObject;
using RigidbodyControllerTest = CombatFixture;

TEST_F(RigidbodyControllerTest, TheCrouchedBodyRisesToItsPoseAtSevenUnitsASecond) {
    GameObject* player = GameObject::Create("Player");
    auto* controller = player->AddComponent<Korvane::FPController>();
    controller->SetEnabled(false);  // only its crouch state is read
    controller->GetFPCrouch().SetIsCrouch(true);
    GameObject* body = GameObject::Create("Body");
    body->GetTransform()->SetParent(player->GetTransform(), false);
    body->GetTransform()->SetLocalPosition({0, -1.55f, 0.2f});
    body->AddComponent<Korvane::FPSBody>();
    Step();  // starts
    float before = body->GetTransform()->LocalPosition().y;
    Step(6);
    EXPECT_NEAR(body->GetTransform()->LocalPosition().y - before, 7.f * 6 / 60, 1e-4f);
    Step(30);
    EXPECT_NEAR(body->GetTransform()->LocalPosition().y, 0.55f, 1e-5f);
    EXPECT_NEAR(body->GetTransform()->LocalPosition().z, 0.2f, 1e-6f);
    controller->GetFPCrouch().SetIsCrouch(false);
    Step(60);
    EXPECT_NEAR(body->GetTransform()->LocalPosition().y, -1.55f, 1e-5f);
}

}  // namespace
