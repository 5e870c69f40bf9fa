/*
 * Boom stores the burst and damage, then SetPos deals the blast and switches the rocket off, all
 * in one call.
 */
#include "battle/hero/RocketBomb.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace {
constexpr float kRadius = 80.f;
}

void RocketBomb::Boom(engine::GameObject* particle, float dd, bool) {
    BoomParticle = particle;
    // Cleared for each shot, or a rocket reused from its pool would return early from SetPos.
    HaveBoom = false;
    damage = dd;
    if (!Box) Box = GetGameObject()->GetComponent<engine::BoxCollider>();
    if (Box) Box->SetEnabled(true);
    SetPos();
}

void RocketBomb::SetPos() {
    if (HaveBoom) return;
    HaveBoom = true;
    SetHit(damage, kRadius);
    PlayBurst();
    ShakeAndSound(DBMusic::Grenade_Explosion);
    if (Box) Box->SetEnabled(false);
    GetGameObject()->SetActive(false);
}
