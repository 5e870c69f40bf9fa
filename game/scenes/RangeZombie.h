// RangeZombie: a zombie stand-in of the gun range: the real hit zones of a zombie on a still
// body that counts its hit points down, traces every hit and its death, and reports the kill.
#pragma once
#include <string>

#include "battle/zombies/ZombiesBasic.h"

namespace engine {
class GameObject;
}

class RangeZombie : public ZombiesBasic {
public:
    // A stand-in named `name` at `position`: 180 units tall, hit zones tagged as a zombie's,
    // its root on "Enemy"; with `weapon` it holds one in its right hand; `special` is its row's.
    static RangeZombie* Create(const std::string& name, const glm::vec3& position, float hp, bool weapon,
                               SpecialEnemy special);

    void Hit(const std::string& tag, float damage, const glm::vec3& pos, bool isAwared, float dir) override;
    // The air raid's hit: traced "area NAME DAMAGE".
    void Hit(float damage, bool isawared) override;
    // Traced "stun NAME S" or "slow NAME S".
    void StopAniOrWaitMinusSpeed(GameEnum::AniSpeedType type, float seconds) override;
    void FlameHit(float damage, bool isawared, float, const std::string& tag, const glm::vec3& pos) override {
        Hit(tag, damage, pos, isawared, 0.f);
    }
    void Info(int) override {}
    bool GetIsLock() override { return false; }
    void SetDie() override {}
    void OnUpdate() override {}
    float GetHp() override { return m_Hp; }
    void NewAniBrand() override {}

private:
    void TakeDamage(float damage);
};
