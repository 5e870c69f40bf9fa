// World: the frame loop, the lifecycle calls, deferred destruction and the engine subsystems.
// One world exists per process; tests reset it between cases.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Component;
class GameObject;
class Object;
class Scene;
class RoutineScheduler;

// An engine service (physics, input, tweens, rendering...) hooked into fixed moments of the frame.
// Created on first use through World::Get().Service<T>(); destroyed when the world resets.
class Service {
public:
    virtual ~Service() = default;
    // Lower runs first within a phase.
    virtual int Order() const { return 0; }
    virtual void BeginFrame() {}                 // input and pointer events
    virtual void FixedStep() {}                  // after the components' FixedUpdate
    virtual void AfterUpdate() {}                // after Update and routines (tweens)
    virtual void AfterLateUpdate() {}            // animation, particles
    virtual void Render() {}                     // after destruction and scene switch
    virtual void SceneUnloaded(Scene& scene) {}  // after every object of the scene is gone
    virtual void SceneLoaded(Scene& scene) {}
    virtual void AppQuit() {}  // after every component's OnAppQuit
};

class World {
public:
    static World& Get();
    // Destroys every object and service and clears the clocks: a fresh engine for the next test.
    static void Reset();

    // One frame of `unscaledDelta` seconds.
    void Frame(float unscaledDelta);

    template <class T>
    T& GetService() {
        auto key = std::type_index(typeid(T));
        auto it = services_.find(key);
        if (it == services_.end()) {
            auto s = std::make_unique<T>();
            T* raw = s.get();
            AddService(key, std::move(s));
            return *raw;
        }
        return static_cast<T&>(*it->second);
    }
    template <class T>
    T* FindService() {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // Destruction is queued and carried out at the end of the frame (after `delay` scaled seconds).
    void Destroy(Object* obj, float delay = 0.f);
    void DestroyImmediate(Object* obj);

    // Objects created inside a build scope wake together when it closes, in creation order.
    void BeginBuild();
    void EndBuild();
    bool Building() const { return buildDepth_ > 0; }

    void SetAppPaused(bool paused);
    void Quit();  // calls OnAppQuit on every component
    bool AppPaused() const { return appPaused_; }

    RoutineScheduler& Routines() { return *routines_; }

    // Every live component in creation order (a snapshot; safe to change the world meanwhile).
    std::vector<Component*> AllComponents() const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

    // Lifecycle plumbing used by GameObject.
    void ComponentAdded(Component* c);
    void ObjectActivated(GameObject* go);    // became active in hierarchy
    void ObjectDeactivated(GameObject* go);  // became inactive in hierarchy
    void SetComponentEnabled(Component* c, bool on);
    void DestroyObjectNow(GameObject* go);  // scene unload: lifecycle calls, then free
    int64_t ServiceCount() const { return static_cast<int64_t>(services_.size()); }
    std::vector<Service*> OrderedServices() const { return ordered_; }

private:
    World();
    ~World();
    void AddService(std::type_index key, std::unique_ptr<Service> s);
    // Walks a snapshot: a service made during a phase joins from the next phase on, and none runs twice.
    template <class F>
    void EachService(F&& f) {
        std::vector<Service*> snapshot = ordered_;
        for (Service* s : snapshot) f(s);
    }
    void RunAwake(Component* c);
    void RunStart(Component* c);
    void StartPass();
    void FlushDestroy();
    void FreeComponent(Component* c);
    void FreeObject(GameObject* go);
    void Compact();

    struct PendingDestroy {
        uint32_t id, gen;
        double at;  // scaled time
    };
    std::vector<Component*> components_;  // creation order; nulls compacted at frame end
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<Component>> pendingAwake_;
    std::vector<PendingDestroy> destroyQueue_;
    std::unordered_map<std::type_index, std::unique_ptr<Service>> services_;
    std::vector<Service*> ordered_;
    std::unique_ptr<RoutineScheduler> routines_;
    double fixedAccumulator_ = 0;
    int buildDepth_ = 0;
    bool appPaused_ = false;
    bool hasNulls_ = false;
};

}  // namespace engine

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (Component* c : components_)
        if (c && !c->IsDestroying() && (includeInactive || c->GetGameObject()->ActiveInHierarchy()))
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
}
}  // namespace engine

namespace engine {
// Deferred to the end of the frame (or `delay` scaled seconds later); destroying twice is harmless.
inline void Destroy(Object* obj, float delay = 0.f) { World::Get().Destroy(obj, delay); }
}  // namespace engine
