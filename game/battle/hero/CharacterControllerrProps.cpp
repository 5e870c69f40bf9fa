// A shot on an explosive barrel: the barrel's prop (added when missing) takes the shot.
#include "battle/hero/CharacterControllerr.h"
#include "battle/hero/FireBottle.h"
#include "engine/core/GameObject.h"

void CharacterControllerr::FireBottleBeHit(engine::GameObject* bottle) {
    if (!bottle) return;
    auto* barrel = bottle->GetComponent<FireBottle>();
    if (!barrel) barrel = bottle->AddComponent<FireBottle>();
    barrel->BeHit(BodyDamage, BoomParticle.Get(), FireBombParticle.Get());
}
