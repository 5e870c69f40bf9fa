// ShipController: a prototype ship that sails to a point, hands its settings to its turret and
// loses health to the other side's bullets ("Bullet-<ship name>"), sinking when it dies.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/routine/Routine.h"

namespace engine {
class Slider;
}

class ShipController : public engine::Component, public engine::PhysicsListener {
public:
    engine::Ref<engine::GameObject> TargetPos;
    engine::Ref<engine::GameObject> AllPaoTong;  // not read
    float MoveSpeed = 0.f;
    engine::Ref<engine::Slider> HpSlider;
    float Hp = 0.f;
    float TotalHp = 0.f;
    std::string DieEffect;  // template path; empty when not set
    bool Die = false;
    float DieEffectTime = 0.f;
    std::string CollisionEffect;
    float EffectTime = 0.f;
    engine::Ref<engine::GameObject> NowEnemy;
    float radius = 0.f;
    std::string Bullet;
    float MaxTime = 0.f;
    float FireStartTime = 0.f;
    engine::Ref<engine::GameObject> PaoTai;
    engine::Ref<engine::GameObject> PaoGuan;
    std::vector<std::string> aa{"", ""};

    static constexpr const char* kMountPath = "整个炮台";
    static constexpr const char* kBarrelPath = "整个炮台/炮管xxxxxxxxxxxxxxxxxxxxx1";

    void OnCollisionEnter(const engine::Collision& collision) override;

    engine::Routine MoveToTarget();
    engine::Routine ChangeHp(float reduceHp);
    engine::Routine EnemyDie(engine::Ref<engine::GameObject> effect);
    engine::Routine RecoverEffect(engine::Ref<engine::GameObject> effect);

protected:
    void Start() override;
    void Update() override;

private:
    void DeathStep();
};
