// Fresh: shows the pieces of a hidden group one after another, each with a short particle effect.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

class Fresh : public engine::Component {
public:
    float StartTime = 0.f;
    float FreshTime = 0.f;
    std::string Effect;  // template path
    float EffectTime = 0.f;
    engine::Ref<engine::GameObject> Group;
    std::vector<engine::Ref<engine::GameObject>> GroupList;
    float x = 0.f, y = 0.f, z = 0.f;

    engine::Routine WaitToFresh();
    engine::Routine AddEffect(engine::Ref<engine::GameObject> piece);

protected:
    void Start() override;
};
