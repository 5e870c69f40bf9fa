/*
 * Checks ray-based firing: its rhythm, pellets, spread, damage and the block during a reload.
 * MakeGun wires a gun whose animation states are fixed by the test, and the fire key is then
 * pressed and the world stepped. Results are read from the magazine count, the IsAttack flag, the
 * muzzle's rotation and the targets' hit lists. The magazine lives in the reload component, which
 * the fixture keeps in a shared pointer that each MakeGun call replaces.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "fpframework/weapons/WeaponAttackSystem.h"
#include "fpframework/weapons/WeaponReloadSystem.h"
#include "game/fpframework/weapons/CombatFixture.h"

namespace {

using Korvane::PlayerState;
using Korvane::WeaponAttackSystem;
using Korvane::WeaponReloadSystem;

class WeaponAttackTest : public CombatFixture {
protected:
    // A gun at the origin pointing along +z, its muzzle a child.
    WeaponAttackSystem* MakeGun(int bullets, float delay,
                                std::vector<PlayerState> states = {PlayerState::Idle}) {
        engine::GameObject* go = engine::GameObject::Create("Gun");
        // Inactive until every field is set, so activation sees the finished setup. The muzzle
        // becomes the attack point, which is also where the tests read the spread's tilt.
        go->SetActive(false);
        engine::GameObject* muzzle = engine::GameObject::Create("Muzzle");
        muzzle->GetTransform()->SetParent(go->GetTransform(), false);
        go->AddComponent<FixedStates>()->states = std::move(states);
        reload = go->AddComponent<WeaponReloadSystem>();
        reload->maxBulletCount = 30;
        // No reserve is allowed for, so the magazine is the gun's whole supply.
        reload->maxClipCount = 0;
        reload->bulletCount = bullets;
        auto* a = go->AddComponent<WeaponAttackSystem>();
        a->attackPoint = muzzle->GetTransform();
        a->delay = delay;
        a->attackRange = 100;
        a->rayBullet.damage = 10;
        go->SetActive(true);
        return a;
    }
    WeaponReloadSystem* reload = nullptr;
};

// A delay of 0.09 s is 5.4 frames, so the next shot falls on the sixth frame. Three bullets
// therefore go at frames 0, 6 and 12.
TEST_F(WeaponAttackTest, HeldFireShootsEverySixthFrameThenClicksOncePerPress) {
    WeaponAttackSystem* gun = MakeGun(3, 0.09f);
    std::vector<int> shotFrames;
    In().PressKey(engine::KeyCode::F);
    int emptyFrames = 0;
    for (int frame = 0; frame < 30; ++frame) {
        int before = reload->bulletCount;
        bool wasAttacking = gun->IsAttack();
        Step();
        // A drop in the magazine count marks a real shot; an empty click leaves the count alone.
        if (reload->bulletCount < before) shotFrames.push_back(frame);
        // Counts IsAttack turning on with an empty magazine. The wait after the last shot doesn't
        // count, because the flag was already on.
        if (before == 0 && !wasAttacking && gun->IsAttack()) ++emptyFrames;
    }
    EXPECT_EQ(shotFrames, (std::vector<int>{0, 6, 12}));
    EXPECT_EQ(emptyFrames, 0);  // held through the empty magazine: no click without a new press
    In().ReleaseKey(engine::KeyCode::F);
    Step();
    In().PressKey(engine::KeyCode::F);
    Step();
    EXPECT_TRUE(gun->IsAttack());  // the click's wait
    int clicks = 1;
    for (int frame = 0; frame < 30; ++frame) {
        bool was = gun->IsAttack();
        Step();
        // The key stays down for these 30 frames, so a click that repeated while held would raise
        // the count above 1.
        if (!was && gun->IsAttack()) ++clicks;
    }
    EXPECT_EQ(clicks, 1);
}

TEST_F(WeaponAttackTest, EachHittingPelletDamagesOnceAndTheMuzzleResetsOnlyForSeveral) {
    struct Case {
        int pellets;
        float variance;
        bool resetToIdentity;
    };
    for (Case c : {Case{8, 0.5f, true}, Case{2, 0.5f, true}, Case{1, 0.f, false}}) {
        SCOPED_TRACE(c.pellets);
        ResetWorld();
        // Large enough for the tilt: 3 degrees over 20 units is about 1 unit, well inside the half
        // width of 5.
        CountingHealth* target = MakeTarget({0, 0, 20}, {10, 10, 1});
        WeaponAttackSystem* gun = MakeGun(5, 0.1f);
        gun->rayBullet.numberbullet = c.pellets;
        gun->rayBullet.variance = c.variance;
        gun->GetSpreadSystem().bulletSpread = {{{PlayerState::Idle}, 3, 3, 2, 2}};  // always x 3, y 2
        In().PressKey(engine::KeyCode::F);
        Step();
        In().ReleaseKey(engine::KeyCode::F);
        // Eight pellets must give eight separate entries of 10, not one entry of 80.
        EXPECT_EQ(target->hits, std::vector<int>(c.pellets, 10));
        // For tilts of 3 and 2 degrees, w is about 0.9995, below the 0.9999 limit; an identity
        // rotation has w = 1.
        glm::quat q = gun->AttackPoint()->LocalRotation();
        if (c.resetToIdentity)
            EXPECT_NEAR(q.w, 1.f, 1e-5f);
        else
            EXPECT_LT(q.w, 0.9999f);  // keeps the spread's tilt
    }
}

// The same states in another order don't match, and neither does a shorter list that begins the
// same way.
TEST_F(WeaponAttackTest, SpreadMatchesOnlyTheExactStateListInOrder) {
    struct Case {
        std::vector<PlayerState> entry;
        bool matches;
    };
    const std::vector<PlayerState> active{PlayerState::Walk, PlayerState::Fire, PlayerState::Sight};
    for (const Case& c : {Case{{PlayerState::Walk, PlayerState::Fire, PlayerState::Sight}, true},
                          Case{{PlayerState::Sight, PlayerState::Walk, PlayerState::Fire}, false},
                          Case{{PlayerState::Walk, PlayerState::Fire}, false}}) {
        ResetWorld();
        WeaponAttackSystem* gun = MakeGun(5, 0.1f, active);
        // Equal bounds leave no randomness: a match tilts the muzzle by exactly 5 degrees about x,
        // so the angle tells whether the entry was used.
        gun->GetSpreadSystem().bulletSpread = {{c.entry, 5, 5, 0, 0}};
        In().PressKey(engine::KeyCode::F);
        Step();
        In().ReleaseKey(engine::KeyCode::F);
        glm::vec3 e = gun->AttackPoint()->LocalEulerAngles();
        EXPECT_EQ(std::abs(e.x - 5) < 0.01f, c.matches);
    }
}

// The health sits on the root while the collider and body sit on the arm, so one hit must go up to
// the root for damage and stay on the arm for the push.
TEST_F(WeaponAttackTest, AChildColliderDamagesTheRootAndPushesItsBody) {
    engine::GameObject* soldier = engine::GameObject::Create("Soldier");
    soldier->GetTransform()->SetPosition({0, 0, 30});
    auto* health = soldier->AddComponent<CountingHealth>();
    engine::GameObject* arm = engine::GameObject::Create("Arm");
    arm->GetTransform()->SetParent(soldier->GetTransform(), false);
    arm->AddComponent<engine::BoxCollider>()->SetSize({4, 4, 4});
    auto* body = arm->AddComponent<engine::Rigidbody>();
    // Without gravity or other forces, a forward velocity can come from the shot's impulse alone.
    body->SetUseGravity(false);
    WeaponAttackSystem* gun = MakeGun(5, 0.1f);
    gun->attackImpulse = 500;
    In().PressKey(engine::KeyCode::F);
    Step();
    In().ReleaseKey(engine::KeyCode::F);
    // Gives the physics a few frames to turn the impulse into velocity.
    Step(3);
    EXPECT_EQ(health->hits, std::vector<int>{10});
    EXPECT_GT(body->Velocity().z, 0.f);
}

TEST_F(WeaponAttackTest, NoShotDuringAReload) {
    WeaponAttackSystem* gun = MakeGun(5, 0.1f);
    // The flag is set by hand, so no timer is running that would clear it.
    reload->isReloading = true;
    In().PressKey(engine::KeyCode::F);
    // Ten frames outlast the 0.1 s delay, so a shot that was merely late would show too.
    Step(10);
    EXPECT_EQ(reload->bulletCount, 5);
    EXPECT_FALSE(gun->IsAttack());
}

}  // namespace
