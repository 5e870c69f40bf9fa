// RotateObject: turns about the world up axis at 15 degrees per second.
#pragma once
#include "engine/core/Component.h"

class RotateObject : public engine::Component {
protected:
    void Update() override;
};
