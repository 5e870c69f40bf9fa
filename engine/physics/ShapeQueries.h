// Exact ray and sphere tests against the simple shapes (sphere, capsule, box) at a Bullet object's
// placement, in closed form. Queries use them in place of Bullet's iterative convex tests, which
// cost more and round the hit point and normal; other shapes are left to Bullet.
#pragma once
#include <glm/glm.hpp>

class btCollisionShape;
class btTransform;

namespace engine {

enum class ShapeTest { Miss, Hit, Unhandled };

struct ShapeRayHit {
    float distance = 0.f;
    glm::vec3 normal{0.f};  // unit, outward at the hit point
};

// The ray from `origin` along the unit `dir`, up to `reach`. A ray that starts inside the shape
// misses it; one that starts on its surface going in hits it at distance 0.
ShapeTest RayVsShape(const btCollisionShape& shape, const btTransform& place, const glm::vec3& origin,
                     const glm::vec3& dir, float reach, ShapeRayHit& out);

// Whether the sphere touches the shape or holds part of it.
ShapeTest SphereVsShape(const btCollisionShape& shape, const btTransform& place, const glm::vec3& center,
                        float radius);

}  // namespace engine
