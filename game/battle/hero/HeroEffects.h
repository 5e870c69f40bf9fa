// HeroEffects: the battle's explosion, fire, cold, shield and plank-dust particles, the air-raid
// aircraft with its explosion points and the red far-hit image, as templates, and their wiring
// into a battle scene's hero.
#pragma once
#include <glm/vec3.hpp>

namespace engine {
class GameObject;
}
class CharacterControllerr;

class HeroEffects {
public:
    static void RegisterTemplates();
    // Makes the scene's copies: the dust at the planks' parent `fort`, the inactive templates the
    // hero copies under `pool`, the aircraft and six explosion points over the field.
    static void Wire(CharacterControllerr* hero, engine::GameObject* fort, engine::GameObject* pool);
    // Where the planks' parent stands so that the death fire, at its fixed local point, burns at
    // `fireAt` on the fortification.
    static glm::vec3 PlankParentAt(glm::vec3 fireAt);
};
