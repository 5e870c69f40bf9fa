/*
 * Each frame Update either fires, clicks on an empty magazine, or lets the cooldown run. A shot
 * tilts the muzzle, sends rays or pooled bullets along it, takes one bullet from the reload
 * system, plays the effects and then kicks the view. The isAttack flag blocks both firing and
 * clicking until the delay has passed. Awake must gather the sibling components before it hands
 * them to the spread system.
 */
#include "fpframework/weapons/WeaponAttackSystem.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "fpframework/input/UInput.h"
#include "fpframework/player/FPController.h"
#include "fpframework/player/IHealthCallbacks.h"
#include "fpframework/ui/Crosshair.h"
#include "fpframework/utility/UPoolManager.h"
#include "fpframework/weapons/PhysicsBullet.h"
#include "fpframework/weapons/WeaponReloadSystem.h"

namespace Korvane {

namespace {
// Replaces the local rotation instead of adding to it, so tilts do not build up from pellet to
// pellet.
void TiltRandomly(engine::Transform* t, float variance) {
    float x = engine::Random::RangeFloat(-variance, variance);
    float y = engine::Random::RangeFloat(-variance, variance);
    t->SetLocalRotation(engine::Transform::EulerToQuat({x, y, 0}));
}
}  // namespace

void WeaponAttackSystem::Awake() {
    audioSource = GetComponent<engine::AudioSource>();
    weaponReloadSystem = GetComponent<WeaponReloadSystem>();
    weaponAnimatorCallbacks = GetComponent<IWeaponAnimatorCallbacks>();
    crosshair = GetComponent<UI::Crosshair>();
    // The bullet's settings are read from one pooled copy, made now and parked in the pool.
    if (attackType == AttackType::Physics && !bullet.empty())
        if (Utility::UPoolManager* pool = Utility::UPoolManager::Instance())
            if (PhysicsBullet* b =
                    pool->CreateObject<PhysicsBullet>(bullet, glm::vec3(0), glm::quat(1, 0, 0, 0))) {
                physicsBullet = b;
                b->Push();
            }
    // Camera and mouse look come from the controller on the root object; with no controller there
    // they stay null, and the spread system skips those parts of the kick.
    engine::Transform* camera = nullptr;
    NGMouseLook* look = nullptr;
    if (auto* controller = GetTransform()->Root()->GetGameObject()->GetComponent<FPController>()) {
        if (controller->Camera()) camera = controller->Camera()->GetTransform();
        look = &controller->MouseLook();
    }
    spreadSystem.Initialize(camera, look, attackPoint.Get(), weaponAnimatorCallbacks);
    // The delay field itself is counted down, so the configured value is kept here for the reset.
    s_Delay = delay;
}

void WeaponAttackSystem::Update() { AttackBehaviour(); }

void WeaponAttackSystem::AttackBehaviour() {
    WeaponReloadSystem* reload = weaponReloadSystem.Get();
    if (!reload) return;
    // Holding the button repeats the shot as soon as the cooldown ends, while the empty click
    // below needs a fresh press.
    if (UInput::GetButton("Fire") && !isAttack && reload->bulletCount > 0 && !reload->isReloading) {
        spreadSystem.BulletSpreadProcessing();
        if (attackSound && audioSource) audioSource->PlayOneShot(attackSound);
        if (attackType == AttackType::RayCast)
            RayCastAttack();
        else
            PhysicsAttack();
        // One bullet is spent per shot, however many pellets it sends out.
        reload->SetBulletCount(reload->bulletCount - 1);
        AttackParticleEffect();
        spreadSystem.CameraSpreadProcessing();
        isAttack = true;
        // The cooldown already loses this frame's time here. With a delay of 0.1 and frames of
        // 0.04 s it goes 0.06, 0.02, -0.02 and resets, so the next shot comes three frames after
        // this one.
        Delay();
    } else if (UInput::GetButtonDown("Fire") && !isAttack && reload->bulletCount <= 0 &&
               !reload->isReloading) {
        if (emptySound && audioSource) audioSource->PlayOneShot(emptySound);
        isAttack = true;
        Delay();
    } else {
        Delay();
    }
}

void WeaponAttackSystem::RayCastAttack() {
    engine::Transform* muzzle = attackPoint.Get();
    if (!muzzle) return;
    for (int i = 0; i < rayBullet.numberbullet; ++i) {
        // Several pellets each get their own tilt, which overrides the one from
        // BulletSpreadProcessing; a single pellet keeps that one.
        if (rayBullet.numberbullet > 1) TiltRandomly(muzzle, rayBullet.variance);
        engine::RaycastHit hit;
        const glm::vec3 forward = muzzle->Forward();
        if (!engine::Physics::Raycast(muzzle->Position(), forward, &hit, attackRange)) continue;
        Decal::Instantiate(rayBullet.bulletHitEffects, hit, audioSource.Get());
        SendDamage(hit, rayBullet.damage);
        if (hit.collider)
            if (engine::Rigidbody* body = hit.collider->AttachedRigidbody())
                body->AddForceAtPosition(forward * attackImpulse, hit.point, engine::ForceMode::Force);
    }
    // Puts the muzzle back to straight so the last pellet's tilt does not remain on it.
    if (rayBullet.numberbullet > 1) muzzle->SetLocalRotation(glm::quat(1, 0, 0, 0));
}

void WeaponAttackSystem::PhysicsAttack() {
    engine::Transform* muzzle = attackPoint.Get();
    Utility::UPoolManager* pool = Utility::UPoolManager::Instance();
    if (!muzzle || !pool || bullet.empty()) return;
    const PhysicsBullet* settings = physicsBullet.Get();
    // Without a settings copy the count is 1, which also means settings is never null where the
    // variance is read below.
    const int count = settings ? settings->numberBullet : 1;
    for (int i = 0; i < count; ++i) {
        if (count > 1) TiltRandomly(muzzle, settings->variance);
        // Position and rotation are read after the tilt, so both the bullet's orientation and its
        // impulse follow this pellet's direction.
        PhysicsBullet* b = pool->PopOrCreate<PhysicsBullet>(bullet, muzzle->Position(), muzzle->Rotation());
        if (!b) continue;
        if (engine::Rigidbody* body = b->Body())
            body->AddForce(muzzle->Forward() * attackImpulse, engine::ForceMode::Impulse);
    }
    if (count >= 2) muzzle->SetLocalRotation(glm::quat(1, 0, 0, 0));
}

// Does nothing unless an attack is cooling down. Time past zero is dropped, not credited to the
// next shot.
void WeaponAttackSystem::Delay() {
    if (!isAttack) return;
    delay -= engine::Time::DeltaTime();
    if (delay <= 0) {
        isAttack = false;
        delay = s_Delay;
    }
}

void WeaponAttackSystem::SendDamage(const engine::RaycastHit& raycastHit, int damage) {
    if (!raycastHit.transform) return;
    // Health is looked up on the root of what was hit, so a ray that strikes a child part still
    // reaches the character above it.
    auto* health = raycastHit.transform->Root()->GetGameObject()->GetComponent<IHealthCallbacks>();
    if (!health) return;
    health->TakeDamage(damage);
    // The hit marker appears only for targets that have health, not for walls.
    if (UI::Crosshair* c = crosshair.Get()) c->HitEffect();
}

void WeaponAttackSystem::AttackParticleEffect() {
    if (engine::ParticleSystem* p = fireEffects.muzzleFlash.Get()) p->Play();
    if (engine::ParticleSystem* p = fireEffects.cartridgeEjection.Get()) p->Play();
}

}  // namespace Korvane
