// Footstep sounds by surface: a surface is a terrain texture or a physics material, and every
// list entry naming the surface under the player plays one of its clips.
#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioSource;
class Collider;
struct Sprite;
class Transform;
struct AudioClip;
struct PhysicsMaterial;
}  // namespace engine

namespace Korvane {

struct FootstepParam {
    std::string name;
    std::shared_ptr<engine::PhysicsMaterial> physicMaterial;
    std::shared_ptr<engine::Sprite> texture;
    std::vector<std::shared_ptr<engine::AudioClip>> FootStepsSound;
};

// What a collider's surface is: one of the two, or neither.
struct SurfaceType {
    std::shared_ptr<engine::Sprite> texture;
    std::shared_ptr<engine::PhysicsMaterial> material;
    explicit operator bool() const { return texture || material; }
    bool Matches(const FootstepParam& p) const {
        return (texture && p.texture == texture) || (material && p.physicMaterial == material);
    }
};

class SurfaceHelper {
public:
    // A terrain's dominant texture at the point, else the object's first collider's material.
    static SurfaceType GetSurfaceType(engine::Collider* collider, const glm::vec3& contactPos);
    // The terrain lookup without the kept alpha-map copy: a fresh copy each call.
    static SurfaceType GetSurfaceTypeUncached(engine::Collider* collider, const glm::vec3& contactPos);
};

class FootstepsSoundSystem {
public:
    // For a known collider (the ladder); the contact is the sound source's root position.
    static void Play(const std::vector<FootstepParam>& footstepParam, engine::Collider* collider,
                     engine::AudioSource* audioSource);
    // For whatever lies straight below the player.
    static void Play(const std::vector<FootstepParam>& footstepParam, engine::Transform* player,
                     engine::AudioSource* audioSource);
    // The entries that would play on `surface`, in list order.
    static std::vector<const FootstepParam*> Matching(const std::vector<FootstepParam>& list,
                                                      const SurfaceType& surface);
};

}  // namespace Korvane
