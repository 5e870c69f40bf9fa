// TargetScript: a static practice target with a health bar; only objects named exactly "Bullet"
// hurt it, 10 health per hit at 1 per frame.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/routine/Routine.h"

namespace engine {
class Slider;
class Camera;
}  // namespace engine

class TargetScript : public engine::Component, public engine::PhysicsListener {
public:
    std::string CollisionEffect;
    float EffectTime = 0.f;
    std::string DieEffect;
    float DieEffectTime = 0.f;
    engine::Ref<engine::Slider> HpSlider;
    float Hp = 0.f;
    float TotalHp = 0.f;
    bool Die = false;
    engine::Ref<engine::Camera> mainCamera;

    void OnCollisionEnter(const engine::Collision& collision) override;

    engine::Routine ChangeHp(float reduceHp);
    engine::Routine EnemyDie(engine::Ref<engine::GameObject> effect);
    engine::Routine RecoverEffect(engine::Ref<engine::GameObject> effect);

protected:
    void Start() override;
    void Update() override;

private:
    void DeathStep();
};
