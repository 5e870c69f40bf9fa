/*
 * A routine started in Start rescans at a fixed interval and refills one shared list, so readers
 * see the same result until the next scan. A scan narrows the colliders in range by health, angle
 * and life, and casts a ray last. ViewCast and DirFromAngle are separate helpers that leave the
 * list alone.
 */
#include "fpframework/ai/AIFieldOfView.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "fpframework/player/IHealthCallbacks.h"

namespace Korvane::AI {

namespace {
constexpr float kRefresh = 0.2f;
}

void AIFieldOfView::Start() { StartRoutine("FindTargetsWithDelay", FindTargetsWithDelay(kRefresh)); }

engine::Routine AIFieldOfView::FindTargetsWithDelay(float delay) {
    for (;;) {
        // Waiting comes first, so the list stays empty for the first 0.2 s.
        co_await engine::WaitSeconds(delay);
        FindVisibleTargets();
    }
}

void AIFieldOfView::FindVisibleTargets() {
    visibleTargets.clear();
    engine::Transform* self = GetTransform();
    const glm::vec3 from = self->Position();
    const glm::vec3 forward = self->Forward();
    for (engine::Collider* c : engine::Physics::OverlapSphere(from, viewRadius, targetMask)) {
        engine::Transform* target = c->GetTransform();
        if (target == self) continue;
        auto* health = c->GetGameObject()->GetComponent<IHealthCallbacks>();
        if (!health) continue;
        glm::vec3 to = target->Position() - from;
        float distance = glm::length(to);
        if (distance < 1e-6f) continue;
        glm::vec3 dir = to / distance;
        // Rounding can push the dot product just past 1, where acos gives NaN and a target dead
        // ahead would fail the angle test.
        float angle = glm::degrees(std::acos(glm::clamp(glm::dot(forward, dir), -1.f, 1.f)));
        // viewAngle is the whole cone: 90 accepts less than 45 degrees to either side. The ray
        // stops at the target's distance, so obstacles behind it don't hide it.
        if (angle < viewAngle / 2 && health->IsAlive() &&
            !engine::Physics::Raycast(from, dir, nullptr, distance, obstacleMask,
                                      engine::QueryTriggers::Ignore))
            visibleTargets.emplace_back(target);
    }
}

ViewCastInfo AIFieldOfView::ViewCast(float globalAngle) {
    glm::vec3 dir = DirFromAngle(globalAngle, true);
    engine::RaycastHit hit;
    const glm::vec3 from = GetTransform()->Position();
    if (engine::Physics::Raycast(from, dir, &hit, viewRadius, obstacleMask))
        return {true, hit.point, hit.distance, globalAngle};
    return {false, from + dir * viewRadius, viewRadius, globalAngle};
}

// Angle 0 points along +Z and 90 along +X; a local angle of 0 on a body yawed 90 therefore gives
// (1, 0, 0).
glm::vec3 AIFieldOfView::DirFromAngle(float a, bool angleIsGlobal) const {
    if (!angleIsGlobal) a += GetTransform()->EulerAngles().y;
    return {std::sin(glm::radians(a)), 0, std::cos(glm::radians(a))};
}

}  // namespace Korvane::AI
