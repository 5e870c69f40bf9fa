// Scene: owns its objects. One scene is loaded at a time, beside the survivors' scene that
// holds objects marked to survive scene loads.
#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();
    const std::string& Name() const { return name_; }
    // Root objects in creation order.
    std::vector<GameObject*> Roots() const;
    // Every object in creation order.
    std::vector<GameObject*> Objects() const;
    size_t ObjectCount() const { return objects_.size() - holes_; }
    // The first object in creation order that `pred` accepts, or nullptr, without copying the
    // list. `pred` must not add or remove objects.
    template <class Pred>
    GameObject* FirstObject(Pred&& pred) const {
        for (const Entry& entry : objects_)
            if (entry.go && pred(entry.go.get())) return entry.go.get();
        return nullptr;
    }

    // The first object named `name` in creation order that `pred` accepts, or nullptr. `pred`
    // must not add, remove or rename objects.
    template <class Pred>
    GameObject* FirstNamed(const std::string& name, Pred&& pred) const {
        auto it = byName_.find(name);
        if (it == byName_.end()) return nullptr;
        for (GameObject* go : it->second)
            if (pred(go)) return go;
        return nullptr;
    }

    // The scene is being unloaded and is searched no more: it stops keeping its objects by name
    // (which would cost a search for each object destroyed).
    void ForgetNames();

    GameObject* Add(std::unique_ptr<GameObject> go);
    std::unique_ptr<GameObject> Remove(GameObject* go);
    // Moves the object and its descendants into `target` (survivors or a new parent's scene).
    static void MoveSubtree(GameObject* root, Scene* target);

private:
    friend class GameObject;
    void Index(GameObject* go);
    void Unindex(GameObject* go);

    std::string name_;
    // By name, each list in creation order: scripts look objects up by name every frame. Declared
    // first so that it outlives the objects.
    std::unordered_map<std::string, std::vector<GameObject*>> byName_;
    bool named_ = true;
    // By creation serial. A removed object leaves a hole, swept away once holes make up half the
    // list, so that unloading a scene object by object costs no search trees or shifting.
    struct Entry {
        uint64_t serial;
        std::unique_ptr<GameObject> go;
    };
    std::vector<Entry> objects_;
    size_t holes_ = 0;
};

}  // namespace engine
