// Surface marks: per-surface mark templates and hit sounds, the pooled mark and its timer. Rays,
// physical bullets and melee weapons all mark through Decal::Instantiate.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/PhysicsTypes.h"
#include "fpframework/utility/UPoolObject.h"

namespace engine {
class AudioSource;
struct AudioClip;
struct PhysicsMaterial;
struct Sprite;
}  // namespace engine

namespace Korvane {

// One kind of surface. Mark templates are template paths, taken from the scene pool.
struct DecalParams {
    std::string name;
    std::shared_ptr<engine::PhysicsMaterial> physicMaterial;
    std::shared_ptr<engine::Sprite> texture;
    std::vector<std::string> HitDecal;
    std::vector<std::shared_ptr<engine::AudioClip>> HitSound;
};

class DecalInstance : public Utility::UPoolObject {};

// Returns its mark to the pool a while after each time it leaves the pool. The wait is a clock
// read every frame rather than a routine, so a mark taken again allocates nothing.
class DecalDestroyer : public engine::Component {
public:
    float lifeTime = 5;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    engine::Ref<DecalInstance> decal;
    double due = 0;
    int64_t enabledFrame = 0;
};

class Decal {
public:
    static void Instantiate(const std::vector<DecalParams>& decalParam, const engine::RaycastHit& hit,
                            engine::AudioSource* audioSource);
    static void Instantiate(const std::vector<DecalParams>& decalParam, const engine::Collision& collision,
                            const engine::ContactPoint& contactPoint, engine::AudioSource* audioSource);
    // The shared body of both forms.
    static void Instantiate(const std::vector<DecalParams>& decalParam, engine::Collider* collider,
                            const glm::vec3& point, const glm::vec3& normal,
                            engine::AudioSource* audioSource);
};

}  // namespace Korvane
