/*
 * Builds a soldier and a player from bare components on a flat walkable box, then checks how
 * distance, view angle and health decide what the soldier does. MakeSoldier sets the ranges and
 * MakePlayer places a target by distance and angle, so each case is a pair of numbers. Shooting
 * and patrolling are also driven directly, without a soldier, to count frames and points exactly.
 * Time is counted in steps of a sixtieth of a second. The last tests cover death and the spawner's
 * timing.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Templates.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/physics/Rigidbody.h"
#include "fpframework/ai/AIBehaviour.h"
#include "fpframework/ai/AIHealth.h"
#include "fpframework/ai/AISpawnManager.h"
#include "game/fpframework/weapons/CombatFixture.h"

namespace {

using engine::GameObject;
using Korvane::AI::AIBehaviour;
using Korvane::AI::AIFieldOfView;

// Shared by the soldier's target mask and the player object. It must differ from layer 0, which
// the view treats as obstacles.
constexpr int kPlayerLayer = 9;

class SoldierTest : public CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        GameObject* ground = GameObject::Create("Ground");
        // The box is 1 thick and centred at -0.5, so its top lies at y = 0, where the soldier
        // stands. It reaches 45 units from the origin along x and z.
        ground->GetTransform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<engine::BoxCollider>()->SetSize({90, 1, 90});
        ground->AddComponent<engine::NavMeshSource>();
    }
    // A soldier at the origin facing +z, shooting 20 and chasing to 40 units.
    AIBehaviour* MakeSoldier(float viewAngle = 120) {
        GameObject* go = GameObject::Create("Soldier");
        // Kept inactive until the end, so that no component wakes before its fields, the arm and
        // the muzzle are there.
        go->SetActive(false);
        auto* health = go->AddComponent<Korvane::AI::AIHealth>();
        health->health = health->maxHealth = 100;
        auto* view = go->AddComponent<AIFieldOfView>();
        // Wider than maxFollowDistance on purpose: a player at 50 is within sight but too far to
        // follow, which the drop case needs.
        view->viewRadius = 60;
        view->viewAngle = viewAngle;
        view->targetMask = engine::Layers::Bit(kPlayerLayer);
        view->obstacleMask = engine::Layers::Bit(0);
        go->AddComponent<engine::NavMeshAgent>()->SetSpeed(0.001f);  // stays put while tested
        go->AddComponent<Korvane::AI::AIAnimatorHandler>();
        GameObject* limb = GameObject::Create("Arm");
        limb->GetTransform()->SetParent(go->GetTransform(), false);
        limb->GetTransform()->SetLocalPosition({0.6f, 1, 0});
        limb->AddComponent<engine::BoxCollider>()->SetSize({0.2f, 0.6f, 0.2f});
        // The one body the ragdoll check looks at: kinematic while the soldier lives, free after
        // death.
        limb->AddComponent<engine::Rigidbody>();
        GameObject* muzzle = GameObject::Create("AttackPoint");
        muzzle->GetTransform()->SetParent(go->GetTransform(), false);
        muzzle->GetTransform()->SetLocalPosition({0, 1.5f, 0.6f});
        auto* b = go->AddComponent<AIBehaviour>();
        b->shootDistance = 20;
        b->maxFollowDistance = 40;
        // Seconds the body stays in the scene after death; the death test counts 120 frames from
        // it.
        b->timeBeforeDestory = 2;
        b->attack.attackPoint = muzzle->GetTransform();
        b->attack.shoot.delay = 0.5f;
        b->attack.shoot.attackRange = 100;
        b->attack.shoot.rayBullet.damage = 5;
        go->SetActive(true);
        return b;
    }
    CountingHealth* MakePlayer(float distance, float degreesOff = 0) {
        float a = glm::radians(degreesOff);
        // The angle is measured from +z towards +x, the soldier's right. 15 units at 20 degrees
        // give x = 5.1 and z = 14.1. The height of 1.5 equals the muzzle's, so shots fly level.
        CountingHealth* p = MakeTarget({distance * std::sin(a), 1.5f, distance * std::cos(a)});
        p->GetGameObject()->SetLayer(kPlayerLayer);
        return p;
    }
};

TEST_F(SoldierTest, DistanceDecidesChaseShootRetreatOrDrop) {
    struct Case {
        float distance;
        bool chases, shoots, retreats, keepsTarget;
    };
    // With limits of 20 and 40, 30 is chased, 15 is shot at and 50 is dropped. At 9 the soldier
    // shoots and backs away at the same time, so the two flags are not exclusive.
    for (Case c : {Case{30, true, false, false, true}, Case{15, false, true, false, true},
                   Case{9, false, true, true, true}, Case{50, false, false, false, false}}) {
        SCOPED_TRACE(c.distance);
        ResetWorld();
        AIBehaviour* soldier = MakeSoldier();
        CountingHealth* player = MakePlayer(c.distance, 20);
        Step(60);  // a view refresh and the first 0.5 s shot
        auto* agent = soldier->GetComponent<engine::NavMeshAgent>();
        glm::vec3 p = player->GetTransform()->Position();
        EXPECT_EQ(soldier->Target() != nullptr, c.keepsTarget);
        EXPECT_EQ(!player->hits.empty(), c.shoots);
        glm::vec3 dest = agent->Destination();
        // Compares x and z only, as the player's point is 1.5 above the ground and the path ends
        // on it.
        bool towardsPlayer =
            agent->HasPath() && glm::distance(glm::vec2(dest.x, dest.z), glm::vec2(p.x, p.z)) < 1;
        EXPECT_EQ(towardsPlayer, c.chases);
        // The goal must lie clearly farther from the player than the soldier does: over 14 units
        // for the case at 9.
        bool away = agent->HasPath() && glm::distance(agent->Destination(), p) > c.distance + 5;
        EXPECT_EQ(away, c.retreats);
        // A retreating soldier is left out, since it may face elsewhere. The bound is 5 and not 20
        // because the turn need not be finished.
        if (c.shoots && !c.retreats) {  // turned towards the player, 20 degrees to the right
            EXPECT_GT(soldier->GetTransform()->EulerAngles().y, 5.f);
        }
    }
}

TEST_F(SoldierTest, TheConeIsStrictAndTheDeadAreUnseen) {
    struct Case {
        float viewAngle, off;
        bool dead, seen;
    };
    // viewAngle is the whole cone: 90 means 45 to each side, so 30 is seen and 50 is not. With
    // angle 0 even a player straight ahead is unseen, since 0 is not less than 0.
    for (Case c : {Case{90, 30, false, true}, Case{90, 50, false, false}, Case{0, 0, false, false},
                   Case{120, 0, true, false}}) {
        ResetWorld();
        AIBehaviour* soldier = MakeSoldier(c.viewAngle);
        CountingHealth* player = MakePlayer(15, c.off);
        if (c.dead) player->health = 0;
        // Called directly, so the result does not wait for the periodic refresh.
        soldier->GetComponent<AIFieldOfView>()->FindVisibleTargets();
        EXPECT_EQ(soldier->GetComponent<AIFieldOfView>()->VisibleTargets().size(), c.seen ? 1u : 0u)
            << c.viewAngle << " " << c.off;
    }
}

TEST_F(SoldierTest, TheFirstShotComesAfterOneDelay) {
    CountingHealth* player = MakePlayer(10);
    Korvane::AI::AIAttack attack;
    GameObject* muzzle = GameObject::Create("AttackPoint");
    muzzle->GetTransform()->SetPosition({0, 1.5f, 0});
    attack.attackPoint = muzzle->GetTransform();
    attack.shoot.delay = 0.5f;
    attack.shoot.attackRange = 100;
    attack.shoot.rayBullet.damage = 5;
    attack.Initialize(nullptr);
    std::vector<int> shots;
    // Shoot is called on every frame and decides by itself when to fire. A delay of 0.5 s is 30
    // frames, so shots fall near 30 and 60 and a third would come only near 90.
    for (int frame = 1; frame <= 70; ++frame) {
        Step();
        size_t before = player->hits.size();
        attack.Shoot(player->GetTransform()->Position());
        // A shot is recognised by a new hit on the player, which gives the frame it was fired on.
        if (player->hits.size() > before) shots.push_back(frame);
    }
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_GE(shots[0], 30);
    EXPECT_LE(shots[0], 31);
    EXPECT_NEAR(shots[1] - shots[0], 30, 1);
}

TEST_F(SoldierTest, SequentialPatrolVisitsThePointsInOrder) {
    Korvane::PatrolSystem patrol;
    patrol.patrolType = Korvane::PatrolType::Sequential;
    patrol.updatePointDistance = 1;
    for (int i = 0; i < 3; ++i) {
        GameObject* p = GameObject::Create("P" + std::to_string(i));
        p->GetTransform()->SetPosition({i * 10.f, 0, 0});
        patrol.points.emplace_back(p->GetTransform());
    }
    GameObject* walker = GameObject::Create("Walker");
    // Parked 30 units off the line of points, far beyond the reach of 1, so no point counts as
    // reached from here.
    walker->GetTransform()->SetPosition({0, 0, 30});
    patrol.Initialize(walker->GetTransform(), nullptr);
    std::vector<int> visited{patrol.point};
    for (int i = 0; i < 4; ++i) {
        patrol.PatrolHandler();  // far: keeps the point
        EXPECT_EQ(patrol.point, visited.back());
        // Standing exactly on the current point makes the next call move on by one. After point 2
        // it wraps to 0.
        walker->GetTransform()->SetPosition(patrol.points[patrol.point]->Position());
        patrol.PatrolHandler();
        visited.push_back(patrol.point);
        walker->GetTransform()->SetPosition({0, 0, 30});
    }
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 0, 1}));
}

TEST_F(SoldierTest, DeathTurnsToARagdollOnceThenRemovesTheSoldier) {
    AIBehaviour* soldier = MakeSoldier();
    // Lets the soldier start before it is hurt; the arm has to be kinematic by then.
    Step();
    auto* limb = soldier->GetGameObject()->GetComponentInChildren<engine::Rigidbody>();
    EXPECT_TRUE(limb->IsKinematic());
    soldier->Health()->TakeDamage(100);
    Step();
    EXPECT_TRUE(soldier->Dead());
    EXPECT_FALSE(limb->IsKinematic());
    EXPECT_FALSE(soldier->GetComponent<engine::NavMeshAgent>()->Enabled());
    soldier->Health()->TakeDamage(50);  // after death: nothing more happens
    // 61 frames after the blow the body must still be there; 70 more pass the 120 of
    // timeBeforeDestory.
    Step(60);
    EXPECT_NE(GameObject::Find("Soldier"), nullptr);
    Step(70);
    EXPECT_EQ(GameObject::Find("Soldier"), nullptr);
}

TEST_F(SoldierTest, TheSpawnerMakesItsFirstSoldierAfterOneInterval) {
    engine::Templates::Register("Prefabs/Test/Soldier", [] { return GameObject::Create("Soldier"); });
    GameObject* go = GameObject::Create("Spawner");
    auto* spawner = go->AddComponent<Korvane::AI::AISpawnManager>();
    spawner->_AI = "Prefabs/Test/Soldier";
    spawner->startTime = 0;
    spawner->interval = 5;
    // 297 frames are just short of the 300 in five seconds, and six more pass them. A start time
    // of 0 therefore does not mean a soldier at once.
    Step(60 * 5 - 3);
    EXPECT_EQ(spawner->Spawned(), 0);
    Step(6);
    EXPECT_EQ(spawner->Spawned(), 1);
}

TEST_F(SoldierTest, TheSpawnerWithoutAStartTimeNeverSpawns) {
    engine::Templates::Register("Prefabs/Test/Soldier", [] { return GameObject::Create("Soldier"); });
    auto* spawner = GameObject::Create("Spawner")->AddComponent<Korvane::AI::AISpawnManager>();
    spawner->_AI = "Prefabs/Test/Soldier";
    // startTime is left at its default here, unlike in the test above, where 0 is set. Three full
    // intervals then pass without a spawn.
    spawner->interval = 1;
    Step(180);
    EXPECT_EQ(spawner->Spawned(), 0);
}

}  // namespace
