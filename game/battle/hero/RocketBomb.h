// RocketBomb: the RPG7's rocket. It goes off only when told (on arrival, or 3 s into a shot at
// nothing): a blast of radius 80, then back to its pool. Contacts do nothing.
#pragma once
#include "battle/hero/Prop.h"

namespace engine {
class BoxCollider;
}

class RocketBomb : public Prop {
public:
    float damage = 0;
    engine::Ref<engine::BoxCollider> Box;
    bool HaveBoom = false;

    // `auto_` is not used.
    void Boom(engine::GameObject* particle, float dd, bool auto_);
    void SetPos();
};
