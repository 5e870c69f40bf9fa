// SmokeBomb: the cold bomb. It stays where it lands and opens its cold area (its first child) for
// the row's `Length`; each zombie entering the area is slowed once per bomb.
#pragma once
#include "battle/hero/Prop.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/routine/Routine.h"

class SmokeBomb : public Prop, public engine::PhysicsListener {
public:
    std::shared_ptr<SkillData> MySkill;
    engine::Ref<engine::GameObject> rangeObj;  // the cold area's trigger volume
    bool HaveBoom = false;

    void Boom(engine::GameObject* particle) { BoomParticle = particle; }
    void SetPos();
    // A zombie's "LeftFoot" entered the cold area.
    void SetReduceZom(engine::GameObject* obj);

    void OnCollisionEnter(const engine::Collision&) override;
    void OnTriggerEnter(engine::Collider*) override;

protected:
    void Awake() override;

private:
    void ReadLength();
    engine::Routine Chill();
};
