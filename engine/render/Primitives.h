// Primitives: scene objects with a primitive mesh and a lit colour, the pieces of composed models
// (a zombie is a capsule body, a sphere head and box arms under one root).
#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/render/Mesh.h"

namespace engine {

class GameObject;

GameObject* CreatePrimitive(PrimitiveType type, const std::string& name, const glm::vec4& color,
                            GameObject* parent = nullptr);
// A child primitive at a local position and scale: the usual step when composing a model.
GameObject* AddPart(GameObject* parent, PrimitiveType type, const std::string& name, const glm::vec4& color,
                    const glm::vec3& localPosition, const glm::vec3& localScale = glm::vec3(1.f));

}  // namespace engine
