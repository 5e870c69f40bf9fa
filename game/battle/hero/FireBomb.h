// FireBomb: stays where it lands and burns: area damage every `Cd` of its frame-counted clock
// until `Length` has passed.
#pragma once
#include "battle/hero/Prop.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/routine/Routine.h"

class FireBomb : public Prop, public engine::PhysicsListener {
public:
    std::shared_ptr<SkillData> MySkill;
    bool HaveBoom = false;

    void Boom(engine::GameObject* particle) { BoomParticle = particle; }
    void SetPos();

    void OnCollisionEnter(const engine::Collision&) override;
    void OnTriggerEnter(engine::Collider* other) override;

private:
    engine::Routine Burn();
};
