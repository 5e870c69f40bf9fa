#include "engine/routine/Routine.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Freed frames wait in one list per size class (a multiple of kFrameQuantum), linked through
// their own first bytes. The lists are per thread and never destroyed, so a frame freed late in
// the process still has somewhere to go; what they hold stays reachable until the process ends.
constexpr std::size_t kFrameQuantum = 64;
constexpr std::size_t kFrameClasses = 32;  // frames up to 2 KiB are kept; larger ones are not
constexpr int kFramesPerClass = 256;       // beyond this many idle frames of a size, free them

struct FreeFrame {
    FreeFrame* next;
};
struct FrameLists {
    FreeFrame* head[kFrameClasses];
    int count[kFrameClasses];
};
thread_local FrameLists t_frames{};

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPoolFrames = false;  // let the sanitizer see every frame's own lifetime
#else
constexpr bool kPoolFrames = true;
#endif

std::size_t FrameClass(std::size_t size) { return (size + kFrameQuantum - 1) / kFrameQuantum; }
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    std::size_t c = FrameClass(size);
    if (!kPoolFrames || c >= kFrameClasses) return ::operator new(size);
    if (FreeFrame* f = t_frames.head[c]) {
        t_frames.head[c] = f->next;
        --t_frames.count[c];
        return f;
    }
    return ::operator new(c* kFrameQuantum);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    std::size_t c = FrameClass(size);
    if (!kPoolFrames || c >= kFrameClasses || t_frames.count[c] >= kFramesPerClass) {
        ::operator delete(frame);
        return;
    }
    t_frames.head[c] = new (frame) FreeFrame{t_frames.head[c]};
    ++t_frames.count[c];
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& ex) {
        Log::Error(std::string("routine stopped by an exception: ") + ex.what());
    } catch (...) {
        Log::Error("routine stopped by an unknown exception");
    }
}

std::suspend_always Routine::promise_type::await_transform(const std::shared_ptr<AsyncOperation>& op) {
    wait = {WaitSpec::Kind::Until, 0, [op] { return !op || op->IsDone(); }};
    return {};
}

std::suspend_always Routine::promise_type::await_transform(Routine child) {
    pendingChild = std::make_shared<RoutineChild>(RoutineChild{child.Release()});
    wait = {WaitSpec::Kind::Child, 0, {}};
    return {};
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

// What the passes and stops read of every entry comes first, in one cache line.
struct alignas(64) RoutineScheduler::Entry {
    bool dead = false;
    bool running = false;
    bool done = false;  // finished normally or stopped
    const Component* ownerRaw = nullptr;
    Ref<Component> owner;
    int64_t waitFrame = 0;
    double target = 0;
    WaitSpec wait;
    std::string name;
    uint64_t serial = 0;
    uint64_t childSerial = 0;  // the child routine this one awaits, stopped with it
    Routine::Handle handle;
    std::shared_ptr<bool> finished = std::make_shared<bool>(false);
    ~Entry() {
        if (handle) handle.destroy();
    }
};

RoutineScheduler::RoutineScheduler() = default;
RoutineScheduler::~RoutineScheduler() = default;

// A finished entry is kept for reuse; its frame is destroyed now, as before.
void RoutineScheduler::Recycle(std::unique_ptr<Entry> e) {
    CountWait(e->wait, -1);
    if (e->handle) e->handle.destroy();
    e->handle = nullptr;
    if (spare_.size() >= 256) return;
    e->owner.Reset();
    e->ownerRaw = nullptr;
    e->name.clear();
    e->serial = e->childSerial = 0;
    e->wait = {};
    e->waitFrame = 0;
    e->target = 0;
    e->dead = e->running = e->done = false;
    // A parent's wait may still hold the old flag; then this entry needs a new one.
    if (e->finished.use_count() == 1)
        *e->finished = false;
    else
        e->finished = std::make_shared<bool>(false);
    spare_.push_back(std::move(e));
}

std::unique_ptr<RoutineScheduler::Entry> RoutineScheduler::NewEntry() {
    if (spare_.empty()) return std::make_unique<Entry>();
    auto e = std::move(spare_.back());
    spare_.pop_back();
    return e;
}

RoutineHandle RoutineScheduler::Start(Component* owner, const std::string& name, Routine routine) {
    auto e = NewEntry();
    e->owner = owner;
    e->ownerRaw = owner;
    e->name = name;
    e->serial = ++serial_;
    e->handle = routine.Release();
    if (!e->handle) return {};
    Entry* raw = e.get();
    entries_.push_back(std::move(e));
    RoutineHandle h{owner->InstanceId(), raw->serial};
    Resume(*raw);
    return h;
}

void RoutineScheduler::Resume(Entry& e) {
    if (e.dead || !e.handle) return;
    e.running = true;
    ++running_;
    e.handle.promise().wait = {};
    e.handle.resume();
    --running_;
    e.running = false;
    if (e.handle.done() || e.dead) {
        MarkDead(e);
        *e.finished = true;
        return;
    }
    auto& p = e.handle.promise();
    CountWait(e.wait, -1);
    e.wait = std::move(p.wait);
    e.waitFrame = Time::FrameCount();
    if (e.wait.kind == WaitSpec::Kind::Seconds) e.target = Time::TimeSinceStart() + e.wait.seconds;
    if (e.wait.kind == WaitSpec::Kind::Realtime) e.target = Time::UnscaledTimeSinceStart() + e.wait.seconds;
    if (e.wait.kind == WaitSpec::Kind::None) e.wait.kind = WaitSpec::Kind::NextFrame;
    CountWait(e.wait, +1);
    if (e.wait.kind == WaitSpec::Kind::Child && p.pendingChild) {
        auto child = std::move(p.pendingChild);
        Component* owner = e.owner.Get();
        auto ce = NewEntry();
        ce->owner = owner;
        ce->ownerRaw = e.ownerRaw;
        ce->serial = ++serial_;
        ce->handle = child->handle;
        auto flag = ce->finished;
        e.childSerial = ce->serial;
        Entry* craw = ce.get();
        entries_.push_back(std::move(ce));
        e.wait = {WaitSpec::Kind::Until, 0, [flag] { return *flag; }};
        Resume(*craw);
        // A child that finished at once lets the parent go on in the next pass.
    }
}

void RoutineScheduler::Pass(bool (*wants)(const WaitSpec&)) {
    int64_t frame = Time::FrameCount();
    // Entries started during the pass are looked at next time (the size is read once).
    size_t n = entries_.size();
    ++running_;  // a wait condition may stop routines; keep the list whole until the pass ends
    for (size_t i = 0; i < n; ++i) {
        Entry* e = entries_[i].get();
        if (e->dead || e->running) continue;
        if (!e->owner) {
            MarkDead(*e);
            continue;
        }
        if (!wants(e->wait)) continue;
        bool ready = false;
        switch (e->wait.kind) {
            case WaitSpec::Kind::Seconds:
                ready = frame > e->waitFrame && Time::TimeSinceStart() + 1e-9 >= e->target;
                break;
            case WaitSpec::Kind::Realtime:
                ready = frame > e->waitFrame && Time::UnscaledTimeSinceStart() + 1e-9 >= e->target;
                break;
            case WaitSpec::Kind::Until:
                ready = frame > e->waitFrame && (!e->wait.until || e->wait.until());
                break;
            case WaitSpec::Kind::FixedStep:
            case WaitSpec::Kind::EndOfFrame:
                ready = true;
                break;
            default:
                ready = frame > e->waitFrame;
        }
        if (ready) Resume(*e);
    }
    --running_;
    Compact();
}

static bool FrameWaits(const WaitSpec& w) {
    return w.kind != WaitSpec::Kind::FixedStep && w.kind != WaitSpec::Kind::EndOfFrame;
}
static bool FixedWaits(const WaitSpec& w) { return w.kind == WaitSpec::Kind::FixedStep; }
static bool EndWaits(const WaitSpec& w) { return w.kind == WaitSpec::Kind::EndOfFrame; }

void RoutineScheduler::FramePass() { Pass(FrameWaits); }
// Most frames no routine waits for the fixed step or the frame's end: those walks are skipped,
// and what died since is still freed where the pass would have freed it.
void RoutineScheduler::FixedPass() {
    if (fixedWaits_ > 0)
        Pass(FixedWaits);
    else
        Compact();
}
void RoutineScheduler::EndOfFramePass() {
    if (endWaits_ > 0)
        Pass(EndWaits);
    else
        Compact();
}

void RoutineScheduler::MarkDead(Entry& e) {
    e.dead = true;
    anyDead_ = true;
}

void RoutineScheduler::CountWait(const WaitSpec& w, int step) {
    if (w.kind == WaitSpec::Kind::FixedStep) fixedWaits_ += step;
    if (w.kind == WaitSpec::Kind::EndOfFrame) endWaits_ += step;
}

void RoutineScheduler::Compact() {
    if (running_ > 0 || !anyDead_) return;  // never free a frame that is on the stack
    bool left = false;                      // dead but still running: freed by a later call
    for (auto& e : entries_)
        if (e->dead) {
            if (e->running)
                left = true;
            else
                dying_.push_back(std::move(e));
        }
    anyDead_ = left;
    if (dying_.empty()) return;
    std::erase(entries_, nullptr);
    // A frame's locals may stop routines as they go; the list is whole again by then.
    ++running_;
    for (auto& e : dying_) Recycle(std::move(e));
    --running_;
    dying_.clear();
}

// Stops a routine and the chain of children it awaits (a child's own child included).
void RoutineScheduler::Kill(Entry* e) {
    while (e) {
        MarkDead(*e);
        *e->finished = true;
        uint64_t child = e->childSerial;
        e = nullptr;
        if (child == 0) break;
        for (auto& c : entries_)
            if (c->serial == child && !c->dead) {
                e = c.get();
                break;
            }
    }
}

void RoutineScheduler::Stop(const Component* owner, const std::string& name) {
    for (auto& e : entries_)
        if (!e->dead && e->ownerRaw == owner && e->owner && e->name == name) Kill(e.get());
    Compact();
}

void RoutineScheduler::Stop(const Component* owner, RoutineHandle handle) {
    for (auto& e : entries_)
        if (!e->dead && e->ownerRaw == owner && e->serial == handle.serial) Kill(e.get());
    Compact();
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (auto& e : entries_)
        if (!e->dead && e->ownerRaw == owner) Kill(e.get());
    Compact();
}

void RoutineScheduler::StopForObject(const GameObject* go) {
    for (auto& e : entries_) {
        if (e->dead) continue;
        Component* c = e->owner.Get();
        if (!c || c->GetGameObject() == go) Kill(e.get());
    }
    Compact();
}

bool RoutineScheduler::IsRunning(const Component* owner, const std::string& name) const {
    for (auto& e : entries_)
        if (!e->dead && e->ownerRaw == owner && e->owner && e->name == name) return true;
    return false;
}

size_t RoutineScheduler::Count(const Component* owner) const {
    size_t n = 0;
    for (auto& e : entries_)
        if (!e->dead && e->ownerRaw == owner && e->owner) ++n;
    return n;
}

size_t RoutineScheduler::TotalCount() const {
    size_t n = 0;
    for (auto& e : entries_)
        if (!e->dead) ++n;
    return n;
}

}  // namespace engine
