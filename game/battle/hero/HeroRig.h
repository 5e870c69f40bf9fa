// HeroRig: the hero's templates: the rig "Prefabs/Hero/CharacterControllerr" (scaled by 100,
// with the first-person camera holding the 27 gun models, the fire point, crosshair, intro and
// kill cameras) and the copies it spawns: tracer, hit marks, the PRO
// guns' sparks, the kill-shot trail and burst.
#pragma once
#include <array>

namespace engine {
class GameObject;
}
class CharacterControllerr;

class HeroRig {
public:
    static constexpr const char* RigPath = "Prefabs/Hero/CharacterControllerr";
    static constexpr float RigScale = 100.f;

    static void RegisterTemplates();
    // Gives the hero the scene's parts: the parent of loose tracers and marks (the kill-shot trail
    // and burst are made under it), the seven planks and its own "Player" collider.
    static void Wire(CharacterControllerr* hero, engine::GameObject* bulletPool,
                     const std::array<engine::GameObject*, 7>& planks);
};
