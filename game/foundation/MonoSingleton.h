// MonoSingleton<T>: base of the managers that live as a component on a scene object. The first
// access to Instance() finds the T in the loaded scenes or makes an object named after T with a
// new T (an abstract T is only found: without one in the scenes Instance() logs and answers none).
// The base's wake step marks the object to survive scene loads; a T that defines its own
// Awake replaces that step (and so dies with its scene unless it marks itself).
#pragma once
#include <atomic>
#include <cstdint>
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
        // The common case, a live kept instance, takes no lock: the handle is one atomic word,
        // so a reader never sees half of one being written.
        if (T* p = Alive(kept.load(std::memory_order_acquire))) return p;
        std::lock_guard<std::recursive_mutex> guard(lockItem);
        // A cached component that has since been destroyed reads as absent.
        T* instance = Alive(kept.load(std::memory_order_relaxed));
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
            kept.store(Key(instance), std::memory_order_release);
        }
        return instance;
    }

protected:
    void Awake() override { engine::SceneManager::DontDestroyOnLoad(GetGameObject()); }
    void OnDestroy() override {
        if (Alive(kept.load(std::memory_order_acquire)) == this) kept.store(0, std::memory_order_release);
    }

private:
    // The kept instance as its id (low half) and generation (high half); 0 for none.
    static uint64_t Key(const T* p) {
        if (!p) return 0;
        const engine::Object* o = p;
        return o->InstanceId() | (static_cast<uint64_t>(o->Generation()) << 32);
    }
    static T* Alive(uint64_t key) {
        engine::Object* o =
            engine::Object::Lookup(static_cast<uint32_t>(key), static_cast<uint32_t>(key >> 32));
        return o ? static_cast<T*>(o) : nullptr;
    }

    static inline std::recursive_mutex lockItem;
    static inline std::atomic<uint64_t> kept{0};
};
