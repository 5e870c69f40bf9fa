// The hero's set-up and gun numbers, reload, zoom and swap, and the pitch recovery.
#include <gtest/gtest.h>

#include "battle/hero/CharacterControllerr.h"
#include "battle/hero/Gun.h"
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "foundation/EventCenter.h"
#include "foundation/GunData.h"
#include "game/battle/hero/HeroFixture.h"

using Status = CharacterControllerr::Status;

namespace {
// Drives a hero built by HeroFixture through set-up, damage, reload, swap, zoom and pitch
// recovery, and compares its public fields after a known number of frames, 60 to the second. Each
// test calls Build first, then often writes ammunition, status or the gun in hand straight into
// the hero to reach a state without playing up to it. The save, the current gun's record and the
// game clock are shared singletons, so values that set-up must read are changed before it runs,
// through the function passed to Build.
bool Shotgun(int id) { return id == 3 || id == 20 || id == 21 || id == 24; }
}  // namespace

class CharacterControllerrTest : public HeroFixture {
protected:
    // Makes `id` the gun in hand, as a swap does.
    void Hold(int id) {
        // The old weapon is hidden first, while NowWeapon still refers to it.
        hero_->NowWeapon->SetActive(false);
        hero_->MainWeaponId = hero_->RealMainWeaponId = id;
        hero_->weaponList[id - 1]->SetActive(true);
        // Comes last, once the ids name the new gun; callers read damage, ray count and timings
        // right after it.
        hero_->GetGunInfo(0);
    }
    // Seconds of game time until the hero is idle again.
    float SecondsToIdle() {
        const double start = engine::Time::TimeSinceStart();
        StepUntil([&] { return hero_->status == Status::idle; }, 600);
        return static_cast<float>(engine::Time::TimeSinceStart() - start);
    }
};

TEST_F(CharacterControllerrTest, EveryGunDeliversTheSameDamagePerSecondOverAClipAndReload) {
    CharacterControllerr* hero = Build();
    // Levels must be raised before Hold, which refreshes the gun's numbers.
    for (auto& level : SaveData::Instance()->WeaponLevelList) level = 3;
    for (int id = 1; id <= 27; ++id) {
        SCOPED_TRACE(id);
        Hold(id);
        // The clip without the Bullet attribute, since the damage is balanced on the gun's own
        // clip.
        const float clip0 = static_cast<float>(Gun::Instance()->BulletNum + hero->gunLevel * hero->bulletAdd);
        // Per ray; the shotgun group fires 8 rays of a quarter each.
        const float perShot = hero->BodyDamage * hero->RayBulletNum;
        // One full cycle: the damage of a whole clip over the time to fire it plus one reload.
        // ShotSpeed is thus seconds per shot, and a slow reload has to be paid back by harder
        // hits.
        const float dps = perShot * clip0 / (hero->reloadTime + hero->ShotSpeed * clip0);
        const float expected = 5.f * 3 + Gun::Instance()->SecondHurt;
        // At level 3 a gun with SecondHurt 10 must give 5 x 3 + 10 = 25 a second. A shotgun must
        // give 50, as 8 rays of a quarter make 2 when all of them hit.
        EXPECT_NEAR(dps, Shotgun(id) ? 2.f * expected : expected, 1e-3f * expected);
        EXPECT_EQ(hero->RayBulletNum, Shotgun(id) ? 8 : 1);
    }
}

TEST_F(CharacterControllerrTest, SetUpReadsTheLevelTheSaveAndTheClip) {
    auto* save = SaveData::Instance();
    CharacterControllerr* hero = Build(2, 7, [save] {
        save->playerProp.Defence = 0.5f;
        save->playerProp.Hp = 0.25f;
        save->playerProp.Bullet = 0.5f;
    });
    // The fortification: the level's health times (Defence + Hp + 1).
    EXPECT_FLOAT_EQ(hero->MaxFortHp, 1000.f * 1.75f);
    EXPECT_EQ(hero->MainWeaponId, 2);
    EXPECT_EQ(hero->SubWeaponId, 7);
    const int clip0 = Gun::Instance()->BulletNum + hero->gunLevel * hero->bulletAdd;
    // A Bullet attribute of 0.5 makes the factor 1.5, and the fraction is dropped: 15 rounds
    // become 22.
    EXPECT_EQ(hero->totalBullet, static_cast<int>(1.5f * clip0));
    EXPECT_EQ(hero->nowbullet, hero->totalBullet);
    EXPECT_TRUE(hero->NowWeapon->ActiveSelf());
    EXPECT_EQ(hero->NowWeapon->GetTransform()->LocalPosition(), CharacterControllerr::GetLocalPos(2));
    EXPECT_FLOAT_EQ(hero->Ymove, -0.5f);
    EXPECT_FLOAT_EQ(hero->a, 0.5f);
    // The intro: touches are ignored until the camera is down.
    EXPECT_FALSE(hero->MoveComplete);
    // 200 frames, about 3.3 s, take the hero past the intro, where the moving camera hands over to
    // the first-person one.
    Step(200);
    EXPECT_TRUE(hero->MoveComplete);
    EXPECT_TRUE(hero->FpsCamera->Enabled());
    EXPECT_FALSE(hero->MoveCamera->ActiveSelf());
}

TEST_F(CharacterControllerrTest, AMissingStageRowSkipsTheSetUpWithALogLine) {
    engine::SceneManager::Register("Empty", [](engine::Scene&) {});
    CharacterControllerr* hero = Build(2, 0, [] { MediumManager::Instance()->SelectWave = 9999; });
    EXPECT_TRUE(engine::Log::Contains("hero set-up skipped", engine::LogLevel::Error));
    EXPECT_FALSE(hero->NowWeapon);
    // Frames must also run on a hero that has no weapon.
    Step(5);
}

TEST_F(CharacterControllerrTest, ReloadTimesByTypeAndShellsMissing) {
    struct Case {
        int gun, left;
        float seconds;
    };
    // Type 20 at 2 of 8: 1.15 + 0.5 x 6; type 21 adds 0.4; type 3 loads shell by shell.
    const Case cases[] = {{20, 2, 4.15f}, {21, 2, 3.4f}, {3, 4, 0.8f * 4}, {3, -1, 0.f}, {2, 0, 1.5f}};
    // With a clip of 8 for each gun, the shells missing are 8 - left. Type 21 at 2 misses 6 and
    // takes 1 + 0.4 x 6 = 3.4 s; type 3 at 4 misses 4 and takes 3.2 s; gun 2 takes 1.5 s for an
    // empty clip.
    CharacterControllerr* hero = Build();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gun);
        Hold(c.gun);
        hero->totalBullet = 8;
        // A left of -1 stands for a full clip: the reload still starts, but must end at once.
        hero->nowbullet = c.left < 0 ? 8 : c.left;
        hero->AutoReload();
        EXPECT_EQ(hero->status, Status::reload);
        // A frame and a half of slack, because idle is only noticed between frames.
        EXPECT_NEAR(SecondsToIdle(), c.seconds, 1.5f / 60.f);
        Step(2);
    }
}

TEST_F(CharacterControllerrTest, ASwapCutsAReloadAndEachGunKeepsItsClip) {
    CharacterControllerr* hero = Build(2, 7);
    hero->nowbullet = 5;
    hero->Reload(true);
    EXPECT_EQ(hero->status, Status::reload);
    // A third of a second, well inside the rifle's 1.5 s reload, so the swap really interrupts it.
    Step(20);
    hero->Exchange();
    EXPECT_EQ(hero->status, Status::exchange);
    Step(20);
    EXPECT_EQ(hero->MainWeaponId, 7);
    EXPECT_EQ(hero->status, Status::idle);
    EXPECT_EQ(hero->nowbullet, hero->totalBullet);
    EXPECT_FALSE(hero->weaponList[1]->ActiveSelf());
    Step(200);  // the cut reload adds nothing
    hero->nowbullet = 3;
    hero->Exchange();
    Step(20);
    EXPECT_EQ(hero->MainWeaponId, 2);
    EXPECT_EQ(hero->nowbullet, 5);  // the rifle's clip from before the swap
    // GunBullet is indexed by the gun id itself, unlike weaponList, where gun 2 sits at index 1.
    EXPECT_EQ(hero->GunBullet[7], 3);
    // Its arms start afresh, not stuck in the reload.
    EXPECT_FALSE(hero->ani->GetBool("Reload"));
    Step(2);
    EXPECT_EQ(hero->ani->GetCurrentStateInfo(0).shortName, "Idle");
}

TEST_F(CharacterControllerrTest, AnM134StillHeldWhenItsReloadEndsFiresOn) {
    CharacterControllerr* hero = Build(19);
    int heard = 0;
    CallBack<> onWait([&] { ++heard; });
    EventCenter::AddListener(EventTypeEnum::M134SetWait, onWait);
    // Stands in for a fire button that is still held down while the gun reloads.
    hero->ani->SetBool("Wait", true);
    hero->nowbullet = 0;
    hero->AutoReload();
    // The reload's 3.5 s are 210 frames; two more let the hero pass through Wait to idle.
    Step(static_cast<int>(3.5f * 60) + 2);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(hero->status, Status::idle);  // through Wait to the idle routine
    EXPECT_EQ(hero->nowbullet, hero->totalBullet);
    // The callback holds a reference to the local counter, so it must be gone before the test
    // returns. The checks above are EXPECTs, which do not return early, so this line is reached.
    EventCenter::RemoveListener(EventTypeEnum::M134SetWait, onWait);
}

TEST_F(CharacterControllerrTest, ZoomTogglesAndAPressWhileBusySettlesToIdle) {
    CharacterControllerr* hero = Build(5);
    hero->Zoom(true);
    EXPECT_EQ(hero->status, Status::zoom);
    EXPECT_TRUE(hero->IsZoom);
    // IsZoom flips at once but the field of view glides, here from 70 to 60, so the camera is
    // checked half a second later.
    Step(30);
    EXPECT_NEAR(hero->FpsCamera->fieldOfView, 60.f, 0.01f);
    hero->Zoom(true);  // zoomed: zooms out
    EXPECT_FALSE(hero->IsZoom);
    Step(30);
    EXPECT_EQ(hero->status, Status::idle);
    EXPECT_NEAR(hero->FpsCamera->fieldOfView, 70.f, 0.01f);
    // A press while firing is refused and the hero settles to idle (not stuck in fromZoom).
    hero->status = Status::fire;
    hero->Zoom(true);
    EXPECT_FALSE(hero->IsZoom);
    Step(2);
    EXPECT_EQ(hero->status, Status::idle);
}

TEST_F(CharacterControllerrTest, ThePitchComesBackATenthOfTheKickOnEachOfTenFrames) {
    CharacterControllerr* hero = Build(1);
    // The kick to undo: 0.5 spread over ten frames gives the 0.05 per frame expected below.
    ASSERT_FLOAT_EQ(hero->Ymove, -0.5f);
    hero->CameraStopShake();
    std::vector<float> pitches;
    for (int i = 0; i < 13; ++i) {
        // Sampled before the step, so the first entry is the pitch before any recovery. 13 samples
        // give 12 differences: ten must move and two must be still, which shows that the recovery
        // stops.
        pitches.push_back(hero->GetTransform()->LocalEulerAngles().x);
        Step(1);
    }
    int turns = 0;
    for (size_t i = 1; i < pitches.size(); ++i) {
        float d = pitches[i] - pitches[i - 1];
        // Smaller changes are rounding noise and do not count as a turn.
        if (std::abs(d) > 1e-4f) {
            ++turns;
            EXPECT_NEAR(d, 0.05f, 1e-3f);
        }
    }
    EXPECT_EQ(turns, 10);
    EXPECT_FLOAT_EQ(hero->YRealMove, 0.f);
}
