/*
 * Owns a scene's objects in a list sorted by serial, so creation order survives moves between
 * scenes and entries can be found by binary search. Remove leaves a hole that keeps its serial,
 * and Add can refill it; holes are squeezed out once they outnumber the live entries. A by-name
 * index follows Add and Remove, but only while named_ is set.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

Scene::~Scene() = default;

std::vector<GameObject*> Scene::Roots() const {
    std::vector<GameObject*> out;
    for (const Entry& entry : objects_)
        if (entry.go && !entry.go->GetTransform()->Parent()) out.push_back(entry.go.get());
    return out;
}

std::vector<GameObject*> Scene::Objects() const {
    std::vector<GameObject*> out;
    out.reserve(ObjectCount());
    for (const Entry& entry : objects_)
        if (entry.go) out.push_back(entry.go.get());
    return out;
}

GameObject* Scene::Add(std::unique_ptr<GameObject> go) {
    GameObject* raw = go.get();
    raw->scene_ = this;
    const uint64_t serial = raw->serial_;
    if (objects_.empty() || objects_.back().serial < serial) {
        objects_.push_back({serial, std::move(go)});
    } else {
        // Moved in from another scene: older than the newest here, or back into its own hole.
        auto at = std::lower_bound(objects_.begin(), objects_.end(), serial,
                                   [](const Entry& e, uint64_t s) { return e.serial < s; });
        if (at != objects_.end() && at->serial == serial) {
            // The same object has come back before its hole was squeezed out, so the hole count
            // drops with it.
            if (!at->go) --holes_;
            at->go = std::move(go);
        } else {
            objects_.insert(at, {serial, std::move(go)});
        }
    }
    Index(raw);
    return raw;
}

std::unique_ptr<GameObject> Scene::Remove(GameObject* go) {
    auto at = std::lower_bound(objects_.begin(), objects_.end(), go->serial_,
                               [](const Entry& e, uint64_t s) { return e.serial < s; });
    if (at == objects_.end() || at->go.get() != go) return nullptr;
    Unindex(go);
    auto owned = std::move(at->go);
    // With four entries, two removals keep the list as it is (4 > 4 fails) and the third compacts
    // it to one (6 > 4). Waiting for a majority of holes spreads the cost of compaction over many
    // removals.
    if (++holes_ * 2 > objects_.size()) {
        std::erase_if(objects_, [](const Entry& e) { return !e.go; });
        holes_ = 0;
    }
    return owned;
}

void Scene::ForgetNames() {
    byName_.clear();
    named_ = false;
}

void Scene::Index(GameObject* go) {
    if (!named_) return;
    auto& list = byName_[go->name_];
    // Objects mostly join in creation order; one moved in from another scene is older.
    if (list.empty() || list.back()->serial_ < go->serial_)
        list.push_back(go);
    else
        list.insert(
            std::lower_bound(list.begin(), list.end(), go->serial_,
                             [](const GameObject* m, uint64_t serial) { return m->serial_ < serial; }),
            go);
}

// Searches under the object's current name, so a rename has to call this before changing name_ and
// Index afterwards.
void Scene::Unindex(GameObject* go) {
    if (!named_) return;
    auto it = byName_.find(go->name_);
    if (it == byName_.end()) return;
    auto& list = it->second;
    auto at = std::lower_bound(list.begin(), list.end(), go->serial_,
                               [](const GameObject* m, uint64_t serial) { return m->serial_ < serial; });
    if (at != list.end() && *at == go) list.erase(at);
    if (list.empty()) byName_.erase(it);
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
        // A descendant owned by another scene stays there; Remove would return null for it, and
        // Add dereferences what it is given.
        if (g->GetScene() != from) continue;
        target->Add(from->Remove(g));
    }
}

}  // namespace engine
