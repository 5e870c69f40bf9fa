// Routines: C++20 coroutines owned by a component and resumed by the frame loop.
//   engine::Routine Blink() { co_await engine::WaitSeconds(0.5f); ... }
//   StartRoutine("Blink", Blink());
// A routine runs synchronously up to its first wait and ends when its object is deactivated
// or destroyed, or when it is stopped.
#pragma once
#include <concepts>
#include <coroutine>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Component;
class GameObject;
class AsyncOperation;
struct RoutineHandle;

struct WaitSpec {
    enum class Kind { None, Seconds, Realtime, NextFrame, Until, FixedStep, EndOfFrame, Child };
    Kind kind = Kind::None;
    double seconds = 0;
    std::function<bool()> until;
};

class Routine {
public:
    struct promise_type {
        WaitSpec wait;
        std::shared_ptr<struct RoutineChild> pendingChild;
        // Frames come from a pool kept by size, so a routine restarted again and again (a flash on
        // every hit) allocates nothing once warm.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        std::suspend_always await_transform(WaitSpec w) {
            wait = std::move(w);
            return {};
        }
        std::suspend_always await_transform(const std::shared_ptr<AsyncOperation>& op);
        // Any shared operation that says when it is done (an HTTP request, say).
        template <class T>
        requires(!std::same_as<T, AsyncOperation>) && requires(const T& t) {
            { t.IsDone() } -> std::convertible_to<bool>;
        }
        std::suspend_always await_transform(const std::shared_ptr<T>& op) {
            wait = {WaitSpec::Kind::Until, 0, [op] { return !op || op->IsDone(); }};
            return {};
        }
        std::suspend_always await_transform(Routine child);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();
    Handle Release() {
        Handle h = h_;
        h_ = nullptr;
        return h;
    }

private:
    Handle h_;
};

// A child routine awaited by its parent (co_await OtherRoutine()).
struct RoutineChild {
    Routine::Handle handle;
};

inline WaitSpec WaitSeconds(double s) { return {WaitSpec::Kind::Seconds, s, {}}; }
inline WaitSpec WaitRealtime(double s) { return {WaitSpec::Kind::Realtime, s, {}}; }
inline WaitSpec NextFrame() { return {WaitSpec::Kind::NextFrame, 0, {}}; }
inline WaitSpec WaitUntil(std::function<bool()> cond) { return {WaitSpec::Kind::Until, 0, std::move(cond)}; }
inline WaitSpec WaitWhile(std::function<bool()> cond) {
    return {WaitSpec::Kind::Until, 0, [c = std::move(cond)] { return !c(); }};
}
inline WaitSpec WaitFixedStep() { return {WaitSpec::Kind::FixedStep, 0, {}}; }
inline WaitSpec WaitEndOfFrame() { return {WaitSpec::Kind::EndOfFrame, 0, {}}; }

// Runs every routine of the world. Owned by the World.
class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineHandle Start(Component* owner, const std::string& name, Routine routine);
    void Stop(const Component* owner, const std::string& name);
    void Stop(const Component* owner, RoutineHandle handle);
    void StopAll(const Component* owner);
    void StopForObject(const GameObject* go);
    bool IsRunning(const Component* owner, const std::string& name) const;
    size_t Count(const Component* owner) const;
    size_t TotalCount() const;

    void FramePass();
    void FixedPass();
    void EndOfFramePass();

private:
    struct Entry;
    std::unique_ptr<Entry> NewEntry();
    void Recycle(std::unique_ptr<Entry> e);
    void Resume(Entry& e);
    void Pass(bool (*wants)(const WaitSpec&));
    void Compact();
    void MarkDead(Entry& e);
    void Kill(Entry* e);
    // Keeps the counts of entries waiting for the fixed step and the frame's end.
    void CountWait(const WaitSpec& w, int step);
    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<std::unique_ptr<Entry>> spare_;  // finished entries, reused by the next starts
    std::vector<std::unique_ptr<Entry>> dying_;  // scratch for Compact
    uint64_t serial_ = 0;
    int running_ = 0;
    int fixedWaits_ = 0;
    int endWaits_ = 0;
    bool anyDead_ = false;  // an entry may be dead: Compact has work
};

}  // namespace engine
