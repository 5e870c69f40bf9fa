// Light: a directional light (along its object's forward axis) or a point light with a range.
// A disabled component or inactive object gives no light.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

enum class LightType { Directional, Point };

class Light : public Component {
public:
    LightType type = LightType::Directional;
    glm::vec3 color{1.f};
    float intensity = 1.f;
    float range = 10.f;  // point lights: no light beyond this distance
};

}  // namespace engine
