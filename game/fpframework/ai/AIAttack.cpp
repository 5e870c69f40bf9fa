/*
 * Carries out a soldier's gun and melee attacks as raycasts from the attack point towards a target
 * position, leaving a hit effect, damage and a push on whatever is struck. Initialize must run
 * first, because it stores the delays that the countdown restarts from.
 */
#include "fpframework/ai/AIAttack.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "fpframework/player/IHealthCallbacks.h"

namespace Korvane::AI {

void AIAttack::Initialize(engine::AudioSource* source) {
    audioSource = source;
    // Delay() counts the fields themselves down, so their configured values are kept here.
    s_Delay = {shoot.delay, melee.delay};
}

// Time passes only when this is called: with a delay of 0.5 and frames of 0.2 s, the third call
// returns true and the count restarts at reload.
bool AIAttack::Delay(float& delay, float reload) {
    delay -= engine::Time::DeltaTime();
    if (delay > 0) return false;
    delay = reload;
    return true;
}

void AIAttack::Ray(const Attack& attack, const glm::vec3& targetPosition) {
    engine::Transform* point = attackPoint.Get();
    if (!point) return;
    glm::vec3 to = targetPosition - point->Position();
    // A target on the attack point itself has no direction to normalize.
    if (glm::length(to) < 1e-6f) return;
    engine::RaycastHit hit;
    // Trigger volumes do not stop the ray, and a miss within range has no effect at all.
    if (!engine::Physics::Raycast(point->Position(), glm::normalize(to), &hit, attack.attackRange,
                                  engine::kAllLayers, engine::QueryTriggers::Ignore))
        return;
    Decal::Instantiate(attack.rayBullet.bulletHitEffects, hit, audioSource.Get());
    SendDamage(hit, attack.rayBullet.damage);
    // Only colliders with a rigidbody are pushed, along the attack point's forward axis rather
    // than the ray.
    if (hit.collider)
        if (engine::Rigidbody* body = hit.collider->AttachedRigidbody())
            body->AddForceAtPosition(point->Forward() * attack.attackImpulse, hit.point);
}

// The argument is used as a world position, from which Ray works out the direction.
void AIAttack::Shoot(const glm::vec3& direction) {
    if (!Delay(shoot.delay, s_Delay[0])) return;
    if (shoot.attackSound && audioSource) audioSource->PlayOneShot(shoot.attackSound);
    const int count = shoot.rayBullet.numberbullet;
    engine::Transform* point = attackPoint.Get();
    for (int i = 0; i < count; ++i) {
        // The turn changes the attack point only; each pellet still flies straight at the target.
        if (count > 1 && point) {
            float x = engine::Random::RangeFloat(-shoot.rayBullet.variance, shoot.rayBullet.variance);
            float y = engine::Random::RangeFloat(-shoot.rayBullet.variance, shoot.rayBullet.variance);
            point->SetLocalRotation(point->LocalRotation() * engine::Transform::EulerToQuat({x, y, 0}));
        }
        Ray(shoot, direction);
    }
    // Clears the turns that piled up pellet by pellet; the point's rest pose is taken to be no
    // local rotation.
    if (count > 1 && point) point->SetLocalRotation(glm::quat(1, 0, 0, 0));
    AttackParticleEffect();
}

void AIAttack::Impact(const glm::vec3& direction) {
    Delay(melee.delay, s_Delay[1]);
    if (melee.attackSound && audioSource) audioSource->PlayOneShot(melee.attackSound);
    Ray(melee, direction);
}

void AIAttack::SendDamage(const engine::RaycastHit& hit, int damage) {
    if (!hit.transform) return;
    // Health is looked up on the root object, so a hit on any child collider counts for the whole
    // character.
    if (auto* h = hit.transform->Root()->GetGameObject()->GetComponent<IHealthCallbacks>())
        h->TakeDamage(damage);
}

void AIAttack::AttackParticleEffect() {
    if (engine::ParticleSystem* p = muzzleFlash.Get()) p->Play();
    if (engine::ParticleSystem* p = cartridgeEjection.Get()) p->Play();
}

}  // namespace Korvane::AI
