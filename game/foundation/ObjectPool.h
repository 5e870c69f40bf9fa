// ObjectPool: reusable copies of frequently shown objects (tracers, rockets, hit marks, reward
// particles), keyed by a free string. An object of a key is free while it is switched off.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "foundation/MonoSingleton.h"
#include "foundation/TemplateAsset.h"

class ObjectPool : public MonoSingleton<ObjectPool> {
public:
    // What a new copy is made from: a template, or a live object made from one.
    using Source = std::variant<TemplateAsset, engine::GameObject*>;

    // A free object of `key`, or a new copy of `go` (at its own place, in the current scene);
    // neither placed nor activated. With `needCollet`, switched off `time` seconds later unless
    // it has been handed out again meanwhile.
    engine::GameObject* CreateObject(const std::string& key, const Source& go, float time, bool needCollet);
    // A free object of `key` moved there, or a new copy made there; activated.
    engine::GameObject* CreateObject(const std::string& key, const Source& go, const glm::vec3& position,
                                     const glm::quat& rotation);
    // Switches the object off if it still exists.
    void CollectObject(engine::Ref<engine::GameObject> go);
    void CollectObject(engine::Ref<engine::GameObject> go, float delay);
    // Destroys every object of the key and forgets it.
    void Clear(const std::string& key);
    void ClearAll();

    std::map<std::string, std::vector<engine::Ref<engine::GameObject>>> cache;
    int i = 0;  // copies made by the placing form

private:
    static engine::GameObject* Copy(const Source& go);
    static engine::GameObject* TakeFree(std::vector<engine::Ref<engine::GameObject>>& list);
    uint64_t Stamp(engine::GameObject* go);
    engine::Routine CollectAfter(engine::Ref<engine::GameObject> go, uint64_t stamp, float time);
    engine::Routine CollectLater(engine::Ref<engine::GameObject> go, float delay);

    std::unordered_map<uint32_t, uint64_t> handOut_;  // object id -> stamp of its latest hand-out
    uint64_t stamps_ = 0;
};
