// AIBehaviour: a soldier's decision each frame: patrol without a target, chase it, turn and
// shoot within range (backing off when it is close), or fall as a ragdoll once dead.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "fpframework/ai/AIAnimatorHandler.h"
#include "fpframework/ai/AIAttack.h"
#include "fpframework/ai/AIFieldOfView.h"
#include "fpframework/ai/PatrolSystem.h"
#include "fpframework/player/IHealthCallbacks.h"

namespace Korvane::AI {

class AIBehaviour : public engine::Component {
public:
    float shootDistance = 0;
    float maxFollowDistance = 0;
    float timeBeforeDestory = 0;
    PatrolSystem patrolSystem;
    AIAttack attack;

    engine::Transform* Target() const { return target.Get(); }
    PatrolSystem& _PatrolSystem() { return patrolSystem; }
    AIAttack& Attack() { return attack; }
    IHealthCallbacks* Health() const { return health; }
    bool Dead() const { return c_Bool; }

    virtual void AIHandler();
    virtual void LookBehindByHit();
    void LootAt(const glm::vec3& target, float damping);

protected:
    void Start() override;
    void Update() override;

private:
    void SetKinematicAll(bool kinematic);
    // The nearest mesh point away from the target by half the shooting range.
    void Retreat(const glm::vec3& from);

    engine::Ref<engine::Transform> target;
    IHealthCallbacks* health = nullptr;  // a sibling component
    engine::Ref<AIFieldOfView> fieldOfView;
    engine::Ref<AIAnimatorHandler> animatorHandler;
    engine::Ref<engine::NavMeshAgent> navMeshAgent;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::Collider> _collider;
    float lastHealth = 0;
    bool c_Bool = false;
};

}  // namespace Korvane::AI
