// AIAnimatorHandler: feeds the soldier's animator its local speed and direction from the agent,
// moves the soldier onto the agent's next position at the animator's root-motion moment, and
// places its feet and turns its head at the target in the IK pass.
#pragma once
#include <glm/glm.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/navigation/NavMeshAgent.h"
#include "fpframework/player/InverseKinematics.h"

namespace Korvane::AI {

class AIBehaviour;

class AIAnimatorHandler : public engine::Component, public engine::AnimatorCallbacks {
public:
    InverseKinematics inverseKinematics;
    bool isAiming = false;
    bool isCrouching = false;

    float Speed() const { return velocity.y; }
    float Direction() const { return velocity.x; }
    engine::Animator* _Animator() const { return animator.Get(); }
    engine::NavMeshAgent* NavMeshAgent() const { return navMeshAgent.Get(); }
    AIBehaviour* Behaviour() const { return behaviour.Get(); }
    void OnAnimatorMove() override;
    void OnAnimatorIK(int layer) override;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    glm::vec2 smoothDeltaPosition{0};
    glm::vec2 velocity{0};
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::NavMeshAgent> navMeshAgent;
    engine::Ref<AIBehaviour> behaviour;
};

}  // namespace Korvane::AI
