// The props on real physics: explosions through each zombie's one foot collider, the fire bomb's
// frame-counted ticks, the cold area, the barrel, the flame box; the rocket, the under-barrel
// grenade and the flame pulses launched by the hero.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "battle/hero/CharacterControllerr.h"
#include "battle/hero/FireBomb.h"
#include "battle/hero/FireBottle.h"
#include "battle/hero/FlashBomb.h"
#include "battle/hero/Grenade.h"
#include "battle/hero/HeroEffects.h"
#include "battle/hero/PropTemplates.h"
#include "battle/hero/RocketBomb.h"
#include "battle/hero/SmokeBomb.h"
#include "engine/core/Templates.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/WhiteBalanceEffect.h"
#include "foundation/DamageData.h"
#include "foundation/ObjectPool.h"
#include "foundation/SkillData.h"
#include "foundation/SkillDataManager.h"
#include "game/battle/hero/HeroFixture.h"
#include "game/battle/hero/PropTarget.h"

using engine::GameObject;
using Speed = GameEnum::AniSpeedType;

// Props are tested far from the hero against PropTarget zombies that record the hits and effects
// they receive. A test sets the skill row first, then creates targets and steps once, and only
// then sets off the prop.
class HeroPropsTest : public HeroFixture {
protected:
    CharacterControllerr* BuildProps(int gun = 2) {
        HeroEffects::RegisterTemplates();
        // Effects are wired while the scene is being built, so particles such as FireBombParticle
        // are there for the tests to hand to the props.
        CharacterControllerr* hero = Build(
            gun, 0, [this] { HeroEffects::Wire(hero_, nullptr, engine::GameObject::Find("BulletPool")); });
        Step(200);  // past the intro
        return hero;
    }
    // A prop of the template at `at`, switched on.
    GameObject* Spawn(const char* path, glm::vec3 at) {
        GameObject* go = engine::Templates::Instantiate(path);
        go->GetTransform()->SetPosition(at);
        return go;
    }
    // The throwable's row, its scaled values fixed whatever the level.
    std::shared_ptr<SkillData> Row(SkillType type, float hurt, float length, float interval = 1) {
        // The row is shared, not a private copy: editing it changes what the props read later,
        // which is why callers may ignore the return value.
        auto row = SkillDataManager::GetSkillInfo(type);
        row->Hurt = row->FinalHurt = hurt;
        row->Length = row->FinalLength = length;
        row->IntervalTime = row->FinalTime = interval;
        return row;
    }
    const glm::vec3 kAt{0.f, 0.f, 3000.f};  // far from the fortification and the hero
};

TEST_F(HeroPropsTest, ExplosionsHitEachLiveZombieInReachOnceOnItsFoot) {
    BuildProps();
    Row(SkillType::Grenade, 25, 0);
    struct Case {
        const char* name;
        // Sets the prop off the way its kind needs; the hand grenade takes two calls, Boom and
        // then SetPos.
        std::function<void(GameObject*)> boom;
        // The rocket deals the 30 it is given. The hand grenade is given 0 and takes 25 from the
        // skill row. The under-barrel grenade is given 30 and deals twice that, 60.
        float damage;
        // Whether a zombie 60 units away is hit. All three props must reach 30 and none may reach
        // 100.
        bool reachesSixty;
    } cases[] = {
        {"rocket", [](GameObject* go) { go->GetComponent<RocketBomb>()->Boom(nullptr, 30, true); }, 30, true},
        {"hand grenade",
         [](GameObject* go) {
             go->GetComponent<Grenade>()->Boom(nullptr, 0);
             go->GetComponent<Grenade>()->SetPos();
         },
         25, true},
        {"under-barrel grenade", [](GameObject* go) { go->GetComponent<Grenade>()->Boom(nullptr, 30); }, 60,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PropTarget* near = PropTarget::Create("near", kAt + glm::vec3(30, 0, 0));
        PropTarget* mid = PropTarget::Create("mid", kAt + glm::vec3(60, 0, 0));
        PropTarget* far = PropTarget::Create("far", kAt + glm::vec3(100, 0, 0));
        // Created with 0 as its last argument and placed as close as `near`, so distance cannot be
        // what spares it.
        PropTarget* dead = PropTarget::Create("dead", kAt + glm::vec3(-30, 0, 0), 0);
        Step(1);  // the feet take their tag and layer
        // The prop is picked by the case's name: any name other than the first two falls through
        // to the under-barrel grenade, so renaming a case can change what it tests.
        GameObject* prop = Spawn(std::string(c.name) == "rocket"         ? PropTemplates::RocketPath
                                 : std::string(c.name) == "hand grenade" ? PropTemplates::GrenadePath
                                                                         : PropTemplates::LiuDanPath,
                                 kAt + glm::vec3(0, 5, 0));
        // Kinematic, so that gravity does not move the prop and the distances to the targets hold
        // until it goes off.
        if (auto* body = prop->GetComponent<engine::Rigidbody>()) body->SetKinematic(true);
        c.boom(prop);
        // The under-barrel grenade's fuse ends it 2 s later.
        Step(130);
        ASSERT_EQ(near->hits.size(), 1u);
        EXPECT_EQ(near->hits[0].tag, "middle");
        EXPECT_FLOAT_EQ(near->hits[0].damage, c.damage);
        EXPECT_EQ(mid->hits.size(), c.reachesSixty ? 1u : 0u);
        EXPECT_TRUE(far->hits.empty());
        EXPECT_TRUE(dead->hits.empty());
        EXPECT_FALSE(prop->ActiveSelf());
        // Cleared away before the next case, and given a frame, so that old targets cannot take
        // part in its blast.
        for (PropTarget* z : {near, mid, far, dead}) engine::World::Get().Destroy(z->GetGameObject());
        engine::World::Get().Destroy(prop);
        Step(1);
    }
}

TEST_F(HeroPropsTest, AFireBombTicksEveryFiftyOneFramesAndGoesOutOnFrame252) {
    BuildProps();
    // 7 damage for 5 s with an interval of 1, the values behind the frame numbers expected below.
    Row(SkillType::FireBomb, 7, 5, 1);
    PropTarget* z = PropTarget::Create("z", kAt + glm::vec3(40, 0, 0));
    Step(1);
    GameObject* bomb = Spawn(PropTemplates::FireBombPath, kAt + glm::vec3(0, 5, 0));
    bomb->GetComponent<FireBomb>()->Boom(hero_->FireBombParticle.Get());
    bomb->GetComponent<FireBomb>()->SetPos();  // frame 1 of the burn
    std::vector<int> ticks;
    int out = 0;
    // Starts at 2 because SetPos already counted as frame 1, and stops early once the bomb has
    // gone out.
    for (int frame = 2; frame <= 300 && !out; ++frame) {
        // Comparing the count around a single frame pins each tick to the frame it happened in.
        const size_t before = z->hits.size();
        Step(1);
        if (z->hits.size() > before) ticks.push_back(frame);
        if (!bomb->ActiveSelf()) out = frame;
    }
    // Frame 1 plus 51 gives 52, and so on up to 205. A fifth tick would fall on 256, after the
    // bomb goes out on 252.
    EXPECT_EQ(ticks, (std::vector<int>{52, 103, 154, 205}));
    EXPECT_EQ(out, 252);
    EXPECT_FLOAT_EQ(z->hits[0].damage, 7);
    EXPECT_FALSE(hero_->FireBombParticle->GetComponent<engine::ParticleSystem>()->IsPlaying());
}

TEST_F(HeroPropsTest, TheColdAreaSlowsEachZombieOncePerBombAndTheFlashStuns) {
    BuildProps();
    Row(SkillType::SmokeBomb, 0, 2);
    Row(SkillType::FlashBomb, 0, 3);
    PropTarget* z = PropTarget::Create("z", kAt + glm::vec3(100, 0, 0));
    Step(1);
    GameObject* bomb = Spawn(PropTemplates::ColdBombPath, kAt + glm::vec3(0, 5, 0));
    bomb->GetComponent<SmokeBomb>()->Boom(hero_->ColdParticle.Get());
    bomb->GetComponent<SmokeBomb>()->SetPos();
    Step(5);
    ASSERT_EQ(z->effects.size(), 1u);
    EXPECT_EQ(z->effects[0].first, Speed::MinusSpeed);
    EXPECT_FLOAT_EQ(z->effects[0].second, 2);
    // Out of the area and back in: not again.
    z->GetTransform()->SetPosition(kAt + glm::vec3(600, 0, 0));
    Step(5);
    z->GetTransform()->SetPosition(kAt + glm::vec3(90, 0, 0));
    Step(5);
    EXPECT_EQ(z->effects.size(), 1u);
    // With the 15 frames already run this makes 135, or 2.25 s, past the 2 s length in the row.
    Step(120);
    EXPECT_FALSE(bomb->ActiveSelf());

    // The flash: a 120-unit stun for the row's length and the white view.
    z->effects.clear();
    GameObject* flash = Spawn(PropTemplates::FlashBombPath, kAt + glm::vec3(0, 5, 0));
    flash->GetComponent<FlashBomb>()->Boom(hero_->BoomParticle.Get());
    flash->GetComponent<FlashBomb>()->SetPos();
    // No frame is stepped in between: the stun, the white view and switching off the prop all
    // happen within the calls above.
    ASSERT_EQ(z->effects.size(), 1u);
    EXPECT_EQ(z->effects[0].first, Speed::Sleep);
    EXPECT_FLOAT_EQ(z->effects[0].second, 3);
    EXPECT_TRUE(hero_->whiteBalance->Enabled());
    EXPECT_FALSE(flash->ActiveSelf());
}

TEST_F(HeroPropsTest, ABarrelSpendsItsHealthOverShotsAndBlastsThreeSecondsLater) {
    CharacterControllerr* hero = BuildProps();
    PropTarget* z = PropTarget::Create("z", kAt + glm::vec3(50, 0, 0));
    GameObject* barrel = PropTemplates::MakeBarrel("FireBottle", kAt + glm::vec3(0, 45, 0), 40);
    Step(1);
    // At 0.4 a shot, two hits add up to 0.8 and the barrel holds; the third makes 1.2 and sets it
    // off.
    hero->BodyDamage = 0.4f;
    auto* prop = barrel->GetComponent<FireBottle>();
    hero->FireBottleBeHit(barrel);
    hero->FireBottleBeHit(barrel);
    EXPECT_FALSE(prop->HaveBoom);
    hero->FireBottleBeHit(barrel);
    // HaveBoom is set as soon as the health is spent, while the blast itself is still three
    // seconds away.
    EXPECT_TRUE(prop->HaveBoom);
    EXPECT_TRUE(hero->FireBombParticle->ActiveSelf());
    // 178 frames end just before the 180 that make 3 s, and the 4 after them carry past it.
    Step(178);
    EXPECT_TRUE(z->hits.empty());
    Step(4);
    ASSERT_EQ(z->hits.size(), 1u);
    EXPECT_FLOAT_EQ(z->hits[0].damage, 40);
    hero->FireBottleBeHit(barrel);  // once only
    Step(200);
    EXPECT_EQ(z->hits.size(), 1u);
    // Unlike the thrown props, the barrel object stays switched on after its blast.
    EXPECT_TRUE(barrel->ActiveSelf());

    // A barrel without the prop gets one from the shot, with no blast damage.
    GameObject* bare = engine::CreatePrimitive(engine::PrimitiveType::Cylinder, "Bare", {1, 1, 1, 1});
    bare->SetTag("FireBottle");
    // Enough to use up the health with one shot, so the newly added prop goes off at once.
    hero->BodyDamage = 2;
    hero->FireBottleBeHit(bare);
    ASSERT_TRUE(bare->GetComponent<FireBottle>());
    EXPECT_TRUE(bare->GetComponent<FireBottle>()->HaveBoom);
    EXPECT_FLOAT_EQ(bare->GetComponent<FireBottle>()->Damage, 0);
}

TEST_F(HeroPropsTest, RocketsFlyTheirDistanceOverAThousandUnitsASecondWithinLimits) {
    CharacterControllerr* hero = BuildProps(22);
    const glm::vec3 from = hero->Rocket->GetTransform()->Position();
    const float chest = hero->DamageData->Chest;
    // Time is distance over 1000, held between 0.2 and 3 s: 100 would give 0.1 and is raised to
    // 0.2, 1500 gives 1.5, and 5000 would give 5 and is cut to 3.
    struct Case {
        float distance, seconds;
        bool doubled;
    } cases[] = {{100, 0.2f, false}, {50, 0.2f, false}, {1500, 1.5f, true}, {5000, 3.f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        const glm::vec3 target = from + glm::vec3(0, 0, c.distance);
        PropTarget* z = PropTarget::Create("z", target - glm::vec3(0, 5, 0));
        Step(1);
        hero->IAmFireDouble = c.doubled;
        hero->CloneRocket(glm::vec3(0, 0, 1), true, true, target);
        EXPECT_FLOAT_EQ(hero->flyTime, c.seconds);
        EXPECT_EQ(hero->rockettrail->startColor, c.doubled ? hero->BuleColor : hero->orangeColor);
        const int frames = static_cast<int>(c.seconds * 60);
        // Stops two frames short of the arrival, where nothing may be hit yet; the next four
        // frames cross it. For 1.5 s that means 88 and then 92.
        Step(frames - 2);
        EXPECT_TRUE(z->hits.empty());
        Step(4);
        ASSERT_EQ(z->hits.size(), 1u);
        EXPECT_FLOAT_EQ(z->hits[0].damage, hero->BodyDamage * chest * (c.doubled ? 2 : 1));
        // Removed so that the target of one distance does not stand in the path of the next
        // rocket.
        engine::World::Get().Destroy(z->GetGameObject());
    }
}

TEST_F(HeroPropsTest, ARocketAtTheSkyGoesOffThreeSecondsLaterUndoubled) {
    CharacterControllerr* hero = BuildProps(22);
    // Double fire is on, yet the damage checked at the end is the single amount.
    hero->IAmFireDouble = true;
    const glm::vec3 from = hero->Rocket->GetTransform()->Position();
    const glm::vec3 forward = hero->FirePoint->GetTransform()->Forward();
    // Where a 300 s flight towards forward x 400000 stands after 3 s.
    const glm::vec3 at = from + (forward * 400000.f - from) * 0.01f;
    // The target stands at the computed point, so a hit confirms the place of the blast as well as
    // its time.
    PropTarget* z = PropTarget::Create("z", at - glm::vec3(0, 5, 0));
    Step(1);
    // The zero vector given as the target plays no part: the blast is expected along forward.
    hero->CloneRocket(forward, false, false, glm::vec3(0.f));
    // 176 frames stay just under 3 s; with the 6 that follow it is 182, just over.
    Step(176);
    EXPECT_TRUE(z->hits.empty());
    Step(6);
    ASSERT_EQ(z->hits.size(), 1u);
    EXPECT_FLOAT_EQ(z->hits[0].damage, hero->BodyDamage * hero->DamageData->Chest);
}

TEST_F(HeroPropsTest, NothingIsLaunchedInTheKillSlowMotionOrAfterTheFall) {
    CharacterControllerr* hero = BuildProps(22);
    // One pass has the slow motion alone and the other the fall alone, so each must block a launch
    // by itself.
    for (bool slow : {true, false}) {
        hero->isSlow = slow;
        hero->Death = !slow;
        hero->CloneRocket(glm::vec3(0, 0, 1), true, true, glm::vec3(0, 100, 1000));
        hero->CloneLiuDan(glm::vec3(0, 0, 1), false);
    }
    // Looks for the pool's key and not for an active object, so even a rocket made and put away
    // again would be noticed.
    EXPECT_EQ(ObjectPool::Instance()->cache.count("rocket"), 0u);
    EXPECT_FALSE(hero->LiuDan->ActiveSelf());
}

TEST_F(HeroPropsTest, TheFN2000LaunchesItsGrenadeWithTheClipsLastBullet) {
    CharacterControllerr* hero = BuildProps(11);
    Aim({0, 100, 3000});
    // With three or two bullets left a shot must not launch the grenade; only the shot fired with
    // one left does.
    for (int left : {3, 2}) {
        hero->nowbullet = left;
        hero->SetRayCast(1);
        EXPECT_FALSE(hero->LiuDan->ActiveSelf()) << left;
    }
    hero->IAmFireDouble = true;
    hero->nowbullet = 1;
    hero->SetRayCast(1);
    ASSERT_TRUE(hero->LiuDan->ActiveSelf());
    // Doubled because IAmFireDouble was set before the shot: the chest damage of the gun times 2.
    EXPECT_FLOAT_EQ(hero->LiuDanDamage, hero->BodyDamage * hero->DamageData->Chest * 2);
    EXPECT_EQ(hero->LiudanTrial->startColor, hero->BuleColor);
    // It flies off the muzzle and goes off on contact or at the latest 2 s later.
    const glm::vec3 start = hero->LiuDan->GetTransform()->Position();
    Step(20);
    EXPECT_GT(glm::length(hero->LiuDan->GetTransform()->Position() - start), 100.f);
    // Together with the 20 frames before, 130 have passed, more than the 2 s fuse allows.
    Step(110);
    EXPECT_FALSE(hero->LiuDan->ActiveSelf());
}

TEST_F(HeroPropsTest, FlamePulsesOpenTheBoxBrieflyAndHurtAZombieOncePerShotInterval) {
    CharacterControllerr* hero = BuildProps(23);
    PropTarget* z = PropTarget::Create("z", {0, 0, 250});
    Aim({0, 100, 250});
    Step(1);
    hero->FlamePulse();
    ASSERT_TRUE(hero->FlameCube);
    EXPECT_TRUE(hero->FlameCube->Enabled());
    EXPECT_TRUE(hero->FlamePar->IsPlaying());
    Step(3);
    // The box that does the hurting is open for less than three frames, while the particles may go
    // on playing.
    EXPECT_FALSE(hero->FlameCube->Enabled());
    // Pulses every 0.15 s with a 0.2 s interval: hurt on the 1st, 3rd, 5th and 7th.
    z->hits.clear();
    // Seven pulses counting the one fired above, so the pass with i = 0 only waits. 9 frames are
    // the 0.15 s between pulses.
    for (int i = 0; i < 7; ++i) {
        if (i > 0) hero->FlamePulse();
        Step(9);
    }
    // (the first pulse's hit is the one cleared above)
    EXPECT_EQ(z->hits.size(), 3u);
    EXPECT_FLOAT_EQ(z->hits.back().damage, hero->BodyDamage * hero->DamageData->Chest);
    hero->CloseFlame();
    EXPECT_FALSE(hero->FlamePar->IsPlaying());

    // Double fire: double, single, double.
    hero->IAmFireDouble = true;
    std::vector<float> bei;
    for (int i = 0; i < 3; ++i) {
        hero->FlamePulse();
        // Read after each pulse, because the factor changes with every one.
        bei.push_back(hero->FlameBei);
    }
    EXPECT_EQ(bei, (std::vector<float>{2, 1, 2}));
    // The third pulse was a doubled one, so the flame shows the double-fire colour here.
    EXPECT_EQ(hero->FlamePar->startColor, hero->BuleColor);
}
