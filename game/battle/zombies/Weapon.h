// Weapon: an armed zombie's shield or club for one birth. It absorbs shots on its zone until it
// breaks, and names the clips the zombie uses while it holds.
#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "foundation/AnimatorType.h"

namespace engine {
class BoxCollider;
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine
class ZombiesBasic;

class Weapon {
public:
    Weapon(engine::Transform* weaponL, engine::Transform* weaponR, ZombiesBasic* zombies);

    ZombiesBasic* zombies = nullptr;  // the owner, which outlives its weapon
    engine::Ref<engine::GameObject> weaponL;
    engine::Ref<engine::GameObject> weaponR;
    engine::Ref<engine::BoxCollider> weaponLBox;
    engine::Ref<engine::BoxCollider> weaponRBox;
    engine::Ref<engine::ParticleSystem> weaponExplode;
    float hP = 0.f;
    AnimatorType weaponIdel = AnimatorType::None;
    AnimatorType weaponWalk = AnimatorType::None;
    AnimatorType weaponRun = AnimatorType::None;
    AnimatorType weaponAttack = AnimatorType::None;
    engine::Tween Tween;

    AnimatorType WeaponIdel() const { return weaponIdel; }
    AnimatorType WeaponWalk() const { return weaponWalk; }
    AnimatorType WeaponRun() const { return weaponRun; }
    AnimatorType WeaponAttack() const { return weaponAttack; }
    float GethP() const { return hP; }

    // The weapon's hit points for an id: 2, 3, 5 or 5 times the zombie's for 500001 to 500004, else 0.
    static float GetWeaponHp(int id, float hp);
    void InfoReset();
    void SufferDamage(float damage);
    void ArmBroken(const std::string& tag);
    void StopAni() {}
    void PlayAni() {}
    void Die() {}
    void SetBoxRiby() {}
};
