// GetBeTriggerObj: the cold bomb's area; slows each zombie whose "LeftFoot" enters it, once.
#pragma once
#include <vector>

#include "battle/hero/Prop.h"
#include "engine/physics/PhysicsTypes.h"

class SmokeBomb;

class GetBeTriggerObj : public Prop, public engine::PhysicsListener {
public:
    std::vector<engine::Ref<engine::GameObject>> haveBeSlowDownZom;
    engine::Ref<SmokeBomb> getObj;

    void OnTriggerEnter(engine::Collider* other) override;

protected:
    void Awake() override;
};
