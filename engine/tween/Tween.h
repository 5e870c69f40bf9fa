// Tween: a handle to one running tween. Cheap to copy; every call on a finished or killed tween is a
// no-op, so a handle can be kept (and killed) long after its tween ended.
//
//   Tween t = Tweens::LocalMoveX(tr, 92.6f, 1.f).SetEase(Ease::Linear).SetDelay(0.1f)
//                 .OnComplete([] { ... });
//   t.Kill();
//
// The setters are meant for the moment of creation: a tween reads its start value on its first update,
// so everything set in the same frame applies from the beginning.
#pragma once
#include <cstdint>
#include <functional>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType {
    Restart,      // every loop runs from the start value to the end value
    Yoyo,         // loops alternate forwards and backwards
    Incremental,  // every loop starts where the last ended and adds the same change
};

// How rotation tweens travel to their Euler angles.
enum class RotateMode {
    Fast,           // the shortest way to the final orientation (at most 180 degrees)
    FastBeyond360,  // through the Euler angles themselves, so (0, 0, 720) spins twice
};

class Tween {
public:
    Tween() = default;

    Tween SetEase(Ease ease);
    // Seconds to wait before starting; the start value is read when the wait ends.
    Tween SetDelay(float seconds);
    // `count` plays in all (1 = once); -1 loops without end. Delay applies once, before the first loop.
    Tween SetLoops(int count, LoopType type = LoopType::Restart);
    // Unscaled tweens run on real time and go on at time scale 0; scaled ones (the default) stand still.
    Tween SetUnscaled(bool unscaled = true);
    // The end value becomes a change added to the start value ("move by" rather than "move to").
    // Rotation tweens made relative travel through the Euler angles (FastBeyond360).
    Tween SetRelative(bool relative = true);
    // Called after every update that changed the value.
    Tween OnUpdate(std::function<void()> callback);
    // Called once when the tween reaches its end (or is completed); not when it is killed.
    Tween OnComplete(std::function<void()> callback);

    // The object the tween belongs to, for Tweens::Kill(target). When the target is an engine object
    // (a component, a scene object), the tween also stops silently once that object is destroyed.
    // Transform and fade tweens set their target themselves.
    template <class T>
    Tween SetTarget(const T* target) {
        const void* key = target;
        const Object* owner = nullptr;
        if constexpr (std::is_polymorphic_v<T>) {
            key = dynamic_cast<const void*>(target);  // the same key whichever base the caller holds
            owner = dynamic_cast<const Object*>(target);
        } else if constexpr (std::is_base_of_v<Object, T>) {
            owner = target;
        }
        return SetTargetKey(key, owner);
    }

    // Stops the tween where it is; with `complete` it first jumps to the end and calls OnComplete.
    void Kill(bool complete = false);
    // Jumps to the end value (the end of the current loop for endless loops), calls OnComplete, ends.
    void Complete();
    // A value tween hands its setter no more values: it only counts time to its end, where
    // OnComplete still comes. For a setter with nothing more to do (it may call this itself).
    void KeepTimeOnly();
    // Waiting out its delay or running; false once completed or killed, and for an empty handle.
    bool IsPlaying() const;

    // The handle was given a tween (which may have ended since); Reset() empties it.
    explicit operator bool() const { return serial_ != 0; }
    void Reset() { *this = Tween(); }
    bool operator==(const Tween& o) const { return slot_ == o.slot_ && serial_ == o.serial_; }

private:
    friend class TweenManager;
    Tween(uint32_t slot, uint64_t serial) : slot_(slot), serial_(serial) {}
    Tween SetTargetKey(const void* key, const Object* owner);

    uint32_t slot_ = 0;
    uint64_t serial_ = 0;
};

}  // namespace engine
