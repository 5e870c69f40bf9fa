/*
 * Drives the grenade, the melee weapon and the pick-up items through stepped frames and checks
 * what they leave on targets, ammunition, inventories and the scene. Tests build their objects by
 * hand, run frames with Step() or StepUntil(), then read hit lists, shake events or counters. The
 * pick-up tests call OnTriggerStay() themselves after setting the key state, because the press and
 * the trigger call have to meet in the same frame.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Templates.h"
#include "engine/physics/Rigidbody.h"
#include "fpframework/ShakeCamera.h"
#include "fpframework/weapons/FPInventory.h"
#include "fpframework/weapons/Grenade.h"
#include "fpframework/weapons/MeleeWeapon.h"
#include "fpframework/weapons/PickUpItem.h"
#include "fpframework/weapons/WeaponReloadSystem.h"
#include "game/fpframework/weapons/CombatFixture.h"

namespace {

using engine::GameObject;

// An inventory holding one weapon object, active or not.
class OneWeaponInventory : public engine::Component, public Korvane::IInventoryCallbacks {
public:
    engine::Transform* weapon = nullptr;
    std::string weaponId;
    // When false, GetActiveWeapon() yields null while GetWeapon() can still find the gun: carried,
    // but not in hand.
    bool active = true;
    std::vector<std::string> added;
    void AddWeapon(std::shared_ptr<Korvane::Weapon> w) override { added.push_back(w->displayName); }
    void DropWeapon() override {}
    void DropWeapon(const std::string&) override {}
    void ActivateWeapon(const std::string&) override {}
    void ActivateNextWeapon() override {}
    void ActivatePreviousWeapon() override {}
    void ActivateLastWeapon() override {}
    void DeactivateWeapon() override {}
    void DeactivateWeapon(const std::string&) override {}
    engine::Transform* GetActiveWeapon() override { return active ? weapon : nullptr; }
    engine::Transform* GetWeapon(int) override { return weapon; }
    engine::Transform* GetWeapon(const std::string& id) override { return id == weaponId ? weapon : nullptr; }
    engine::Transform* GetNextWeapon() override { return nullptr; }
    engine::Transform* GetPreviousWeapon() override { return nullptr; }
};

class WorldItemsTest : public CombatFixture {
protected:
    Korvane::Grenade* MakeGrenade(const glm::vec3& at, float damageRadius, float shakeRadius) {
        GameObject* go = GameObject::Create("Grenade");
        // The object stays inactive while the component is added and its fields are written, so
        // the grenade first becomes active with its final radii, damage and fuse time.
        go->SetActive(false);
        go->GetTransform()->SetPosition(at);
        auto* g = go->AddComponent<Korvane::Grenade>();
        g->damageRadius = damageRadius;
        g->shakeRadius = shakeRadius;
        g->damage = 30;
        g->time = 0.5f;
        go->SetActive(true);
        return g;
    }
    ShakeCamera* Shake() { return GameObject::Create("CameraShake")->AddComponent<ShakeCamera>(); }
};

// The targets stand 1, 3 and 4 from the origin, all inside the damage radius of 4.5, so each takes
// one hit of 30. Had the blast used the grenade's later place at x = 100, none would be in reach.
// With a shake radius of 4, distance 3 gives 1 - 3/4 = 0.25 and distance 4 gives 0; distance 1 is
// expected to give 0.55, less than the 0.75 of that same line.
TEST_F(WorldItemsTest, GrenadeExplodesWhereItStartedAndShakesByEachCollidersDistance) {
    ShakeCamera* shake = Shake();
    std::vector<CountingHealth*> targets;
    for (float d : {1.f, 3.f, 4.f}) targets.push_back(MakeTarget({d, 0, 0}, {0.2f, 0.2f, 0.2f}));
    Korvane::Grenade* g = MakeGrenade({0, 0, 0}, 4.5f, 4);
    Step();
    g->GetTransform()->SetPosition({100, 0, 0});  // thrown away after the start
    Step(40);
    for (CountingHealth* t : targets) EXPECT_EQ(t->hits, std::vector<int>{30});
    std::vector<float> amplitudes;
    for (const auto& e : shake->ShakeEvents()) amplitudes.push_back(e.Data().amplitude);
    std::sort(amplitudes.begin(), amplitudes.end());
    ASSERT_EQ(amplitudes.size(), 3u);
    EXPECT_NEAR(amplitudes[0], 0, 1e-5f);
    EXPECT_NEAR(amplitudes[1], 0.25f, 1e-5f);
    EXPECT_NEAR(amplitudes[2], 0.55f, 1e-5f);
    EXPECT_EQ(GameObject::Find("Grenade"), nullptr);
}

TEST_F(WorldItemsTest, ThreeCollidersOfOneCharacterHurtItOverThreeFramesAndTheDestroyedAreSkipped) {
    Shake();
    // MakeTarget() brings the first collider and the loop adds two more, so one blast meets the
    // same health three times.
    CountingHealth* soldier = MakeTarget({1, 0, 0}, {0.3f, 0.3f, 0.3f});
    for (float y : {0.5f, 1.f})
        soldier->GetGameObject()->AddComponent<engine::BoxCollider>()->SetCenter({0, y, 0});
    CountingHealth* other = MakeTarget({-1, 0, 0}, {0.3f, 0.3f, 0.3f});
    MakeGrenade({0, 0, 0}, 3, 4);
    // Stops in the frame of the first hit, while the other colliders still wait for their turn, so
    // the removal below falls in the middle of the grenade's work.
    ASSERT_TRUE(StepUntil([&] { return !soldier->hits.empty() || !other->hits.empty(); }, 60));
    engine::World::Get().DestroyImmediate(other->GetGameObject());  // gone before its turn, or after it
    size_t before = soldier->hits.size();
    Step();
    EXPECT_LE(soldier->hits.size(), before + 1);  // one collider a frame
    Step(5);
    EXPECT_EQ(soldier->hits, (std::vector<int>{30, 30, 30}));
}

TEST_F(WorldItemsTest, AmmunitionPickUpFillsThenTopsUpTheMagazine) {
    struct Case {
        int maxClips, magazine, reserve;
    };
    // The magazine starts at 5 of 30, and the box brings 10 bullets and 40 for the reserve. The
    // bullets go in first, 5 + 10 = 15, and the missing 15 come out of the reserve: 40 - 15 = 25.
    // With a limit of 20 the reserve is cut to 20 before the top-up, which leaves 5; cutting it
    // afterwards would leave 20.
    for (Case c : {Case{100, 30, 25}, Case{20, 30, 5}}) {
        ResetWorld();
        auto record = std::make_shared<Korvane::Weapon>();
        record->displayName = "Rifle";
        GameObject* gun = GameObject::Create("Gun");
        auto* reload = gun->AddComponent<Korvane::WeaponReloadSystem>();
        reload->bulletCount = 5;
        reload->maxBulletCount = 30;
        reload->clipCount = 0;
        reload->maxClipCount = c.maxClips;
        gun->AddComponent<Korvane::WeaponIdentifier>()->weapon = record;
        GameObject* player = GameObject::Create("Player");
        auto* collider = player->AddComponent<engine::BoxCollider>();
        auto* inventory = player->AddComponent<OneWeaponInventory>();
        inventory->weapon = gun->GetTransform();
        inventory->weaponId = record->id;
        GameObject* box = GameObject::Create("Ammo");
        // Box and gun share one record, so the id on the box is one the inventory answers to.
        box->AddComponent<Korvane::WeaponIdentifier>()->weapon = record;
        auto* pickUp = box->AddComponent<Korvane::PickUpItem>();
        pickUp->item = Korvane::Item::Ammunition;
        pickUp->bulletCount = 10;
        pickUp->clipCount = 40;
        Step();
        pickUp->OnTriggerStay(collider);  // standing in it changes nothing
        EXPECT_EQ(reload->bulletCount, 5);
        In().PressKey(engine::KeyCode::E);
        Step();
        pickUp->OnTriggerStay(collider);
        // Released so that the next case starts without the key held.
        In().ReleaseKey(engine::KeyCode::E);
        EXPECT_EQ(reload->bulletCount, c.magazine);
        EXPECT_EQ(reload->clipCount, c.reserve);
    }
}

TEST_F(WorldItemsTest, WeaponPickUpHandsTheRecordOnlyOnAPress) {
    GameObject* player = GameObject::Create("Player");
    auto* collider = player->AddComponent<engine::BoxCollider>();
    auto* inventory = player->AddComponent<OneWeaponInventory>();
    GameObject* drop = GameObject::Create("ShotgunPickUp");
    auto record = std::make_shared<Korvane::Weapon>();
    record->displayName = "Shotgun";
    drop->AddComponent<Korvane::WeaponIdentifier>()->weapon = record;
    // The item kind keeps its default, which hands over the weapon record.
    auto* pickUp = drop->AddComponent<Korvane::PickUpItem>();
    Step();
    pickUp->OnTriggerStay(collider);
    EXPECT_TRUE(inventory->added.empty());
    In().PressKey(engine::KeyCode::E);
    Step();
    pickUp->OnTriggerStay(collider);
    pickUp->OnTriggerStay(collider);  // a second step in the same frame: already taken
    EXPECT_EQ(inventory->added, std::vector<std::string>{"Shotgun"});
    Step();
    EXPECT_EQ(GameObject::Find("ShotgunPickUp"), nullptr);
}

TEST_F(WorldItemsTest, MaceHurtsPushesAndMarksWhatItHits) {
    engine::Templates::Register("Prefabs/Test/Hole", [] {
        GameObject* go = GameObject::Create("Hole");
        go->AddComponent<Korvane::DecalInstance>();
        return go;
    });
    // The same material instance sits on the target's collider and in the weapon's surface row
    // below, which ties a hit on this target to the hole prefab.
    auto flesh = std::make_shared<engine::PhysicsMaterial>();
    CountingHealth* soldier = MakeTarget({0, 0, 3});
    soldier->GetGameObject()->GetComponent<engine::BoxCollider>()->SetSharedMaterial(flesh);
    auto* body = soldier->GetGameObject()->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    GameObject* mace = GameObject::Create("Mace");
    mace->AddComponent<engine::BoxCollider>()->SetSize({0.3f, 0.3f, 0.3f});
    auto* maceBody = mace->AddComponent<engine::Rigidbody>();
    // Without gravity both bodies stay on the z axis, so the mace runs from the origin straight
    // into the target at z = 3.
    maceBody->SetUseGravity(false);
    auto* melee = mace->AddComponent<Korvane::MeleeWeapon>();
    melee->damage = 40;
    melee->force = 50;
    melee->weaponHitSurface = {{"Flesh", flesh, nullptr, {"Prefabs/Test/Hole"}, {}}};
    Step();
    maceBody->SetVelocity({0, 0, 10});
    ASSERT_TRUE(StepUntil([&] { return !soldier->hits.empty(); }, 60));
    EXPECT_EQ(soldier->hits, std::vector<int>{40});
    EXPECT_LT(body->Velocity().z, 0.f);  // pushed against its own forward, towards the mace
    GameObject* hole = GameObject::Find("Hole");
    ASSERT_NE(hole, nullptr);
    EXPECT_EQ(hole->GetTransform()->Parent(), soldier->GetTransform());
}

}  // namespace
