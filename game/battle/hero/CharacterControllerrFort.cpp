// The fortification's health: strikes, heals, the fall and the revive, the two countdowns the
// battle reads, and the explosions' camera shake.
#include <string>

#include "battle/flow/ReadWave.h"
#include "battle/hero/CharacterControllerr.h"
#include "battle/zombies/DamaHpManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/GrayscaleEffect.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "foundation/AudioMananger.h"
#include "foundation/EventCenter.h"
#include "foundation/MediumManager.h"
#include "foundation/PlayerData.h"

// Keeps the fort's health in playerdata->FortHp and turns changes to it into a broadcast ratio and
// a tilt of the wall planks. FortBeHit lowers it, and the first strike that brings it to zero sets
// Death and starts the fire and the grey fade. AddHp raises it, and Revive undoes the fall through
// AddHp(0). Strikes and heals share BeHitTime, the count of tilt steps taken, so the planks follow
// the ratio both ways. FixedUpdate runs the countdowns, and the last methods show the hero's own
// hits and the camera shake.
class ZombiesBasic;

namespace {
void Sound(DBMusic music, float pitch = 1.f) {
    if (auto* audio = AudioMananger::GetAudioMananger()) audio->SoundPlay(music, 1.f, nullptr, pitch);
}
}  // namespace

float CharacterControllerr::GetHpRatio() const {
    // Without player data or a maximum the ratio is 0, which also keeps the division below from a
    // zero divisor.
    if (!playerdata || MaxFortHp == 0) return 0.f;
    engine::Log::Info(std::to_string(playerdata->FortHp) + "  --------    " + std::to_string(MaxFortHp));
    return playerdata->FortHp / MaxFortHp;
}

void CharacterControllerr::FortBeHit(float damage) {
    // These two calls come before the damage test, so a strike that takes no health, for instance
    // while IAmInvincible is set, still reaches them.
    reduceBehit();
    WaveReduce();
    if (damage <= 0 || IAmInvincible || !playerdata) return;
    playerdata->FortHp -= damage;
    Sound(DBMusic::FortBeHit, engine::Random::RangeFloat(0.7f, 1.f));
    const float ratio = playerdata->FortHp / MaxFortHp;
    EventCenter::Broadcast(EventTypeEnum::ShowFortHp, ratio);
    BeHitObjEffect(ratio, false);
    // Strikes after the fall still lower the health and update the bar, but Death stops the fall
    // from being played again until Revive clears it.
    if (playerdata->FortHp > 0 || Death) return;

    // The fall.
    Death = true;
    EventCenter::Broadcast(EventTypeEnum::ShowZombiesHp, static_cast<ZombiesBasic*>(nullptr), glm::vec3(0.f),
                           0.f);
    if (DamaHpManager* overlay = DamaHpManager::_instance.Get()) overlay->CloseAllShow();
    UpHand();
    // The fire is cloned at the first fall and kept in deathFire; later falls switch the same one
    // on again. It stands beside the first plank, turned like the hit particle.
    if (!deathFire && FireBombParticle && BeHitObj[0]) {
        const glm::vec3 euler =
            BeHitParticle ? BeHitParticle->GetTransform()->LocalEulerAngles() : glm::vec3(0.f);
        if (engine::GameObject* fire = MediumManager::Instance()->CloneParticle(
                FireBombParticle.Get(), BeHitObj[0]->GetTransform()->Parent(), DeathFirePoint, glm::vec3(0.f),
                euler))
            deathFire = fire->GetComponentInChildren<engine::ParticleSystem>(true);
    }
    if (deathFire) {
        deathFire->GetGameObject()->SetActive(true);
        deathFire->Play();
        engine::Tweens::Scale(deathFire->GetTransform(), glm::vec3(90.f), 0.1f);
    }
    Sound(DBMusic::Flame);
    if (deathEffect) {
        deathEffect->strength = 0.f;
        deathEffect->SetEnabled(true);
    }
    EventCenter::Broadcast(EventTypeEnum::SendCharactorInfo);
    engine::Log::Info("失败");
    // The grey fade waits one second, then runs from 0 to 1 in 0.4 seconds. The handle blocks a
    // second fade until Revive resets it. The lambdas hold a Ref and test it, since the effect may
    // be destroyed while the tween is running.
    if (!deathEffectTwen && deathEffect) {
        engine::Ref<engine::GrayscaleEffect> effect = deathEffect;
        deathEffectTwen = engine::Tweens::Float([effect] { return effect ? effect->strength : 1.f; },
                                                [effect](float v) {
                                                    if (effect) effect->strength = v;
                                                },
                                                1.f, 0.4f)
                              .SetDelay(1.f)
                              .SetEase(engine::Ease::InQuad)
                              .SetTarget(effect.Get());
    }
}

void CharacterControllerr::BeHitObjEffect(float bi, bool add) {
    if (BeHitParticle) {
        BeHitParticle->GetGameObject()->SetActive(true);
        if (!BeHitParticle->IsPlaying()) BeHitParticle->Play();
    }
    if (add) {
        // Heals count in tenths. At a ratio of 0.75 n is 7, and if BeHitTime was 5 the factor is 5
        // + 7 - 10 = 2, so the planks lean back two steps. BeHitTime then becomes 3, the same
        // value a strike down to 0.75 leaves.
        const int n = static_cast<int>(bi / 0.1f);
        for (auto& plank : BeHitObj) {
            const float r = engine::Random::RangeFloat(1.5f, 5.5f);
            if (plank)
                StartRoutine(waittoFallDown(plank->GetTransform(), r / 10 * (BeHitTime + n - 10), 0.2f));
        }
        BeHitTime = static_cast<float>(10 - n);
        return;
    }
    // Planks move once per tenth of health lost. With BeHitTime at 3, strikes do nothing here
    // until the ratio is 0.7 or less; a first strike to 0.75 gives int(2.5) + 1 = 3. At 10 the
    // wall has no step left.
    if (BeHitTime > 9 || bi > 1 - 0.1f * BeHitTime) return;
    BeHitTime = static_cast<float>(static_cast<int>((1 - bi) / 0.1f) + 1);
    for (auto& plank : BeHitObj) {
        // Each plank draws its own angle, so the wall breaks up unevenly. The result is 0.15 to
        // 0.55 degrees a frame, about 1.7 to 6 degrees over the eleven frames.
        const float r = engine::Random::RangeFloat(-5.5f, -1.5f);
        if (plank) StartRoutine(waittoFallDown(plank->GetTransform(), r / 10, 0.2f));
    }
    Sound(DBMusic::WallFall);
}

// Counted in frames, as the planks always were: eleven frames for 0.2.
engine::Routine CharacterControllerr::waittoFallDown(engine::Ref<engine::Transform> plank, float x,
                                                     float time) {
    float counter = 0;
    while (counter < time) {
        // While Revive holds CanAddEuler false the frames are still counted but the plank isn't
        // turned, so a tilt already under way can't spoil the restored angles.
        if (CanAddEuler && plank)
            plank->SetLocalEulerAngles(plank->LocalEulerAngles() + glm::vec3(x, 0.f, 0.f));
        co_await engine::NextFrame();
        counter += 0.02f;
    }
}

void CharacterControllerr::AddHp(float addnum) {
    if (!playerdata) return;
    // An amount of 0 means a full heal, which Revive relies on; other amounts are capped at
    // MaxFortHp.
    playerdata->FortHp = addnum != 0 ? std::min(playerdata->FortHp + addnum, MaxFortHp) : MaxFortHp;
    engine::Log::Info(std::to_string(playerdata->FortHp) + "    " + std::to_string(MaxFortHp));
    const float ratio = playerdata->FortHp / MaxFortHp;
    BeHitObjEffect(ratio, true);
    EventCenter::Broadcast(EventTypeEnum::ShowFortHp, ratio);
}

void CharacterControllerr::FixedUpdate() {
    auto* medium = MediumManager::Instance();
    // Both countdowns stand still while settings are open, before the hero has finished moving in,
    // before a skill choice, and once the fort has fallen.
    if (!medium || medium->isSetting || !MoveComplete || !playerdata || playerdata->FortHp <= 0 ||
        !medium->HaveSelectSkill)
        return;
    const float dt = engine::Time::FixedDeltaTime();
    if (reduceBeHitTime > 0) reduceBeHitTime -= dt;
    if (WaveReduceTime > 0) {
        WaveReduceTime -= dt;
    } else {
        // The release happens on the step after the countdown has run out, and the next one
        // follows 40 seconds of counted time later.
        ReleaseNextWave();
        WaveReduceTime = 40;
    }
}

// The wave reader releases the next wave at once, if one is left; a scene without one has none.
void CharacterControllerr::ReleaseNextWave() {
    if (ReadWave::_readWave) ReadWave::_readWave->OutReleaseEnemy();
}

engine::Routine CharacterControllerr::waitCanAddEuler() {
    CanAddEuler = false;
    co_await engine::WaitSeconds(0.2);
    CanAddEuler = true;
}

void CharacterControllerr::Revive() {
    // The flag has to drop before AddHp(0), whose heal effect starts new tilts on planks that are
    // put back to their stored angles here.
    StartRoutine(waitCanAddEuler());
    for (size_t i = 0; i < BeHitObj.size(); ++i)
        if (BeHitObj[i]) BeHitObj[i]->GetTransform()->SetLocalEulerAngles(BeHitVector3[i]);
    AddHp(0);
    Death = false;
    if (deathFire) deathFire->Stop();
    // A fall still waiting out its delay would otherwise turn the picture grey after the revive.
    // Resetting the handle lets the next fall create its own fade.
    if (deathEffectTwen) deathEffectTwen.Kill();
    deathEffectTwen.Reset();
    if (deathEffect) {
        engine::Ref<engine::GrayscaleEffect> effect = deathEffect;
        engine::Tweens::Float([effect] { return effect ? effect->strength : 0.f; },
                              [effect](float v) {
                                  if (effect) effect->strength = v;
                              },
                              0.f, 0.4f)
            .SetEase(engine::Ease::InQuad)
            .SetTarget(effect.Get());
    }
}

void CharacterControllerr::BoomShake() { BoomShake(0.5f, 0.5f, 1.f); }

void CharacterControllerr::BoomShake(float time, float strength, float random) {
    if (!FpsCamera) return;
    // A new blast replaces the running shake, so two tweens never turn the camera at once.
    if (tweenBoom) tweenBoom.Kill();
    engine::Ref<engine::Transform> cam = FpsCamera->GetTransform();
    tweenBoom = engine::Tweens::ShakeRotation(cam.Get(), time, glm::vec3(strength), 10, random, true)
                    .OnComplete([cam] {
                        if (!cam) return;
                        glm::vec3 e = cam->LocalEulerAngles();
                        // Only the roll is cleared at the end; pitch and yaw keep their current
                        // values.
                        cam->SetLocalEulerAngles({e.x, e.y, 0.f});
                    });
}

void CharacterControllerr::BeHit(float damage) {
    if (!playerdata) return;
    playerdata->Hp -= damage;
    BoomShake(0.5f, 0.3f, 0.5f);
    // This is the hero's own Hp, apart from the fort's. A zero MaxHp sends 0 instead of dividing
    // by it.
    EventCenter::Broadcast(EventTypeEnum::ShowHp, MaxHp != 0 ? playerdata->Hp / MaxHp : 0.f);
}

void CharacterControllerr::BeFarHit() {
    // The old fade goes first, because its completion would hide the image in the middle of the
    // new one. The new fade starts again from full opacity.
    if (tween) tween.Kill();
    if (!FarBeHitImage) return;
    auto* image = FarBeHitImage->GetComponent<engine::Image>();
    FarBeHitImage->SetActive(true);
    if (!image) return;
    image->SetColor(glm::vec4(1.f));
    engine::Ref<engine::GameObject> go = FarBeHitImage;
    tween = engine::Tweens::Fade(image, 0.f, 1.f).OnComplete([go] {
        if (go) go->SetActive(false);
    });
}
