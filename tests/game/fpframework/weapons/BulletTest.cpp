/*
 * Checks pooled bullets and the marks that hits leave, by stepping a small physics world and
 * reading what changed. Bullets come from a template through the pool, fly under their own
 * velocity and leave their damage in the targets' hit lists. Marks are made from a raycast hit and
 * a list of surface entries, chosen by physics material or by terrain texture. Templates must be
 * registered before anything is fired or marked, and the frame counts rest on 60 steps per second.
 */
#include <gtest/gtest.h>

#include "engine/core/Templates.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Terrain.h"
#include "engine/resources/Resources.h"
#include "fpframework/utility/UPoolManager.h"
#include "fpframework/weapons/Decal.h"
#include "fpframework/weapons/PhysicsBullet.h"
#include "game/fpframework/weapons/CombatFixture.h"

namespace {

using engine::GameObject;
using Korvane::Decal;
using Korvane::DecalParams;
using Korvane::PhysicsBullet;

const char* const kHole = "Prefabs/Test/Hole";
const char* const kBullet = "Prefabs/Test/Bullet";

class BulletTest : public CombatFixture {
protected:
    // Both templates are registered again on every ResetWorld, since that runs SetUp anew. The
    // hole's lifetime of 1 s is what the 70-frame waits below outlast.
    void SetUp() override {
        CombatFixture::SetUp();
        engine::Templates::Register(kHole, [] {
            GameObject* go = GameObject::Create("Hole");
            go->AddComponent<Korvane::DecalInstance>();
            go->AddComponent<Korvane::DecalDestroyer>()->lifeTime = 1;
            return go;
        });
        // The lambda captures the fixture and reads its radius when a bullet is built, so a test
        // must set radius before calling Fire. Without gravity the bullet keeps to a straight
        // line, and 0.5 s at speed 40 carries it up to 20 units.
        engine::Templates::Register(kBullet, [this] {
            GameObject* go = GameObject::Create("Bullet");
            go->AddComponent<engine::SphereCollider>()->SetRadius(0.1f);
            go->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
            auto* b = go->AddComponent<PhysicsBullet>();
            b->damage = 10;
            b->radius = radius;
            b->lifetime = 0.5f;
            return go;
        });
    }
    // Velocity is set after the pop, so a bullet that comes back from the pool doesn't depend on
    // the speed of its last flight.
    PhysicsBullet* Fire(const glm::vec3& at, const glm::vec3& velocity) {
        auto* b = Korvane::Utility::UPoolManager::Instance()->PopOrCreate<PhysicsBullet>(
            kBullet, at, glm::quat(1, 0, 0, 0));
        b->Body()->SetVelocity(velocity);
        return b;
    }
    static std::shared_ptr<engine::PhysicsMaterial> Material(const char* name) {
        auto m = std::make_shared<engine::PhysicsMaterial>();
        m->name = name;
        return m;
    }
    float radius = 5;
};

// Radius 5 gives the target 10 for the contact and 10 for the area, hence {10, 10}. The
// bystander's near side is 2 units off the flight line, so it gets the area damage alone.
TEST_F(BulletTest, DirectHitPlusAreaDamageOncePerColliderInRange) {
    struct Case {
        float radius;
        std::vector<int> target, bystander, twoColliders;
    };
    // With radius 0 only what touches the bullet's position is reached: the body it is in contact
    // with, not the bystanders.
    for (const Case& c : {Case{5, {10, 10}, {10}, {10, 10}}, Case{0, {10, 10}, {}, {}}}) {
        SCOPED_TRACE(c.radius);
        ResetWorld();
        // Set after the reset and before Fire, because the template copies it into the new bullet.
        radius = c.radius;
        CountingHealth* target = MakeTarget({0, 0, 10}, {2, 2, 1});
        CountingHealth* bystander = MakeTarget({2.5f, 0, 9});
        CountingHealth* pair = MakeTarget({-2.5f, 0, 9});
        // A second collider on the same object: area damage is counted per collider, so this one
        // health takes 10 twice.
        pair->GetGameObject()->AddComponent<engine::BoxCollider>()->SetCenter({0, 1.2f, 0});
        Fire({0, 0, 0}, {0, 0, 40});
        StepUntil([&] { return !target->hits.empty(); }, 120);
        // One more frame lets a late extra hit show up in the lists before they are compared.
        Step();
        EXPECT_EQ(target->hits, c.target);
        EXPECT_EQ(bystander->hits, c.bystander);
        EXPECT_EQ(pair->hits, c.twoColliders);
    }
}

TEST_F(BulletTest, ABulletTakenAgainFromThePoolReturnsAgain) {
    PhysicsBullet* b = Fire({0, 0, 0}, {0, 0, 1});
    Step(40);  // past its 0.5 s lifetime: back in the pool
    EXPECT_FALSE(b->GetGameObject()->ActiveSelf());
    PhysicsBullet* again = Fire({0, 5, 0}, {0, 0, 1});
    ASSERT_EQ(again, b);
    EXPECT_TRUE(again->GetGameObject()->ActiveSelf());
    Step(40);
    EXPECT_FALSE(again->GetGameObject()->ActiveSelf());
}

TEST_F(BulletTest, AMarkRidesItsMovingDoorAndGoesBackToThePool) {
    auto wood = Material("Wood");
    GameObject* door = GameObject::Create("Door");
    door->GetTransform()->SetPosition({0, 0, 5});
    door->AddComponent<engine::BoxCollider>()->SetSize({2, 2, 0.2f});
    // The same material object is shared by the collider and the "Wood" entry, which links the hit
    // to its mark.
    door->GetComponent<engine::BoxCollider>()->SetSharedMaterial(wood);
    std::vector<DecalParams> params{{"Other", Material("Other"), nullptr, {kHole}, {}},
                                    {"Wood", wood, nullptr, {kHole}, {}}};
    Step();
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast({0, 0, 0}, {0, 0, 1}, &hit, 10));
    Decal::Instantiate(params, hit, nullptr);
    GameObject* hole = GameObject::Find("Hole");
    ASSERT_NE(hole, nullptr);
    EXPECT_EQ(hole->GetTransform()->Parent(), door->GetTransform());
    // Moving the door alone must carry the mark along. Its z stays near 4.9, the front face of a
    // door 0.2 thick centred at z 5.
    door->GetTransform()->SetPosition({3, 0, 5});
    EXPECT_NEAR(hole->GetTransform()->Position().x, 3, 1e-4f);
    EXPECT_NEAR(hole->GetTransform()->Position().z, 4.9f, 1e-3f);
    EXPECT_GT(glm::dot(hole->GetTransform()->Forward(), glm::vec3(0, 0, -1)), 0.99f);  // faces the normal
    // 70 frames are about 1.17 s, past the mark's lifetime of 1 s.
    Step(70);
    EXPECT_FALSE(hole->ActiveSelf());
    // Taken again, it gets a fresh wait.
    Decal::Instantiate(params, hit, nullptr);
    EXPECT_TRUE(hole->ActiveSelf());
    Step(70);
    EXPECT_FALSE(hole->ActiveSelf());
}

TEST_F(BulletTest, TerrainMarksFollowTheDominantTextureAndUnknownSurfacesGetNone) {
    auto grass = engine::Resources::LoadSprite("Sprites/Korvane/Grass");
    auto dirt = engine::Resources::LoadSprite("Sprites/Korvane/Dirt");
    auto data = std::make_shared<engine::TerrainData>();
    data->size = {10, 0, 10};
    data->terrainLayers = {{"Grass", grass, {0, 1, 0, 1}}, {"Dirt", dirt, {1, 0, 0, 1}}};
    data->SetAlphamapResolution(2, 2);
    for (int z = 0; z < 2; ++z)
        for (int x = 0; x < 2; ++x) {
            // Layer 0 fills the column x = 0 and layer 1 the column x = 1, so on a terrain 10 wide
            // x = 2 lies on grass and x = 8 on dirt.
            data->SetAlpha(z, x, 0, x == 0 ? 1.f : 0.f);
            data->SetAlpha(z, x, 1, x == 0 ? 0.f : 1.f);
        }
    GameObject* go = GameObject::Create("Terrain");
    // Kept inactive until terrainData is assigned, so the component is activated with its data in
    // place.
    go->SetActive(false);
    go->AddComponent<engine::Terrain>()->terrainData = data;
    go->SetActive(true);
    Step();
    std::vector<DecalParams> dirtOnly{{"Dirt", nullptr, dirt, {kHole}, {}}};
    engine::RaycastHit hit;
    // The grass side has to come first: once the dirt side has made a hole, Find could no longer
    // show that grass made none.
    ASSERT_TRUE(engine::Physics::Raycast({2, 5, 5}, {0, -1, 0}, &hit, 10));  // grass side
    Decal::Instantiate(dirtOnly, hit, nullptr);
    EXPECT_EQ(GameObject::Find("Hole"), nullptr);
    ASSERT_TRUE(engine::Physics::Raycast({8, 5, 5}, {0, -1, 0}, &hit, 10));  // dirt side
    Decal::Instantiate(dirtOnly, hit, nullptr);
    EXPECT_NE(GameObject::Find("Hole"), nullptr);
}

}  // namespace
