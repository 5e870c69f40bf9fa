/*
 * Reuses switched-off objects before making new copies. Both CreateObject forms search the key's
 * list through TakeFree, fall back to Copy and record a new stamp, while collecting an object only
 * switches it off. The cache holds Refs, so an object destroyed elsewhere leaves a dead entry that
 * searches must skip.
 */
#include "foundation/ObjectPool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

using engine::GameObject;
using engine::Ref;

namespace {
// An object whose destruction has begun counts as gone, although its Ref may still resolve.
bool Gone(const Ref<GameObject>& r) { return !r || r->IsDestroying(); }
}  // namespace

GameObject* ObjectPool::Copy(const Source& go) {
    if (auto* t = std::get_if<TemplateAsset>(&go)) return t->Instantiate();
    return engine::Templates::Clone(std::get<GameObject*>(go));
}

GameObject* ObjectPool::TakeFree(std::vector<Ref<GameObject>>& list) {
    for (auto& r : list)
        if (!Gone(r) && !r->ActiveSelf()) return r.Get();
    return nullptr;
}

// Stamps start at 1 and run across all keys, so the 0 that handOut_ yields for an unknown id
// matches no hand-out.
uint64_t ObjectPool::Stamp(GameObject* go) { return handOut_[go->InstanceId()] = ++stamps_; }

GameObject* ObjectPool::CreateObject(const std::string& key, const Source& go, float time, bool needCollet) {
    GameObject* obj = nullptr;
    if (auto it = cache.find(key); it != cache.end()) {
        std::erase_if(it->second, [&](const Ref<GameObject>& r) {
            if (!Gone(r)) return false;
            // The object may no longer exist, so the id is taken from the Ref.
            handOut_.erase(r.Id());
            return true;
        });
        obj = TakeFree(it->second);
    }
    if (!obj) {
        obj = Copy(go);
        if (!obj) return nullptr;  // no template: the engine has logged it
        cache[key].push_back(obj);
    }
    uint64_t stamp = Stamp(obj);
    // Say stamp 5 is collected early and the object goes out again as stamp 6: the timer of 5 then
    // finds 6 and leaves it on.
    if (needCollet) StartRoutine(CollectAfter(obj, stamp, time));
    return obj;
}

GameObject* ObjectPool::CreateObject(const std::string& key, const Source& go, const glm::vec3& position,
                                     const glm::quat& rotation) {
    GameObject* obj = nullptr;
    if (auto it = cache.find(key); it != cache.end()) obj = TakeFree(it->second);
    if (obj) {
        obj->GetTransform()->SetPosition(position);
        obj->GetTransform()->SetRotation(rotation);
    } else {
        obj = Copy(go);
        if (!obj) return nullptr;
        obj->GetTransform()->SetPosition(position);
        obj->GetTransform()->SetRotation(rotation);
        // Logged before the increment, so the first copy reports 0.
        engine::Log::Info("实例化物体数量：" + std::to_string(i));
        ++i;
        cache[key].push_back(obj);
    }
    Stamp(obj);
    // Activated only after placing, so a reused object does not appear at its old position.
    obj->SetActive(true);
    return obj;
}

engine::Routine ObjectPool::CollectAfter(Ref<GameObject> go, uint64_t stamp, float time) {
    co_await engine::WaitSeconds(time);
    // A later hand-out owns the object now; only its own timer may switch it off.
    if (go && handOut_[go->InstanceId()] == stamp) go->SetActive(false);
}

engine::Routine ObjectPool::CollectLater(Ref<GameObject> go, float delay) {
    co_await engine::WaitSeconds(delay);
    CollectObject(go);
}

void ObjectPool::CollectObject(Ref<GameObject> go) {
    if (go) go->SetActive(false);
}

void ObjectPool::CollectObject(Ref<GameObject> go, float delay) { StartRoutine(CollectLater(go, delay)); }

void ObjectPool::Clear(const std::string& key) {
    auto it = cache.find(key);
    if (it == cache.end()) return;
    for (auto& r : it->second)
        if (r) {
            handOut_.erase(r->InstanceId());
            engine::Destroy(r.Get());
        }
    cache.erase(it);
}

void ObjectPool::ClearAll() {
    // Clear erases from the cache, which would invalidate the iterator of a loop running over it,
    // so the keys are copied first.
    std::vector<std::string> keys;
    for (auto& [k, _] : cache) keys.push_back(k);
    for (auto& k : keys) Clear(k);
}
