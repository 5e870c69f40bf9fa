/*
 * Hands out copies of templates and reuses them, with the active flag as the only sign that a copy
 * is free. Creating takes the first switched-off copy or makes a new one, closing switches copies
 * off, and removing destroys them and drops their list. Whatever else switches a pooled copy off
 * therefore also frees it for reuse. The lists hold references whose object may be gone, so each
 * is tested before use.
 */
#include "foundation/KeyedObjectPool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "foundation/IReset.h"

using engine::GameObject;

// Keeps what follows the last slash, so "a/b/Cat" gives "Cat". Without a slash, npos + 1 wraps to
// 0 and the whole path is the key. Templates of the same name in different folders share one list.
std::string KeyedObjectPool::KeyOf(const TemplateAsset& prefab) {
    return prefab.path.substr(prefab.path.find_last_of('/') + 1);
}

GameObject* KeyedObjectPool::CreateObject(const TemplateAsset& prefab, const glm::vec3& position,
                                          const glm::quat& rotation) {
    auto& list = keyedPool[KeyOf(prefab)];
    for (auto& ref : list) {
        GameObject* go = ref.Get();
        if (!go || go->ActiveSelf()) continue;
        go->GetTransform()->SetPosition(position);
        go->GetTransform()->SetRotation(rotation);
        // Done while the copy is still off, so its state is restored before it becomes active.
        Reset(go);
        go->SetActive(true);
        go->GetTransform()->SetAsLastSibling();
        return go;
    }
    if (!prefab) return nullptr;
    GameObject* go = engine::Templates::Instantiate(prefab.path, position, rotation);
    if (go) list.push_back(go);
    return go;
}

GameObject* KeyedObjectPool::CreateObject(const TemplateAsset& prefab, engine::Transform* parent) {
    GameObject* go = CreateObject(prefab, parent->Position(), parent->Rotation());
    if (go) go->GetTransform()->SetParent(parent, true);
    return go;
}

// Resets the first component that implements IReset and stops there; an object without one is left
// unchanged.
void KeyedObjectPool::Reset(GameObject* go) {
    for (auto& c : go->Components())
        if (auto* r = dynamic_cast<IReset*>(c.get())) {
            r->ResetStatus();
            return;
        }
}

void KeyedObjectPool::CloseObjectWithKey(const std::string& name) {
    auto it = keyedPool.find(name);
    if (it == keyedPool.end()) return;
    for (auto& ref : it->second)
        if (GameObject* go = ref.Get()) go->SetActive(false);
}

void KeyedObjectPool::CloseObjectImmediately(GameObject* go) { go->SetActive(false); }

void KeyedObjectPool::CloseObjectDelay(GameObject* go, float delay) { StartRoutine(CloseLater(go, delay)); }

engine::Routine KeyedObjectPool::CloseLater(engine::Ref<GameObject> go, float delay) {
    co_await engine::WaitSeconds(delay);
    // The object may have been destroyed during the wait, so the reference is tested again.
    if (go) go->SetActive(false);
}

void KeyedObjectPool::RemoveKey(const TemplateAsset& prefab) {
    auto it = keyedPool.find(KeyOf(prefab));
    if (it == keyedPool.end()) return;
    for (auto& ref : it->second)
        if (GameObject* go = ref.Get()) engine::Destroy(go);
    keyedPool.erase(it);
}

void KeyedObjectPool::RemoveAll() {
    for (auto& [key, list] : keyedPool)
        for (auto& ref : list)
            if (GameObject* go = ref.Get()) engine::Destroy(go);
    keyedPool.clear();
}
