/*
 * Checks what a gun's script pushes into the shared Gun instance when its model is switched on,
 * how muzzles take turns between shots, and how a gun model's pose tracks its animator. The first
 * three tests build the hero scene through the fixture and drive the guns by switching entries of
 * weaponList on and off or by calling the hero's GetNow3Item. The last one needs just a bare
 * object with an animator and a child part. Gun::Instance() carries values over from one model to
 * the next, so the order of switching decides what a test reads from it.
 */
#include <gtest/gtest.h>

#include "battle/hero/CharacterControllerr.h"
#include "battle/hero/Gun.h"
#include "battle/hero/GunPose.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "foundation/GunData.h"
#include "game/battle/hero/HeroFixture.h"

namespace {
struct PushCase {
    // Doubles as a position: the test uses id - 1 to index both weaponList and the saved level
    // list, so a row's id has to match its gun's slot.
    int id;
    float shot, reload;
    // Compared with HowManyPoint and with the sizes of both ClonePosPool and GunFirePool.
    int muzzles;
};
// Every model's script: the id, the constants and the muzzles it pushes.
const PushCase kPushes[] = {
    {1, 0.3f, 1.1f, 1},  {2, 0.08f, 1.5f, 1}, {3, 0.6f, 0.8f, 1},  {4, 0.06f, 2.f, 1},   {5, 2.f, 3.5f, 1},
    {6, 0.1f, 6.f, 1},   {7, 0.16f, 2.f, 1},  {8, 0.04f, 1.5f, 2}, {9, 0.12f, 1.5f, 1},  {10, 1.f, 2.5f, 1},
    {11, 0.12f, 2.f, 1}, {12, 0.2f, 2.f, 1},  {13, 0.1f, 2.f, 1},  {14, 0.1f, 2.8f, 1},  {15, 0.12f, 1.5f, 1},
    {16, 0.13f, 2.f, 1}, {17, 0.1f, 2.f, 1},  {18, 0.1f, 2.f, 1},  {19, 0.08f, 3.5f, 6}, {20, 0.6f, 0.5f, 1},
    {21, 0.6f, 0.5f, 1}, {22, 1.f, 4.f, 1},   {23, 0.2f, 3.5f, 1}, {24, 0.6f, 0.5f, 1},  {25, 0.08f, 1.5f, 1},
    {26, 0.1f, 2.f, 1},  {27, 2.f, 3.5f, 1},
};
}  // namespace

class GunTest : public HeroFixture {};

TEST_F(GunTest, EachModelPushesItsIdNumbersMuzzlesAndOwnLevel) {
    CharacterControllerr* hero = Build();
    ASSERT_EQ(hero->weaponList.size(), 27u);
    auto& levels = SaveData::Instance()->WeaponLevelList;
    // Levels cycle from 1 to 7 so that neighbours differ: index 0 gets 1, index 6 gets 7, index 7
    // gets 1 again. A gun reading the slot next to its own would show up.
    for (int i = 0; i < 27; ++i) levels[i] = i % 7 + 1;
    // Build() defaults to gun 2, which sits at index 1. Switching it off first makes its later
    // activation in the loop a real change from off to on.
    hero->weaponList[1]->SetActive(false);
    for (const auto& c : kPushes) {
        SCOPED_TRACE(c.id);
        hero->weaponList[c.id - 1]->SetActive(true);
        Gun* gun = Gun::Instance();
        ASSERT_TRUE(gun->gunData);
        EXPECT_EQ(gun->gunData->ID, c.id);
        EXPECT_EQ(static_cast<int>(gun->weaponType), c.id);
        EXPECT_FLOAT_EQ(gun->ShotSpeed, c.shot);
        EXPECT_FLOAT_EQ(gun->ReloadTime, c.reload);
        EXPECT_EQ(gun->HowManyPoint, c.muzzles);
        EXPECT_EQ(gun->ClonePosPool.size(), static_cast<size_t>(c.muzzles));
        EXPECT_EQ(gun->GunFirePool.size(), static_cast<size_t>(c.muzzles));
        for (auto& p : gun->ClonePosPool) EXPECT_TRUE(p);
        for (auto& p : gun->GunFirePool) EXPECT_TRUE(p);
        // Gun 1 reads its own level, as does every other gun.
        EXPECT_EQ(gun->GunLevel, levels[c.id - 1]);
        EXPECT_TRUE(gun->Ani);
        hero->weaponList[c.id - 1]->SetActive(false);
    }
    // The logged text means "node not found"; no such entry may appear while all 27 models are
    // switched on.
    EXPECT_EQ(engine::Log::Count("未查找到节点"), 0u);
}

TEST_F(GunTest, FieldsAScriptDoesNotPushKeepThePreviousGunsValues) {
    CharacterControllerr* hero = Build();
    hero->weaponList[1]->SetActive(true);  // the rifle pushes its shells
    // Copied by value, because the instance's own pool is what the next gun could overwrite.
    auto shells = Gun::Instance()->CartRidgePool;
    ASSERT_EQ(shells.size(), 1u);
    hero->weaponList[1]->SetActive(false);
    hero->weaponList[6]->SetActive(true);  // the AK47 pushes none, and a hide list
    EXPECT_EQ(Gun::Instance()->CartRidgePool.front().Get(), shells.front().Get());
    ASSERT_EQ(Gun::Instance()->NeedHideGunPool.size(), 1u);
    EXPECT_EQ(Gun::Instance()->NeedHideGunPool[0]->Name(), "AK47");
}

TEST_F(GunTest, TwinAndSixBarrelGunsFireFromTheirMuzzlesInTurn) {
    for (auto [gun, muzzles] : {std::pair{8, 2}, std::pair{19, 6}}) {
        SCOPED_TRACE(gun);
        CharacterControllerr* hero = Build(gun);
        std::vector<engine::GameObject*> order;
        // One shot more than there are muzzles. For gun 8, shots 0 and 1 must give different
        // objects and shot 2 must give shot 0's object again.
        for (int i = 0; i < muzzles + 1; ++i) {
            hero->GetNow3Item();
            order.push_back(hero->nowCloneObj.Get());
        }
        for (int i = 0; i < muzzles; ++i)
            for (int j = i + 1; j < muzzles; ++j) EXPECT_NE(order[i], order[j]);
        EXPECT_EQ(order[muzzles], order[0]);
    }
}

// The gun model's pose follows the state of the animator on its object, also when that animator is
// replaced: destroyed at once, or being destroyed while a new one is already there.
TEST_F(GunTest, AGunModelsPoseFollowsItsCurrentAnimator) {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "GunPoseTestArms";
    engine::AnimatorLayerData layer;
    layer.states = {engine::AnimatorStateData{"Idle"}, engine::AnimatorStateData{"Reload"}};
    c->layers = {layer};
    // Registered by name, which is how the Animator components below refer to it.
    engine::AnimatorController::Register(c);

    engine::GameObject* gun = engine::GameObject::Create("PoseGun");
    engine::Transform* part = engine::GameObject::Create("Part", gun)->GetTransform();
    auto* first = gun->AddComponent<engine::Animator>("GunPoseTestArms");
    gun->AddComponent<GunPose>();
    const glm::vec3 reload = GunPose::PoseOf("Reload", glm::vec3(0.f)).shift;  // the part rests at 0
    // Without a shift in Reload the comparisons below could not tell the two states apart.
    ASSERT_NE(reload, glm::vec3(0.f));
    Step();
    EXPECT_EQ(part->LocalPosition(), glm::vec3(0.f));
    first->Play("Reload");
    Step();
    EXPECT_EQ(part->LocalPosition(), reload);

    engine::World::Get().DestroyImmediate(first);
    auto* second = gun->AddComponent<engine::Animator>("GunPoseTestArms");
    Step();
    EXPECT_EQ(part->LocalPosition(), glm::vec3(0.f));  // the new animator starts in Idle

    // The outgoing animator is left in Reload, so a pose still taken from it would move the part
    // away from 0.
    second->Play("Reload");
    engine::Destroy(second);
    gun->AddComponent<engine::Animator>("GunPoseTestArms");
    Step();
    EXPECT_EQ(part->LocalPosition(), glm::vec3(0.f));  // the one being destroyed is not asked
}
