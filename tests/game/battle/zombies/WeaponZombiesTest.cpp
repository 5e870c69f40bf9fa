// Armed zombies: the weapon takes the shots on its zone until it breaks; 500005 only shows.
#include <gtest/gtest.h>

#include "battle/zombies/AniBankBasic.h"
#include "battle/zombies/FsmCom.h"
#include "battle/zombies/Weapon.h"
#include "battle/zombies/WeaponZombies.h"
#include "engine/render/Renderer.h"
#include "game/battle/zombies/ZombieFixture.h"

namespace {

// Fires shots at named zones of an armed zombie and compares the weapon's health with the zombie's
// own. BornArmed picks the weapon by id, so the same walker serves as a shielded carrier and as
// one whose weapon has no health.
class WeaponZombiesTest : public ZombieFixture {
protected:
    // An armed walker (100035, 500001 in its row) carrying `weaponId`.
    ZombiesBasic* BornArmed(int weaponId, float hp) { return Born(100035, hp, 10.f, weaponId); }
};

TEST_F(WeaponZombiesTest, TheShieldTakesTwoShotsAndTheExcessIsLost) {
    ZombiesBasic* z = BornArmed(500001, 100);
    ASSERT_TRUE(z->weapon);
    EXPECT_FLOAT_EQ(z->weapon->GethP(), 200.f);
    ASSERT_TRUE(z->weapon->weaponR);
    EXPECT_TRUE(z->weapon->weaponR->ActiveSelf());
    EXPECT_EQ(z->weapon->WeaponWalk(), AnimatorType::weaponWalk);
    Shot(z, "Weapon", 150);
    // The weapon goes from 200 to 50 and then to 0. The 100 left over from the second shot is
    // dropped, not passed on to the zombie.
    Shot(z, "Weapon", 150);
    EXPECT_FLOAT_EQ(z->weapon->GethP(), 0.f);
    EXPECT_FLOAT_EQ(z->m_Hp, 100.f);
    EXPECT_FALSE(z->weapon->weaponR->ActiveSelf());
    EXPECT_EQ(z->weapon->WeaponWalk(), z->aniBank->walk);  // ordinary clips now
    // Broken: a "Weapon" shot reaches the zombie.
    Shot(z, "Weapon", 30);
    EXPECT_FLOAT_EQ(z->m_Hp, 70.f);
}

TEST_F(WeaponZombiesTest, WhileTheWeaponHoldsAHeadShotKillKeepsTheHead) {
    ZombiesBasic* z = BornArmed(500001, 100);
    // The weapon guards only its own zone: 100 damage to the head uses up the zombie's 100 health
    // while the weapon is still whole.
    Shot(z, "Head", 100);
    EXPECT_TRUE(z->head->Enabled());
    EXPECT_EQ(z->hitTag, "Head");
    EXPECT_EQ(z->m_ZombieState, GameEnum::ZombieState::die);
}

TEST_F(WeaponZombiesTest, Weapon500005ShowsButShotsOnItHurtTheZombie) {
    ZombiesBasic* z = BornArmed(500005, 100);
    ASSERT_TRUE(z->weapon);
    // With no health of its own the weapon counts as broken from birth, so it is visible while the
    // zombie keeps its ordinary clips.
    EXPECT_FLOAT_EQ(z->weapon->GethP(), 0.f);
    ASSERT_TRUE(z->weapon->weaponR);
    EXPECT_EQ(z->weapon->weaponR->Name(), "500005");
    EXPECT_TRUE(z->weapon->weaponR->ActiveSelf());
    EXPECT_EQ(z->weapon->WeaponIdel(), z->aniBank->idel);
    Shot(z, "Weapon", 30);
    EXPECT_FLOAT_EQ(z->m_Hp, 70.f);
}

TEST_F(WeaponZombiesTest, AfterASlowEndsAnotherSlowSlowsAgain) {
    ZombiesBasic* z = BornArmed(500001, 100);
    using T = GameEnum::AniSpeedType;
    z->StopAniOrWaitMinusSpeed(T::MinusSpeed, 0.5f);
    // The slow is still active after 6 frames and over by 66. The second one starts only after
    // both the flag and the speed type have gone back, which shows that the first leaves nothing
    // behind to block it.
    Step(6);
    EXPECT_TRUE(z->SkillisActive);
    Step(60);
    EXPECT_FALSE(z->SkillisActive);
    EXPECT_EQ(z->m_aniSpeedType, T::One);
    z->StopAniOrWaitMinusSpeed(T::MinusSpeed, 0.5f);
    Step(6);
    EXPECT_TRUE(z->SkillisActive);
    EXPECT_EQ(z->m_aniSpeedType, T::MinusSpeed);
}

}  // namespace
