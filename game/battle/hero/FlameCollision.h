// FlameCollision: the flame thrower's damage box, switched on for 0.02 s per shot. A zombie in it
// is hurt on the zone that touched it, at most once per `Time` (the gun's shot interval).
#pragma once
#include <vector>

#include "battle/hero/Prop.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/routine/Routine.h"

class ZombiesBasic;

class FlameCollision : public Prop, public engine::PhysicsListener {
public:
    float FlameDamage = 0;
    float Time = 0;
    std::vector<engine::Ref<ZombiesBasic>> transforms;  // hurt within the last `Time`

    void SetInfo(float damage, float time);

    // The engine reports only the entry on the step a zone comes in: it counts as a stay, or a
    // 0.02 s window that spans one step would hurt nothing.
    void OnTriggerEnter(engine::Collider* other) override { Touch(other); }
    void OnTriggerStay(engine::Collider* other) override { Touch(other); }

protected:
    // A gun put away stops the forgetting routines: start afresh next time.
    void OnDisable() override { transforms.clear(); }

private:
    void Touch(engine::Collider* other);
    engine::Routine Forget(engine::Ref<ZombiesBasic> zombie, float seconds);
};
