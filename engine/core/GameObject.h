// GameObject: a named scene object with an active flag, tag, layer, a transform and components.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class Component;
class Transform;
class Scene;

class GameObject : public Object {
public:
    // Creates an object in the scene being built, or the active scene. Under `parent` when given.
    static GameObject* Create(const std::string& name, GameObject* parent = nullptr);
    // The first active object with this name in the loaded scenes; "A/B/C" walks from a root.
    static GameObject* Find(const std::string& nameOrPath);
    // Every object with this tag (active ones only), in creation order.
    static std::vector<GameObject*> FindWithTag(const std::string& tag);

    ~GameObject() override;

    const std::string& Name() const { return name_; }
    void SetName(const std::string& name);
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool on);
    const std::string& Tag() const { return tag_; }
    void SetTag(const std::string& tag) { tag_ = tag; }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer);
    Transform* GetTransform() const { return transform_; }
    GameObject* Parent() const;
    Scene* GetScene() const { return scene_; }
    // The template path this object was instantiated from, when it is a template's root.
    const std::string& TemplatePath() const { return templatePath_; }
    void SetTemplatePath(const std::string& path) { templatePath_ = path; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        SetHooks(raw, Component::HooksOf<T>());
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!Destroying(c.get()))
                if (auto* t = ComponentCast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!Destroying(c.get()))
                if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetOrAddComponent() {
        if (T* t = GetComponent<T>()) return t;
        return AddComponent<T>();
    }
    // Self first, then children depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitSubtree(includeInactive, [&](const GameObject* g) {
            if (!found) found = g->GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitSubtree(includeInactive, [&](const GameObject* g) {
            for (T* t : g->GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    // Self first, then each parent up to the root.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->Parent())
            if (T* t = g->GetComponent<T>()) return t;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Visits self and descendants in depth-first order; the visitor returns false to stop.
    void VisitSubtree(bool includeInactive, const std::function<bool(const GameObject*)>& visit) const;

private:
    friend class Scene;
    friend class World;
    friend class Transform;
    friend class SceneManager;
    GameObject(const std::string& name, Scene* scene);
    void Attach(std::unique_ptr<Component> c);
    static void SetHooks(Component* c, uint8_t hooks);
    // Out of line so the templates above compile where Component is still incomplete.
    static bool Destroying(const Component* c);
    void UpdateActiveInHierarchy(bool parentActive);

    std::string name_;
    std::string tag_ = "Untagged";
    std::string templatePath_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    Scene* scene_ = nullptr;
    Transform* transform_ = nullptr;
    uint64_t serial_ = 0;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
