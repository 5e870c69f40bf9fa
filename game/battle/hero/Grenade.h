// Grenade: the hand grenade (explodes on its first contact) and the under-barrel grenade (armed
// by each launch: it explodes on contact or after 2 s, twice the launch's damage, smaller blast).
#pragma once
#include "battle/hero/Prop.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/routine/Routine.h"

class Grenade : public Prop, public engine::PhysicsListener {
public:
    std::shared_ptr<SkillData> MySkill;
    float damage = 0;  // set by the launcher
    bool HaveBoom = false;
    bool wait = false;  // fuse armed

    // `d` 0: a hand grenade. Otherwise a launch: re-armed with its 2 s fuse.
    void Boom(engine::GameObject* particle, float d);
    void SetPos();

    void OnCollisionEnter(const engine::Collision&) override { SetPos(); }
    void OnTriggerEnter(engine::Collider*) override { SetPos(); }

private:
    engine::Routine Fuse();
};
