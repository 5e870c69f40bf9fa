// The demo's soldiers on the real scene: the nav mesh is built, they patrol, see the player
// standing in the open and shoot at him.
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/FindObjects.h"
#include "engine/core/SceneManager.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "fpframework/ai/AIBehaviour.h"
#include "fpframework/ai/AIHealth.h"
#include "fpframework/demo/FPDemoScene.h"
#include "fpframework/player/FPController.h"
#include "fpframework/player/FPGrab.h"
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

// The demo's mace: grabbed off the ground with V, carried on the joint and swung into a soldier
// by turning the view; the hit takes the mace's damage off the soldier.
TEST_F(FPDemoCombatTest, TheCarriedMaceSwungIntoASoldierHurtsIt) {
    RegisterFPDemo();
    engine::SceneManager::LoadSceneImmediate(kFPDemoScene);
    Step();
    AI::AIBehaviour* soldier = engine::FindObjectsOfType<AI::AIBehaviour>().front();
    for (auto* s : engine::FindObjectsOfType<AI::AIBehaviour>()) {  // they stand still
        s->SetEnabled(false);
        s->GetComponent<engine::NavMeshAgent>()->ResetPath();
    }
    engine::GameObject* player = engine::GameObject::Find("Player");
    auto* controller = player->GetComponent<FPController>();
    auto* grab = player->GetComponent<FPGrab>();
    engine::GameObject* mace = engine::GameObject::Find("Mace");
    ASSERT_TRUE(soldier && controller && grab && mace);
    // The player stands 1.3 m before the soldier, looking down a quarter turn to its left, where
    // the mace lies on the ground.
    const glm::vec3 target = soldier->GetTransform()->Position();
    player->GetTransform()->SetPosition(target + glm::vec3(0, 91, -130));
    NGMouseLook& look = controller->MouseLook();
    auto face = [&](float yawDegrees, float pitchDegrees) {
        look.m_CharacterTargetRot = glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0));
        look.m_CameraTargetRot = glm::angleAxis(glm::radians(pitchDegrees), glm::vec3(1, 0, 0));
    };
    mace->GetTransform()->SetPosition(target + glm::vec3(-120, 12, -130));
    mace->GetTransform()->SetRotation(glm::quat(1, 0, 0, 0));
    mace->GetComponent<engine::Rigidbody>()->SetVelocity(glm::vec3(0));
    face(-90, 50);
    Step(30);  // the mace settles on the ground
    In().PressKey(engine::KeyCode::V);
    Step();
    In().ReleaseKey(engine::KeyCode::V);
    ASSERT_TRUE(grab->IsGrabbing());
    EXPECT_EQ(grab->grabObject.Get(), mace);
    Step(30);  // lifted onto the joint
    auto* health = soldier->GetComponent<AI::AIHealth>();
    ASSERT_EQ(health->health, 100);
    for (int i = 0; i <= 90 && health->health == 100; ++i) {
        face(-90.f + std::min(i, 30) * 3.f, 10);
        Step();
    }
    EXPECT_EQ(health->health, 60);
    // The mace lifted off the ground past the player's legs and swung about does not strike him.
    EXPECT_EQ(player->GetComponent<PlayerHealth>()->Health(), 100);
}
