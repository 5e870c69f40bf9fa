/*
 * Forwards each static call, arguments unchanged, to the PhysicsWorld that Get returns; no state
 * is kept here. The queries sync moved transforms themselves before testing, so callers need no
 * SyncTransforms first.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

// On a miss, a zero direction or a maxDistance that is not above 0, it returns false and leaves
// hit untouched.
bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit* hit, float maxDistance,
                      LayerMask mask, QueryTriggers triggers) {
    return PhysicsWorld::Get().Raycast(origin, direction, hit, maxDistance, mask, triggers);
}

// The world hands the hits back sorted by distance, then by collider id.
std::vector<RaycastHit> Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance, LayerMask mask, QueryTriggers triggers) {
    return PhysicsWorld::Get().RaycastAll(origin, direction, maxDistance, mask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius, LayerMask mask,
                                              QueryTriggers triggers) {
    return PhysicsWorld::Get().OverlapSphere(center, radius, mask, triggers);
}

bool Physics::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit* hit,
                         float maxDistance, LayerMask mask, QueryTriggers triggers) {
    return PhysicsWorld::Get().SphereCast(origin, radius, direction, hit, maxDistance, mask, triggers);
}

glm::vec3 Physics::Gravity() { return PhysicsWorld::Get().Gravity(); }
// Also reapplies the settings of every body in the world.
void Physics::SetGravity(const glm::vec3& g) { PhysicsWorld::Get().SetGravity(g); }
void Physics::SyncTransforms() { PhysicsWorld::Get().SyncTransforms(); }

}  // namespace engine
