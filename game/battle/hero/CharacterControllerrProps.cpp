// A shot on an explosive barrel. Declared with the hero; the body comes with the props side.
#include "battle/hero/CharacterControllerr.h"
#include "engine/core/GameObject.h"

void CharacterControllerr::FireBottleBeHit(engine::GameObject*) {}
