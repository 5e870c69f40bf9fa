// Scene: owns its objects. One scene is loaded at a time, beside the survivors' scene that
// holds objects marked to survive scene loads.
#pragma once
#include <map>
#include <memory>
#include <string>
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
    size_t ObjectCount() const { return objects_.size(); }
    // The first object in creation order that `pred` accepts, or nullptr, without copying the
    // list. `pred` must not add or remove objects.
    template <class Pred>
    GameObject* FirstObject(Pred&& pred) const {
        for (const auto& entry : objects_)
            if (pred(entry.second.get())) return entry.second.get();
        return nullptr;
    }

    GameObject* Add(std::unique_ptr<GameObject> go);
    std::unique_ptr<GameObject> Remove(GameObject* go);
    // Moves the object and its descendants into `target` (survivors or a new parent's scene).
    static void MoveSubtree(GameObject* root, Scene* target);

private:
    std::string name_;
    std::map<uint64_t, std::unique_ptr<GameObject>> objects_;  // by creation serial
};

}  // namespace engine
