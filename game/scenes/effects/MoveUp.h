// MoveUp: lowers its object, hides its children, then shows them one by one, each rising by a
// fixed step per frame back into place.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

class MoveUp : public engine::Component {
public:
    float time = 0.f;
    float waitTime = 0.002f;
    std::vector<engine::Ref<engine::GameObject>> gameObjects;
    bool CanUp = false;
    float x = 0.f, y = 0.f, z = 0.f;
    float speed = 0.f;

    engine::Routine WaitForPlayMove();
    engine::Routine MoveAndShow();
    engine::Routine MoveToTarget(engine::Ref<engine::GameObject> piece);

protected:
    void Start() override;
};
