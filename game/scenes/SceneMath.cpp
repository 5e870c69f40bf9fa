/*
 * Builds and compares rotations and steps positions, as pure functions without shared state.
 */
#include "scenes/SceneMath.h"

#include <algorithm>
#include <cmath>

namespace SceneMath {

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    // A direction of almost no length cannot be normalised, so it yields the identity rotation.
    if (glm::length(forward) < 1e-6f) return glm::quat(1.f, 0.f, 0.f, 0.f);
    glm::vec3 f = glm::normalize(forward);
    glm::vec3 u = up;
    // Parallel axes would give a zero cross product and NaN after normalising.
    if (std::abs(glm::dot(f, glm::normalize(u))) > 0.9999f) u = {0.f, 0.f, 1.f};
    // Left-handed basis, as Transform::LookAt builds it.
    glm::vec3 r = glm::normalize(glm::cross(u, f));
    glm::vec3 v = glm::cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, v, f)));
}

float Angle(const glm::quat& a, const glm::quat& b) {
    // q and -q are the same rotation, hence abs; the cap keeps rounding from pushing acos out of
    // range.
    float d = std::min(std::abs(glm::dot(a, b)), 1.f);
    return glm::degrees(2.f * std::acos(d));
}

glm::quat Lerp(const glm::quat& a, const glm::quat& b, float t) {
    // Blend on the near hemisphere so the turn takes the short way.
    glm::quat bb = glm::dot(a, b) < 0.f ? -b : b;
    return glm::normalize(glm::quat(a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t, a.y + (bb.y - a.y) * t,
                                    a.z + (bb.z - a.z) * t));
}

glm::vec3 MoveTowards(const glm::vec3& from, const glm::vec3& to, float maxStep) {
    glm::vec3 d = to - from;
    float len = glm::length(d);
    // Returning the target itself avoids overshoot and division by zero.
    if (len <= maxStep || len == 0.f) return to;
    return from + d / len * maxStep;
}

}  // namespace SceneMath
