#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

Scene::~Scene() = default;

std::vector<GameObject*> Scene::Roots() const {
    std::vector<GameObject*> out;
    for (auto& [serial, go] : objects_)
        if (!go->GetTransform()->Parent()) out.push_back(go.get());
    return out;
}

std::vector<GameObject*> Scene::Objects() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (auto& [serial, go] : objects_) out.push_back(go.get());
    return out;
}

GameObject* Scene::Add(std::unique_ptr<GameObject> go) {
    GameObject* raw = go.get();
    raw->scene_ = this;
    objects_[raw->serial_] = std::move(go);
    return raw;
}

std::unique_ptr<GameObject> Scene::Remove(GameObject* go) {
    auto it = objects_.find(go->serial_);
    if (it == objects_.end()) return nullptr;
    auto owned = std::move(it->second);
    objects_.erase(it);
    return owned;
}

void Scene::MoveSubtree(GameObject* root, Scene* target) {
    Scene* from = root->GetScene();
    if (from == target || !from || !target) return;
    std::vector<GameObject*> all;
    root->VisitSubtree(true, [&](const GameObject* g) {
        all.push_back(const_cast<GameObject*>(g));
        return true;
    });
    for (GameObject* g : all) {
        if (g->GetScene() != from) continue;
        target->Add(from->Remove(g));
    }
}

}  // namespace engine
