// PaoTongScript: a turret barrel; fires the ship's bullet while its ship has a target, recoils
// after every cycle and waits a random pause between ShootTime and MaxTime.
#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace engine {
class Rigidbody;
}

class PaoTongScript : public engine::Component {
public:
    engine::Ref<engine::GameObject> StartPoint;
    std::string Bullet;
    engine::Ref<engine::GameObject> TargetPos;
    std::string FireEffect;
    float EffectTime = 0.f;
    float ShootTime = 0.f;
    float MaxTime = 0.f;
    int BulletNum = 0;
    int ShootSpeed = 0;
    glm::vec3 startPos{0.f};
    engine::Ref<engine::Rigidbody> rd;
    int shots = 0;  // the firing routine's counter: one per shot fired, bounded by BulletNum

    engine::Routine Shoot();
    engine::Routine Move1();
    engine::Routine Move2();
    engine::Routine RecoverEffect(engine::Ref<engine::GameObject> effect);
    engine::Routine LimitRecoverObj(engine::Ref<engine::GameObject> bullet);

protected:
    void Start() override;

private:
    void Fire();
};
