// Build-up and collapse effects: Fresh and MoveUp with and without pieces, MoveUp's forced
// settings, step and axes, Dead's last stage falling through the floor, Rote's forced rate.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "scenes/effects/Dead.h"
#include "scenes/effects/Fresh.h"
#include "scenes/effects/MoveUp.h"
#include "scenes/effects/Rote.h"
#include "scenes/effects/WaitDestroy.h"
#include "support/HeadlessWorld.h"

using engine::GameObject;

namespace {

class BuildUpTest : public HeadlessWorld {};

TEST_F(BuildUpTest, FreshShowsPiecesOneByOneAndEndsWithoutThem) {
    // The run without pieces checks that the routine ends by itself when there is nothing to show.
    for (int pieces : {0, 3}) {
        GameObject* group = GameObject::Create("Group");
        for (int i = 0; i < pieces; ++i) GameObject::Create("P" + std::to_string(i), group)->SetActive(false);
        auto* f = GameObject::Create("Fresh")->AddComponent<Fresh>();
        f->Group = group;
        f->StartTime = 0.5f;
        f->FreshTime = 0.5f;
        // A step is 1/60 s, so 20 steps make 0.33 s, still short of the 0.5 s start time.
        Step(20);
        for (int i = 0; i < pieces; ++i)
            EXPECT_FALSE(group->GetTransform()->GetChild(i)->GetGameObject()->ActiveSelf());
        Step(12);  // past 0.5 s: the first piece only
        if (pieces) {
            EXPECT_TRUE(group->GetTransform()->GetChild(0)->GetGameObject()->ActiveSelf());
            EXPECT_FALSE(group->GetTransform()->GetChild(1)->GetGameObject()->ActiveSelf());
        }
        EXPECT_EQ(f->IsRoutineRunning("WaitToFresh"), pieces > 0);
        // The pieces are due at about 0.5, 1.0 and 1.5 s. These two seconds bring the total to 2.5
        // s, enough for all three and for the routine to finish.
        Step(60 * 2);
        EXPECT_FALSE(f->IsRoutineRunning("WaitToFresh"));
        for (int i = 0; i < pieces; ++i)
            EXPECT_TRUE(group->GetTransform()->GetChild(i)->GetGameObject()->ActiveSelf());
        engine::Destroy(group);
        engine::Destroy(f->GetGameObject());
        Step();
    }
}

TEST_F(BuildUpTest, MoveUpLowersHidesThenRaisesLastFirst) {
    struct Case {
        float speed;
        glm::vec3 offset;
        glm::vec3 endOfPiece;  // world position of a piece that stood at (0, 0, 0)
    } cases[] = {
        {5.f, {0.f, 100.f, 0.f}, {0.f, 0.f, 0.f}},      // back where it stood
        {0.f, {0.f, 100.f, 0.f}, {0.f, -100.f, 0.f}},   // lowered with its parent, never raised
        {5.f, {-50.f, 100.f, 30.f}, {0.f, 0.f, 30.f}},  // a negative axis is never moved
        {7.f, {0.f, 100.f, 0.f}, {0.f, 5.f, 0.f}},      // the last step passes the goal
    };
    // From -100 a speed of 5 reaches 0 in exactly 20 steps. A speed of 7 stands at -2 after 14
    // steps and at 5 after the fifteenth, and it stays there because the overshoot isn't
    // corrected.
    for (const Case& c : cases) {
        GameObject* fence = GameObject::Create("Fence");
        GameObject* a = GameObject::Create("A", fence);
        GameObject* b = GameObject::Create("B", fence);
        auto* up = fence->AddComponent<MoveUp>();
        up->CanUp = true;    // forced false at start
        up->waitTime = 5.f;  // forced 0.002 at start
        up->time = 0.5f;
        up->speed = c.speed;
        up->x = c.offset.x;
        up->y = c.offset.y;
        up->z = c.offset.z;
        Step();
        EXPECT_FALSE(up->CanUp);
        EXPECT_FLOAT_EQ(up->waitTime, 0.002f);
        // The parent is lowered while the pieces are hidden, and they sink with it: a piece at
        // height 0 goes to -100 before it is raised on its own.
        EXPECT_FLOAT_EQ(fence->GetTransform()->Position().y, -c.offset.y);
        EXPECT_FALSE(a->ActiveSelf());
        EXPECT_FALSE(b->ActiveSelf());
        // B was added last, so it is the first to appear. The limit of 60 steps is twice the 0.5 s
        // wait.
        ASSERT_TRUE(StepUntil([b] { return b->ActiveSelf(); }, 60));
        EXPECT_FALSE(a->ActiveSelf());  // the last child first, the next a frame later
        Step(60);
        EXPECT_TRUE(a->ActiveSelf());
        // B is measured because it started first and has had the most steps to reach its end.
        glm::vec3 end = b->GetTransform()->Position();
        EXPECT_NEAR(end.x, c.endOfPiece.x, 1e-3f) << c.speed;
        EXPECT_NEAR(end.y, c.endOfPiece.y, 1e-3f) << c.speed;
        EXPECT_NEAR(end.z, c.endOfPiece.z, 1e-3f) << c.speed;
        engine::Destroy(fence);
        Step();
    }
}

TEST_F(BuildUpTest, MoveUpWithoutChildrenHidesAndRevealsNothing) {
    GameObject* empty = GameObject::Create("Empty");
    auto* up = empty->AddComponent<MoveUp>();
    up->time = 0.1f;
    up->y = 10.f;
    // Half a second, well past the 0.1 s wait, so a routine with work to do would have started by
    // now.
    Step(30);
    EXPECT_TRUE(up->gameObjects.empty());
    // Hiding applies to the children only; the object that carries the component stays active.
    EXPECT_TRUE(empty->ActiveSelf());
    EXPECT_FALSE(up->IsRoutineRunning("MoveAndShow"));
}

TEST_F(BuildUpTest, DeadPiecesHangFallAndThenDropThroughTheFloor) {
    engine::Physics::SetGravity({0.f, -981.f, 0.f});
    GameObject* floor = GameObject::Create("Floor");
    // With a height of 100 around -50, the top of the floor is at height 0.
    floor->GetTransform()->SetPosition({0.f, -50.f, 0.f});
    floor->AddComponent<engine::BoxCollider>()->SetSize({2000.f, 100.f, 2000.f});
    GameObject* wall = GameObject::Create("Wall");
    GameObject* brick = GameObject::Create("Brick", wall);
    // The brick is 50 high, so it falls 175 units from 200 before it rests with its centre at 25.
    // Without drag that takes about 0.6 s.
    brick->GetTransform()->SetPosition({0.f, 200.f, 0.f});
    brick->GetTransform()->SetLocalScale({50.f, 50.f, 50.f});
    auto* body = brick->AddComponent<engine::Rigidbody>();
    auto mesh = engine::Mesh::MakeBox();
    std::vector<glm::vec3> v;
    for (const auto& p : mesh->vertices) v.push_back(p.position);
    auto* mc = brick->AddComponent<engine::MeshCollider>();
    mc->SetMesh(v, std::vector<int>(mesh->indices.begin(), mesh->indices.end()));
    mc->SetConvex(true);
    auto* dead = GameObject::Create("Dead")->AddComponent<Dead>();
    dead->Group1 = wall;
    dead->waitTimeForBoom = 0.5f;
    dead->ddrag = 2.f;
    dead->waitTimeForDrop = 1.5f;
    // 0.33 s, before the release at 0.5 s: gravity and collider are off, so the brick neither
    // falls nor touches anything, while the drag is already set.
    Step(20);
    EXPECT_FALSE(body->UseGravity());
    EXPECT_FALSE(mc->Enabled());
    EXPECT_FLOAT_EQ(body->Drag(), 2.f);
    EXPECT_NEAR(brick->GetTransform()->Position().y, 200.f, 1e-3f);  // hanging
    // 1.33 s in all: the brick has been released, and the drop stage is still ahead.
    Step(60);
    EXPECT_TRUE(body->UseGravity());
    EXPECT_TRUE(mc->Enabled());
    // Landed on the floor under gravity.
    Step(40);
    // Step 120 is 2.0 s. The drop time counts from the release, 0.5 + 1.5, so the brick is only
    // now about to lose its hold. The margin of 5 allows for contact offset and a little bounce.
    EXPECT_NEAR(brick->GetTransform()->Position().y, 25.f, 5.f);
    Step(60);
    // With its collider off nothing holds the brick, and with no drag it falls several hundred
    // units in the last second, far below the floor.
    EXPECT_FALSE(mc->Enabled());
    EXPECT_FLOAT_EQ(body->Drag(), 0.f);
    EXPECT_LT(brick->GetTransform()->Position().y, -50.f);  // through the floor
}

TEST_F(BuildUpTest, RoteSpinsAtNinetyWhateverItsSpeedAndWaitDestroyRemoves) {
    GameObject* mill = GameObject::Create("Mill");
    auto* r = mill->AddComponent<Rote>();
    r->z = 1.f;
    r->speed = 500.f;
    auto* crate = GameObject::Create("Crate")->AddComponent<WaitDestroy>();
    crate->DestroyTime = 1.f;
    // The reference turns false once the object is destroyed, so the object's end can be tested
    // without touching the raw crate pointer again.
    engine::Ref<GameObject> c = crate->GetGameObject();
    Step(30);
    EXPECT_FLOAT_EQ(r->speed, 90.f);
    // 30 steps are 0.5 s, and 90 degrees per second give 45. The speed of 500 set above would have
    // given 250.
    EXPECT_NEAR(mill->GetTransform()->LocalEulerAngles().z, 45.f, 0.1f);
    EXPECT_TRUE(c);
    // 62 steps in all, just over the one second of DestroyTime.
    Step(32);
    EXPECT_FALSE(c);
}

}  // namespace
