// The fortification's health: strikes, heals, the fall and the revive, and the explosion shake.
// Declared with the hero; the bodies come with the props side.
#include "battle/hero/CharacterControllerr.h"

void CharacterControllerr::FortBeHit(float) {}
void CharacterControllerr::AddHp(float) {}
void CharacterControllerr::BeFarHit() {}
void CharacterControllerr::Revive() {}
void CharacterControllerr::BoomShake() {}
