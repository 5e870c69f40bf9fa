/*
 * Rebuilds the target every frame from the view's list, then chooses an action by distance. Start
 * must run first: it fetches the sibling components and binds the patrol and attack helpers to
 * them. Death is checked before anything else and ends the frame's work. Hits are noticed by
 * comparing health with the value stored earlier. Walking goes through the nav agent, while
 * turning writes the rotation directly.
 */
#include "fpframework/ai/AIBehaviour.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Rigidbody.h"

namespace Korvane::AI {

namespace {
// Slerp rate per second: in a 0.02 s frame a turn covers 0.06 of the remaining angle.
constexpr float kTurnDamping = 3;
}

void AIBehaviour::Start() {
    health = GetComponent<IHealthCallbacks>();
    fieldOfView = GetComponent<AIFieldOfView>();
    animatorHandler = GetComponent<AIAnimatorHandler>();
    navMeshAgent = GetComponent<engine::NavMeshAgent>();
    audioSource = GetComponent<engine::AudioSource>();
    _collider = GetComponent<engine::Collider>();
    patrolSystem.Initialize(GetTransform(), navMeshAgent.Get());
    attack.Initialize(audioSource.Get());
    SetKinematicAll(true);
    // Without this seed lastHealth would stay 0, and a living soldier's wounds would never
    // register as a drop.
    lastHealth = health ? static_cast<float>(health->Health()) : 0.f;
}

void AIBehaviour::Update() { AIHandler(); }

void AIBehaviour::SetKinematicAll(bool kinematic) {
    for (engine::Rigidbody* b : GetGameObject()->GetComponentsInChildren<engine::Rigidbody>(true))
        b->SetKinematic(kinematic);
}

void AIBehaviour::AIHandler() {
    if (!health) return;
    if (!health->IsAlive()) {
        // Latched so that later frames don't schedule the destruction again.
        if (!c_Bool) {
            if (engine::NavMeshAgent* a = navMeshAgent.Get()) a->SetEnabled(false);
            if (engine::Collider* c = _collider.Get()) c->SetEnabled(false);
            if (auto* animator = GetComponent<engine::Animator>()) animator->SetEnabled(false);
            // The animator is already off, so it can't pose the bones against the physics.
            SetKinematicAll(false);
            engine::Destroy(GetGameObject(), timeBeforeDestory);
            c_Bool = true;
        }
        return;
    }
    AIFieldOfView* view = fieldOfView.Get();
    target = nullptr;
    if (view)
        for (const auto& t : view->VisibleTargets())
            if (t.Get()) {
                target = t;
                break;
            }
    LookBehindByHit();
    engine::Transform* t = target.Get();
    if (!t) {
        patrolSystem.PatrolHandler();
        return;
    }
    const glm::vec3 targetPosition = t->Position();
    const float d = glm::distance(GetTransform()->Position(), targetPosition);
    // With shootDistance 1000, a target at 400 makes it back off and fire, one at 800 makes it
    // turn and fire, and one at 1200 is followed if maxFollowDistance allows.
    if (d <= shootDistance * 0.5f) {
        Retreat(targetPosition);
        attack.Shoot(targetPosition);
    } else if (d <= shootDistance) {
        LootAt(targetPosition, kTurnDamping);
        attack.Shoot(targetPosition);
    } else if (d <= maxFollowDistance) {
        if (engine::NavMeshAgent* a = navMeshAgent.Get()) a->SetDestination(targetPosition);
    } else {
        target = nullptr;
    }
}

void AIBehaviour::Retreat(const glm::vec3& from) {
    engine::NavMeshAgent* a = navMeshAgent.Get();
    if (!a) return;
    glm::vec3 self = GetTransform()->Position();
    glm::vec3 away = self - from;
    away.y = 0;
    // On the same spot there is no direction, and normalizing zero would give NaN, so it backs
    // straight away from its facing.
    if (glm::length(away) < 1e-6f) away = -GetTransform()->Forward();
    // Measured from the soldier, not the target: at 200 away with a range of 1000, the goal lies
    // 700 from the target.
    glm::vec3 goal = self + glm::normalize(away) * (shootDistance * 0.5f);
    glm::vec3 onMesh;
    auto* mesh = engine::World::Get().FindService<engine::NavMesh>();
    if (mesh && mesh->SamplePosition(goal, &onMesh, shootDistance)) goal = onMesh;
    a->SetDestination(goal);
}

void AIBehaviour::LookBehindByHit() {
    if (!health) return;
    const float now = static_cast<float>(health->Health());
    if (now >= lastHealth) return;
    engine::Transform* t = GetTransform();
    LootAt(t->Position() - t->Forward() * 2.f, kTurnDamping);
    lastHealth = now;
}

void AIBehaviour::LootAt(const glm::vec3& point, float damping) {
    engine::Transform* t = GetTransform();
    glm::vec3 dir = point - t->Position();
    // Flattened so the soldier only yaws and never tilts towards a higher or lower point.
    dir.y = 0;
    if (glm::length(dir) < 1e-6f) return;
    glm::quat look = glm::quatLookAtLH(glm::normalize(dir), glm::vec3(0, 1, 0));
    t->SetRotation(glm::slerp(t->Rotation(), look, engine::Time::DeltaTime() * damping));
}

}  // namespace Korvane::AI
