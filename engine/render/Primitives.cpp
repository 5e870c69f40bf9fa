/*
 * Builds ready-to-draw objects: a game object with a mesh renderer that holds a primitive mesh and
 * a lit material in the given colour. AddPart does this under a parent, then places and scales the
 * result.
 */
#include "engine/render/Primitives.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

GameObject* CreatePrimitive(PrimitiveType type, const std::string& name, const glm::vec4& color,
                            GameObject* parent) {
    GameObject* go = GameObject::Create(name, parent);
    auto* r = go->AddComponent<MeshRenderer>();
    r->SetMesh(Mesh::Primitive(type));
    r->SetMaterial(Material::Create(Shaders::Lit, color));
    return go;
}

GameObject* AddPart(GameObject* parent, PrimitiveType type, const std::string& name, const glm::vec4& color,
                    const glm::vec3& localPosition, const glm::vec3& localScale) {
    GameObject* go = CreatePrimitive(type, name, color, parent);
    // CreatePrimitive has already attached the parent, so both values are relative to it.
    go->GetTransform()->SetLocalPosition(localPosition);
    go->GetTransform()->SetLocalScale(localScale);
    return go;
}

}  // namespace engine
