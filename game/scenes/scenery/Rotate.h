// Rotate: turns about the world y axis at 100 degrees per second, keeping its x and z angles.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

class Rotate : public engine::Component {
public:
    glm::vec3 angle{0.f};

protected:
    void Start() override;
    void Update() override;
};
