// The demo player's visible body: under the player, feet set on the ground standing and crouched,
// the walk's curves taking turns, and hidden while the player is dead.
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "fpframework/demo/FPDemoScene.h"
#include "fpframework/player/FPSBody.h"
#include "fpframework/player/PlayerHealth.h"
#include "game/fpframework/FPWorld.h"

using namespace Korvane;
using engine::HumanBodyBones;

using FPDemoBodyTest = FPWorld;

TEST_F(FPDemoBodyTest, FeetOnTheGroundTakingTurnsWhileWalkingAndHiddenInDeath) {
    RegisterFPDemo();
    engine::SceneManager::LoadSceneImmediate(kFPDemoScene);
    Step(30);
    engine::GameObject* player = engine::GameObject::Find("Player");
    engine::Transform* bodyT = player->GetTransform()->Find("BodyScale/Body");
    ASSERT_NE(bodyT, nullptr);
    auto* animator = bodyT->GetGameObject()->GetComponent<engine::Animator>();
    ASSERT_TRUE(animator->IsHuman());
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Idle"));
    for (auto bone : {HumanBodyBones::LeftFoot, HumanBodyBones::RightFoot}) {
        // Half a boot over the terrain (its surface a hair over 0); the pose has it at 5.
        EXPECT_NEAR(animator->GetBoneTransform(bone)->Position().y, 4.f, 0.1f);
        EXPECT_FLOAT_EQ(animator
                            ->GetIKGoal(bone == HumanBodyBones::LeftFoot ? engine::AvatarIKGoal::LeftFoot
                                                                         : engine::AvatarIKGoal::RightFoot)
                            .positionWeight,
                        1.f);
    }
    In().PressKey(engine::KeyCode::W);
    Step(20);
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Walk"));
    float sum = 0, spread = 0;
    for (int i = 0; i < 30; ++i) {
        Step();
        const float l = animator->GetFloat("IK Left Foot"), r = animator->GetFloat("IK Right Foot");
        sum = std::max(sum, std::abs(l + r - 1));
        spread = std::max(spread, std::abs(l - r));
    }
    EXPECT_LT(sum, 0.01f);  // one foot's weight gives way as the other's rises
    EXPECT_GT(spread, 0.9f);
    In().ReleaseKey(engine::KeyCode::W);
    // Crouched, the body keeps up with the shrinking capsule: the boots stay on the ground.
    In().PressKey(engine::KeyCode::C);
    Step(90);
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Crouch"));
    EXPECT_NEAR(bodyT->Position().y, 0.f, 2.f);  // the figure's soles
    EXPECT_NEAR(animator->GetBoneTransform(HumanBodyBones::LeftFoot)->Position().y, 4.f, 1.f);
    In().ReleaseKey(engine::KeyCode::C);
    player->GetComponent<PlayerHealth>()->TakeDamage(1000);
    Step(3);
    EXPECT_FALSE(bodyT->GetGameObject()->ActiveInHierarchy());
}
