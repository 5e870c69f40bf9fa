// KeyedObjectPool: copies of templates keyed by the template's name; a switched-off copy is
// handed out again before a new one is made. Nothing in the game uses it; ObjectPool serves.
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "foundation/MonoSingleton.h"
#include "foundation/TemplateAsset.h"

class KeyedObjectPool : public MonoSingleton<KeyedObjectPool> {
public:
    engine::GameObject* CreateObject(const TemplateAsset& prefab, const glm::vec3& position,
                                     const glm::quat& rotation);
    // At the parent's world place, then under the parent keeping that place.
    engine::GameObject* CreateObject(const TemplateAsset& prefab, engine::Transform* parent);
    void Reset(engine::GameObject* go);
    void CloseObjectWithKey(const std::string& name);
    void CloseObjectImmediately(engine::GameObject* go);
    void CloseObjectDelay(engine::GameObject* go, float delay);
    void RemoveKey(const TemplateAsset& prefab);
    void RemoveAll();

    // Copies by template name, in the order made. A copy destroyed elsewhere stays listed.
    std::map<std::string, std::vector<engine::Ref<engine::GameObject>>> keyedPool;

    static std::string KeyOf(const TemplateAsset& prefab);

private:
    engine::Routine CloseLater(engine::Ref<engine::GameObject> go, float delay);
};
