// FlashBomb: on its first contact, stuns every zombie within 120 units and flashes the view white.
#pragma once
#include "battle/hero/Prop.h"
#include "engine/physics/PhysicsTypes.h"

class FlashBomb : public Prop, public engine::PhysicsListener {
public:
    std::shared_ptr<SkillData> MySkill;
    bool HaveBoom = false;

    void Boom(engine::GameObject* particle) { BoomParticle = particle; }
    void SetPos();

    void OnCollisionEnter(const engine::Collision&) override { SetPos(); }
    void OnTriggerEnter(engine::Collider*) override { SetPos(); }
};
