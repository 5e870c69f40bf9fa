// The heavy projectiles: the rocket, the flame thrower's pulses and the under-barrel grenade.
// Declared with the hero; the bodies come with the props side.
#include "battle/hero/CharacterControllerr.h"

void CharacterControllerr::CloneRocket(glm::vec3, bool, bool, glm::vec3) {}
void CharacterControllerr::FlamePulse() {}
void CharacterControllerr::CloseFlame() {}
void CharacterControllerr::CloneLiuDan(glm::vec3, bool) {}
