// MonoSingleton<T>: base of the managers that live as a component on a scene object. The first
// access to Instance() finds the T in the loaded scenes or makes an object named after T with a
// new T (an abstract T is only found: without one in the scenes Instance() logs and answers none).
// The base's wake step marks the object to survive scene loads; a T that defines its own
// Awake replaces that step (and so dies with its scene unless it marks itself).
#pragma once
#include <mutex>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/FindObjects.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "foundation/TypeNames.h"

template <class T>
class MonoSingleton : public engine::Component {
public:
    static T* Instance() {
        std::lock_guard<std::recursive_mutex> guard(lockItem);
        // A cached component that has since been destroyed reads as absent.
        if (!instance) {
            std::vector<T*> found = engine::FindObjectsOfType<T>();
            if (!found.empty()) instance = found.front();
            if (found.size() > 1) engine::Log::Error(ClassName(typeid(T)) + "的实例在当前场景不唯一");
            if constexpr (std::is_abstract_v<T>) {
                // Nothing concrete to make: the scene has to hold a derived component.
                if (!instance)
                    engine::Log::Error(ClassName(typeid(T)) + " is abstract; no instance in the scene");
            } else if (!instance) {
                engine::GameObject* go = engine::GameObject::Create(ClassName(typeid(T)));
                instance = go->AddComponent<T>();
            }
        }
        return instance.Get();
    }

protected:
    void Awake() override { engine::SceneManager::DontDestroyOnLoad(GetGameObject()); }
    void OnDestroy() override {
        if (instance.Get() == this) instance.Reset();
    }

private:
    static inline std::recursive_mutex lockItem;
    static inline engine::Ref<T> instance;
};
