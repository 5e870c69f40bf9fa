/*
 * A flight begins in OnEnable and ends with Push, called either by the lifetime routine or by a
 * collision when destroyOnHit is set. A collision leaves its mark first, then damages the object
 * struck, then applies the blast around the bullet's position, and only after that gives the
 * bullet back.
 */
#include "fpframework/weapons/PhysicsBullet.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "fpframework/player/IHealthCallbacks.h"

namespace Korvane {

namespace {
constexpr float kUpwardsModifier = 3;
}

void PhysicsBullet::Awake() {
    UPoolObject::Awake();
    audioSource = GetComponent<engine::AudioSource>();
}

// Every activation is one flight: a bullet taken again from the pool starts at rest and gets a
// fresh lifetime (deactivation in the pool ends the previous one).
void PhysicsBullet::OnEnable() {
    // WeaponAttackSystem adds its impulse to a bullet just taken from the pool, so speed left from
    // the last flight would add to the new shot.
    if (engine::Rigidbody* body = Body()) {
        body->SetVelocity(glm::vec3(0));
        body->SetAngularVelocity(glm::vec3(0));
    }
    StartRoutine("Lifetime", Lifetime());
}

engine::Routine PhysicsBullet::Lifetime() {
    co_await engine::WaitSeconds(lifetime);
    Push();
}

engine::Rigidbody* PhysicsBullet::Body() const { return GetComponent<engine::Rigidbody>(); }

void PhysicsBullet::OnCollisionEnter(const engine::Collision& collision) {
    if (!GetGameObject()->ActiveInHierarchy()) return;  // pushed by an earlier contact this step
    const engine::ContactPoint contact =
        collision.contacts.empty() ? engine::ContactPoint{} : collision.contacts[0];
    Decal::Instantiate(bulletHitEffects, collision, contact, audioSource.Get());
    OnHitDamage(collision, damage);
    ExplosionForce(power, radius);
    // With destroyOnHit off the bullet stays active, and each new collision marks, damages and
    // pushes again until the lifetime runs out.
    if (destroyOnHit) Push();
}

void PhysicsBullet::OnHitDamage(const engine::Collision& collision, int amount) {
    if (!collision.gameObject) return;
    if (auto* h = collision.gameObject->GetComponent<IHealthCallbacks>()) h->TakeDamage(amount);
}

void PhysicsBullet::ExplosionForce(float force, float r) {
    const glm::vec3 at = GetTransform()->Position();
    // Damage is the full amount anywhere inside r; only the push is given the centre and radius.
    for (engine::Collider* c : engine::Physics::OverlapSphere(at, r)) {
        engine::GameObject* go = c->GetGameObject();
        if (auto* h = go->GetComponent<IHealthCallbacks>()) h->TakeDamage(damage);
        if (auto* body = go->GetComponent<engine::Rigidbody>())
            body->AddExplosionForce(force, at, r, kUpwardsModifier);
    }
}

}  // namespace Korvane
