#include "engine/core/World.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <string_view>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"

namespace engine {
namespace {
// Fixed steps per frame are capped so a long stall does not spiral.
constexpr double kMaxFixedCatchUp = 0.3333;
// Freed slots are compacted away once they make up this share of the component list: each
// compaction then follows that many frees, and a frame that frees a few components walks nothing.
constexpr size_t kCompactShare = 4;

// The frame's services, phase by phase, in the order they run; it reads the way World::Frame
// does. A service runs only in the phases that list it.
struct PhaseRow {
    Phase phase;
    std::vector<const char*> services;
};
const std::vector<PhaseRow>& PhaseTable() {
    static const std::vector<PhaseRow> table = {
        // Input first, then the layout the pointer events hit-test against, then the events;
        // physics picks up transforms moved outside its steps.
        {Phase::BeginFrame,
         {"InputState", "CanvasUpdater", "EventSystem", "Device", "SocialSdk", "AdNetwork", "DeepLinkPlugin",
          "PhysicsWorld", "HttpClient", "WorkerJobs"}},
        {Phase::FixedStep, {"PhysicsWorld"}},
        // Navigation moves agents after the tweens have moved their targets.
        {Phase::AfterUpdate, {"TweenManager", "NavMesh"}},
        // Particles follow the parts the animation has placed.
        {Phase::AfterLateUpdate, {"CanvasUpdater", "AnimationService", "AudioService", "ParticleService"}},
        // A headless run waits for the HTTP requests in flight and the worker jobs after the
        // frame is drawn.
        {Phase::Render, {"RenderService", "HttpClient", "WorkerJobs"}},
    };
    return table;
}
void CallPhase(Service* s, Phase phase) {
    switch (phase) {
        case Phase::BeginFrame:
            s->BeginFrame();
            break;
        case Phase::FixedStep:
            s->FixedStep();
            break;
        case Phase::AfterUpdate:
            s->AfterUpdate();
            break;
        case Phase::AfterLateUpdate:
            s->AfterLateUpdate();
            break;
        case Phase::Render:
            s->Render();
            break;
    }
}
}  // namespace

World& World::Create() {
    instance_ = new World();
    return *instance_;
}

World::World() : routines_(std::make_unique<RoutineScheduler>()) {
    phases_.resize(static_cast<size_t>(Phase::Render) + 1);
    for (const PhaseRow& row : PhaseTable())
        phases_[static_cast<size_t>(row.phase)].resize(row.services.size());
}
World::~World() = default;

void World::Reset() {
    World& w = Get();
    SceneManager::Reset();
    w.FlushDestroy();
    w.Compact();
    // Services go in reverse order of installation: later ones may use earlier ones.
    for (auto& row : w.phases_) std::fill(row.begin(), row.end(), nullptr);
    while (!w.installed_.empty()) {
        Service* last = w.installed_.back();
        w.installed_.pop_back();
        // Out of the slots first: while it is torn down it is no longer found, as before.
        std::replace(w.serviceSlots_.begin(), w.serviceSlots_.end(), last, static_cast<Service*>(nullptr));
        for (auto it = w.services_.begin(); it != w.services_.end(); ++it)
            if (it->second.get() == last) {
                w.services_.erase(it);
                break;
            }
    }
    w.serviceSlots_.clear();
    w.services_.clear();
    w.routines_ = std::make_unique<RoutineScheduler>();
    w.components_.clear();
    for (auto& list : w.due_) list.clear();
    w.indexOrder_.clear();
    w.indexSlots_.clear();
    w.indexes_.clear();
    w.startCandidates_.clear();
    w.pendingAwake_.clear();
    w.destroyQueue_.clear();
    w.fixedAccumulator_ = 0;
    w.buildDepth_ = 0;
    w.walkDepth_ = 0;
    w.walkNoted_ = false;
    w.appPaused_ = false;
    w.nulls_ = 0;
    Time::Reset();
    Object::ReuseIdsFromStart();
}

size_t World::NextTypeSlot() {
    static std::atomic<size_t> next{0};
    return next++;
}

ComponentIndex& World::AddIndex(std::type_index key, size_t slot, std::unique_ptr<ComponentIndex> index) {
    ComponentIndex* raw = index.get();
    if (slot >= indexSlots_.size()) indexSlots_.resize(slot + 1, nullptr);
    indexSlots_[slot] = raw;
    indexes_.emplace(key, std::move(index));
    indexOrder_.push_back(raw);
    return *raw;
}

size_t World::ListIndexOf(const Component* c) { return c->listIndex_; }
bool World::EnableCalled(const Component* c) { return c->enableCalled_; }

void World::SetEnableCalled(Component* c, bool on) {
    c->enableCalled_ = on;
    Relist(c);
}

// Puts the component in the walk lists it belongs to and takes it out of the others; a list
// stays in creation order.
void World::Relist(Component* c) {
    if (c->isTransform_ || c->listIndex_ >= components_.size() || components_[c->listIndex_] != c) return;
    uint8_t want = 0;
    if (c->enableCalled_) {
        if (c->hooks_ & Component::kFixedUpdateHook) want |= 1 << kFixedDue;
        if ((c->hooks_ & Component::kUpdateHook) || !c->started_) want |= 1 << kUpdateDue;
        if (c->hooks_ & Component::kLateUpdateHook) want |= 1 << kLateDue;
    }
    if (want == c->listed_) return;
    auto before = [](const Component* m, size_t index) { return m->listIndex_ < index; };
    for (int i = 0; i < kDueLists; ++i) {
        const uint8_t bit = 1 << i;
        if ((want & bit) == (c->listed_ & bit)) continue;
        auto& list = due_[i];
        auto it = std::lower_bound(list.begin(), list.end(), c->listIndex_, before);
        if (want & bit)
            list.insert(it, c);
        else if (it != list.end() && *it == c)
            list.erase(it);
    }
    c->listed_ = want;
    ++dueEdits_;
}

void World::Unlist(Component* c) {
    if (!c->listed_) return;
    auto before = [](const Component* m, size_t index) { return m->listIndex_ < index; };
    for (int i = 0; i < kDueLists; ++i) {
        if (!(c->listed_ & (1 << i))) continue;
        auto& list = due_[i];
        auto it = std::lower_bound(list.begin(), list.end(), c->listIndex_, before);
        if (it != list.end() && *it == c) list.erase(it);
    }
    c->listed_ = 0;
    ++dueEdits_;
}

// Visits the list's members in creation order as the walk comes to them. A visit may change the
// lists: the walk then goes on after the place it had reached, so a component switched on further
// along is visited in this walk and one switched on behind waits for the next, as a walk over the
// whole component list would have it. Components added meanwhile wait for the next walk.
template <class Visit>
void World::WalkDue(DueList which, Visit&& visit) {
    const std::vector<Component*>& list = due_[which];
    const size_t end = components_.size();
    uint64_t edits = dueEdits_;
    for (size_t k = 0; k < list.size();) {
        Component* c = list[k];
        const size_t at = c->listIndex_;
        if (at >= end) break;
        visit(c);
        if (edits == dueEdits_) {
            ++k;
            continue;
        }
        edits = dueEdits_;
        k = static_cast<size_t>(
            std::upper_bound(list.begin(), list.end(), at,
                             [](size_t index, const Component* m) { return index < m->listIndex_; }) -
            list.begin());
    }
}

void World::AddService(std::type_index key, size_t slot, const char* name, std::unique_ptr<Service> s) {
    Service* raw = s.get();
    if (slot >= serviceSlots_.size()) serviceSlots_.resize(slot + 1, nullptr);
    serviceSlots_[slot] = raw;
    const auto& table = PhaseTable();
    for (size_t i = 0; i < table.size(); ++i)
        for (size_t j = 0; j < table[i].services.size(); ++j)
            if (std::string_view(table[i].services[j]) == name) {
                phases_[static_cast<size_t>(table[i].phase)][j] = raw;
            }
    services_[key] = std::move(s);
    installed_.push_back(raw);
}

void World::InstalledTwice(const char* name) { Log::Error(std::string("service installed twice: ") + name); }

void World::MissingService(const char* type) {
    Log::Error(std::string("service used before it was installed: ") + type);
    std::abort();
}

std::vector<Service*> World::PhaseServices(Phase phase) const { return phases_[static_cast<size_t>(phase)]; }

void World::RunPhase(Phase phase) {
    for (Service* s : phases_[static_cast<size_t>(phase)])
        if (s) CallPhase(s, phase);
}

// ---- lifecycle -------------------------------------------------------------------------------

void World::ComponentAdded(Component* c) {
    c->addedFrame_ = Time::FrameCount();
    if (c->isTransform_) {  // marked by GameObject::Create, the only maker of transforms
        c->awoken_ = c->started_ = c->enableCalled_ = true;
        return;
    }
    c->listIndex_ = components_.size();
    components_.push_back(c);
    for (ComponentIndex* index : indexOrder_) index->Offer(c);
    NoteStartCandidate(c);
    GameObject* go = c->GetGameObject();
    if (buildDepth_ > 0) {
        pendingAwake_.push_back(c);
        return;
    }
    if (go->ActiveInHierarchy()) RunAwake(c);
}

void World::RunAwake(Component* c) {
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
    }
    if (c->enabled_ && !c->enableCalled_ && !c->IsDestroying() && c->GetGameObject()->ActiveInHierarchy()) {
        SetEnableCalled(c, true);
        NoteStartCandidate(c);
        c->OnEnable();
    }
}

void World::BeginBuild() { ++buildDepth_; }

void World::EndBuild() {
    if (buildDepth_ == 0 || --buildDepth_ > 0) return;
    // Wake in creation order; wakes may create more objects, which join the end of the list.
    for (size_t i = 0; i < pendingAwake_.size(); ++i) {
        Component* c = pendingAwake_[i].Get();
        if (!c || c->IsDestroying()) continue;
        if (c->GetGameObject()->ActiveInHierarchy()) RunAwake(c);
    }
    pendingAwake_.clear();
}

void World::ObjectActivated(GameObject* go) {
    if (buildDepth_ > 0) {
        for (auto& c : go->components_)
            if (!c->isTransform_ && !c->awoken_) pendingAwake_.push_back(c.get());
        return;
    }
    // Hooks may add components; walk by index.
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        if (c->isTransform_ || c->IsDestroying()) continue;
        if (!go->ActiveInHierarchy()) break;
        RunAwake(c);
    }
}

void World::ObjectDeactivated(GameObject* go) {
    routines_->StopForObject(go);
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        if (c->isTransform_) continue;
        if (c->enableCalled_) {
            SetEnableCalled(c, false);
            c->OnDisable();
        }
    }
}

void World::SetComponentEnabled(Component* c, bool on) {
    if (c->isTransform_ || !c->awoken_ || !c->GetGameObject()->ActiveInHierarchy()) return;
    if (on && !c->enableCalled_) {
        SetEnableCalled(c, true);
        NoteStartCandidate(c);
        c->OnEnable();
    } else if (!on && c->enableCalled_) {
        SetEnableCalled(c, false);
        c->OnDisable();
    }
}

void World::RunStart(Component* c) {
    c->started_ = true;
    Relist(c);
    c->Start();
}

void World::NoteStartCandidate(Component* c) {
    if (!c->started_) startCandidates_.push_back(c);
}

void World::StartPass() {
    if (startCandidates_.empty()) return;
    const int64_t frame = Time::FrameCount();
    // The candidates in creation order, as a walk over every waiting component meets them. Starts
    // may enable more: those later in that order join this pass, those earlier wait for the next.
    struct Entry {
        size_t index;
        Ref<Component> ref;
    };
    auto later = [](const Entry& a, const Entry& b) { return a.index > b.index; };
    // Both lists keep their storage between passes, so that a frame's pass allocates nothing. A
    // pass begun from inside another (a Start that runs a frame) finds them taken and grows its own.
    thread_local std::vector<Entry> spareHeap;
    thread_local std::vector<Ref<Component>> spareWaiting;
    std::vector<Entry> heap = std::move(spareHeap);
    heap.clear();
    auto take = [&] {
        for (const Ref<Component>& r : startCandidates_)
            if (Component* c = r.Get(); c && !c->started_ && !c->IsDestroying()) {
                heap.push_back({c->listIndex_, r});
                std::push_heap(heap.begin(), heap.end(), later);
            }
        startCandidates_.clear();
    };
    take();
    std::vector<Ref<Component>> waiting = std::move(spareWaiting);
    waiting.clear();
    bool looked = false;
    size_t at = 0;  // the creation index looked at last
    while (!heap.empty()) {
        std::pop_heap(heap.begin(), heap.end(), later);
        Entry e = std::move(heap.back());
        heap.pop_back();
        Component* c = e.ref.Get();
        if (!c || c->started_ || c->IsDestroying()) continue;
        if (looked && e.index <= at) {
            waiting.push_back(e.ref);
            continue;
        }
        looked = true;
        at = e.index;
        if (c->addedFrame_ < frame && c->IsActiveAndEnabled())
            RunStart(c);
        else if (c->addedFrame_ >= frame)
            waiting.push_back(e.ref);  // added this frame: comes of age on the next
        // Otherwise it is disabled or inactive, and its next OnEnable makes it a candidate again.
        take();
    }
    std::swap(startCandidates_, waiting);
    spareWaiting = std::move(waiting);
    spareHeap = std::move(heap);
}

// ---- destruction -----------------------------------------------------------------------------

void World::Destroy(Object* obj, float delay) {
    if (!obj || obj->destroying_) return;
    if (delay <= 0) obj->destroying_ = true;
    destroyQueue_.push_back(
        {obj->InstanceId(), obj->Generation(), Time::TimeSinceStart() + std::max(0.f, delay)});
}

void World::NoteDeferredDuringWalk(const char* what) {
    if (walkNoted_) return;
    walkNoted_ = true;
    Log::Warning(std::string(what) +
                 " asked for during a walk of the world: deferred to the end of the frame");
}

void World::DestroyImmediate(Object* obj) {
    if (!obj) return;
    if (walkDepth_ > 0) {
        NoteDeferredDuringWalk("DestroyImmediate");
        Destroy(obj);
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        DestroyObjectNow(go);
    } else if (auto* c = dynamic_cast<Component*>(obj)) {
        if (c->isTransform_) return;
        FreeComponent(c);
    }
}

void World::DestroyObjectNow(GameObject* go) {
    // Children first are detached with the parent; hooks run parent to leaves.
    // One list kept between calls (a scene unload destroys every root in turn): a hook that
    // destroys another tree at once appends that tree after this call's part and takes it off
    // before it returns, so this call reads its part by index.
    thread_local std::vector<GameObject*> all;
    const size_t first = all.size();
    struct Trim {
        size_t to;
        ~Trim() { all.resize(to); }
    } trim{first};
    // The tree depth first, parent before children in child order, as VisitSubtree walks it; each
    // is marked as it is met, since no hook runs until the whole tree is gathered.
    thread_local std::vector<GameObject*> pending;
    pending.push_back(go);
    while (!pending.empty()) {
        GameObject* g = pending.back();
        pending.pop_back();
        g->destroying_ = true;
        all.push_back(g);
        const auto& ch = g->transform_->Children();
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) pending.push_back((*it)->GetGameObject());
    }
    const size_t end = all.size();
    for (size_t i = first; i < end; ++i) {
        GameObject* g = all[i];
        routines_->StopForObject(g);
        for (auto& c : g->components_)
            if (!c->isTransform_ && c->enableCalled_) {
                SetEnableCalled(c.get(), false);
                c->OnDisable();
            }
    }
    for (size_t i = first; i < end; ++i)
        for (auto& c : all[i]->components_)
            if (!c->isTransform_ && c->awoken_) c->OnDestroy();
    go->GetTransform()->DetachFromParent();
    for (size_t i = end; i-- > first;) FreeObject(all[i]);
}

void World::FreeComponent(Component* c) {
    GameObject* go = c->GetGameObject();
    Transform::HierarchyChanged(go->GetTransform());
    c->destroying_ = true;
    if (c->enableCalled_) {
        SetEnableCalled(c, false);
        c->OnDisable();
    }
    if (c->awoken_) c->OnDestroy();
    routines_->StopAll(c);
    if (!c->isTransform_)
        for (ComponentIndex* index : indexOrder_) index->Forget(c);
    if (c->listIndex_ < components_.size() && components_[c->listIndex_] == c) {
        Unlist(c);
        components_[c->listIndex_] = nullptr;
        ++nulls_;
    }
    auto& list = go->components_;
    list.erase(std::remove_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }), list.end());
}

void World::FreeObject(GameObject* go) {
    for (auto& c : go->components_) {
        Component* raw = c.get();
        raw->destroying_ = true;
        if (!raw->isTransform_)
            for (ComponentIndex* index : indexOrder_) index->Forget(raw);
        if (!raw->isTransform_ && raw->listIndex_ < components_.size() &&
            components_[raw->listIndex_] == raw) {
            Unlist(raw);
            components_[raw->listIndex_] = nullptr;
            ++nulls_;
        }
    }
    Scene* s = go->GetScene();
    auto owned = s ? s->Remove(go) : nullptr;
    owned.reset();
}

// Keeps creation order, so the walk lists stay sorted by list index.
void World::Compact() {
    if (nulls_ == 0 || nulls_ * kCompactShare < components_.size()) return;
    size_t kept = 0;
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (!c) continue;
        components_[kept] = c;
        c->listIndex_ = kept++;
    }
    components_.resize(kept);
    nulls_ = 0;
}

void World::FlushDestroy() {
    double now = Time::TimeSinceStart();
    auto isDue = [now](const PendingDestroy& d) { return d.at <= now + 1e-9; };
    // Most frames destroy nothing, or only wait on delayed destruction.
    while (std::any_of(destroyQueue_.begin(), destroyQueue_.end(), isDue)) {
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        for (auto& d : destroyQueue_) (isDue(d) ? due : later).push_back(d);
        destroyQueue_ = std::move(later);
        for (auto& d : due) {
            Object* o = Object::Lookup(d.id, d.gen);
            if (!o) continue;  // destroyed twice, or already gone
            if (auto* go = dynamic_cast<GameObject*>(o))
                DestroyObjectNow(go);
            else if (auto* c = dynamic_cast<Component*>(o)) {
                if (!c->isTransform_) FreeComponent(c);
            }
        }
        // OnDestroy hooks may queue more destruction; carry it out in the same flush.
    }
}

std::vector<Component*> World::AllComponents() const {
    std::vector<Component*> out;
    for (Component* c : components_)
        if (c && !c->IsDestroying()) out.push_back(c);
    return out;
}

// ---- the frame -------------------------------------------------------------------------------

void World::Frame(float unscaledDelta) {
    Time::BeginFrame(unscaledDelta);
    Walk();
    FlushDestroy();
    SceneManager::ProcessPending();
    Compact();
    WalkScope walk;
    RunPhase(Phase::Render);
}

// Everything of the frame before destruction and the scene switch.
void World::Walk() {
    WalkScope walk;
    // Component::IsActiveAndEnabled, read in place: the walks ask it of every listed component.
    auto live = [](const Component* c) {
        return c->enabled_ && c->awoken_ && c->gameObject_ && c->gameObject_->activeInHierarchy_;
    };
    RunPhase(Phase::BeginFrame);
    StartPass();

    fixedAccumulator_ += std::min<double>(Time::DeltaTime(), kMaxFixedCatchUp);
    while (fixedAccumulator_ + 1e-9 >= kFixedStep) {
        fixedAccumulator_ -= kFixedStep;
        Time::SetInFixedStep(true);
        WalkDue(kFixedDue, [&](Component* c) {
            if (c->started_ && !c->IsDestroying() && live(c)) c->FixedUpdate();
        });
        RunPhase(Phase::FixedStep);
        routines_->FixedPass();
        Time::SetInFixedStep(false);
    }

    const int64_t frame = Time::FrameCount();
    WalkDue(kUpdateDue, [&](Component* c) {
        if (c->IsDestroying() || !live(c)) return;
        if (!c->started_) {
            if (c->addedFrame_ >= frame) return;
            RunStart(c);
            if (!(c->hooks_ & Component::kUpdateHook) || c->IsDestroying() || !live(c)) return;
        }
        c->Update();
    });
    routines_->FramePass();
    RunPhase(Phase::AfterUpdate);

    WalkDue(kLateDue, [&](Component* c) {
        if (c->started_ && !c->IsDestroying() && live(c)) c->LateUpdate();
    });
    RunPhase(Phase::AfterLateUpdate);
    routines_->EndOfFramePass();
}

void World::SetAppPaused(bool paused) {
    WalkScope walk;
    appPaused_ = paused;
    for (Component* c : AllComponents()) c->OnAppPause(paused);
}

void World::Quit() {
    WalkScope walk;
    for (Component* c : AllComponents()) c->OnAppQuit();
    for (Service* s : installed_) s->AppQuit();
}

}  // namespace engine
