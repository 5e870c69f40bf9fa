// SpriteRenderer: a textured rectangle in the world, facing the camera when it is a billboard.
// Drawn blended, far to near, after the opaque meshes.
#pragma once
#include <glm/glm.hpp>
#include <memory>

#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"

namespace engine {

class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<Sprite> sprite;  // none: a plain rectangle of `color`
    glm::vec4 color{1.f};
    glm::vec2 size{1.f, 1.f};  // world units, before the transform's scale
    bool billboard = true;     // else it lies in the object's XY plane, facing -Z
};

}  // namespace engine
