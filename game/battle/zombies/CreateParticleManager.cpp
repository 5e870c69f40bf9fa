/*
 * Runs the spawn portal as a timed chain: FlyToTheTarget moves the glow, SetBoomPorp bursts it,
 * and waitToBorn raises NeedBorn and later frees the portal. IsOccupy spans the whole chain, about
 * 3.1 seconds (1 + 0.1 + 2). Callers must test it first, as nothing here turns away a second
 * flight.
 */
#include "battle/zombies/CreateParticleManager.h"

#include "battle/hero/CharacterControllerr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "foundation/AudioMananger.h"

void CreateParticleManager::Start() {
    // Read once, so moving StartPos later does not change where flights begin.
    if (auto* start = StartPos.Get()) vector3_startPos = start->Position();
    IsOccupy = false;
    NeedBorn = false;
}

void CreateParticleManager::FlyToTheTarget(const glm::vec3& position) {
    IsOccupy = true;
    if (auto* fly = Fly_Particle.Get()) {
        fly->GetTransform()->SetPosition(vector3_startPos);
        fly->GetGameObject()->SetActive(true);
        fly->Play();
        engine::Tweens::Move(fly->GetTransform(), position, 1.f)
            .SetEase(engine::Ease::InQuad)
            .SetTarget(this)
            .OnComplete([this, position] { SetBoomPorp(position); });
    } else {
        // Without the effect the flight is a plain second.
        engine::Tweens::Value(0.f, 1.f, 1.f, nullptr).SetTarget(this).OnComplete([this, position] {
            SetBoomPorp(position);
        });
    }
    if (auto* audio = AudioMananger::GetAudioMananger()) audio->SoundPlay(DBMusic::StarFall, 1.f);
}

void CreateParticleManager::SetBoomPorp(const glm::vec3& position) {
    if (auto* boom = Boom_Particle.Get()) {
        boom->GetTransform()->SetPosition(position);
        boom->GetGameObject()->SetActive(true);
        boom->Play();
    }
    if (auto* hero = CharacterControllerr::Instance()) hero->BoomShake();
    if (auto* audio = AudioMananger::GetAudioMananger()) audio->SoundPlay(DBMusic::dabao_a, 1.f);
    // Started even when the burst effect is absent, because NeedBorn and the release of IsOccupy
    // both depend on it.
    StartRoutine("waitToBorn", waitToBorn());
}

engine::Routine CreateParticleManager::waitToBorn() {
    co_await engine::WaitSeconds(0.1);
    if (auto* fly = Fly_Particle.Get()) {
        fly->Stop();
        fly->GetGameObject()->SetActive(false);
    }
    // Raised 0.1 seconds into the burst, so the zombie appears while the effect still covers the
    // spot.
    NeedBorn = true;
    co_await engine::WaitSeconds(2.0);
    IsOccupy = false;
    if (auto* boom = Boom_Particle.Get()) {
        boom->Stop();
        boom->GetGameObject()->SetActive(false);
    }
}
