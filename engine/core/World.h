// World: the frame loop, the lifecycle calls, deferred destruction and the engine subsystems.
// One world exists per process; tests reset it between cases.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Component;
class GameObject;
class Object;
class Scene;
class RoutineScheduler;
class ComponentIndex;
template <class T>
class ComponentRegistry;

// The moments of the frame at which services run (see the phase table in World.cpp).
enum class Phase { BeginFrame, FixedStep, AfterUpdate, AfterLateUpdate, Render };

// An engine service (physics, input, tweens, rendering...) run at fixed moments of the frame.
// Installed when the engine starts (World::Install); which phases it runs in, and in what order
// among the others, is the phase table's to say, not the service's.
class Service {
public:
    virtual ~Service() = default;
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
    // Inline: nearly every hook and walk asks for the world, often many times a frame.
    static World& Get() { return instance_ ? *instance_ : Create(); }
    // Destroys every object and service and clears the clocks: a fresh engine for the next test.
    static void Reset();

    // One frame of `unscaledDelta` seconds.
    void Frame(float unscaledDelta);

    // Installs a service under `name`, its entry in the phase table; a name the table does not
    // list runs in no phase (a store of per-world state). Engine services are installed when the
    // engine starts (InstallEngineServices); installing a type twice is a fault and is ignored.
    template <class T, class... Args>
    T& Install(const char* name, Args&&... args) {
        if (T* s = FindService<T>()) {
            InstalledTwice(name);
            return *s;
        }
        auto s = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = s.get();
        AddService(std::type_index(typeid(T)), TypeSlot<T>(), name, std::move(s));
        return *raw;
    }
    // An installed service; asking for one that was not installed stops the program.
    template <class T>
    T& GetService() {
        if (T* s = FindService<T>()) return *s;
        MissingService(typeid(T).name());
    }
    // An installed service, or nullptr.
    template <class T>
    T* FindService() {
        const size_t slot = TypeSlot<T>();
        return slot < serviceSlots_.size() ? static_cast<T*>(serviceSlots_[slot]) : nullptr;
    }

    // Destruction is queued and carried out at the end of the frame (after `delay` scaled seconds).
    void Destroy(Object* obj, float delay = 0.f);
    // At once, unless the world is being walked: then it logs (once) and takes the deferred path.
    void DestroyImmediate(Object* obj);

    // Raised while the frame walks components or services and while a handler is being called
    // (contacts, triggers, pointer events, clip events...): changes to the world that would pull
    // objects out from under the walk are deferred meanwhile.
    class WalkScope {
    public:
        WalkScope() { ++World::Get().walkDepth_; }
        ~WalkScope() { --World::Get().walkDepth_; }
        WalkScope(const WalkScope&) = delete;
        WalkScope& operator=(const WalkScope&) = delete;
    };
    bool Walking() const { return walkDepth_ > 0; }
    // Logs the first change deferred because of a walk, once per world.
    void NoteDeferredDuringWalk(const char* what);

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
    // The component list as it stands, with nulls where components were freed (they are
    // compacted away once there are many); for walks that change nothing (FindObjectsOfType).
    const std::vector<Component*>& ComponentSlots() const { return components_; }
    // Every live component of type T (or derived) in creation order, kept from the first call on
    // (engine/core/ComponentRegistry.h).
    template <class T>
    ComponentRegistry<T>& Registry();

    int64_t ServiceCount() const { return static_cast<int64_t>(services_.size()); }
    // The phase table's entries for `phase` in order, null where a service is not installed.
    std::vector<Service*> PhaseServices(Phase phase) const;
    // Installed services in installation order (scene load and unload notices).
    const std::vector<Service*>& InstalledServices() const { return installed_; }

private:
    friend class Component;
    friend class GameObject;
    friend class SceneManager;
    template <class T>
    friend class ComponentRegistry;
    template <class T>
    friend class TypeIndex;
    World();
    ~World();
    static World& Create();
    static inline World* instance_ = nullptr;
    // Lifecycle plumbing used by GameObject, Component and the scene manager.
    void ComponentAdded(Component* c);
    void ObjectActivated(GameObject* go);    // became active in hierarchy
    void ObjectDeactivated(GameObject* go);  // became inactive in hierarchy
    void SetComponentEnabled(Component* c, bool on);
    void DestroyObjectNow(GameObject* go);  // scene unload: lifecycle calls, then free

    // A small number per C++ type, handed out on first use: per-type lookups (services,
    // registries) index a vector instead of hashing the type's name on every call.
    template <class T>
    static size_t TypeSlot() {
        static const size_t slot = NextTypeSlot();
        return slot;
    }
    static size_t NextTypeSlot();
    void AddService(std::type_index key, size_t slot, const char* name, std::unique_ptr<Service> s);
    [[noreturn]] static void MissingService(const char* type);
    static void InstalledTwice(const char* name);
    void RunPhase(Phase phase);
    void RunAwake(Component* c);
    void RunStart(Component* c);
    void NoteStartCandidate(Component* c);
    void StartPass();
    void Walk();
    void FlushDestroy();
    void FreeComponent(Component* c);
    void FreeObject(GameObject* go);
    void Compact();
    ComponentIndex& AddIndex(std::type_index key, size_t slot, std::unique_ptr<ComponentIndex> index);
    static size_t ListIndexOf(const Component* c);
    static bool EnableCalled(const Component* c);
    void SetEnableCalled(Component* c, bool on);
    // The frame's three walks, each over the components that may have work in it.
    enum DueList : uint8_t { kFixedDue, kUpdateDue, kLateDue, kDueLists };
    void Relist(Component* c);
    void Unlist(Component* c);
    template <class Visit>
    void WalkDue(DueList which, Visit&& visit);

    struct PendingDestroy {
        uint32_t id, gen;
        double at;  // scaled time
    };
    std::vector<Component*> components_;  // creation order; nulls compacted at a frame's end
    // Per walk, in creation order, the components on (OnEnable ran, OnDisable not since) whose
    // type has the walk's hook; the Update walk also holds those on and not yet started, which
    // it starts. The rest of the world has nothing to do in a walk and is never read by it.
    std::vector<Component*> due_[kDueLists];
    uint64_t dueEdits_ = 0;  // rises with every change to due_, so a walk knows to find its place
    // Components that may have come to start since the start pass last looked: added, or enabled
    // (OnEnable) while not started. Only these can have become ready.
    std::vector<Ref<Component>> startCandidates_;
    std::vector<Ref<Component>> pendingAwake_;
    std::vector<PendingDestroy> destroyQueue_;
    std::unordered_map<std::type_index, std::unique_ptr<Service>> services_;
    std::vector<Service*> serviceSlots_;  // by TypeSlot, null where not installed
    std::vector<Service*> installed_;
    std::unordered_map<std::type_index, std::unique_ptr<ComponentIndex>> indexes_;
    std::vector<ComponentIndex*> indexSlots_;    // by TypeSlot, null where not asked for yet
    std::vector<ComponentIndex*> indexOrder_;    // the order they were asked for, for determinism
    std::vector<std::vector<Service*>> phases_;  // per phase, the table's rows; null until installed
    std::unique_ptr<RoutineScheduler> routines_;
    double fixedAccumulator_ = 0;
    int buildDepth_ = 0;
    int walkDepth_ = 0;
    bool walkNoted_ = false;
    bool appPaused_ = false;
    size_t nulls_ = 0;  // freed slots in components_
};

}  // namespace engine

namespace engine {
// Deferred to the end of the frame (or `delay` scaled seconds later); destroying twice is harmless.
inline void Destroy(Object* obj, float delay = 0.f) { World::Get().Destroy(obj, delay); }
}  // namespace engine
