// Physics queries: rays, sphere overlaps and sphere casts against the colliders of the loaded
// scenes, filtered by layer mask. Directions need not be of unit length.
#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Collider;

class Physics {
public:
    // The nearest hit along the ray. A ray that starts inside a collider does not report it.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit* hit = nullptr,
                        float maxDistance = kInfiniteDistance, LayerMask mask = kAllLayers,
                        QueryTriggers triggers = QueryTriggers::Collide);
    // Every collider the ray passes, one hit each, in no particular order.
    static std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                              float maxDistance = kInfiniteDistance,
                                              LayerMask mask = kAllLayers,
                                              QueryTriggers triggers = QueryTriggers::Collide);
    // Every collider touching or inside the sphere, each once.
    static std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius,
                                                LayerMask mask = kAllLayers,
                                                QueryTriggers triggers = QueryTriggers::Collide);
    // The first collider a sphere moving along the direction touches; colliders the sphere
    // already overlaps where it starts are not reported.
    static bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                           RaycastHit* hit = nullptr, float maxDistance = kInfiniteDistance,
                           LayerMask mask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide);
    static glm::vec3 Gravity();
    static void SetGravity(const glm::vec3& g);
    static void SyncTransforms();
};

}  // namespace engine
