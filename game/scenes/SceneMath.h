// Small vector and rotation helpers shared by the scene scripts (look rotations, angles, steps).
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace SceneMath {
// Positions closer than this (squared) count as equal.
constexpr float kSameSqr = 1e-10f;

// The rotation whose forward (+z) axis points along `forward`, with `up` as near up as it can.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = {0.f, 1.f, 0.f});
// Angle in degrees between two rotations.
float Angle(const glm::quat& a, const glm::quat& b);
// Component-wise linear blend, normalised (not spherical).
glm::quat Lerp(const glm::quat& a, const glm::quat& b, float t);
// Moves `from` towards `to` by at most `maxStep`.
glm::vec3 MoveTowards(const glm::vec3& from, const glm::vec3& to, float maxStep);
inline bool Same(const glm::vec3& a, const glm::vec3& b) {
    glm::vec3 d = a - b;
    return glm::dot(d, d) < kSameSqr;
}
}  // namespace SceneMath
