/*
 * Moves single bones of a posed skeleton through their world transforms. PlaceBone blends a bone
 * toward a goal's position and rotation, and TurnBoneTowards aims its forward axis at a point with
 * the help of FromToRotation. Both start from the bone's current transform, so the pose must be in
 * place before they run, and a second call adds to the first.
 */
#include "engine/animation/HumanPose.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;
}

glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to) {
    const float lf = glm::length(from), lt = glm::length(to);
    if (lf < 1e-6f || lt < 1e-6f) return {1, 0, 0, 0};
    const glm::vec3 a = from / lf, b = to / lt;
    const float d = glm::dot(a, b);
    if (d < -0.999999f) {
        // Opposite: half a turn about any axis square to `a`.
        glm::vec3 axis = glm::cross(glm::vec3(1, 0, 0), a);
        if (glm::length(axis) < 1e-4f) axis = glm::cross(glm::vec3(0, 1, 0), a);
        return glm::angleAxis(kPi, glm::normalize(axis));
    }
    const glm::vec3 c = glm::cross(a, b);
    // The quaternion (1 + d, c) points the same way as the half-angle one, so normalising gives
    // the arc without trigonometry: at 90 degrees, (1, axis) becomes (0.707, 0.707 axis).
    return glm::normalize(glm::quat(1.f + d, c.x, c.y, c.z));
}

void PlaceBone(Transform& bone, const IKGoal& goal) {
    const float wp = std::clamp(goal.positionWeight, 0.f, 1.f);
    const float wr = std::clamp(goal.rotationWeight, 0.f, 1.f);
    if (wp > 0.f) bone.SetPosition(glm::mix(bone.Position(), goal.position, wp));
    if (wr > 0.f)
        bone.SetRotation(glm::normalize(glm::slerp(bone.Rotation(), glm::normalize(goal.rotation), wr)));
}

void TurnBoneTowards(Transform& bone, const glm::vec3& target, float weight, float clampWeight) {
    weight = std::clamp(weight, 0.f, 1.f);
    glm::vec3 to = target - bone.Position();
    if (weight <= 0.f || glm::length(to) < 1e-4f) return;
    const glm::vec3 forward = bone.Forward();
    to = glm::normalize(to);
    const float angle = std::acos(std::clamp(glm::dot(forward, to), -1.f, 1.f));
    // A clampWeight of 0.5 gives 90 degrees: a target 120 degrees off uses 0.75 of the arc, and
    // weight 0.5 then turns the bone by 45.
    const float limit = kPi * (1.f - std::clamp(clampWeight, 0.f, 1.f));
    glm::quat turn = FromToRotation(forward, to);
    // Past the limit the bone turns only as far as the limit along the same arc.
    if (angle > limit)
        turn = limit <= 0.f ? glm::quat(1, 0, 0, 0) : glm::slerp(glm::quat(1, 0, 0, 0), turn, limit / angle);
    bone.SetRotation(glm::normalize(glm::slerp(glm::quat(1, 0, 0, 0), turn, weight) * bone.Rotation()));
}

}  // namespace engine
