// UPoolManager: the scene-wide pool of poolable components, keyed by group name, reached through
// the framework singleton. Templates are resource paths; a group is the path's last segment.
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "fpframework/utility/PoolManager.h"
#include "fpframework/utility/Singleton.h"
#include "fpframework/utility/UPoolObject.h"

namespace Korvane::Utility {

class UPoolManager : public Singleton<UPoolManager> {
public:
    int MaxInstanceCount() const { return maxInstanceCount; }
    void SetMaxInstanceCount(int count) { maxInstanceCount = count; }
    bool CanPush() const { return poolManager->CanPush(); }

    void Push(const std::string& groupKey, UPoolObject* poolObject) {
        poolManager->Push(groupKey, poolObject);
    }
    UPoolObject* Pop(const std::string& groupKey) { return Pop<UPoolObject>(groupKey); }
    template <class T>
    T* Pop() {
        return poolManager->Pop<T>();
    }
    template <class T>
    T* Pop(const std::string& groupKey) {
        return poolManager->Pop<T>(groupKey);
    }
    template <class T>
    T* Pop(const typename PoolManager<std::string, UPoolObject>::template Compare<T>& comparer) {
        return poolManager->Pop<T>(comparer);
    }
    bool Contains(const std::string& groupKey) const { return poolManager->Contains(groupKey); }
    void Clear() { poolManager->Clear(); }

    template <class T>
    T* PopOrCreate(const std::string& templatePath) {
        return PopOrCreate<T>(templatePath, glm::vec3(0.f), glm::quat(1.f, 0.f, 0.f, 0.f));
    }
    template <class T>
    T* PopOrCreate(const std::string& templatePath, const glm::vec3& position, const glm::quat& rotation) {
        T* t = Pop<T>(GroupOf(templatePath));
        if (!t) return CreateObject<T>(templatePath, position, rotation);
        t->SetTransform(position, rotation);
        return t;
    }
    // A new copy of the template named exactly like it (its group), or nothing when the template
    // is missing or carries no T.
    template <class T>
    T* CreateObject(const std::string& templatePath, const glm::vec3& position, const glm::quat& rotation) {
        engine::GameObject* go = engine::Templates::Instantiate(templatePath, position, rotation);
        if (!go) return nullptr;
        go->SetName(GroupOf(templatePath));
        return go->GetComponent<T>();
    }

    static std::string GroupOf(const std::string& templatePath);

protected:
    void Awake() override;

private:
    int maxInstanceCount = 128;
    std::unique_ptr<PoolManager<std::string, UPoolObject>> poolManager;
};

}  // namespace Korvane::Utility
