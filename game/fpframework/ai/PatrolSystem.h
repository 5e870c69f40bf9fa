// PatrolSystem: walks a soldier between patrol points, at random or in order.
#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"

namespace Korvane {

enum class PatrolType { Random = 0, Sequential = 1 };

class PatrolSystem {
public:
    virtual ~PatrolSystem() = default;
    PatrolType patrolType = PatrolType::Random;
    std::vector<engine::Ref<engine::Transform>> points;
    float updatePointDistance = 0;
    int point = 0;

    virtual void Initialize(engine::Transform* transform, engine::NavMeshAgent* navMeshAgent);
    virtual void PatrolHandler();
    virtual void RandomPatrol();
    virtual void SequentialPatrol();

private:
    // True while the current point is still farther than the arrival radius (and heads there).
    bool HeadForPoint();
    engine::Ref<engine::Transform> transform;
    engine::Ref<engine::NavMeshAgent> navMeshAgent;
};

}  // namespace Korvane
