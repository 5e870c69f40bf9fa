// Templates are code: builder functions registered under resource paths such as
// "Prefabs/UIPanelType/UIShopPanel". Instantiating one runs its builder; the copy's root is
// named "<template name>(Clone)" and its children keep their exact names.
#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

namespace engine {

class GameObject;
class Transform;

class Templates {
public:
    // The builder creates the root with GameObject::Create and returns it.
    using Builder = std::function<GameObject*()>;
    static void Register(const std::string& path, Builder builder);
    static bool Has(const std::string& path);
    // Forgets every registered template (a fresh engine).
    static void Clear();

    // At the template's own place. A missing template yields nullptr and logs.
    static GameObject* Instantiate(const std::string& path);
    static GameObject* Instantiate(const std::string& path, const glm::vec3& position,
                                   const glm::quat& rotation);
    // Under `parent`, keeping the template's local layout.
    static GameObject* Instantiate(const std::string& path, Transform* parent);
    // A copy of a live object made from a template (rebuilt from its template path).
    static GameObject* Clone(const GameObject* original, Transform* parent = nullptr);
};

}  // namespace engine
