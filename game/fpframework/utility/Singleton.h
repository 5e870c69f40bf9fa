// Korvane::Utility::Singleton<T>: the framework's own scene-component singleton (not the game's
// bases). Instance() finds the one T in the loaded scenes or makes "(singleton) <type>" surviving
// scene loads; once any T component has been destroyed it hands out nothing again.
#pragma once
#include <mutex>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FindObjects.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "foundation/TypeNames.h"

namespace Korvane::Utility {

// "Korvane::Utility::UPoolManager" written the framework's way, "Korvane.Utility.UPoolManager".
std::string DottedTypeName(const std::type_info& type);

template <class T>
class Singleton : public engine::Component {
public:
    static T* Instance() {
        if (applicationIsQuitting) {
            engine::Log::Warning(
                "[Singleton] Instance '" + DottedTypeName(typeid(T)) +
                "' already destroyed on application quit. Won't create again - returning null.");
            return nullptr;
        }
        std::lock_guard<std::recursive_mutex> guard(_lock);
        if (!_instance) {
            std::vector<T*> found = engine::FindObjectsOfType<T>();
            _instance = found.empty() ? nullptr : found.front();
            if (found.size() > 1) {
                engine::Log::Error(
                    "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                    "Reopening the scene might fix it.");
            } else if (found.empty()) {
                engine::GameObject* go =
                    engine::GameObject::Create("(singleton) " + DottedTypeName(typeid(T)));
                _instance = go->AddComponent<T>();
                engine::SceneManager::DontDestroyOnLoad(go);
            }
        }
        return _instance.Get();
    }

    // The flag is process-wide by design; a fresh engine in a test starts over with this.
    static void ForgetDestroyedForTests() {
        applicationIsQuitting = false;
        _instance.Reset();
    }

protected:
    void OnDestroy() override { applicationIsQuitting = true; }

private:
    static inline engine::Ref<T> _instance;
    static inline std::recursive_mutex _lock;
    static inline bool applicationIsQuitting = false;
};

}  // namespace Korvane::Utility
