/*
 * Keeps an index into the points and, on each PatrolHandler call, either heads for that point or
 * picks the next one on arrival. Initialize supplies the transform and agent, without which
 * nothing moves.
 */
#include "fpframework/ai/PatrolSystem.h"

#include "engine/core/Random.h"

namespace Korvane {

void PatrolSystem::Initialize(engine::Transform* t, engine::NavMeshAgent* agent) {
    transform = t;
    navMeshAgent = agent;
    if (points.empty()) return;
    point = patrolType == PatrolType::Sequential
                ? 0
                : engine::Random::RangeExclusive(0, static_cast<int>(points.size()));
}

void PatrolSystem::PatrolHandler() {
    if (points.empty()) return;
    if (patrolType == PatrolType::Random)
        RandomPatrol();
    else
        SequentialPatrol();
}

bool PatrolSystem::HeadForPoint() {
    engine::Transform* self = transform.Get();
    // The points can be replaced after Initialize, so an index outside the new list falls back to
    // 0.
    if (point < 0 || point >= static_cast<int>(points.size())) point = 0;
    engine::Transform* target = points[point].Get();
    // Reports "not there yet", so callers keep the index.
    if (!self || !target) return true;
    if (glm::distance(self->Position(), target->Position()) <= updatePointDistance) return false;
    // Asks for a path only when the destination differs or the path is gone, which also resumes
    // the patrol after a chase.
    if (engine::NavMeshAgent* a = navMeshAgent.Get())
        if (a->Destination() != target->Position() || !a->HasPath()) a->SetDestination(target->Position());
    return true;
}

void PatrolSystem::RandomPatrol() {
    if (!HeadForPoint()) point = engine::Random::RangeExclusive(0, static_cast<int>(points.size()));
}

void PatrolSystem::SequentialPatrol() {
    // Wraps round: with three points, 2 is followed by 0.
    if (!HeadForPoint()) point = (point + 1) % static_cast<int>(points.size());
}

}  // namespace Korvane
