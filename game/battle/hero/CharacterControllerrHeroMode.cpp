// Hero mode: the gun switch and the drop boxes. Declared with the hero; the bodies come with the
// props side.
#include "battle/hero/CharacterControllerr.h"

void CharacterControllerr::SelectHeroGun(int) {}
void CharacterControllerr::DropItem(glm::vec3, float) {}
