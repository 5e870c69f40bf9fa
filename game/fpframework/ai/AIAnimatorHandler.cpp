/*
 * Lets the navigation agent lead while the object follows. LateUpdate measures how far the agent's
 * next position is from the object and turns that gap into the Speed and Direction parameters, and
 * OnAnimatorMove then places the object on that position.
 */
#include "fpframework/ai/AIAnimatorHandler.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "fpframework/ai/AIBehaviour.h"

namespace Korvane::AI {

namespace {
constexpr float kSmoothTime = 0.15f;
}

void AIAnimatorHandler::Awake() {
    animator = GetComponent<engine::Animator>();
    navMeshAgent = GetComponent<engine::NavMeshAgent>();
    behaviour = GetComponent<AIBehaviour>();
    inverseKinematics.Init(animator.Get());
    // The agent plans and steps; this component places the object.
    if (engine::NavMeshAgent* a = navMeshAgent.Get()) a->SetUpdatePosition(false);
}

// After the agent's step (the agents move after Update), so the delta is this frame's.
void AIAnimatorHandler::LateUpdate() {
    engine::NavMeshAgent* agent = navMeshAgent.Get();
    if (!agent || !agent->IsActiveAndEnabled()) return;
    engine::Transform* t = GetTransform();
    const float dt = engine::Time::DeltaTime();
    glm::vec3 delta = agent->NextPosition() - t->Position();
    // Projects the gap onto the object's own axes: x is sideways, y is forward.
    glm::vec2 local{glm::dot(t->Right(), delta), glm::dot(t->Forward(), delta)};
    // At a frame of 0.03 s the blend weight is 0.2; the cap of 1 stops long frames from
    // overshooting.
    smoothDeltaPosition = glm::mix(smoothDeltaPosition, local, std::min(1.f, dt / kSmoothTime));
    // With time frozen the last velocity is kept instead of dividing by zero.
    if (dt > 0.00001f) velocity = smoothDeltaPosition / dt;
    if (engine::Animator* a = animator.Get()) {
        a->SetFloat("Speed", velocity.y);
        a->SetFloat("Direction", velocity.x);
    }
}

void AIAnimatorHandler::OnAnimatorMove() {
    engine::NavMeshAgent* agent = navMeshAgent.Get();
    if (agent && agent->IsActiveAndEnabled()) GetTransform()->SetPosition(agent->NextPosition());
}

void AIAnimatorHandler::OnAnimatorIK(int) {
    inverseKinematics.FootIK();
    // Without a target the previous look target stays in use.
    if (AIBehaviour* b = behaviour.Get(); b && b->Target()) inverseKinematics.UpdateTarget(b->Target());
    if (inverseKinematics.LookTarget()) inverseKinematics.HeadIK();
}

}  // namespace Korvane::AI
