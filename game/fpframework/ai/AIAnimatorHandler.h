// AIAnimatorHandler: moves the soldier along its agent's next position and feeds the animator
// its local speed and direction.
#pragma once
#include <glm/glm.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/navigation/NavMeshAgent.h"

namespace Korvane::AI {

class AIBehaviour;

class AIAnimatorHandler : public engine::Component {
public:
    bool isAiming = false;
    bool isCrouching = false;

    float Speed() const { return velocity.y; }
    float Direction() const { return velocity.x; }
    engine::Animator* _Animator() const { return animator.Get(); }

protected:
    void Awake() override;
    void Update() override;

private:
    glm::vec2 smoothDeltaPosition{0};
    glm::vec2 velocity{0};
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::NavMeshAgent> navMeshAgent;
};

}  // namespace Korvane::AI
