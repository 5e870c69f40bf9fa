// WeaponZombies: a walking zombie with a weapon that takes the shots on its zone until it breaks;
// while it holds the zombie uses the weapon's clips and keeps its head and arms.
#pragma once
#include "battle/zombies/Zombies.h"

class WeaponZombies : public Zombies {
public:
    engine::Ref<engine::Transform> weaponL;  // mounts, set on the template
    engine::Ref<engine::Transform> weaponR;
    engine::Ref<engine::GameObject> Weapon;  // set on the template; unused

    void AniCut() override;
    void Hide(const std::string& tag, float hp, const glm::vec3& pos, float dir) override;
    void StopAniOrWaitMinusSpeed(GameEnum::AniSpeedType type, float seconds) override;
    void Hit(const std::string& tag, float damage, const glm::vec3& pos, bool isAwared, float dir) override;
    using Zombies::Hit;
    void WeaponInfo() override;
    void WeaponDamage(float damage) override;

protected:
    void ResetOnDisable() override {}
};
