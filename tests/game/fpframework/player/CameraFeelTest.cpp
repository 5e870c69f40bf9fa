/*
 * Checks the camera effects a player feels: the pitch clamp, the stride bob, the landing dip, the
 * field-of-view kick, the low-health screen and the rigid-body head bob. The earlier tests call
 * the plain effect objects directly, or run their routines on a component that serves only as
 * host. The later ones put components on objects that stay inactive until their fields are set,
 * then let Step drive them. Health and movement come from small fake components whose public
 * fields a test changes between frames. Times turn into frames at 60 per second.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "fpframework/player/CameraFeel.h"
#include "fpframework/player/FPCameraPostProcessing.h"
#include "fpframework/player/IHealthCallbacks.h"
#include "fpframework/player/NGHeadBob.h"
#include "game/fpframework/FPWorld.h"

namespace {

using Korvane::NGMouseLook;

// Health that a test writes directly. Damage is not clamped and can take it below zero, and the
// maximum stays 100 whatever SetMaxHealth is given.
class FixedHealth : public engine::Component, public Korvane::IHealthCallbacks {
public:
    int health = 100;
    int Health() const override { return health; }
    void SetHealth(int v) override { health = v; }
    int MaxHealth() const override { return 100; }
    void SetMaxHealth(int) override {}
    bool IsAlive() const override { return health > 0; }
    void TakeDamage(int amount) override { health -= amount; }
};

// Reports the speed and ground contact a test writes, so a landing is just `grounded` going from
// false to true.
class StubMover : public engine::Component, public Korvane::IHeadBobSource {
public:
    glm::vec3 velocity{0};
    bool grounded = true;
    glm::vec3 Velocity() const override { return velocity; }
    bool Grounded() const override { return grounded; }
};

class CameraFeelTest : public FPWorld {
protected:
    // Each axis has its own nonzero value, so a test can tell when the bob keeps x and y but sets
    // z to 0.
    engine::Camera* MakeCamera(glm::vec3 at = {0.1f, 1.6f, 0.2f}) {
        engine::GameObject* go = engine::GameObject::Create("FPCamera");
        go->GetTransform()->SetLocalPosition(at);
        return go->AddComponent<engine::Camera>();
    }
};

TEST_F(CameraFeelTest, VerticalClampStopsAtTheLimit) {
    NGMouseLook look;
    glm::quat q{1, 0, 0, 0};
    // Pitch 10 degrees at a time far past straight down.
    for (int i = 0; i < 30; ++i) {
        q = q * glm::angleAxis(glm::radians(10.f), glm::vec3(1, 0, 0));
        q = look.ClampRotationAroundXAxis(q);
    }
    // For a turn about X, x / w is the tangent of half the angle. Doubling the arctangent and
    // converting to degrees gives the factor 360 / pi, about 114.59156.
    float angle = 114.59156f * std::atan(q.x / q.w);
    EXPECT_NEAR(angle, 90, 0.01f);
    look.MinimumX = -30;
    // Unclamped, thirty steps of -10 would run from 90 to -210, so the result must come from the
    // new lower limit.
    for (int i = 0; i < 30; ++i) {
        q = q * glm::angleAxis(glm::radians(-10.f), glm::vec3(1, 0, 0));
        q = look.ClampRotationAroundXAxis(q);
    }
    EXPECT_NEAR(114.59156f * std::atan(q.x / q.w), -30, 0.01f);
}

TEST_F(CameraFeelTest, HeadBobAtRestAndOnTheCurve) {
    Korvane::NGCurveControlledBob bob;
    bob.Setup(MakeCamera(), 5);
    glm::vec3 p = bob.DoHeadBob(0, 0.02f);
    EXPECT_EQ(p, glm::vec3(0.1f, 1.6f, 0));
    EXPECT_FLOAT_EQ(bob.CyclePositionX(), 0);
    // The cycle advances by speed * time / interval: 125 * 0.02 / 5 = 0.5.
    bob.DoHeadBob(125, 0.02f);  // cycle to 0.5, the curve's peak
    // Zero speed leaves the cycle where it is, so this call reads the offset at 0.5 without moving
    // on.
    p = bob.DoHeadBob(0, 0.02f);
    EXPECT_NEAR(p.x, 0.1f + 0.33f, 1e-4f);
    EXPECT_NEAR(p.y, 1.6f + 0.33f, 1e-4f);
    // This adds 500 * 0.02 / 5 = 2, which makes 2.5; taking off the curve's length of 2 leaves 0.5
    // again.
    bob.DoHeadBob(500, 0.02f);  // past the last key: wrapped once
    EXPECT_NEAR(bob.CyclePositionX(), 0.5f, 1e-4f);
}

TEST_F(CameraFeelTest, LandingDipLastsTwoDurationsAndEndsAtZero) {
    engine::GameObject* go = engine::GameObject::Create("Runner");
    auto* host = go->AddComponent<engine::Camera>();
    Korvane::NGLerpControlledBob dip;
    dip.BobDuration = 0.2f;
    dip.BobAmount = 0.1f;
    host->StartRoutine(dip.DoBobCycle());
    float deepest = 0;
    int frames = 0;
    while (frames < 100) {
        Step();
        ++frames;
        deepest = std::max(deepest, dip.Offset());
        // The offset is also 0 before the dip gets going, so the first two frames must not end the
        // loop. The cap of 100 frames ends it if the dip never returns to 0.
        if (dip.Offset() == 0 && frames > 2) break;
    }
    // Going down and coming back take BobDuration each, so 0.4 s or 24 frames; the tolerance is
    // three frames either way.
    EXPECT_NEAR(frames / 60.f, 0.4f, 0.05f);
    EXPECT_NEAR(deepest, 0.1f, 0.01f);
    EXPECT_EQ(dip.Offset(), 0);
}

TEST_F(CameraFeelTest, KickDownResumesFromTheReachedFieldOfView) {
    engine::Camera* cam = MakeCamera();
    cam->fieldOfView = 60;
    Korvane::NGFOVKick kick;
    // On a straight curve half the time is half the rise, so 30 frames give 60 + 1.5 out of a full
    // kick of 3.
    kick.IncreaseCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    ASSERT_TRUE(kick.Setup(cam));
    auto* host = cam->GetGameObject()->AddComponent<engine::Camera>();
    host->StartRoutine("kick", kick.FOVKickUp());
    Step(30);  // half way up
    float reached = cam->fieldOfView;
    EXPECT_NEAR(reached, 61.5f, 0.1f);
    // The upward routine has to stop first, or both would write the same field of view in each
    // frame.
    host->StopRoutine("kick");
    host->StartRoutine("kick", kick.FOVKickDown());
    Step(1);
    // Together the two bounds rule out a jump up to the full 63 and a snap down to 60.
    EXPECT_LE(cam->fieldOfView, reached);
    EXPECT_GT(cam->fieldOfView, 61.f);
    Step(40);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 60);
}

TEST_F(CameraFeelTest, KickSetupErrorsLeaveTheKickOff) {
    Korvane::NGFOVKick kick;
    EXPECT_FALSE(kick.Setup(nullptr));
    EXPECT_TRUE(Logged("FOVKick camera is null, please supply the camera to the constructor",
                       engine::LogLevel::Error));
    // With a camera given, setup gets as far as the curve, which this kick was never handed.
    EXPECT_FALSE(kick.Setup(MakeCamera()));
    EXPECT_TRUE(Logged("FOVKick Increase curve is null, please define the curve for the field of view kicks",
                       engine::LogLevel::Error));
    EXPECT_FALSE(kick.Ready());
}

TEST_F(CameraFeelTest, LowHealthScreenAtTwentyFiveAndFiftyThenFadesOut) {
    engine::GameObject* player = engine::GameObject::Create("Player");
    auto* health = player->AddComponent<FixedHealth>();
    engine::Camera* cam = MakeCamera();
    // The health component sits on the parent, not on the camera's own object, and must still be
    // found.
    cam->GetTransform()->SetParent(player->GetTransform());
    engine::GameObject* go = cam->GetGameObject();
    go->SetActive(false);
    auto* vignette = go->AddComponent<engine::VignetteEffect>();
    auto* chromatic = go->AddComponent<engine::ChromaticAberrationEffect>();
    auto* post = go->AddComponent<Korvane::FPCameraPostProcessing>();
    post->profile = {vignette, chromatic};
    go->SetActive(true);
    EXPECT_EQ(post->HealthCallbacks(), health);
    // The effect begins at 50, so t = 1 - 25 / 50. The chromatic intensity swings between 0 and t,
    // while the vignette stays within 0.3 to 0.5.
    health->health = 25;  // t = 0.5
    float low = 1, high = 0;
    // Four seconds are enough for the swing to come near both of its ends.
    for (int i = 0; i < 240; ++i) {
        Step();
        low = std::min(low, chromatic->intensity);
        high = std::max(high, chromatic->intensity);
        EXPECT_GE(vignette->intensity, 0.3f - 1e-6f);
        EXPECT_LE(vignette->intensity, 0.5f + 1e-6f);
    }
    EXPECT_NEAR(vignette->intensity, 0.5f, 1e-4f);
    EXPECT_LT(low, 0.05f);
    EXPECT_GT(high, 0.45f);
    EXPECT_LE(high, 0.5f + 1e-6f);
    health->health = 50;  // t = 0: the vignette stays at its minimum
    Step(120);
    EXPECT_NEAR(vignette->intensity, 0.3f, 1e-4f);
    EXPECT_FLOAT_EQ(chromatic->intensity, 0.f);
    health->health = 80;
    Step(10);
    EXPECT_FLOAT_EQ(vignette->intensity, 0.f);
    EXPECT_TRUE(post->Rested());
    // Hidden and shown again (a death and a respawn): the screen still follows health.
    go->SetActive(false);
    Step();
    go->SetActive(true);
    health->health = 0;
    Step(60);
    EXPECT_NEAR(vignette->intensity, 0.5f, 1e-4f);
}

TEST_F(CameraFeelTest, RigidBodyHeadBobFollowsSpeedAndDipsOnLanding) {
    engine::Camera* cam = MakeCamera({0.1f, 1.6f, 0.2f});
    engine::GameObject* go = engine::GameObject::Create("Player");
    go->SetActive(false);
    auto* mover = go->AddComponent<StubMover>();
    auto* bob = go->AddComponent<Korvane::NGHeadBob>();
    bob->Camera = cam;
    bob->rigidbodyFirstPersonController = mover;
    bob->StrideInterval = 1;
    bob->jumpAndLandingBob.BobDuration = 0.2f;
    bob->jumpAndLandingBob.BobAmount = 0.1f;
    go->SetActive(true);
    Step(40);  // landed at start: the first dip is over
    EXPECT_NEAR(cam->GetTransform()->LocalPosition().y, 1.6f, 1e-5f);
    mover->velocity = {3, 0, 0};
    Step(10);
    glm::vec3 p = cam->GetTransform()->LocalPosition();
    EXPECT_FLOAT_EQ(p.z, 0.f);  // the bob's position has no depth
    EXPECT_GT(p.y, 1.6f);
    // Airborne: rest height, x and z kept; landing again dips below it.
    mover->grounded = false;
    Step();
    EXPECT_NEAR(cam->GetTransform()->LocalPosition().y, 1.6f, 1e-5f);
    EXPECT_FLOAT_EQ(cam->GetTransform()->LocalPosition().x, p.x);
    // Without speed the stride adds no height of its own, so a lower camera can only come from the
    // dip.
    mover->velocity = glm::vec3(0);
    mover->grounded = true;
    // Six frames are 0.1 s, still inside the 0.2 s in which the dip goes down.
    Step(6);
    EXPECT_LT(cam->GetTransform()->LocalPosition().y, 1.6f - 0.01f);
    Step(40);
    EXPECT_NEAR(cam->GetTransform()->LocalPosition().y, 1.6f, 1e-5f);
}

}  // namespace
