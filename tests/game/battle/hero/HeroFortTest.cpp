// The fortification's strikes, heals, fall and revive, its countdowns, and the battle tallies.
#include <gtest/gtest.h>

#include "battle/flow/ReadWave.h"
#include "battle/hero/CharacterControllerr.h"
#include "battle/hero/HeroEffects.h"
#include "engine/render/GrayscaleEffect.h"
#include "engine/render/ParticleSystem.h"
#include "foundation/CallBack.h"
#include "foundation/EventCenter.h"
#include "foundation/PlayerData.h"
#include "game/battle/hero/HeroFixture.h"

namespace {
// Keeps what the hero broadcasts: the health ratios in order of arrival, which may fall below 0,
// and the number of info broadcasts.
struct Recorder {
    std::vector<float> ratios;
    int infos = 0;
    void Fort(float r) { ratios.push_back(r); }
    void Info() { ++infos; }
};
}  // namespace

class HeroFortTest : public HeroFixture {
protected:
    CharacterControllerr* BuildFort() {
        HeroEffects::RegisterTemplates();
        // The lambda runs inside the scene callback, when hero_ is set and BulletPool already
        // exists to be found by name.
        CharacterControllerr* hero = Build(
            2, 0, [this] { HeroEffects::Wire(hero_, nullptr, engine::GameObject::Find("BulletPool")); });
        // Listening starts after Build, so nothing broadcast during loading is recorded.
        EventCenter::AddListener(EventTypeEnum::ShowFortHp, CallBack<float>(&rec_, &Recorder::Fort));
        EventCenter::AddListener(EventTypeEnum::SendCharactorInfo, CallBack<>(&rec_, &Recorder::Info));
        return hero;
    }
    void TearDown() override {
        // Removal passes a callback built anew from the same object and method. It has to happen
        // here, since the listeners point into rec_, which dies with the fixture.
        EventCenter::RemoveListener(EventTypeEnum::ShowFortHp, CallBack<float>(&rec_, &Recorder::Fort));
        EventCenter::RemoveListener(EventTypeEnum::SendCharactorInfo, CallBack<>(&rec_, &Recorder::Info));
        HeroFixture::TearDown();
    }
    // Reads the middle plank as a sample for all seven.
    float PlankX() { return hero_->BeHitObj[3]->GetTransform()->LocalEulerAngles().x; }
    float Hp() { return hero_->playerdata->FortHp; }
    Recorder rec_;
};

TEST_F(HeroFortTest, StrikesWithNoEffectOnlyRestartTheCountdowns) {
    CharacterControllerr* hero = BuildFort();
    const float full = hero->MaxFortHp;
    for (bool invincible : {false, true}) {
        SCOPED_TRACE(invincible);
        // Low starting values make the restart to 15 and 40 visible.
        hero->reduceBeHitTime = 3;
        hero->WaveReduceTime = 5;
        hero->IAmInvincible = invincible;
        // Two ways to take nothing: zero damage on a vulnerable hero, and 400 on an invincible
        // one.
        hero->FortBeHit(invincible ? 400.f : 0.f);
        Step(15);
        // Still exactly 15 after 15 frames, because the countdowns stand still until the intro is
        // over and a skill has been picked.
        EXPECT_FLOAT_EQ(hero->reduceBeHitTime, 15);
        EXPECT_FLOAT_EQ(hero->WaveReduceTime, 40);
        EXPECT_FLOAT_EQ(Hp(), full);
        EXPECT_FLOAT_EQ(hero->BeHitTime, 1);
        EXPECT_TRUE(rec_.ratios.empty());
    }
}

TEST_F(HeroFortTest, AStrikeTiltsThePlanksOneStepWhateverItTook) {
    CharacterControllerr* hero = BuildFort();
    const float full = hero->MaxFortHp;
    const float before = PlankX();
    hero->FortBeHit(full * 0.65f);
    Step(15);
    // The step follows the tenths lost: at 35 % six whole tenths are gone and it stands at 7; at
    // 30 % a seventh is gone and it becomes 8.
    EXPECT_FLOAT_EQ(hero->BeHitTime, 7);
    ASSERT_EQ(rec_.ratios.size(), 1u);
    EXPECT_NEAR(rec_.ratios[0], 0.35f, 1e-5f);
    const float tilted = PlankX();
    EXPECT_NE(tilted, before);
    // 32 %: not at or below 30 %, no tilt; 30 %: the next step.
    hero->FortBeHit(full * 0.03f);
    Step(15);
    EXPECT_FLOAT_EQ(hero->BeHitTime, 7);
    EXPECT_FLOAT_EQ(PlankX(), tilted);
    // 65, 3 and 2 % add up to 70 %. The extra 0.01 puts health just below the 30 % mark, so
    // rounding cannot keep it above.
    hero->FortBeHit(full * 0.02f + 0.01f);
    Step(15);
    EXPECT_FLOAT_EQ(hero->BeHitTime, 8);
    EXPECT_NE(PlankX(), tilted);
}

TEST_F(HeroFortTest, TheFallHappensOnceAndARevivesRestoresAll) {
    CharacterControllerr* hero = BuildFort();
    const float full = hero->MaxFortHp;
    hero->FortBeHit(full);
    // A strike on a fallen fortification still broadcasts a ratio, now negative, but must not
    // announce the fall again: two ratios, one info.
    hero->FortBeHit(100);
    EXPECT_TRUE(hero->Death);
    EXPECT_EQ(rec_.infos, 1);
    ASSERT_EQ(rec_.ratios.size(), 2u);
    EXPECT_FLOAT_EQ(rec_.ratios[0], 0.f);
    EXPECT_LT(rec_.ratios[1], 0.f);
    EXPECT_LE(MediumManager::Instance()->FinalHp, 0.f);
    ASSERT_TRUE(hero->deathFire);
    EXPECT_TRUE(hero->deathFire->IsPlaying());
    EXPECT_EQ(hero->deathFire->GetTransform()->LocalPosition(), hero->DeathFirePoint);
    EXPECT_FALSE(hero->IsFire);
    ASSERT_TRUE(hero->deathEffect);
    EXPECT_TRUE(hero->deathEffect->Enabled());
    Step(30);
    EXPECT_FLOAT_EQ(hero->deathEffect->strength, 0.f);  // the fade waits 1 s
    // 110 frames in all, about 1.8 s: the one-second wait is over and the fade has reached its
    // end.
    Step(80);
    EXPECT_FLOAT_EQ(hero->deathEffect->strength, 1.f);
    // Kept as a raw pointer so that the second fall can be checked for the very same object.
    auto* fire = hero->deathFire.Get();

    hero->Revive();
    EXPECT_FALSE(hero->Death);
    EXPECT_FLOAT_EQ(Hp(), full);
    EXPECT_FLOAT_EQ(rec_.ratios.back(), 1.f);
    EXPECT_FLOAT_EQ(hero->BeHitTime, 0);
    EXPECT_FALSE(hero->deathFire->IsPlaying());
    Step(40);
    EXPECT_FLOAT_EQ(hero->deathEffect->strength, 0.f);
    // Planks back as found (the heal's rotation held back), and any strike tilts them again.
    EXPECT_NEAR(PlankX(), hero->BeHitVector3[3].x, 1e-3f);
    // Revive puts the step back to 0, so even a single point of damage is enough to reach step 1.
    hero->FortBeHit(1);
    EXPECT_FLOAT_EQ(hero->BeHitTime, 1);
    // A second fall reuses the fire.
    hero->FortBeHit(full * 2);
    EXPECT_EQ(hero->deathFire.Get(), fire);
    EXPECT_EQ(rec_.infos, 2);
}

TEST_F(HeroFortTest, HealsCapAtTheMaximumAndZeroRestoresItExactly) {
    CharacterControllerr* hero = BuildFort();
    const float full = hero->MaxFortHp;
    hero->FortBeHit(full * 0.5f);
    hero->AddHp(full * 0.1f);
    EXPECT_FLOAT_EQ(Hp(), full * 0.6f);
    hero->AddHp(full * 10);
    EXPECT_FLOAT_EQ(Hp(), full);
    hero->FortBeHit(full * 0.37f);
    // Zero does not mean "no heal" here: it asks for a full restore.
    hero->AddHp(0);
    // Compared exactly, since the result must be the maximum itself, with no rounding left over
    // from the 37 % strike.
    EXPECT_EQ(Hp(), full);
    EXPECT_FLOAT_EQ(rec_.ratios.back(), 1.f);
}

TEST_F(HeroFortTest, CountdownsRunOnlyInTheRunningBattle) {
    CharacterControllerr* hero = BuildFort();
    auto* medium = MediumManager::Instance();
    struct Case {
        const char* name;
        // `intro` is written to MoveComplete, so true means the intro is over. Each of the first
        // three cases has one condition holding the countdowns back.
        bool intro, picked, paused;
        bool runs;
    } cases[] = {
        {"intro", false, true, false, false},
        {"before the pick", true, false, false, false},
        {"paused", true, true, true, false},
        {"running", true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hero->MoveComplete = c.intro;
        medium->HaveSelectSkill = c.picked;
        medium->isSetting = c.paused;
        // Both are refilled for each case, so time that ran in one cannot count in the next.
        hero->reduceBeHitTime = 15;
        hero->WaveReduceTime = 40;
        Step(60);
        EXPECT_EQ(hero->reduceBeHitTime < 15, c.runs);
        EXPECT_EQ(hero->WaveReduceTime < 40, c.runs);
        if (c.runs) {
            // 60 frames are one second, so 15 drops to 14; the tolerance allows three frames.
            EXPECT_NEAR(hero->reduceBeHitTime, 14.f, 0.05f);
        }
    }
    // Fallen: frozen too.
    hero->FortBeHit(hero->MaxFortHp);
    hero->WaveReduceTime = 40;
    Step(30);
    EXPECT_FLOAT_EQ(hero->WaveReduceTime, 40);
}

TEST_F(HeroFortTest, FortyQuietSecondsReleaseTheNextWaveEarly) {
    CharacterControllerr* hero = BuildFort();
    MediumManager::Instance()->HaveSelectSkill = true;
    hero->MoveComplete = true;
    hero->WaveReduceTime = 40;
    // No reader in the scene: the countdown still restarts.
    Step(60 * 41);
    // After 41 s the 40 have run out and restarted, and about one second of the new round is gone,
    // which leaves roughly 39.
    EXPECT_GT(hero->WaveReduceTime, 38.f);

    auto* reader = engine::GameObject::Create("ReadWave")->AddComponent<ReadWave>(false);
    // Indexing alone inserts an empty entry, which gives the reader waves 0 and 1. With index at
    // 1, one wave is left to release.
    reader->EenemyDic[0];
    reader->EenemyDic[1];
    reader->index = 1;
    hero->WaveReduceTime = 40;
    // 39 s is just short of the limit; the two seconds after it cross it once, and index goes from
    // 1 to 2.
    Step(60 * 39);
    EXPECT_EQ(reader->index, 1);
    Step(60 * 2);
    EXPECT_EQ(reader->index, 2);
    Step(60 * 41);  // none left: nothing more
    EXPECT_EQ(reader->index, 2);
}

TEST_F(HeroFortTest, KillsAreTalliedPerGunAndDoubledCoinsCountTwice) {
    CharacterControllerr* hero = BuildFort();
    auto* medium = MediumManager::Instance();
    auto& kills = SaveData::Instance()->GunsKillNumList;
    hero->MainWeaponId = 7;
    // Kills and doubled money are checked as differences, so values already held by the shared
    // data do not matter.
    const int before = kills[6];
    hero->SetShotWared(1, true, 5);
    EXPECT_EQ(hero->AweredMoney, 5);
    hero->IAmMoneyDouble = true;
    const int extra = medium->DoubleMoney;
    hero->SetShotWared(1, false, 5);
    // 5 plain coins plus 5 doubled make 15. DoubleMoney grows by the whole doubled amount, 10, and
    // not just by the extra 5.
    EXPECT_EQ(hero->AweredMoney, 15);
    EXPECT_EQ(medium->DoubleMoney - extra, 10);
    EXPECT_EQ(kills[6] - before, 2);
    EXPECT_EQ(hero->headCount, 1);
    EXPECT_EQ(hero->shotDieCout, 2);
    // The hero answers this event by copying its tallies to MediumManager, with health as a ratio:
    // 1 for an undamaged fortification.
    EventCenter::Broadcast(EventTypeEnum::SendCharactorInfo);
    EXPECT_EQ(medium->shotAwared, 2);
    EXPECT_EQ(medium->headCount, 1);
    EXPECT_EQ(medium->shotDieCount, 2);
    EXPECT_EQ(medium->ZombieMoney, 15);
    EXPECT_FLOAT_EQ(medium->FinalHp, 1.f);
}

TEST_F(HeroFortTest, AFarHitFlashesTheViewRedForASecond) {
    CharacterControllerr* hero = BuildFort();
    ASSERT_TRUE(hero->FarBeHitImage);
    EXPECT_FALSE(hero->FarBeHitImage->ActiveSelf());
    EventCenter::Broadcast(EventTypeEnum::BeFarHitImage);
    EXPECT_TRUE(hero->FarBeHitImage->ActiveSelf());
    // 50 frames are about 0.83 s; the 15 after them make 1.08 s, just past the second.
    Step(50);
    EXPECT_TRUE(hero->FarBeHitImage->ActiveSelf());
    Step(15);
    EXPECT_FALSE(hero->FarBeHitImage->ActiveSelf());
}
