/*
 * Drives a physics-based player controller with scripted keys and stepped time, and checks its
 * target speed, grounding, slope push, sleep and hold on falling ground, as well as grabbing loose
 * bodies and the height of a crouched body. The physics cases build a small world: Slab lays the
 * ground, Player puts a capsule on it and stores its rigidbody in `body`, and a key pressed
 * through In() acts on the steps that follow. Player therefore has to run before a test touches
 * `body`, and again after ResetWorld.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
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
    // Forward input wins over sideways: (1, 1) gives 8, not 4, while backward or sideways alone
    // gives 4. With no input no rule matches, so the 6 set beforehand stays.
    for (Case c : {Case{{1, 1}, 8}, Case{{1, 0}, 4}, Case{{0, -1}, 4}, Case{{1, -1}, 4}, Case{{0, 0}, 6}}) {
        RigidbodyFirstPersonController::MovementSettings m;
        m.CurrentTargetSpeed = 6;
        m.UpdateDesiredTargetSpeed(c.input);
        EXPECT_EQ(m.CurrentTargetSpeed, c.speed) << c.input.x << " " << c.input.y;
    }
    RigidbodyFirstPersonController::MovementSettings m;
    // The three points lie on a straight line; a cosine would give about 0.71 at 45 degrees.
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
    auto* body = player->GetComponent<engine::Rigidbody>();
    const glm::vec3 rest = player->GetTransform()->Position();
    for (int i = 0; i < 30; ++i) {  // asleep under the mouse look and the head bob
        Step();
        ASSERT_TRUE(body->IsSleeping()) << "frame " << i;
    }
    EXPECT_EQ(player->GetTransform()->Position(), rest);
    In().PressKey(engine::KeyCode::W);
    float top = 0;
    for (int i = 0; i < 300; ++i) {
        Step();
        // Keeps the highest point over the 300 frames, so a later slide or fall from the ramp does
        // not hide that it was climbed.
        top = std::max(top, player->GetTransform()->Position().y);
    }
    In().ReleaseKey(engine::KeyCode::W);
    EXPECT_GT(top, 350.f);
}

// A capsule player in metres on the controller's own defaults, walking with W and D.
class RigidbodyRig : public FPWorld {
protected:
    void SetUp() override {
        FPWorld::SetUp();
        MakeManager({Config("Keys", {Digital("Vertical", engine::KeyCode::W, engine::KeyCode::S, 1000),
                                     Digital("Horizontal", engine::KeyCode::D, engine::KeyCode::A, 1000),
                                     Button("Jump", engine::KeyCode::Space)})},
                    "Keys");
        GameObject::Create("StandaloneController")->AddComponent<Korvane::StandaloneController>();
    }
    // Lets one test run several cases, each in a new world. `body` still points into the previous
    // world until Player sets it again.
    void ResetWorld() {
        TearDown();
        SetUp();
    }
    // A static slab whose top face runs from `edge` along `downhill` degrees below +z (negative:
    // uphill), `length` long; the default is level ground.
    static void Slab(const glm::vec3& edge, float degrees, float length = 20, float behind = 0) {
        // A positive turn about +x tips +z downwards: at 45 degrees `along` is (0, -0.71, 0.71)
        // and `up` is (0, 0.71, 0.71).
        const glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0));
        const glm::vec3 along = turn * glm::vec3(0, 0, 1), up = turn * glm::vec3(0, 1, 0);
        GameObject* go = GameObject::Create("Slab");
        // The box reaches `behind` back from the edge and `length` forward, so its middle lies
        // (length - behind) / 2 along it; 20 and 20 centre it on the edge. Half the thickness of 1
        // comes off along `up` so that the top face passes through the edge.
        go->GetTransform()->SetPosition(edge + along * ((length - behind) / 2) - up * 0.5f);
        go->GetTransform()->SetRotation(turn);
        go->AddComponent<engine::BoxCollider>()->SetSize({20, 1, length + behind});
    }
    // The player's capsule (radius 0.5, height 2) resting its lower end on a surface through
    // `ground` whose normal is `normal`.
    RigidbodyFirstPersonController* Player(const glm::vec3& ground, const glm::vec3& normal = {0, 1, 0},
                                           float mass = 10) {
        GameObject* player = GameObject::Create("Player");
        // The capsule's lower sphere has its centre 0.5 below the capsule's own (2 / 2 - 0.5).
        // Going 0.5 out along the normal rests that sphere on the surface, and 0.5 straight up
        // from there is the capsule centre. On level ground this gives y = 1.
        player->GetTransform()->SetPosition(ground + normal * 0.5f + glm::vec3(0, 0.5f, 0));
        auto* capsule = player->AddComponent<engine::CapsuleCollider>();
        capsule->SetRadius(0.5f);
        capsule->SetHeight(2);
        body = player->AddComponent<engine::Rigidbody>();
        body->SetMass(mass);
        body->SetFreezeRotation(true);
        GameObject* eye = GameObject::Create("Camera");
        eye->GetTransform()->SetParent(player->GetTransform(), false);
        eye->GetTransform()->SetLocalPosition({0, 0.6f, 0});
        auto* controller = player->AddComponent<RigidbodyFirstPersonController>();
        controller->cam = eye->AddComponent<engine::Camera>();
        return controller;
    }
    engine::Rigidbody* body = nullptr;
};

TEST_F(RigidbodyRig, AtRestTheBodySleepsAndStaysAsleepUnderTheMouseLook) {
    Slab({0, 0, -10}, 0);
    RigidbodyFirstPersonController* controller = Player({0, 0.02f, 0});
    Step(60, engine::kFixedStep);
    ASSERT_TRUE(controller->Grounded());
    const glm::vec3 rest = body->Position();
    // The view is written every frame, unturned: the body must not wake for it.
    for (int i = 0; i < 30; ++i) {
        Step(1, engine::kFixedStep);
        ASSERT_TRUE(body->IsSleeping()) << "frame " << i;
    }
    EXPECT_EQ(body->Position(), rest);
    In().PressKey(engine::KeyCode::W);
    Step(10, engine::kFixedStep);
    EXPECT_FALSE(body->IsSleeping());
    EXPECT_GT(body->Position().z, rest.z + 0.1f);
}

// The push is an impulse of target speed times slope multiplier, and mass 1 makes it equal to the
// change in speed. From rest that is 8 on the level and 8 * 0.5 = 4 at 45 degrees. At 8 nothing is
// added; at 7.5 the full push is still given, ending at 15.5 with no clamp to the target.
TEST_F(RigidbodyRig, TheImpulseStopsAtTheTargetSpeedAndHalvesOnAFortyFiveDegreeSlope) {
    struct Case {
        float slope;   // degrees, rising along +z
        float start;   // speed along the slope before the step
        float pushed;  // expected speed after one step, before that step's drag
    };
    // Dividing the measured speed by this factor takes the drag of the step out again, so the
    // cases can state round speeds.
    const float keep = 1 / (1 + 5 * engine::kFixedStep);  // grounded drag 5 over one step
    for (Case c : {Case{0, 0, 8}, Case{45, 0, 4}, Case{0, 8, 8}, Case{45, 8, 8}, Case{0, 7.5f, 15.5f}}) {
        ResetWorld();
        const glm::quat turn = glm::angleAxis(glm::radians(-c.slope), glm::vec3(1, 0, 0));
        const glm::vec3 uphill = turn * glm::vec3(0, 0, 1);
        Slab({0, 0, 0}, -c.slope, 20, 20);
        RigidbodyFirstPersonController* controller = Player({0, 0, 0}, turn * glm::vec3(0, 1, 0), 1);
        // Gravity would otherwise pull the player down the slope and change the measured speed.
        body->SetUseGravity(false);
        Step(3, engine::kFixedStep);
        ASSERT_TRUE(controller->Grounded()) << c.slope;
        EXPECT_NEAR(glm::degrees(std::acos(controller->GroundContactNormal().y)), c.slope, 0.5f);
        In().PressKey(engine::KeyCode::W);
        Step(1, engine::kFixedStep / 4);  // the axis moves; no physics step yet
        body->SetVelocity(uphill * c.start);
        // With the quarter before it this makes one whole fixed step, so a single physics step
        // runs after the start velocity was set and with the key already read.
        Step(1, engine::kFixedStep * 3 / 4);
        In().ReleaseKey(engine::KeyCode::W);
        EXPECT_NEAR(glm::dot(body->Velocity(), uphill) / keep, c.pushed, 0.15f)
            << c.slope << " degrees from " << c.start;
    }
}

TEST_F(RigidbodyRig, AFaceOfEightyFiveDegreesOrMoreDoesNotHoldAPlayerWhoseGroundFallsAway) {
    struct Case {
        float face;  // degrees below level, falling away ahead of the player
        bool holds;
    };
    // The limit itself does not hold: 84.5 is kept, 85 is let go.
    for (Case c : {Case{60, true}, Case{84.5f, true}, Case{85, false}, Case{88, false}}) {
        ResetWorld();
        GameObject* step = GameObject::Create("Step");
        step->GetTransform()->SetPosition({0, -0.1f, 0});
        // Its top lies at y = 0 (-0.1 + 0.2 / 2), where the capsule stands until the box is
        // switched off.
        step->AddComponent<engine::BoxCollider>()->SetSize({0.6f, 0.2f, 0.6f});
        RigidbodyFirstPersonController* controller = Player({0, 0, 0});
        controller->advancedSettings.stickToGroundHelperDistance = 5;
        // The face lies below and behind, two units down the sphere cast: out of the ground
        // check's reach, inside the helper's.
        const glm::quat turn = glm::angleAxis(glm::radians(c.face), glm::vec3(1, 0, 0));
        const glm::vec3 normal = turn * glm::vec3(0, 1, 0);
        const glm::vec3 centre{0, 1, 0};
        // Places the face so that a sphere of radius 0.5 going straight down from the capsule
        // centre meets it after 2 units. At 60 degrees normal.y is 0.5, so the plane is 1.5 from
        // the centre and each unit of fall closes 0.5 of that, leaving just the radius after 2.
        Slab(centre - normal * (0.5f + 2 * normal.y), c.face, 10, 10);
        Step(5, engine::kFixedStep);
        ASSERT_TRUE(controller->Grounded()) << c.face;
        step->SetActive(false);
        // Projected onto the 60-degree face, 7 along +z keeps 7 * 0.25 = 1.75 of its z part, under
        // the limit of 3; a player let go has to keep more than 6.
        body->SetVelocity({0, 0, 7});
        Step(1, engine::kFixedStep);
        EXPECT_FALSE(controller->Grounded()) << c.face;
        // Held, the velocity is turned along the face; not held, the player flies on.
        if (c.holds)
            EXPECT_LT(body->Velocity().z, 3.f) << c.face;
        else
            EXPECT_GT(body->Velocity().z, 6.f) << c.face;
    }
}

// V toggles the grab: the first press takes the stone, the second lets it go. While held, the
// body's drag values are replaced, and letting go has to restore the 0.5 and 0.1 set here.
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

// Crouching moves the body from y -1.55 to 0.55, a climb of 2.1 that takes 0.3 s, or 18 frames, at
// 7 units a second. Six frames therefore give 0.7, and 30 more reach the pose without overshooting
// it.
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
