// HeroEffects: the battle's explosion, fire, cold, shield and plank-dust particles, the air-raid
// aircraft with its explosion points and the red far-hit image, as templates, and their wiring
// into a battle scene's hero.
#pragma once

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
};
