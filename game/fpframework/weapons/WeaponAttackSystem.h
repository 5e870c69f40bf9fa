// WeaponAttackSystem: the firing of one first-person weapon. While "Fire" is held it fires a shot
// per delay (instant rays or pooled bullets), spreading the muzzle and kicking the view per state.
#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/ParticleSystem.h"
#include "fpframework/ui/Crosshair.h"
#include "fpframework/weapons/PhysicsBullet.h"
#include "fpframework/weapons/RayBullet.h"
#include "fpframework/weapons/SpreadSystem.h"
#include "fpframework/weapons/WeaponReloadSystem.h"

namespace engine {
class AudioSource;
struct AudioClip;
class ParticleSystem;
}  // namespace engine

namespace Korvane {

namespace UI {
class Crosshair;
}
class WeaponReloadSystem;

enum class AttackType { RayCast = 0, Physics = 1 };
enum class ShootType { Default = 0, Fractional = 1 };
enum class BulletType { Default = 0, Fractional = 1 };

// Both handles start empty, so code that plays these effects has to test each one first.
struct FireEffects {
    engine::Ref<engine::ParticleSystem> muzzleFlash;
    engine::Ref<engine::ParticleSystem> cartridgeEjection;
};

// The attack steps are virtual, so a derived weapon can replace one and keep the others. The
// handles in the private part stay out of its reach; of those it can read only the physical bullet
// and the attack flag, through the public getters.
class WeaponAttackSystem : public engine::Component {
public:
    AttackType attackType = AttackType::RayCast;
    engine::Ref<engine::Transform> attackPoint;
    std::string bullet;  // template path of the physical bullet
    // Held by value, like the spread system below, so two weapons do not share shot settings or
    // spread state.
    RayBullet rayBullet;
    float delay = 0;
    float attackImpulse = 0;
    float attackRange = 0;
    // Shared ownership keeps the clip alive as long as this weapon refers to it, even if other
    // holders let go.
    std::shared_ptr<engine::AudioClip> attackSound;
    std::shared_ptr<engine::AudioClip> emptySound;
    FireEffects fireEffects;
    SpreadSystem spreadSystem;

    AttackType W_AttackType() const { return attackType; }
    engine::Transform* AttackPoint() const { return attackPoint.Get(); }
    const std::string& Bullet() const { return bullet; }
    const RayBullet& GetRayBullet() const { return rayBullet; }
    float Delay1() const { return delay; }
    // Returns the weapon's own object by mutable reference, so a change made by the caller affects
    // this weapon's later shots; the ray bullet's getter is const and allows reading only.
    SpreadSystem& GetSpreadSystem() { return spreadSystem; }
    PhysicsBullet* GetPhysicsBullet() const { return physicsBullet.Get(); }
    bool IsAttack() const { return isAttack; }

    virtual void AttackBehaviour();
    virtual void RayCastAttack();
    virtual void PhysicsAttack();
    virtual void Delay();
    virtual void SendDamage(const engine::RaycastHit& raycastHit, int damage);
    virtual void AttackParticleEffect();

protected:
    // An override of Awake or Update in a derived class replaces this one entirely unless it calls
    // it.
    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<WeaponReloadSystem> weaponReloadSystem;
    IWeaponAnimatorCallbacks* weaponAnimatorCallbacks = nullptr;  // a sibling component
    engine::Ref<UI::Crosshair> crosshair;
    engine::Ref<PhysicsBullet> physicsBullet;
    bool isAttack = false;
    float s_Delay = 0;
};

}  // namespace Korvane
