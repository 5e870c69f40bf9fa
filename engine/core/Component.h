// Component: behaviour attached to a scene object, called by the frame loop at fixed moments.
#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Transform;
class Routine;

// A running routine, for stopping it later.
struct RoutineHandle {
    uint32_t componentId = 0;
    uint64_t serial = 0;
    explicit operator bool() const { return serial != 0; }
};

class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject* GetGameObject() const { return gameObject_; }
    Transform* GetTransform() const { return transform_; }
    const std::string& Name() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled, awake and on an object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Routines. The routine runs synchronously up to its first wait.
    RoutineHandle StartRoutine(Routine routine);
    RoutineHandle StartRoutine(const std::string& name, Routine routine);
    void StopRoutine(const std::string& name);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRoutineRunning(const std::string& name) const;
    size_t RunningRoutineCount() const;

    // A sibling component of this type (the first one), or nullptr.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : Siblings())
            if (!c->IsDestroying())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }

protected:
    // Lifecycle hooks, each called at the moment the engine contract fixes.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnAppPause(bool paused) {}
    virtual void OnAppQuit() {}

private:
    // The frame hooks a component type overrides, found when it is added, so that the frame loop
    // calls no empty one. A hook the type hides from this class counts as overridden.
    enum Hook : uint8_t { kUpdateHook = 1, kLateUpdateHook = 2, kFixedUpdateHook = 4, kAllHooks = 7 };
    template <class T>
    static constexpr uint8_t HooksOf() {
        using Empty = void (Component::*)();
        uint8_t hooks = 0;
        if constexpr (!requires { requires std::is_same_v<decltype(&T::Update), Empty>; })
            hooks |= kUpdateHook;
        if constexpr (!requires { requires std::is_same_v<decltype(&T::LateUpdate), Empty>; })
            hooks |= kLateUpdateHook;
        if constexpr (!requires { requires std::is_same_v<decltype(&T::FixedUpdate), Empty>; })
            hooks |= kFixedUpdateHook;
        return hooks;
    }

    // The components of this object (this one included); out of line so this header stays light.
    const std::vector<std::unique_ptr<Component>>& Siblings() const;

    friend class GameObject;
    friend class World;
    friend class RoutineScheduler;

    GameObject* gameObject_ = nullptr;
    Transform* transform_ = nullptr;  // the object's, kept from when the component was attached
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not since
    bool isTransform_ = false;
    uint8_t hooks_ = kAllHooks;
    uint8_t listed_ = 0;  // the world's walk lists this component is in, a bit per list
    int64_t addedFrame_ = 0;
    size_t listIndex_ = 0;
};

}  // namespace engine
