// Component: behaviour attached to a scene object, called by the frame loop at fixed moments.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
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
    T* GetComponent() const;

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

// dynamic_cast<T*>(c) for a component, remembered per concrete type: the concrete type fixes
// where its parts lie, so one cast answers for every object of that type. Lookups by type
// (GetComponent, registries) cast every component they pass.
template <class T>
T* ComponentCast(Component* c) {
    if constexpr (std::is_base_of_v<T, Component>) {
        return c;
    } else {
        struct Slot {
            const std::type_info* type;
            std::ptrdiff_t offset;  // of the T part from the component part, or kNone
        };
        constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;
        // Room for every concrete type a game has: the world's registries cast each component.
        constexpr size_t kSlots = 256;
        // Per thread, so that worker threads never see a half-written slot.
        thread_local Slot slots[kSlots] = {};
        const std::type_info* type = &typeid(*c);
        size_t at = (reinterpret_cast<uintptr_t>(type) >> 4) * 0x9E3779B97F4A7C15ull >> 56;
        for (size_t probe = 0; probe < kSlots; ++probe, at = (at + 1) % kSlots) {
            Slot& s = slots[at];
            if (s.type == type)
                return s.offset == kNone ? nullptr
                                         : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + s.offset);
            if (s.type) continue;
            T* t = dynamic_cast<T*>(c);
            s.offset = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : kNone;
            s.type = type;
            return t;
        }
        return dynamic_cast<T*>(c);  // more concrete types than slots: uncached
    }
}

template <class T>
T* Component::GetComponent() const {
    for (const auto& c : Siblings())
        if (!c->IsDestroying())
            if (auto* t = ComponentCast<T>(c.get())) return t;
    return nullptr;
}

}  // namespace engine
