/*
 * Start launches one coroutine that does all the work: it waits out the fuse, gathers the
 * colliders around the point recorded before the wait, and handles them in turn before destroying
 * its own object. Health and body are looked up on the collider's own object, so an object with
 * two colliders in range is hit twice.
 */
#include "fpframework/weapons/Grenade.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "fpframework/ShakeCamera.h"
#include "fpframework/player/IHealthCallbacks.h"

namespace Korvane {

namespace {
constexpr float kMaxShake = 0.55f;
constexpr float kUpwardsModifier = 3;
}  // namespace

void Grenade::Start() { StartRoutine("Explosion", Explosion(time)); }

engine::Routine Grenade::Explosion(float fuse) {
    const glm::vec3 at = GetTransform()->Position();
    co_await engine::WaitSeconds(fuse);
    // Held by handle: a collider destroyed during the frames below is skipped.
    std::vector<engine::Ref<engine::Collider>> colliders;
    // The set is fixed when the fuse ends: a collider that moves out of the radius during the
    // later frames still takes damage.
    for (engine::Collider* c : engine::Physics::OverlapSphere(at, damageRadius)) colliders.emplace_back(c);
    if (!effect.empty())
        if (engine::GameObject* fx = engine::Templates::Instantiate(effect, at, glm::quat(1, 0, 0, 0)))
            if (auto* p = fx->GetComponentInChildren<engine::ParticleSystem>()) p->Play();
    for (const engine::Ref<engine::Collider>& ref : colliders) {
        engine::Collider* c = ref.Get();
        if (!c) continue;
        engine::GameObject* go = c->GetGameObject();
        // Only the camera shake uses the distance here; damage is the same at the centre and at
        // the edge.
        const float distance = glm::distance(at, c->GetTransform()->Position());
        if (ShakeCamera* shake = ShakeCamera::Instance())
            shake->AddShakeEvent(ShakeCamera::ExplosionShakeProperties(shakeRadius, distance, 0, kMaxShake));
        if (auto* h = go->GetComponent<IHealthCallbacks>()) h->TakeDamage(damage);
        if (auto* body = go->GetComponent<engine::Rigidbody>())
            body->AddExplosionForce(power, at, damageRadius, kUpwardsModifier);
        // Skipped colliders cost no frame, so five live ones spread the blast over five frames.
        co_await engine::NextFrame();
    }
    engine::Destroy(GetGameObject());
}

}  // namespace Korvane
