#include "fpframework/ai/AIAnimatorHandler.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Korvane::AI {

namespace {
constexpr float kSmoothTime = 0.15f;
}

void AIAnimatorHandler::Awake() {
    animator = GetComponent<engine::Animator>();
    navMeshAgent = GetComponent<engine::NavMeshAgent>();
    // The agent plans and steps; this component places the object.
    if (engine::NavMeshAgent* a = navMeshAgent.Get()) a->SetUpdatePosition(false);
}

void AIAnimatorHandler::Update() {
    engine::NavMeshAgent* agent = navMeshAgent.Get();
    if (!agent || !agent->IsActiveAndEnabled()) return;
    engine::Transform* t = GetTransform();
    const float dt = engine::Time::DeltaTime();
    glm::vec3 delta = agent->NextPosition() - t->Position();
    glm::vec2 local{glm::dot(t->Right(), delta), glm::dot(t->Forward(), delta)};
    smoothDeltaPosition = glm::mix(smoothDeltaPosition, local, std::min(1.f, dt / kSmoothTime));
    if (dt > 0.00001f) velocity = smoothDeltaPosition / dt;
    if (engine::Animator* a = animator.Get()) {
        a->SetFloat("Speed", velocity.y);
        a->SetFloat("Direction", velocity.x);
    }
    // Root motion: the object follows the agent.
    t->SetPosition(agent->NextPosition());
}

}  // namespace Korvane::AI
