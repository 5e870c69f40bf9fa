// PropTemplates: the props' objects. The four throwables gun 1's hand holds, the rocket, the
// under-barrel grenade, the flame box and the explosive barrel: each a primitive on layer
// "Enemy" (the hero's rays pass them) with its collider, rigid body and prop.
#pragma once
#include <glm/glm.hpp>
#include <string>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class PropTemplates {
public:
    static constexpr const char* GrenadePath = "Prefabs/Hero/Grenade";
    static constexpr const char* ColdBombPath = "Prefabs/Hero/冷气弹";
    static constexpr const char* FlashBombPath = "Prefabs/Hero/闪光弹";
    static constexpr const char* FireBombPath = "Prefabs/Hero/燃烧弹";
    static constexpr const char* RocketPath = "Prefabs/Hero/Rocket";
    static constexpr const char* LiuDanPath = "Prefabs/Hero/LiuDan";
    static constexpr float LiuDanSize = 5.f;  // the grenade's diameter

    static void Register();
    // The flame gun's damage box under `parent`: a trigger reaching `reach` model units ahead of
    // `at`, switched off until a pulse.
    static engine::GameObject* AddFlameBox(engine::GameObject* parent, glm::vec3 at, float reach);
    // An explosive barrel tagged "FireBottle" with its blast damage.
    static engine::GameObject* MakeBarrel(const std::string& name, glm::vec3 at, float damage);
};
