// Colliders, queries, triggers and bodies on the headless world.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SpringJoint.h"
#include "support/HeadlessWorld.h"

using namespace engine;

namespace {

class PhysicsTest : public HeadlessWorld {
public:
    void TearDown() override {
        Layers::Reset();
        HeadlessWorld::TearDown();
    }
    template <class C = BoxCollider>
    C* Make(const std::string& name, const glm::vec3& pos, int layer = 0,
            const std::string& tag = "Untagged") {
        GameObject* go = GameObject::Create(name);
        go->GetTransform()->SetPosition(pos);
        go->SetLayer(layer);
        go->SetTag(tag);
        return go->AddComponent<C>();
    }
};

// Counts every callback it hears.
class Ear : public Component, public PhysicsListener {
public:
    int enter = 0, stay = 0, exit = 0, collisions = 0, controllerHits = 0;
    Collision last;
    void OnTriggerEnter(Collider*) override { ++enter; }
    void OnTriggerStay(Collider*) override { ++stay; }
    void OnTriggerExit(Collider*) override { ++exit; }
    void OnCollisionEnter(const Collision& c) override {
        ++collisions;
        last = c;
    }
    void OnControllerColliderHit(const ControllerColliderHit&) override { ++controllerHits; }
};

TEST_F(PhysicsTest, NearestHitReportsColliderObjectTagPointNormalAndDistance) {
    Layers::SetName(9, "Enemy");
    auto* near = Make("near", {0, 0, 5}, 9, "Head");
    auto* far = Make("far", {0, 0, 10}, 0, "Wooden");
    RaycastHit hit;
    // Direction of length 3, not 1.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 3}, &hit));
    EXPECT_EQ(hit.collider, near);
    EXPECT_EQ(hit.gameObject, near->GetGameObject());
    EXPECT_EQ(hit.tag, "Head");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.f, 1e-3f);

    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, &hit, kInfiniteDistance, Layers::AllBut({"Enemy"})));
    EXPECT_EQ(hit.collider, far);
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);

    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, &hit, 4.f));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, &hit, kInfiniteDistance, Layers::Mask({"Nobody"})));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, -1}, &hit));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, &hit));
}

TEST_F(PhysicsTest, DisabledOrInactiveCollidersAreNotHit) {
    auto* box = Make("box", {0, 0, 5});
    box->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    box->SetEnabled(true);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    box->GetGameObject()->SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
}

TEST_F(PhysicsTest, RayFindsColliderWhereItMovedInTheLastFixedStep) {
    auto* box = Make("box", {0, 0, 5});
    Step();
    box->GetTransform()->SetPosition({20, 0, 5});
    Step(2);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({20, 0, 0}, {0, 0, 1}, &hit));
    EXPECT_EQ(hit.collider, box);
    // A child collider follows its parent's move too, and its scale.
    auto* child = Make<SphereCollider>("child", {0, 0, 0});
    child->GetTransform()->SetParent(box->GetTransform(), false);
    box->GetTransform()->SetLocalScale({2, 2, 2});
    Step(2);
    ASSERT_TRUE(Physics::Raycast({20, 0, -10}, {0, 0, 1}, &hit));
    EXPECT_NEAR(hit.distance, 14.f, 1e-2f);  // box of size 2 around z = 5
}

TEST_F(PhysicsTest, RaycastAllHitsEachColliderOnce) {
    Make("a", {0, 0, 5});
    Make("b", {0, 0, 10});
    auto* mesh = Make<MeshCollider>("wall", {0, 0, 15});
    // Two triangles that overlap: the ray crosses both, the collider counts once.
    mesh->SetMesh({{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}, {-1, -1, 0.1f}, {1, -1, 0.1f}, {0, 1, 0.1f}},
                  {0, 1, 2, 3, 4, 5});
    auto hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1});
    ASSERT_EQ(hits.size(), 3u);
    std::set<Collider*> seen;
    for (auto& h : hits) seen.insert(h.collider);
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(PhysicsTest, OverlapSphereReturnsEachColliderOnce) {
    Layers::SetName(12, "Feet");
    auto* foot = Make<SphereCollider>("Bip001 L Foot", {1, 0, 0}, 12, "LeftFoot");
    auto* ground = Make<MeshCollider>("ground", {0, -0.5f, 0}, 12);
    std::vector<glm::vec3> v;
    std::vector<int> idx;
    for (int x = 0; x < 4; ++x)
        for (int z = 0; z < 4; ++z) {
            int b = static_cast<int>(v.size());
            v.insert(v.end(), {{x - 2.f, 0, z - 2.f}, {x - 1.f, 0, z - 2.f}, {x - 2.f, 0, z - 1.f}});
            idx.insert(idx.end(), {b, b + 2, b + 1});
        }
    ground->SetMesh(v, idx);
    Make("elsewhere", {50, 0, 0}, 12);
    Make("other layer", {0, 0, 0}, 3);
    auto found = Physics::OverlapSphere({0, 0, 0}, 2.f, Layers::Bit(12));
    ASSERT_EQ(found.size(), 2u);
    EXPECT_TRUE(std::count(found.begin(), found.end(), foot) == 1);
    EXPECT_TRUE(std::count(found.begin(), found.end(), ground) == 1);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 2.f).size(), 3u);
}

TEST_F(PhysicsTest, OverlapSphereLeavesOutASlabThatIsNearButNotTouching) {
    // A wide tilted slab: its contact search reaches well past its surface.
    const glm::quat tilt = glm::angleAxis(glm::radians(80.f), glm::vec3(1, 0, 0));
    const glm::vec3 normal = tilt * glm::vec3(0, 1, 0);
    auto* slab = Make("slab", -normal * 1.5f);  // its top face 1 below the origin along the normal
    slab->SetSize({20, 1, 20});
    slab->GetTransform()->SetRotation(tilt);
    for (float gap : {0.35f, 0.05f, -0.05f}) {
        const bool touches = gap < 0;
        EXPECT_EQ(Physics::OverlapSphere(normal * (gap - 0.5f), 0.5f).size(), touches ? 1u : 0u) << gap;
    }
    // A sphere cast starting near the slab is not told to ignore it.
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast(normal * -0.15f, 0.5f, -normal, &hit, 2));
    EXPECT_EQ(hit.collider, slab);
}

TEST_F(PhysicsTest, SphereCastHitsWhatTheRayMisses) {
    Make("box", {0, 1.2f, 10});  // 0.7 above the ray's line
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 1.f, {0, 0, 1}, &hit));
    EXPECT_GT(hit.distance, 8.f);
    EXPECT_LT(hit.distance, 9.5f);
    // Cast from inside a capsule, as a mover probing the ground under itself: its own capsule is
    // passed over, the ground is found.
    auto* body = Make<CapsuleCollider>("body", {0, 1, 20});
    auto* ground = Make("ground", {0, -0.5f, 20});
    ground->SetSize({10, 1, 10});
    ASSERT_TRUE(
        Physics::SphereCast({0, 1, 20}, 0.5f, {0, -1, 0}, &hit, 1.f, kAllLayers, QueryTriggers::Ignore));
    EXPECT_EQ(hit.collider, ground);
    EXPECT_NE(hit.collider, body);
    EXPECT_NEAR(hit.distance, 0.5f, 0.02f);
    EXPECT_GT(hit.normal.y, 0.99f);
}

// Each kind of shape, hit head on, off centre, on a rounded end and on a turned face: the
// distance, point and outward normal are the surface's own.
TEST_F(PhysicsTest, RayHitsEachShapeOnItsSurfaceWithItsNormal) {
    const glm::quat turn45 = glm::angleAxis(glm::radians(45.f), glm::vec3(0, 1, 0));
    struct Case {
        const char* name;
        std::function<Collider*(PhysicsTest&)> make;  // placed around (0, 0, 10)
        glm::vec3 origin, dir;
        float distance;
        glm::vec3 normal;
    };
    auto sphere = [](PhysicsTest& t) {
        auto* c = t.Make<SphereCollider>("sphere", {0, 0, 10});
        c->SetRadius(1.f);
        return c;
    };
    auto capsule = [](int axis) {
        return [axis](PhysicsTest& t) {
            auto* c = t.Make<CapsuleCollider>("capsule", {0, 0, 10});
            c->SetRadius(0.5f);
            c->SetHeight(3.f);  // the straight part from -1 to 1 along its axis
            c->SetDirection(axis);
            return c;
        };
    };
    auto box = [turn45](PhysicsTest& t) {
        auto* c = t.Make("box", {0, 0, 10});
        c->SetSize({2, 2, 2});
        c->GetTransform()->SetRotation(turn45);
        return c;
    };
    auto mesh = [](bool convex) {
        return [convex](PhysicsTest& t) {
            auto* c = t.Make<MeshCollider>("mesh", {0, 0, 10});
            // A quad at z = -1 (local), and for the hull a back quad at z = 1.
            c->SetMesh(
                {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}, {-1, -1, 1}, {1, -1, 1}, {1, 1, 1}},
                {0, 1, 2, 0, 2, 3});
            c->SetConvex(convex);
            return c;
        };
    };
    const float s2 = std::sqrt(2.f), h = std::sqrt(0.5f);
    const std::vector<Case> cases = {
        {"sphere head on", sphere, {0, 0, 0}, {0, 0, 1}, 9.f, {0, 0, -1}},
        {"sphere off centre", sphere, {0.6f, 0, 0}, {0, 0, 2}, 9.2f, {0.6f, 0, -0.8f}},
        {"sphere from above", sphere, {0, 30, 10}, {0, -1, 0}, 29.f, {0, 1, 0}},
        {"capsule side", capsule(1), {0, 0.9f, 0}, {0, 0, 1}, 9.5f, {0, 0, -1}},
        {"capsule end", capsule(1), {0, 1.3f, 0}, {0, 0, 1}, 9.6f, {0, 0.6f, -0.8f}},
        {"capsule along x, end from above",
         capsule(0),
         {1.2f, 10, 10},
         {0, -1, 0},
         10.f - std::sqrt(0.21f),
         {0.4f, std::sqrt(0.21f) / 0.5f, 0}},
        {"capsule along z, end first", capsule(2), {0, 0, 0}, {0, 0, 1}, 8.5f, {0, 0, -1}},
        {"turned box, left face", box, {-0.5f, 0, 0}, {0, 0, 1}, 10.f - s2 + 0.5f, {-h, 0, -h}},
        {"turned box, right face", box, {0.5f, 0, 0}, {0, 0, 1}, 10.f - s2 + 0.5f, {h, 0, -h}},
        {"concave mesh", mesh(false), {0.2f, 0.3f, 0}, {0, 0, 1}, 9.f, {0, 0, -1}},
        {"hull", mesh(true), {-0.2f, 0.5f, 0}, {0, 0, 1}, 9.f, {0, 0, -1}},
    };
    for (const Case& c : cases)
        for (bool thereFirst : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (thereFirst ? ", there first" : ""));
            Collider* target = c.make(*this);
            RaycastHit hit;
            ASSERT_TRUE(Physics::Raycast(c.origin, c.dir, &hit));
            EXPECT_EQ(hit.collider, target);
            EXPECT_NEAR(hit.distance, c.distance, 2e-3f);
            const glm::vec3 point = c.origin + glm::normalize(c.dir) * c.distance;
            EXPECT_NEAR(glm::distance(hit.point, point), 0.f, 2e-3f);
            EXPECT_NEAR(glm::distance(hit.normal, glm::normalize(c.normal)), 0.f, 2e-3f);
            auto all = Physics::RaycastAll(c.origin, c.dir);
            ASSERT_EQ(all.size(), 1u);
            EXPECT_NEAR(all[0].distance, hit.distance, 1e-5f);
            // Just past the surface's reach: no hit.
            EXPECT_FALSE(Physics::Raycast(c.origin, c.dir, nullptr, c.distance - 0.01f));
            World::Get().DestroyImmediate(target->GetGameObject());
        }
    // Grazing misses: beside the sphere; a hundredth past a box's corner and a few thousandths
    // beside a capsule, some way off (rays an iterative cast reported as hits, the box's beyond
    // its far side).
    sphere(*this);
    EXPECT_FALSE(Physics::Raycast({1.01f, 0, 0}, {0, 0, 1}));
    EXPECT_TRUE(Physics::Raycast({0.99f, 0, 0}, {0, 0, 1}));
    Make("far box", {-7.294651f, 2.267066f, 33.457047f});
    EXPECT_FALSE(Physics::Raycast({0, 1.5f, 0}, {-0.195946f, 0.0024f, 0.980612f}, nullptr, 60.f));
    Make<CapsuleCollider>("far capsule", {5.826263f, 1.944934f, 24.117218f});
    EXPECT_FALSE(Physics::Raycast({0, 1.5f, 0}, {0.215049f, 0.025739f, 0.976264f}, nullptr, 60.f));
}

// A ray from inside a shape does not report it, but goes on to what lies beyond.
TEST_F(PhysicsTest, RayStartingInsideAShapeFindsWhatIsBeyondIt) {
    auto* wall = Make("wall", {0, 0, 20});
    wall->SetSize({10, 10, 1});
    std::vector<Collider*> inside;
    auto* s = Make<SphereCollider>("sphere", {0, 0, 0});
    s->SetRadius(2.f);
    inside.push_back(s);
    auto* c = Make<CapsuleCollider>("capsule", {0, 0, 0});
    c->SetDirection(2);
    inside.push_back(c);
    auto* b = Make("box", {0, 0, 0});
    b->SetSize({3, 3, 3});
    inside.push_back(b);
    auto* hull = Make<MeshCollider>("hull", {0, 0, 0});
    hull->SetMesh({{-1, -1, -1}, {1, -1, -1}, {0, 1, -1}, {0, 0, 1}}, {});
    hull->SetConvex(true);
    inside.push_back(hull);
    for (const glm::vec3& from : {glm::vec3(0, 0, 0), glm::vec3(0.05f, 0.1f, 0.3f)}) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(from, {0, 0, 1}, &hit));
        EXPECT_EQ(hit.collider, wall);
        EXPECT_NEAR(hit.distance, 19.5f - from.z, 1e-3f);
        auto all = Physics::RaycastAll(from, {0, 0, 1});
        ASSERT_EQ(all.size(), 1u);
        EXPECT_EQ(all[0].collider, wall);
    }
    // From outside, the same ray meets the nearest of them.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, -10}, {0, 0, 1}, &hit));
    EXPECT_EQ(hit.collider, s);
    EXPECT_NEAR(hit.distance, 8.f, 1e-3f);
}

// The nearest of overlapping shapes wins; shapes met at the same distance go to the lower id, and
// RaycastAll lists by distance, then id. Triggers count only when asked; masks leave layers out.
TEST_F(PhysicsTest, NearestHitTiesTriggersAndMasks) {
    auto* back = Make("back", {0, 0, 10});
    auto* twinA = Make("twin a", {0, 0, 5});
    auto* twinB = Make("twin b", {0, 0, 5});
    auto* zone = Make<SphereCollider>("zone", {0, 0, 3}, 5);
    zone->SetTrigger(true);
    auto* ahead = Make<SphereCollider>("ahead", {0, 0, 2}, 6);  // from 1.5 to 2.5
    Collider* lowTwin = twinA->InstanceId() < twinB->InstanceId() ? twinA : twinB;
    Collider* highTwin = lowTwin == twinA ? twinB : twinA;

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, &hit));
    EXPECT_EQ(hit.collider, ahead);
    EXPECT_NEAR(hit.distance, 1.5f, 1e-4f);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, &hit, kInfiniteDistance, ~Layers::Bit(6)));
    EXPECT_EQ(hit.collider, zone);
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, &hit, kInfiniteDistance, ~Layers::Bit(6),
                                 QueryTriggers::Ignore));
    EXPECT_EQ(hit.collider, lowTwin);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, &hit, kInfiniteDistance, Layers::Bit(5)));
    EXPECT_EQ(hit.collider, zone);

    auto all = Physics::RaycastAll({0, 0, 0}, {0, 0, 1});
    std::vector<Collider*> order;
    for (auto& h : all) order.push_back(h.collider);
    EXPECT_EQ(order, (std::vector<Collider*>{ahead, zone, lowTwin, highTwin, back}));
    all = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, kInfiniteDistance, kAllLayers, QueryTriggers::Ignore);
    EXPECT_EQ(all.size(), 4u);
}

// A trigger that moves a little every step (a zone on a walking body) is found where it is now,
// never where its bounds were last put in the tree.
TEST_F(PhysicsTest, SmallStepsOfATriggerAreFollowedExactly) {
    auto* zone = Make<SphereCollider>("zone", {0, 0, 10});
    zone->SetTrigger(true);
    Step();
    for (int i = 1; i <= 40; ++i) {
        const glm::vec3 at(0.05f * i, 0.02f * i, 10.f);
        zone->GetTransform()->SetPosition(at);
        Step();
        SCOPED_TRACE(i);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({at.x + 0.45f, at.y, 0}, {0, 0, 1}, &hit));
        EXPECT_EQ(hit.collider, zone);
        EXPECT_FALSE(Physics::Raycast({at.x - 0.55f, at.y, 0}, {0, 0, 1}));
        EXPECT_FALSE(Physics::Raycast({at.x, at.y + 0.55f, 0}, {0, 0, 1}));
        EXPECT_EQ(Physics::OverlapSphere(at + glm::vec3(0.95f, 0, 0), 0.5f).size(), 1u);
        EXPECT_EQ(Physics::OverlapSphere(at - glm::vec3(1.05f, 0, 0), 0.5f).size(), 0u);
    }
}

// Triggers without a body are brought up to date only when something can see them: a query of
// their layer, or a listener's overlap test. Each of those finds them where they are now.
TEST_F(PhysicsTest, TriggersAreCurrentForEveryQueryThatSeesThem) {
    auto* zone = Make("zone", {0, 0, 10}, 5);
    zone->SetTrigger(true);
    auto* wall = Make("wall", {30, 0, 10}, 7);
    auto* ear = wall->GetGameObject()->AddComponent<Ear>();
    Step();
    // Moved, then asked for by layer: a query that leaves triggers out comes first.
    zone->GetTransform()->SetPosition({5, 0, 10});
    EXPECT_FALSE(Physics::Raycast({5, 0, 0}, {0, 0, 1}, nullptr, 20.f, kAllLayers, QueryTriggers::Ignore));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({5, 0, 0}, {0, 0, 1}, &hit, 20.f, Layers::Bit(5)));
    EXPECT_EQ(hit.collider, zone);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, nullptr, 20.f, Layers::Bit(5)));
    // Onto the listening wall: the listener hears it at the next step.
    zone->GetTransform()->SetPosition({30, 0, 10});
    Step(2);
    EXPECT_EQ(ear->enter, 1);
    // A new layer, with no transform moving: the old layer's queries stop seeing it.
    zone->GetGameObject()->SetLayer(6);
    Step();
    EXPECT_EQ(Physics::OverlapSphere({30, 0, 10}, 0.2f, Layers::Bit(5)).size(), 0u);
    EXPECT_EQ(Physics::OverlapSphere({30, 0, 10}, 0.2f, Layers::Bit(6)), std::vector<Collider*>{zone});
    zone->GetGameObject()->SetLayer(5);
    Step();
    EXPECT_EQ(Physics::OverlapSphere({30, 0, 10}, 0.2f, Layers::Bit(6)).size(), 0u);
    EXPECT_EQ(Physics::OverlapSphere({30, 0, 10}, 0.2f, Layers::Bit(5)), std::vector<Collider*>{zone});
}

// A ray brings up to date only the moved triggers it passes near. Each case changes a synced
// trigger (a bar 4 wide on a child of a rig) and then, before anything else syncs it, casts a ray
// through where the bar was but is no longer (it must miss the old place) and one through where it
// is now (it must hit it, exactly as after a full sync), in either order.
TEST_F(PhysicsTest, ARayFindsAMovedTriggerWhereItIsNowNeverWhereItWas) {
    struct Ray {
        glm::vec3 from, dir;
    };
    struct Case {
        const char* name;
        std::function<void(Transform* rig, BoxCollider* bar)> change;
        Ray gone, there;
        float distance;  // along `there`
    };
    const Ray down{{0, 0, 0}, {0, 0, 1}}, across{{-20, 0, 10}, {1, 0, 0}};
    const Case cases[] = {
        {"moved",
         [](Transform*, BoxCollider* bar) {
             bar->GetTransform()->SetLocalPosition({0, 3, 10});
         },
         down,
         {{1.8f, 3, 0}, {0, 0, 1}},
         9.5f},
        {"parent moved",
         [](Transform* rig, BoxCollider*) {
             rig->SetPosition({0, -3, 0});
         },
         down,
         {{-1.8f, -3, 0}, {0, 0, 1}},
         9.5f},
        {"turned",
         [](Transform*, BoxCollider* bar) {
             bar->GetTransform()->SetLocalEulerAngles({0, 90, 0});
         },
         {{1.5f, 0, 0}, {0, 0, 1}},
         down,
         8.f},
        {"parent scaled",
         [](Transform* rig, BoxCollider*) { rig->SetLocalScale(glm::vec3(2.f)); },
         across,
         {{3.5f, 0, 0}, {0, 0, 1}},
         19.f},
        {"rescaled",
         [](Transform*, BoxCollider* bar) {
             bar->GetTransform()->SetLocalScale({3, 0.2f, 1});
         },
         {{0, 0.3f, 0}, {0, 0, 1}},
         {{5.5f, 0, 0}, {0, 0, 1}},
         9.5f},
        {"centre moved",
         [](Transform*, BoxCollider* bar) {
             bar->SetCenter({0, 0, 5});
         },
         across,
         {{-20, 0, 15}, {1, 0, 0}},
         18.f},
        {"disabled, moved, enabled",
         [](Transform*, BoxCollider* bar) {
             bar->SetEnabled(false);
             bar->GetTransform()->SetLocalPosition({0, 3, 10});
             bar->SetEnabled(true);
         },
         down,
         {{1.8f, 3, 0}, {0, 0, 1}},
         9.5f},
    };
    for (const Case& c : cases)
        for (bool thereFirst : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (thereFirst ? ", there first" : ""));
            Transform* rig = GameObject::Create("rig")->GetTransform();
            GameObject* barObject = GameObject::Create("bar");
            barObject->GetTransform()->SetParent(rig, false);
            barObject->GetTransform()->SetLocalPosition({0, 0, 10});
            auto* bar = barObject->AddComponent<BoxCollider>();
            bar->SetSize({4, 1, 1});
            bar->SetTrigger(true);
            auto* other = Make("other", {50, 0, 10});  // a trigger far from every ray, moved each time
            other->SetTrigger(true);
            Step();
            ASSERT_TRUE(Physics::Raycast(down.from, down.dir));
            ASSERT_TRUE(Physics::Raycast(across.from, across.dir));
            c.change(rig, bar);
            other->GetTransform()->SetPosition({50, 1, 10});
            RaycastHit hit;
            if (!thereFirst) {
                EXPECT_FALSE(Physics::Raycast(c.gone.from, c.gone.dir));
            }
            ASSERT_TRUE(Physics::Raycast(c.there.from, c.there.dir, &hit));
            EXPECT_EQ(hit.collider, bar);
            EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
            // The same numbers as after a full sync.
            PhysicsWorld::Get().SyncTransforms();
            RaycastHit full;
            ASSERT_TRUE(Physics::Raycast(c.there.from, c.there.dir, &full));
            EXPECT_EQ(full.collider, bar);
            EXPECT_EQ(full.distance, hit.distance);
            EXPECT_EQ(full.point, hit.point);
            EXPECT_EQ(full.normal, hit.normal);
            EXPECT_FALSE(Physics::Raycast(c.gone.from, c.gone.dir));
            World::Get().DestroyImmediate(rig->GetGameObject());
            World::Get().DestroyImmediate(other->GetGameObject());
        }
}

// A zone deep in a rig (a child of a scene root) is found wherever the chain above it puts it now,
// however far from the rig's origin: each case changes a link of the chain after a full sync and
// casts rays down at where the zone is and where it was.
TEST_F(PhysicsTest, ARayFindsAZoneDeepInARigWhereverItsChainPutsIt) {
    struct Case {
        const char* name;
        std::function<void(Transform* crowd, Transform* zombie, Transform* arm, Transform* hand)> change;
    };
    const Case cases[] = {
        {"arm turned",
         [](Transform*, Transform*, Transform* arm, Transform*) {
             arm->SetLocalEulerAngles({0, 90, 0});
         }},
        {"arm stretched",
         [](Transform*, Transform*, Transform* arm, Transform* hand) {
             arm->SetLocalScale({1, 1, 4});
             hand->SetLocalScale({1, 1, 0.25f});  // the zone keeps its size
         }},
        {"crowd scaled",
         [](Transform* crowd, Transform*, Transform*, Transform* hand) {
             crowd->SetLocalScale(glm::vec3(4));
             hand->SetLocalScale(glm::vec3(0.25f));
         }},
        {"hand moved",
         [](Transform*, Transform*, Transform*, Transform* hand) {
             hand->SetLocalPosition({0, 0, 25});
         }},
        {"zombie moved",
         [](Transform*, Transform* zombie, Transform*, Transform*) {
             zombie->SetLocalPosition({-20, 0, 0});
         }},
    };
    auto down = [](const glm::vec3& at, RaycastHit* hit) {
        return Physics::Raycast({at.x, 50, at.z}, {0, -1, 0}, hit);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform* crowd = GameObject::Create("crowd")->GetTransform();
        Transform* zombie = GameObject::Create("zombie")->GetTransform();
        Transform* arm = GameObject::Create("arm")->GetTransform();
        Transform* hand = GameObject::Create("hand")->GetTransform();
        zombie->SetParent(crowd, false);
        arm->SetParent(zombie, false);
        arm->SetLocalPosition({0, 0, 2});
        hand->SetParent(arm, false);
        hand->SetLocalPosition({0, 0, 10});
        auto* zone = hand->GetGameObject()->AddComponent<BoxCollider>();
        zone->SetSize({2, 2, 2});
        zone->SetTrigger(true);
        Step();
        const glm::vec3 was = hand->Position();
        ASSERT_TRUE(down(was, nullptr));
        c.change(crowd, zombie, arm, hand);
        const glm::vec3 now = hand->Position();
        ASSERT_GT(glm::distance(now, was), 5.f);
        RaycastHit hit;
        ASSERT_TRUE(down(now, &hit));
        EXPECT_EQ(hit.collider, zone);
        EXPECT_FALSE(down(was, nullptr));
        PhysicsWorld::Get().SyncTransforms();
        RaycastHit full;
        ASSERT_TRUE(down(now, &full));
        EXPECT_EQ(full.distance, hit.distance);
        EXPECT_EQ(full.point, hit.point);
        World::Get().DestroyImmediate(crowd->GetGameObject());
    }
}

// Several rays and queries in one frame, with changes between them: each sees the world as it is
// at that moment, whatever an earlier ray left out of date.
TEST_F(PhysicsTest, RaysOfOneFrameEachSeeTheTriggersAsTheyAreThen) {
    auto* zone = Make("zone", {0, 0, 10});
    zone->SetTrigger(true);
    Step();
    zone->GetTransform()->SetPosition({4, 0, 10});
    // Far from the zone: it stays behind, and is not hit where it was.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    // Queries that sync every trigger still find it where it is now.
    EXPECT_EQ(Physics::OverlapSphere({4, 0, 10}, 0.2f), std::vector<Collider*>{zone});
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 10}, 0.2f).empty());
    zone->GetTransform()->SetPosition({8, 0, 10});
    EXPECT_EQ(Physics::RaycastAll({8, 0, 0}, {0, 0, 1}).size(), 1u);
    // Moved twice between rays, the second time back onto the first ray's line.
    zone->GetTransform()->SetPosition({-4, 0, 10});
    EXPECT_FALSE(Physics::Raycast({4, 0, 0}, {0, 0, 1}));
    zone->GetTransform()->SetPosition({4, 0, 10});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({4, 0, 0}, {0, 0, 1}, &hit));
    EXPECT_EQ(hit.collider, zone);
    // One added between two rays, in front of the first, and a ray that ends short of the zone.
    auto* front = Make("front", {4, 0, 6});
    front->SetTrigger(true);
    ASSERT_TRUE(Physics::Raycast({4, 0, 0}, {0, 0, 1}, &hit));
    EXPECT_EQ(hit.collider, front);
    front->GetTransform()->SetPosition({40, 0, 6});
    EXPECT_FALSE(Physics::Raycast({4, 0, 0}, {0, 0, 1}, nullptr, 9.4f));
    ASSERT_TRUE(Physics::Raycast({4, 0, 0}, {0, 0, 1}, &hit, 9.6f));
    EXPECT_EQ(hit.collider, zone);
    // A short ray starting just before a moved zone.
    zone->GetTransform()->SetPosition({4, 20, 10});
    ASSERT_TRUE(Physics::Raycast({4, 20, 9.4f}, {0, 0, 1}, &hit, 0.2f));
    EXPECT_EQ(hit.collider, zone);
    EXPECT_NEAR(hit.distance, 0.1f, 1e-4f);
}

// A ray finds exactly what the broadphase holds, however the colliders changed since the last
// step: each case changes a wall and then compares a fan of rays with the nearest of RaycastAll's
// hits, which walks the broadphase itself. With a crowd of solids behind, the rays look for
// solids in their own tree; with only two, one by one.
TEST_F(PhysicsTest, ARayFindsWhatTheBroadphaseHoldsAfterEachChange) {
    struct Case {
        const char* name;
        std::function<void(BoxCollider* wall)> change;
        glm::vec3 hitFrom;  // a ray along +z from here must hit the wall afterwards
        QueryTriggers triggers = QueryTriggers::Collide;
    };
    const Case cases[] = {
        {"nudged",
         [](BoxCollider* w) {
             w->GetTransform()->SetPosition({0.3f, 0, 10});
         },
         {2.2f, 0, 0}},
        {"moved away",
         [](BoxCollider* w) {
             w->GetTransform()->SetPosition({30, 0, 10});
         },
         {30, 0, 0}},
        {"resized",
         [](BoxCollider* w) {
             w->SetSize({10, 1, 1});
         },
         {4.5f, 0, 0}},
        {"turned",
         [](BoxCollider* w) {
             w->GetTransform()->SetEulerAngles({0, 90, 0});
         },
         {0, 0, -5}},
        {"became a trigger", [](BoxCollider* w) { w->SetTrigger(true); }, {0, 0, 0}},
        {"became a trigger, ignored",
         [](BoxCollider* w) { w->SetTrigger(true); },
         {-100, 0, 0},
         QueryTriggers::Ignore},
        {"disabled", [](BoxCollider* w) { w->SetEnabled(false); }, {-100, 0, 0}},
        {"disabled, moved, enabled",
         [](BoxCollider* w) {
             w->SetEnabled(false);
             w->GetTransform()->SetPosition({30, 0, 10});
             w->SetEnabled(true);
         },
         {30, 0, 0}},
        {"carried by a body",
         [](BoxCollider* w) {
             w->GetGameObject()->AddComponent<Rigidbody>()->SetKinematic(true);
             w->GetTransform()->SetPosition({30, 0, 10});
         },
         {30, 0, 0}},
        {"a trigger became solid",
         [](BoxCollider* w) {
             w->SetTrigger(true);
             Physics::SyncTransforms();
             w->SetTrigger(false);
         },
         {0, 0, 0},
         QueryTriggers::Ignore},
    };
    for (const int crowd : {0, 30})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (crowd ? ", crowd behind" : ""));
            auto* wall = Make("wall", {0, 0, 10});
            wall->SetSize({4, 1, 1});
            auto* post = Make<SphereCollider>("post", {-3, 0, 20});  // an unchanged solid behind it
            std::vector<GameObject*> behind;
            for (int i = 0; i < crowd; ++i)
                behind.push_back(Make("behind", {-6.f + 1.4f * i, 0.f, 40.f + (i % 3)})->GetGameObject());
            Step();
            ASSERT_TRUE(
                Physics::Raycast({0, 0, 0}, {0, 0, 1}, nullptr, kInfiniteDistance, kAllLayers, c.triggers));
            c.change(wall);
            if (c.hitFrom.x != -100) {
                RaycastHit hit;
                ASSERT_TRUE(
                    Physics::Raycast(c.hitFrom, {0, 0, 1}, &hit, kInfiniteDistance, kAllLayers, c.triggers));
                EXPECT_EQ(hit.collider, wall);
            }
            for (float x = -6; x <= 32; x += 0.5f) {
                SCOPED_TRACE(x);
                const glm::vec3 from{x, 0, -5};
                RaycastHit hit;
                const bool found =
                    Physics::Raycast(from, {0, 0, 1}, &hit, kInfiniteDistance, kAllLayers, c.triggers);
                const auto all =
                    Physics::RaycastAll(from, {0, 0, 1}, kInfiniteDistance, kAllLayers, c.triggers);
                ASSERT_EQ(found, !all.empty());
                if (!found) continue;
                EXPECT_EQ(hit.collider, all[0].collider);
                EXPECT_EQ(hit.distance, all[0].distance);
                EXPECT_EQ(hit.point, all[0].point);
                EXPECT_EQ(hit.normal, all[0].normal);
            }
            World::Get().DestroyImmediate(wall->GetGameObject());
            World::Get().DestroyImmediate(post->GetGameObject());
            for (GameObject* go : behind) World::Get().DestroyImmediate(go);
        }
}

// Spheres against corners and rounded ends: touching counts, a hair apart does not. The found
// colliders come in id order.
TEST_F(PhysicsTest, OverlapSphereMeetsCornersAndEndsExactly) {
    auto* box = Make("box", {0, 0, 0});
    box->SetSize({2, 2, 2});
    auto* capsule = Make<CapsuleCollider>("capsule", {10, 0, 0});
    capsule->SetRadius(0.5f);
    capsule->SetHeight(3.f);
    auto* ball = Make<SphereCollider>("ball", {20, 0, 0});
    ball->GetTransform()->SetRotation(glm::angleAxis(1.f, glm::vec3(0, 0, 1)));
    const float corner = std::sqrt(0.5f);  // from (1.5, 1.5, 0) to the box's edge
    struct Case {
        glm::vec3 center;
        float radius;
        Collider* found;
    };
    const std::vector<Case> cases = {
        {{1.5f, 1.5f, 0}, corner - 0.01f, nullptr},
        {{1.5f, 1.5f, 0}, corner + 0.01f, box},
        {{0.2f, 0.1f, 0}, 0.1f, box},  // wholly inside
        {{10, 2.2f, 0}, 0.69f, nullptr},
        {{10, 2.2f, 0}, 0.71f, capsule},
        {{10.9f, 0.5f, 0}, 0.41f, capsule},
        {{21, 0, 0}, 0.49f, nullptr},
        {{21, 0, 0}, 0.51f, ball},
    };
    for (const Case& c : cases) {
        auto found = Physics::OverlapSphere(c.center, c.radius);
        EXPECT_EQ(found, c.found ? std::vector<Collider*>{c.found} : std::vector<Collider*>{})
            << c.center.x << "," << c.center.y << " r " << c.radius;
    }
    auto* second = Make("second", {0.5f, 0, 0});
    auto* third = Make("third", {-0.5f, 0, 0});
    auto found = Physics::OverlapSphere({0, 0, 0}, 1.f);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_TRUE(std::is_sorted(found.begin(), found.end(),
                               [](Collider* a, Collider* b) { return a->InstanceId() < b->InstanceId(); }));
    EXPECT_TRUE(std::count(found.begin(), found.end(), second) &&
                std::count(found.begin(), found.end(), third));
}

TEST_F(PhysicsTest, TriggerEnterStayExitAreCountedOnBothSides) {
    auto* zone = Make("zone", {0, 0, 0});
    zone->SetTrigger(true);
    zone->SetSize({2, 2, 2});
    auto* zoneEar = zone->GetGameObject()->AddComponent<Ear>();
    auto* walker = Make<SphereCollider>("walker", {-5, 0, 0});
    auto* walkerEar = walker->GetGameObject()->AddComponent<Ear>();
    Step();
    EXPECT_EQ(zoneEar->enter, 0);
    walker->GetTransform()->SetPosition({0, 0, 0});
    Step(4);  // 1/60 s frames: 3 or 4 fixed steps
    EXPECT_EQ(zoneEar->enter, 1);
    EXPECT_EQ(walkerEar->enter, 1);
    int stays = zoneEar->stay;
    EXPECT_GE(stays, 2);
    Step(5);
    EXPECT_GT(zoneEar->stay, stays);
    EXPECT_EQ(zoneEar->exit, 0);
    walker->GetTransform()->SetPosition({5, 0, 0});
    Step(2);
    EXPECT_EQ(zoneEar->exit, 1);
    EXPECT_EQ(walkerEar->exit, 1);
    EXPECT_EQ(zoneEar->enter, 1);
    EXPECT_EQ(zoneEar->collisions, 0);
}

// Which colliders look for overlaps follows the listeners and colliders as they come and go, also
// when a new listener takes the place (and likely the address) of one just destroyed.
TEST_F(PhysicsTest, TriggerListenersAndCollidersAddedLaterAreHeard) {
    auto* a = Make("a", {0, 0, 0});
    a->SetTrigger(true);
    Make<SphereCollider>("a walker", {0.5f, 0, 0});
    auto* b = Make("b", {20, 0, 0});
    b->SetTrigger(true);
    Make<SphereCollider>("b walker", {20.5f, 0, 0});
    auto* aEar = a->GetGameObject()->AddComponent<Ear>();
    Step(2);
    EXPECT_EQ(aEar->enter, 1);

    World::Get().DestroyImmediate(aEar);
    auto* bEar = b->GetGameObject()->AddComponent<Ear>();
    Step(2);
    EXPECT_EQ(bEar->enter, 1);

    // A listener first, its collider later.
    GameObject* late = GameObject::Create("late");
    late->GetTransform()->SetPosition({40, 0, 0});
    auto* lateEar = late->AddComponent<Ear>();
    Make<SphereCollider>("c walker", {40.5f, 0, 0})->SetTrigger(true);
    Step(2);
    EXPECT_EQ(lateEar->enter, 0);
    late->AddComponent<BoxCollider>();
    Step(2);
    EXPECT_EQ(lateEar->enter, 1);
}

// Crates that give up their bodies when they touch (they settle as scenery): whichever side is
// told second hears the other as it is then, without the body just destroyed.
TEST_F(PhysicsTest, CollisionHeardAfterTheOtherSideRemovedItsBody) {
    struct Settle : Component, PhysicsListener {
        int heard = 0;
        bool sawLiveBody = true;
        void OnCollisionEnter(const Collision& c) override {
            ++heard;
            sawLiveBody = sawLiveBody && c.rigidbody == c.collider->AttachedRigidbody();
            World::Get().DestroyImmediate(GetGameObject()->GetComponent<Rigidbody>());
        }
    };
    auto* low = Make("low", {0, 0, 0});
    low->GetGameObject()->AddComponent<Rigidbody>()->SetKinematic(true);
    auto* lowEar = low->GetGameObject()->AddComponent<Settle>();
    auto* high = Make("high", {0, 1.5f, 0});
    high->GetGameObject()->AddComponent<Rigidbody>();
    auto* highEar = high->GetGameObject()->AddComponent<Settle>();
    Step(60);
    ASSERT_EQ(lowEar->heard, 1);
    ASSERT_EQ(highEar->heard, 1);
    EXPECT_TRUE(lowEar->sawLiveBody);
    EXPECT_TRUE(highEar->sawLiveBody);
    EXPECT_EQ(low->AttachedRigidbody(), nullptr);
    EXPECT_EQ(high->AttachedRigidbody(), nullptr);
}

// A kill zone removes what enters it: its later handlers, and the victim's, are not handed the
// destroyed collider.
TEST_F(PhysicsTest, TriggerHandlersAfterOneThatDestroysTheOtherSide) {
    struct Kill : Component, PhysicsListener {
        void OnTriggerEnter(Collider* other) override {
            World::Get().DestroyImmediate(other->GetGameObject());
        }
    };
    auto* zone = Make("zone", {0, 0, 0});
    zone->SetTrigger(true);
    zone->GetGameObject()->AddComponent<Kill>();
    auto* after = zone->GetGameObject()->AddComponent<Ear>();
    auto* walker = Make<SphereCollider>("walker", {0.5f, 0, 0});
    walker->GetGameObject()->AddComponent<Ear>();
    Step(3);
    EXPECT_EQ(GameObject::Find("walker"), nullptr);
    EXPECT_EQ(after->enter + after->stay + after->exit, 0);
}

TEST_F(PhysicsTest, FallingBodyLandsAndKinematicBodyStaysPut) {
    auto* ground = Make("ground", {0, -0.5f, 0});
    ground->SetSize({20, 1, 20});
    auto* groundEar = ground->GetGameObject()->AddComponent<Ear>();
    auto* ball = Make<SphereCollider>("ball", {0, 3, 0});
    auto* ballEar = ball->GetGameObject()->AddComponent<Ear>();
    auto* body = ball->GetGameObject()->AddComponent<Rigidbody>();
    auto* crate = Make("crate", {5, 3, 0});
    auto* kin = crate->GetGameObject()->AddComponent<Rigidbody>();
    kin->SetKinematic(true);
    EXPECT_EQ(body->AttachedCollider(), ball);
    EXPECT_EQ(ball->AttachedRigidbody(), body);

    Step(20);
    EXPECT_LT(ball->GetTransform()->Position().y, 2.5f);
    EXPECT_LT(body->Velocity().y, -1.f);
    Step(120);
    EXPECT_NEAR(ball->GetTransform()->Position().y, 0.5f, 0.05f);
    EXPECT_EQ(ballEar->collisions, 1);
    EXPECT_EQ(groundEar->collisions, 1);
    ASSERT_FALSE(ballEar->last.contacts.empty());
    EXPECT_EQ(ballEar->last.collider, ground);
    EXPECT_NEAR(ballEar->last.contacts[0].point.y, 0.f, 0.1f);
    EXPECT_GT(ballEar->last.contacts[0].normal.y, 0.9f);  // towards the ball

    EXPECT_FLOAT_EQ(crate->GetTransform()->Position().y, 3.f);
    crate->GetTransform()->SetPosition({5, 1, 0});
    Step();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({5, 10, 0}, {0, -1, 0}, &hit));
    EXPECT_EQ(hit.collider, crate);
    EXPECT_NEAR(hit.point.y, 1.5f, 1e-3f);
    EXPECT_EQ(hit.rigidbody, kin);
    // A body's shape follows its object's scale.
    crate->GetTransform()->SetLocalScale({4, 4, 4});
    Step();
    ASSERT_TRUE(Physics::Raycast({5, 10, 0}, {0, -1, 0}, &hit));
    EXPECT_NEAR(hit.point.y, 3.f, 1e-3f);
}

TEST_F(PhysicsTest, ForcesImpulsesDragGravityAndSleep) {
    auto* a = Make<SphereCollider>("a", {0, 0, 0})->GetGameObject()->AddComponent<Rigidbody>();
    a->SetUseGravity(false);
    a->AddForce({0, 0, 10}, ForceMode::Impulse);  // mass 1: 10 units per second
    Step(3);
    EXPECT_NEAR(a->Velocity().z, 10.f, 1e-3f);
    a->SetDrag(10.f);
    Step(30);
    EXPECT_LT(a->Velocity().z, 1.f);
    a->Sleep();
    EXPECT_TRUE(a->IsSleeping());
    a->AddExplosionForce(50.f, {0, 0, a->Position().z - 1}, 5.f, 0.f, ForceMode::Impulse);
    EXPECT_FALSE(a->IsSleeping());
    EXPECT_GT(a->Velocity().z, 5.f);
    glm::vec3 before = a->Velocity();
    a->AddExplosionForce(50.f, {0, 0, a->Position().z - 10}, 5.f, 0.f, ForceMode::Impulse);  // out of reach
    EXPECT_EQ(a->Velocity(), before);

    auto* spun = Make("spun", {10, 0, 0})->GetGameObject()->AddComponent<Rigidbody>();
    spun->SetUseGravity(false);
    spun->SetFreezeRotation(true);
    spun->AddForceAtPosition({0, 0, 5}, spun->Position() + glm::vec3(1, 0, 0), ForceMode::Impulse);
    Step(2);
    EXPECT_EQ(spun->AngularVelocity(), glm::vec3(0.f));
    EXPECT_GT(spun->Velocity().z, 4.f);
}

TEST_F(PhysicsTest, ASleepingBodyWakesOnlyWhenItsTransformReallyMoves) {
    auto* body = Make("sleeper", {0, 0, 0})->GetGameObject()->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetFreezeRotation(true);
    Transform* t = body->GetTransform();
    t->SetEulerAngles({0, 30, 0});
    Step();
    body->Sleep();
    struct Case {
        const char* write;
        glm::vec3 position;
        glm::vec3 euler;
        bool wakes;
    };
    for (Case c :
         {Case{"the same placement", {0, 0, 0}, {0, 30, 0}, false},
          Case{"the same again", {0, 0, 0}, {0, 30, 0}, false}, Case{"a turn", {0, 0, 0}, {0, 31, 0}, true},
          Case{"a move", {0, 0, 0.5f}, {0, 31, 0}, true}}) {
        body->Sleep();
        t->SetPosition(c.position);
        t->SetEulerAngles(c.euler);
        Step();
        EXPECT_EQ(body->IsSleeping(), !c.wakes) << c.write;
        EXPECT_NEAR(body->Position().z, c.position.z, 1e-5f) << c.write;
    }
}

TEST_F(PhysicsTest, SpringJointPullsConnectedBodyWithinReach) {
    GameObject* anchor = GameObject::Create("anchor");
    anchor->AddComponent<Rigidbody>()->SetKinematic(true);
    auto* joint = anchor->AddComponent<SpringJoint>();
    auto* load = Make<SphereCollider>("load", {10, 0, 0})->GetGameObject()->AddComponent<Rigidbody>();
    load->SetUseGravity(false);
    load->SetDrag(2.f);
    joint->SetConnectedBody(load);
    joint->spring = 50.f;
    joint->damper = 5.f;
    joint->maxDistance = 1.f;
    Step(600);
    EXPECT_LT(glm::length(load->Position()), 1.5f);
}

TEST_F(PhysicsTest, CharacterControllerLandsSlidesAndReportsHits) {
    auto* ground = Make("ground", {0, -0.5f, 0});
    ground->SetSize({20, 1, 20});
    auto* wall = Make("wall", {0, 1, 3});
    wall->SetSize({20, 4, 1});
    GameObject* player = GameObject::Create("player");
    player->GetTransform()->SetPosition({0, 1.5f, 0});
    auto* cc = player->AddComponent<CharacterController>();
    auto* ear = player->AddComponent<Ear>();
    EXPECT_FALSE(cc->IsGrounded());
    int flags = cc->Move({0, -2, 0});
    EXPECT_TRUE(flags & CollisionBelow);
    EXPECT_TRUE(cc->IsGrounded());
    EXPECT_NEAR(player->GetTransform()->Position().y, 1.f, 0.05f);
    EXPECT_EQ(ear->controllerHits, 1);

    // Into the wall at an angle: stopped in z, keeps sliding in x.
    flags = cc->Move({2, 0, 4});
    EXPECT_TRUE(flags & CollisionSides);
    glm::vec3 p = player->GetTransform()->Position();
    EXPECT_NEAR(p.z, 2.f, 0.05f);
    EXPECT_NEAR(p.x, 2.f, 0.05f);
    EXPECT_NEAR(p.y, 1.f, 0.05f);

    cc->SetHeight(1.f);
    EXPECT_EQ(cc->Move({0, -1, 0}) & CollisionBelow, CollisionBelow);
    EXPECT_NEAR(player->GetTransform()->Position().y, 0.5f, 0.05f);
}

// A controller that smashes what it walks into: a handler after the smashing one hears the hit
// without the object just destroyed.
TEST_F(PhysicsTest, ControllerHitHandlersAfterOneThatDestroysTheHitObject) {
    struct Smash : Component, PhysicsListener {
        void OnControllerColliderHit(const ControllerColliderHit& h) override {
            if (h.gameObject) World::Get().DestroyImmediate(h.gameObject);
        }
    };
    struct Note : Component, PhysicsListener {
        std::vector<const Collider*> heard;
        void OnControllerColliderHit(const ControllerColliderHit& h) override {
            heard.push_back(h.collider);
            EXPECT_EQ(h.gameObject, nullptr);
        }
    };
    Make("crate", {0, 1, 2});
    GameObject* player = GameObject::Create("player");
    player->GetTransform()->SetPosition({0, 1, 0});
    auto* cc = player->AddComponent<CharacterController>();
    player->AddComponent<Smash>();
    auto* note = player->AddComponent<Note>();
    EXPECT_TRUE(cc->Move({0, 0, 3}) & CollisionSides);
    EXPECT_EQ(note->heard, (std::vector<const Collider*>{nullptr}));
    EXPECT_EQ(GameObject::Find("crate"), nullptr);
}

}  // namespace
