// The demo's soldiers on the real scene: the nav mesh is built, they patrol, see the player
// standing in the open and shoot at him.
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/FindObjects.h"
#include "engine/core/SceneManager.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "fpframework/ai/AIBehaviour.h"
#include "fpframework/demo/FPDemoScene.h"
#include "fpframework/player/FPController.h"
#include "fpframework/player/PlayerHealth.h"
#include "game/fpframework/FPWorld.h"

using namespace Korvane;

using FPDemoCombatTest = FPWorld;

TEST_F(FPDemoCombatTest, SoldiersPatrolThenSeeAndShootThePlayer) {
    RegisterFPDemo();
    engine::SceneManager::LoadSceneImmediate(kFPDemoScene);
    Step();
    auto soldiers = engine::FindObjectsOfType<AI::AIBehaviour>();
    ASSERT_EQ(soldiers.size(), 3u);
    EXPECT_TRUE(engine::NavMesh::Get().HasMesh());
    glm::vec3 start = soldiers[0]->GetTransform()->Position();
    auto* health = engine::GameObject::Find("Player")->GetComponent<PlayerHealth>();
    bool seen = false;
    for (int i = 0; i < 60 * 20 && health->Health() == 100; ++i) {
        Step();
        for (auto* s : soldiers) seen = seen || s->Target();
        if (i == 120) {
            EXPECT_GT(glm::distance(soldiers[0]->GetTransform()->Position(), start), 50.f);
        }
    }
    EXPECT_TRUE(seen);
    EXPECT_LT(health->Health(), 100);
}

TEST_F(FPDemoCombatTest, SoldiersWalkOnTheirAgentsFeetOnTheGroundHeadsOnTheTarget) {
    RegisterFPDemo();
    engine::SceneManager::LoadSceneImmediate(kFPDemoScene);
    Step(30);
    auto soldiers = engine::FindObjectsOfType<AI::AIBehaviour>();
    ASSERT_FALSE(soldiers.empty());
    AI::AIBehaviour* s = soldiers[0];
    auto* animator = s->GetComponent<engine::Animator>();
    auto* agent = s->GetComponent<engine::NavMeshAgent>();
    // Patrolling: the object stands where the agent is, and the animator hears its walk.
    EXPECT_EQ(s->GetTransform()->Position(), agent->NextPosition());
    EXPECT_GT(animator->GetFloat("Speed"), 50.f);
    EXPECT_FLOAT_EQ(animator->GetFloat("IK Left Foot"), 1.f);
    for (auto bone : {engine::HumanBodyBones::LeftFoot, engine::HumanBodyBones::RightFoot})
        EXPECT_NEAR(animator->GetBoneTransform(bone)->Position().y, 43.f,
                    0.5f);  // leg middle over the flat terrain
    AI::AIBehaviour* seeing = nullptr;
    ASSERT_TRUE(StepUntil(
        [&] {
            for (auto* x : soldiers)
                if (x->Target()) seeing = x;
            return seeing != nullptr;
        },
        60 * 20));
    Step();
    animator = seeing->GetComponent<engine::Animator>();
    engine::Transform* target = seeing->GetComponent<AI::AIAnimatorHandler>()->inverseKinematics.LookTarget();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(animator->GetLookAt().position, target->Position());
    auto towards = [&](engine::Transform* t) {
        glm::vec3 d = target->Position() - t->Position();
        d.y = 0;
        glm::vec3 f = t->Forward();
        f.y = 0;
        return glm::dot(glm::normalize(d), glm::normalize(f));
    };
    EXPECT_GE(towards(animator->GetBoneTransform(engine::HumanBodyBones::Head)),
              towards(seeing->GetTransform()) - 1e-4f);
}
