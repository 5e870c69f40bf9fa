// Rote: a constant spin about the object's own axes at 90 degrees per second per unit of weight.
#pragma once
#include "engine/core/Component.h"

class Rote : public engine::Component {
public:
    float x = 0.f, y = 0.f, z = 0.f;
    float speed = 90.f;  // forced to 90 every frame

protected:
    void Update() override;
};
