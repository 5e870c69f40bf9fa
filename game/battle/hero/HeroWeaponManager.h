// HeroWeaponManager: the Hero-mode drop boxes, pooled as its children. A box appears where a
// zombie died, spins, and after a second jumps to the hero, where its gun or skill is granted.
#pragma once
#include <glm/vec3.hpp>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "foundation/TemplateAsset.h"

namespace engine {
class GameObject;
class Material;
class ParticleSystem;
class Transform;
}  // namespace engine

class HeroWeaponManager : public engine::Component {
public:
    static constexpr const char* BoxPath = "Prefabs/Hero/BoxItem";
    static void RegisterTemplates();

    void CreateBox(glm::vec3 startPos, bool weapon, glm::vec3 lastPos, int id);

    TemplateAsset BoxItem{BoxPath};
    std::shared_ptr<engine::Material> Green_Mat, Blue_Mat;
    glm::vec3 scalebig{3.f}, scalesmall{0.1f}, rotate{0.f, -3.f, 0.f};
    engine::Ref<engine::ParticleSystem> par;

protected:
    void Awake() override;

private:
    engine::Routine ItemRotate(engine::Ref<engine::Transform> tt);
};
