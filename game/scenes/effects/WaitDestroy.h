// WaitDestroy: removes its object DestroyTime seconds after it starts.
#pragma once
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

class WaitDestroy : public engine::Component {
public:
    float DestroyTime = 0.f;

    engine::Routine BoomAndDestory();

protected:
    void Start() override { StartRoutine("BoomAndDestory", BoomAndDestory()); }
};
