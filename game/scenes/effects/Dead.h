// Dead: a structure that hangs, falls under gravity and is then pulled down through the floor.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

class Dead : public engine::Component {
public:
    engine::Ref<engine::GameObject> Group1;
    std::vector<engine::Ref<engine::GameObject>> GroupList;
    float waitTimeForBoom = 0.f;
    float ddrag = 0.f;
    float waitTimeForDrop = 0.f;
    bool canAdd = false;  // not read

    engine::Routine BoomAndDrop();

protected:
    void Start() override;
};
