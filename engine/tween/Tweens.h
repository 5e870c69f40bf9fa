// Tweens: making tweens and stopping them by target. Every tween is updated by the TweenManager
// service once a frame, after Update and the routines; a new tween makes its first step at the
// next such update (later in the same frame when made from Update), never inside the call that
// made it, so even a zero-length tween completes there and not at once.
//
// Defaults: ease out-quad, one loop, no delay, scaled time (stands still at time scale 0).
// Finished tweens are removed by themselves; their handles then read as not playing.
//
// Values without a ready-made tween (an anchored position, a camera's field of view, a slider, an
// image-effect strength) use a getter/setter pair; give such tweens the owning component as target
// so that they stop with it:
//   Tweens::Float([cam] { return cam->fieldOfView; }, [cam](float v) { cam->fieldOfView = v; }, 70.f, 0.3f)
//       .SetEase(Ease::Linear)
//       .SetTarget(cam);
// A plain timer is a free value with a completion: Tweens::Value(0, 1, 2.f, nullptr).OnComplete(...).
#pragma once
#include <functional>
#include <glm/glm.hpp>

#include "engine/tween/IAlphaTarget.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;

class Tweens {
public:
    // Getter/setter tweens: the getter gives the start value on the first update.
    static Tween Float(std::function<float()> getter, std::function<void(float)> setter, float end,
                       float duration);
    // Interpolates in floats and rounds to the nearest integer.
    static Tween Int(std::function<int()> getter, std::function<void(int)> setter, int end, float duration);
    static Tween Vec2(std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter, glm::vec2 end,
                      float duration);
    static Tween Vec3(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, glm::vec3 end,
                      float duration);
    // Colours as RGBA in [0, 1], each channel interpolated on its own.
    static Tween Color(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter,
                       glm::vec4 end, float duration);
    // A free value from `from` to `to`, handed to `onValue` (which may be empty) at every step.
    static Tween Value(float from, float to, float duration, std::function<void(float)> onValue);

    // Transform tweens target their transform and stop when it is destroyed.
    static Tween Move(Transform* t, glm::vec3 to, float duration);  // world position
    static Tween LocalMove(Transform* t, glm::vec3 to, float duration);
    // One local axis only; the other axes stay free for other tweens.
    static Tween LocalMoveX(Transform* t, float to, float duration);
    static Tween LocalMoveY(Transform* t, float to, float duration);
    static Tween LocalMoveZ(Transform* t, float to, float duration);
    // World position to `to` in `count` hops of height `power` (negative arcs below the straight
    // path); the ease applies to the travel along the path.
    static Tween Jump(Transform* t, glm::vec3 to, float power, int count, float duration);
    // The same in local coordinates (the arc along the parent's y axis).
    static Tween LocalJump(Transform* t, glm::vec3 to, float power, int count, float duration);
    // Knocks the local position by `punch` and lets it swing back: `vibrato` swings per second that
    // die down, each back swing `elasticity` (0 to 1) times as far past the start. Ends where it
    // started. Out-quad by default like every tween; the ease applies to the progress.
    static Tween PunchPosition(Transform* t, glm::vec3 punch, float duration, int vibrato = 10,
                               float elasticity = 1.f);
    // Rotation to Euler angles (degrees), world or local. With SetRelative the angles are added to
    // the current ones; with incremental loops each loop turns by the same amount again.
    static Tween Rotate(Transform* t, glm::vec3 eulerDegrees, float duration,
                        RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Transform* t, glm::vec3 eulerDegrees, float duration,
                             RotateMode mode = RotateMode::Fast);
    // Local scale: whole, uniform, or one axis.
    static Tween Scale(Transform* t, glm::vec3 to, float duration);
    static Tween Scale(Transform* t, float uniform, float duration);
    static Tween ScaleX(Transform* t, float to, float duration);
    static Tween ScaleY(Transform* t, float to, float duration);
    static Tween ScaleZ(Transform* t, float to, float duration);
    // Shakes the local rotation around where it was by up to `strength` degrees per axis with
    // `vibrato` swings per second, each swing's direction off by up to `randomness` degrees (0 to 180);
    // with `fadeOut` the swings die down. Ends at the rotation it started from. Linear by default.
    static Tween ShakeRotation(Transform* t, float duration, glm::vec3 strength, int vibrato = 10,
                               float randomness = 90.f, bool fadeOut = true);

    // Opacity of anything that implements IAlphaTarget; the target becomes the tween's target, so
    // a component target stops the fade when destroyed. A target that is not an engine object must
    // outlive the fade or kill it.
    static Tween Fade(IAlphaTarget* target, float to, float duration);

    // Ends every tween whose target is `target`; with `complete` each jumps to its end first.
    // Returns how many were ended. Targets match exactly: transform tweens are found through the
    // transform, a fade through its alpha target, other tweens through what SetTarget was given.
    template <class T>
    static int Kill(const T* target, bool complete = false) {
        const void* key = target;
        if constexpr (std::is_polymorphic_v<T>) key = dynamic_cast<const void*>(target);
        return KillKey(key, complete);
    }
    static int KillAll(bool complete = false);
    // Tweens waiting or running.
    static int PlayingCount();

private:
    static int KillKey(const void* key, bool complete);
};

}  // namespace engine
