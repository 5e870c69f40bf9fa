/*
 * Adds shakes to a camera object, steps them through their life and checks the offset they leave
 * on its local position. It also checks the return to the rest position, the preset values and the
 * Perlin noise function. The shake writes to the transform during a step, so results are read back
 * after stepping.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Perlin.h"
#include "engine/core/Transform.h"
#include "fpframework/ShakeCamera.h"
#include "support/HeadlessWorld.h"

namespace {

class ShakeCameraTest : public HeadlessWorld {
protected:
    ShakeCamera* MakeShake(glm::vec3 at = {1, 2, 3}) {
        engine::GameObject* go = engine::GameObject::Create("CameraShake");
        // Set before the component is added, because the component takes its rest position when it
        // is created.
        go->GetTransform()->SetLocalPosition(at);
        return go->AddComponent<ShakeCamera>();
    }
};

TEST_F(ShakeCameraTest, HitShakeStaysSmallAndComesToRest) {
    ShakeCamera* shake = MakeShake();
    shake->AddShakeEvent(ShakeCamera::HitShakeProperties());
    float largest = 0;
    for (int i = 0; i < 29; ++i) {
        Step();
        glm::vec3 d = shake->GetTransform()->LocalPosition() - glm::vec3(1, 2, 3);
        largest = std::max({largest, std::fabs(d.x), std::fabs(d.y), std::fabs(d.z)});
    }
    EXPECT_GT(largest, 0.f);
    EXPECT_LE(largest, 0.055f);
    // These steps carry the shake past its end, when its event leaves the list and the position
    // goes back to rest.
    Step(2);
    EXPECT_TRUE(shake->ShakeEvents().empty());
    glm::vec3 rest = shake->GetTransform()->LocalPosition();
    EXPECT_NEAR(rest.x, 1, 1e-4f);
    EXPECT_NEAR(rest.y, 2, 1e-4f);
    EXPECT_NEAR(rest.z, 3, 1e-4f);
}

TEST_F(ShakeCameraTest, ConcurrentShakesSumAndRotationEventsMoveNothing) {
    ShakeCamera* shake = MakeShake({0, 0, 0});
    ShakeCamera::ShakeProperties a = ShakeCamera::ExplosionShakeProperties();
    shake->AddShakeEvent(a);
    shake->AddShakeEvent(a);
    Step(6);
    // The rest position is the origin, so the local position itself is the offset and can be
    // compared with the summed noise.
    glm::vec3 sum = shake->ShakeEvents()[0].Noise() + shake->ShakeEvents()[1].Noise();
    glm::vec3 at = shake->GetTransform()->LocalPosition();
    EXPECT_NEAR(at.x, sum.x, 1e-6f);
    EXPECT_NEAR(at.z, sum.z, 1e-6f);

    ShakeCamera* turn = MakeShake({5, 0, 0});
    ShakeCamera::ShakeProperties r = ShakeCamera::ExplosionShakeProperties();
    r.target = ShakeCamera::Target::Rotation;
    turn->AddShakeEvent(r);
    glm::quat before = turn->GetTransform()->LocalRotation();
    Step(10);
    EXPECT_EQ(turn->GetTransform()->LocalPosition(), glm::vec3(5, 0, 0));
    EXPECT_EQ(turn->GetTransform()->LocalRotation(), before);
}

TEST_F(ShakeCameraTest, RestPositionIsTheOneAtCreation) {
    ShakeCamera* shake = MakeShake({0, 1, 0});
    shake->GetTransform()->SetLocalPosition({4, 4, 4});
    Step();
    EXPECT_EQ(shake->GetTransform()->LocalPosition(), glm::vec3(4, 4, 4));  // no shake: left alone
    shake->AddShakeEvent(ShakeCamera::HitShakeProperties());
    // Once the shake is over the position is the (0, 1, 0) from creation, not the (4, 4, 4) set
    // later.
    Step(40);
    glm::vec3 rest = shake->GetTransform()->LocalPosition();
    EXPECT_NEAR(rest.y, 1, 1e-4f);
    EXPECT_NEAR(rest.x, 0, 1e-4f);
}

TEST_F(ShakeCameraTest, PresetCurveAndExplosionAmplitudes) {
    engine::AnimationCurve c = ShakeCamera::BlendOverLifetime();
    EXPECT_FLOAT_EQ(c.Evaluate(0), 0);
    EXPECT_FLOAT_EQ(c.Evaluate(0.2f), 1);
    EXPECT_FLOAT_EQ(c.Evaluate(1), 0);
    EXPECT_FLOAT_EQ(c.Evaluate(2), 0);
    // At a quarter of the rise a straight line gives 0.25, while a rise eased at both ends would
    // give about 0.16 and fail.
    EXPECT_GT(c.Evaluate(0.05f), 0.2f);  // steep rise out of the start
    struct Case {
        float radius, distance, min, max, amplitude;
    };
    // The amplitude is 1 - distance / radius held between min and max: 1 - 1 / 4 = 0.75, and at
    // distance 9 the negative result becomes 0.1. A radius of zero or less gives min, even at
    // distance 0.
    for (const Case& k :
         {Case{4, 1, 0, 1, 0.75f}, Case{4, 3, 0, 1, 0.25f}, Case{4, 4, 0, 1, 0}, Case{4, 0, 0, 0.5f, 0.5f},
          Case{4, 9, 0.1f, 1, 0.1f}, Case{0, 1, 0.2f, 1, 0.2f}, Case{-1, 0, 0.3f, 1, 0.3f}}) {
        ShakeCamera::ShakeProperties p =
            ShakeCamera::ExplosionShakeProperties(k.radius, k.distance, k.min, k.max);
        EXPECT_FLOAT_EQ(p.amplitude, k.amplitude) << k.radius << " " << k.distance;
        EXPECT_FLOAT_EQ(p.duration, 0.5f);
        EXPECT_FLOAT_EQ(p.frequency, 5);
    }
}

TEST_F(ShakeCameraTest, SingletonMakesItsOwnObject) {
    ShakeCamera* shake = ShakeCamera::Instance();
    ASSERT_NE(shake, nullptr);
    EXPECT_EQ(shake->GetGameObject()->Name(), "ShakeCamera");
}

TEST(PerlinNoise, SmoothAndInRange) {
    float last = engine::PerlinNoise(0.3f, 1);
    for (float x = 0.31f; x < 20; x += 0.01f) {
        float n = engine::PerlinNoise(x, 1);
        ASSERT_GE(n, 0.f);
        ASSERT_LE(n, 1.f);
        ASSERT_LT(std::fabs(n - last), 0.05f) << x;
        last = n;
    }
    // Gradient noise is zero at whole-number points, which is the middle of the 0 to 1 range here.
    EXPECT_FLOAT_EQ(engine::PerlinNoise(3, 2), 0.5f);
}

}  // namespace
