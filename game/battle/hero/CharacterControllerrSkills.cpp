// The battle skills' effects on the hero. Declared with the hero; the bodies come with the props side.
#include "battle/hero/CharacterControllerr.h"

void CharacterControllerr::Invincible(int) {}
void CharacterControllerr::MoneyDouble(int) {}
void CharacterControllerr::BulletInfinite(int) {}
void CharacterControllerr::FireDouble(int) {}
void CharacterControllerr::Grenade(int) {}
void CharacterControllerr::AirRaids(int, bool) {}
