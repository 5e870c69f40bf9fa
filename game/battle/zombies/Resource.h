// Resource: warms the zombie pool for the player's next level when its scene starts.
#pragma once
#include "engine/core/Component.h"

class Resource : public engine::Component {
protected:
    void Awake() override;
};
