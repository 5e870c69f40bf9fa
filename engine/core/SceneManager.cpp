/*
 * Keeps the registry of scene builders and switches between the scenes they build. A load request
 * only records a name or a background operation; ProcessPending picks at most one per call and
 * hands it to LoadSceneImmediate, which tears down the old scene, builds the new one and then
 * tells services and listeners. Scenes, queued work and listeners share one State, while builders
 * and their order live apart, so Reset leaves registrations in place.
 */
#include "engine/core/SceneManager.h"

#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {
namespace {
std::map<std::string, SceneManager::Builder>& Builders() {
    static std::map<std::string, SceneManager::Builder> b;
    return b;
}
// Kept beside the map because the map sorts by name and can't give the order of registration.
std::vector<std::string>& BuildOrder() {
    static std::vector<std::string> order;
    return order;
}
struct State {
    std::unique_ptr<Scene> active = std::make_unique<Scene>("Untitled");
    std::unique_ptr<Scene> survivors = std::make_unique<Scene>("DontDestroyOnLoad");
    // Not owning, and set only while a builder runs; when null, new root objects go to the active
    // scene.
    Scene* building = nullptr;
    // Empty means no request. A later LoadScene overwrites an earlier one, so the last request
    // wins.
    std::string pending;
    std::vector<std::shared_ptr<AsyncOperation>> loads;
    std::vector<std::function<void(const std::string&)>> listeners;
};
State& S() {
    static State s;
    return s;
}
void LogMissing(const std::string& name) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
}
// Background loads take a few frames, as a real load would.
constexpr float kLoadStep = 0.3f;
}  // namespace

void SceneManager::Register(const std::string& name, Builder builder) {
    // Tested before the builder is stored, so registering a name again replaces its builder but
    // keeps its build index.
    if (!Has(name)) BuildOrder().push_back(name);
    Builders()[name] = std::move(builder);
}
void SceneManager::ClearBuilders() {
    Builders().clear();
    BuildOrder().clear();
}
bool SceneManager::Has(const std::string& name) { return Builders().count(name) > 0; }
int SceneManager::SceneCountInBuildSettings() { return static_cast<int>(BuildOrder().size()); }
std::string SceneManager::SceneNameByBuildIndex(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= SceneCountInBuildSettings()) return {};
    return BuildOrder()[static_cast<size_t>(buildIndex)];
}

void SceneManager::LoadScene(int buildIndex) {
    std::string name = SceneNameByBuildIndex(buildIndex);
    if (name.empty()) {
        LogMissing("build index " + std::to_string(buildIndex));
        return;
    }
    LoadScene(name);
}

void SceneManager::LoadScene(const std::string& name) {
    if (!Has(name)) {
        LogMissing(name);
        return;
    }
    S().pending = name;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    if (!Has(name)) {
        LogMissing(name);
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->scene_ = name;
    // The queue and the caller share the operation, so the caller can hold back activation while
    // ProcessPending advances it.
    S().loads.push_back(op);
    return op;
}

Scene* SceneManager::ActiveScene() { return S().active.get(); }
std::string SceneManager::ActiveSceneName() { return S().active->Name(); }
Scene* SceneManager::SurvivorScene() { return S().survivors.get(); }
std::vector<Scene*> SceneManager::LoadedScenes() { return {S().active.get(), S().survivors.get()}; }

void SceneManager::DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    if (GameObject* p = go->Parent()) {
        // Only roots survive on their own; carry the whole tree.
        while (p->Parent()) p = p->Parent();
        go = p;
    }
    Scene::MoveSubtree(go, S().survivors.get());
}

Scene* SceneManager::TargetSceneForNewObjects() { return S().building ? S().building : S().active.get(); }

void SceneManager::AddSceneChangedListener(std::function<void(const std::string&)> listener) {
    S().listeners.push_back(std::move(listener));
}

void SceneManager::LoadSceneImmediate(const std::string& name) {
    auto it = Builders().find(name);
    if (it == Builders().end()) {
        LogMissing(name);
        return;
    }
    if (World::Get().Walking()) {
        World::Get().NoteDeferredDuringWalk("An immediate scene load");
        LoadScene(name);
        return;
    }
    State& s = S();
    World& w = World::Get();
    // Unload: every object of the old scene gets its destroy hooks.
    std::unique_ptr<Scene> old = std::move(s.active);
    // In place before the old objects are destroyed, so a root object created by a destroy hook
    // lands in the new scene, not the dying one.
    s.active = std::make_unique<Scene>(name);
    old->ForgetNames();
    // Roots() returns its own vector, so removing objects from the scene doesn't disturb this
    // loop.
    for (GameObject* root : old->Roots()) w.DestroyObjectNow(root);
    for (Service* svc : w.InstalledServices()) svc->SceneUnloaded(*old);
    old.reset();

    s.building = s.active.get();
    w.BeginBuild();
    auto builder = it->second;  // the builder may register scenes
    builder(*s.active);
    s.building = nullptr;
    w.EndBuild();
    for (Service* svc : w.InstalledServices()) svc->SceneLoaded(*s.active);
    // Copied because a listener may add another, which could reallocate the vector under the loop;
    // the added one first hears the next switch.
    auto listeners = s.listeners;
    for (auto& l : listeners) l(name);
}

void SceneManager::ProcessPending() {
    State& s = S();
    std::string next;
    for (auto& op : s.loads) {
        if (op->done_) continue;
        // Progress goes 0.3, 0.6, 0.9, so an allowed load is ready on its third call.
        op->progress_ = std::min(0.9f, op->progress_ + kLoadStep);
        // The first ready load in the queue wins. A held one stays at 0.9 and is tested again on
        // each call.
        if (op->progress_ >= 0.9f && op->allow_ && next.empty()) next = op->scene_;
    }
    // A LoadScene request beats a ready background load. It is cleared before the switch, so a
    // request made during the switch waits for the next call.
    if (!s.pending.empty()) next = s.pending;
    s.pending.clear();
    if (next.empty()) return;
    // The load that switched is done; any other is superseded by the switch and dropped. Loads that
    // the new scene's wakes start are kept.
    auto before = std::move(s.loads);
    s.loads.clear();
    LoadSceneImmediate(next);
    for (auto& op : before)
        if (op->scene_ == next) {
            op->progress_ = 1.f;
            op->done_ = true;
        }
}

void SceneManager::Reset() {
    State& s = S();
    World& w = World::Get();
    for (GameObject* root : s.active->Roots()) w.DestroyObjectNow(root);
    for (GameObject* root : s.survivors->Roots()) w.DestroyObjectNow(root);
    s.active = std::make_unique<Scene>("Untitled");
    s.survivors = std::make_unique<Scene>("DontDestroyOnLoad");
    s.building = nullptr;
    // Cleared after the objects are destroyed, so loads requested by their destroy hooks are
    // dropped too.
    s.pending.clear();
    s.loads.clear();
    s.listeners.clear();
}

}  // namespace engine
