/*
 * Hits drain the barrel's hp, and the one that brings it to zero or below starts a coroutine: fire
 * first, then the blast after the fuse. HaveBoom is set before the coroutine starts, so hits
 * during the fuse are ignored.
 */
#include "battle/hero/FireBottle.h"

#include "battle/hero/CharacterControllerr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "foundation/AudioMananger.h"

namespace {
constexpr float kRadius = 80.f, kFuseSeconds = 3.f, kFireScale = 20.f;
}

void FireBottle::BeHit(float damage, engine::GameObject* par, engine::GameObject* fire) {
    if (HaveBoom) return;
    // Stored on every counted hit, so the effects used are those passed by the last one.
    firePar = fire;
    BoomParticle = par;
    hp -= damage;
    if (hp > 0) return;
    HaveBoom = true;
    StartRoutine("Blast", Blast());
}

engine::Routine FireBottle::Blast() {
    auto* audio = AudioMananger::GetAudioMananger();
    if (engine::GameObject* fire = firePar.Get()) {
        fire->GetTransform()->SetPosition(GetTransform()->Position());
        fire->GetTransform()->SetLocalScale(glm::vec3(kFireScale));
        fire->SetActive(true);
        if (auto* ps = fire->GetComponentInChildren<engine::ParticleSystem>(true)) ps->Play();
    }
    if (audio) audio->SoundPlay(DBMusic::Fire);
    co_await engine::WaitSeconds(kFuseSeconds);
    SetHit(Damage, kRadius);
    PlayBurst();
    CharacterControllerr* hero = CharacterControllerr::Instance();
    // Fetched again because the pointer taken before the wait may no longer be valid.
    if ((audio = AudioMananger::GetAudioMananger()))
        audio->SoundPlay(DBMusic::Bottle_Boom, 1.f, hero ? hero->GetGameObject() : nullptr);
}
