// Shots on a zombie stand-in: the tag table, the delayed delivery, the last zombie's kill camera,
// tracer flight times, and the range driver's touch rules.
#include <gtest/gtest.h>

#include "battle/hero/CharacterControllerr.h"
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "foundation/DamageData.h"
#include "foundation/GameLayers.h"
#include "game/battle/hero/HeroFixture.h"
#include "scenes/HeroRangeDriver.h"
#include "scenes/RangeZombie.h"

using Status = CharacterControllerr::Status;

class HeroShotTest : public HeroFixture {
protected:
    // A hero with gun `gun` and one stand-in 600 units ahead.
    void Range(int gun, float hp = 1000.f, SpecialEnemy special = SpecialEnemy::One) {
        Build(gun, 0, [this, hp, special] {
            zombie_ = RangeZombie::Create("Z", {0, 0, 600}, hp, true, special);
        });
        Step(200);  // past the intro
    }
    // Gives the zone's world position at the moment of the call. The path is relative to the
    // zombie's root and must exist, as the result of Find is used unchecked.
    glm::vec3 At(const char* path) { return zombie_->GetTransform()->Find(path)->Position(); }
    void Fire() {
        // Fills the wait between shots, so that a shot does not depend on how many frames have
        // passed since the one before.
        hero_->waitTime = hero_->ShotSpeed;
        hero_->SingleFire();
    }
    RangeZombie* zombie_ = nullptr;
};

TEST_F(HeroShotTest, EachZoneReachesTheZombieWithItsTagAndFactorAfterASixtiethOfASecond) {
    struct Case {
        const char* zone;
        const char* tag;
        // A pointer to member: the row names the damage field that should scale its shot, and the
        // check below applies it to the hero's own data.
        float ::DamageData::*factor;
    };
    // Tag and factor are separate facts. Chest_L and Thigh_L both report "L" but scale by Chest
    // and Leg, so a check of the tag alone would miss a wrong factor.
    const Case cases[] = {
        {"jiangshi/body/head", "Head", &::DamageData::Head},
        {"jiangshi/body/Chest_L", "L", &::DamageData::Chest},
        {"jiangshi/body/torso", "middle", &::DamageData::Abdomen},
        {"jiangshi/body/Leg_L", "armL", &::DamageData::Arm},
        {"jiangshi/body/Thigh_L", "L", &::DamageData::Leg},  // legs react as the chest does
        {"jiangshi/body/Thigh_R", "R", &::DamageData::Leg},
        {"jiangshi/body/Leg_R/weaponR/500001", "Weapon", &::DamageData::Arm},
    };
    Range(2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        Aim(At(c.zone));
        // Read anew for every case, since one zombie takes the whole series and its health keeps
        // falling.
        const float before = zombie_->m_Hp;
        Fire();
        Step(3);  // 0.05 s: not yet
        EXPECT_FLOAT_EQ(zombie_->m_Hp, before);
        // The fourth frame ends at about 0.067 s, so the hit has to land between 0.05 s and that.
        Step(1);
        EXPECT_EQ(zombie_->hitTag, c.tag);
        EXPECT_NEAR(before - zombie_->m_Hp, hero_->BodyDamage * (*hero_->DamageData).*c.factor, 1e-3f);
        Step(20);
    }
}

TEST_F(HeroShotTest, TheShotgunSendsEightQuarterPelletsAndDoubleFireDoublesThem) {
    Range(3);
    Aim(At("jiangshi/body/torso"));
    hero_->ShotGunBulletVectors.fill(glm::vec3(0.f));  // every pellet on the torso
    float before = zombie_->m_Hp;
    Fire();
    Step(5);
    // For this gun BodyDamage is the figure of one pellet, not of the whole shell, so a shot takes
    // eight times this amount.
    const float pellet = hero_->BodyDamage * hero_->DamageData->Abdomen;
    EXPECT_NEAR(before - zombie_->m_Hp, 8 * pellet, 1e-2f);
    Step(60);
    hero_->IAmFireDouble = true;
    before = zombie_->m_Hp;
    Fire();
    Step(5);
    // 2 x 8 pellets. The total cannot tell sixteen pellets from eight of double strength.
    EXPECT_NEAR(before - zombie_->m_Hp, 16 * pellet, 1e-2f);
}

TEST_F(HeroShotTest, TheLastZombiesKillingShotWaitsForTheSlowTracer) {
    // One point of health makes any hit a killing one; with the count set to 1 below, this zombie
    // is also the last.
    Range(2, 1.f, SpecialEnemy::Destruction);
    hero_->TotalZombieCount = 1;
    Aim(At("jiangshi/body/head"));
    Fire();
    EXPECT_TRUE(hero_->SlowPath);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.5f);
    std::vector<float> scales;
    for (int i = 0; i < 20; ++i) {
        Step(1);
        // Read after the step, so index i holds the scale after frame i + 1: scales[13] belongs to
        // the 14th frame.
        scales.push_back(engine::Time::TimeScale());
    }
    EXPECT_FLOAT_EQ(scales[13], 0.5f);
    EXPECT_FLOAT_EQ(scales[15], 0.1f);  // from the 16th frame of the look
    EXPECT_GT(zombie_->m_Hp, 0.f);      // not after 0.06 s
    EXPECT_TRUE(hero_->isSlow);
    // The tracer takes 2 s of real time.
    Step(95);
    EXPECT_TRUE(hero_->SlowPath);
    // 20 + 95 frames are 1.92 s, still in flight; ten more make 2.08 s, so the flight ends in
    // between. The kill itself is looked for one frame later.
    Step(10);
    EXPECT_FALSE(hero_->SlowPath);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.f);
    Step(1);
    EXPECT_TRUE(zombie_->IsDie);
    EXPECT_TRUE(MediumManager::Instance()->IAmWinner);
}

TEST_F(HeroShotTest, NoKillCameraForAShotgunOrAWeaponHit) {
    // Each pair changes one condition of the kill camera test above: the shotgun on the same head,
    // or the same gun on the weapon zone.
    for (auto [gun, zone] :
         {std::pair{3, "jiangshi/body/head"}, std::pair{2, "jiangshi/body/Leg_R/weaponR/500001"}}) {
        SCOPED_TRACE(gun);
        // Builds a new hero and zombie on each pass, so the count and the spread have to be set
        // again after it.
        Range(gun, 1.f, SpecialEnemy::Destruction);
        hero_->TotalZombieCount = 1;
        hero_->ShotGunBulletVectors.fill(glm::vec3(0.f));
        Aim(At(zone));
        Fire();
        EXPECT_FALSE(hero_->SlowPath);
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.f);
    }
}

TEST_F(HeroShotTest, TracerFlightTimesAreClamped) {
    Range(2);
    hero_->clone = hero_->FirePoint;
    // Read once before the loop, because the fire point now doubles as the tracer object and a
    // flight could move it.
    const glm::vec3 from = hero_->FirePoint->GetTransform()->Position();
    // 120 units in 0.05 s is 2400 units a second. At that speed 30 units would take 0.0125 s,
    // raised to 0.02, and 500 would take 0.21 s, cut to 0.1.
    for (auto [distance, seconds] :
         {std::pair{120.f, 0.05f}, std::pair{30.f, 0.02f}, std::pair{500.f, 0.1f}}) {
        hero_->CloneBullet(from + glm::vec3(0, 0, distance), false, true);
        EXPECT_NEAR(hero_->flyTime, seconds, 1e-4f) << distance;
    }
}

class HeroTouchTest : public HeroShotTest {
protected:
    // Call it after Range, since it hands over hero_. The single step lets the driver run once
    // before the first touch.
    void Drive() {
        driver_ = engine::GameObject::Create("Driver")->AddComponent<HeroRangeDriver>();
        driver_->character = hero_;
        Step(1);
    }
    // Counts by the magazine, so a test has to set nowbullet to 1000 first and fire too little to
    // need a reload.
    int Shots() const { return 1000 - hero_->nowbullet; }
    HeroRangeDriver* driver_ = nullptr;
};

TEST_F(HeroTouchTest, AStillFingerFiresAPressPerShotGunOnceAndMovesFireItAgain) {
    Range(1);
    Drive();
    Aim(At("jiangshi/body/torso"));
    hero_->nowbullet = 1000;
    auto& in = engine::Input::Scripted();
    in.BeginTouch(0, {640, 360});
    Step(60);
    EXPECT_EQ(Shots(), 1);
    // 40 frames are 0.67 s, room for shots at about 0, 0.3 and 0.6 s; with the one from the press
    // that makes four.
    for (int i = 0; i < 40; ++i) {
        in.MoveTouch(0, {640.f + (i % 2), 360});  // a pixel of jitter: no turn to speak of
        Step(1);
    }
    // Ready at the first move (0.3 s have passed), then again every 0.3 s while moving.
    EXPECT_EQ(Shots(), 4);
    in.EndTouch(0, {640, 360});
    Step(2);
    EXPECT_FALSE(driver_->IsShooting);
}

TEST_F(HeroTouchTest, AutomaticFireStopsOnTheFirstFrameOffTargetAndThePlayerKeepsTheAnswer) {
    Range(2);
    Drive();
    Aim(At("jiangshi/body/torso"));
    hero_->nowbullet = 1000;
    auto& in = engine::Input::Scripted();
    in.BeginTouch(0, {640, 360});
    Step(30);
    EXPECT_TRUE(driver_->IsShooting);
    // Half a second with a still finger gives more than three shots, where gun 1 in the test above
    // gives one in a whole second.
    EXPECT_GT(Shots(), 3);
    // The hero's own collider keeps the answer: firing goes on.
    Aim(engine::GameObject::Find("Player")->GetTransform()->Position());
    // A hit on the hero's own collider also answers true, which is why the moved touch below does
    // not end the firing.
    ASSERT_TRUE(hero_->GetShotZombie());
    EXPECT_EQ(hero_->hit.tag, "Player");
    in.MoveTouch(0, {641, 360});
    Step(1);
    EXPECT_TRUE(driver_->IsShooting);
    // Off target: stops at once.
    Aim(At("jiangshi/body/torso") + glm::vec3(400, 0, 0));
    in.MoveTouch(0, {640, 360});
    Step(1);
    EXPECT_FALSE(driver_->IsShooting);
    // Counted after the stop with the finger still down: a third of a second without a shot shows
    // that the gun has stopped, not just the flag.
    const int shots = Shots();
    Step(20);
    EXPECT_EQ(Shots(), shots);
}
