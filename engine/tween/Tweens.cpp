/*
 * Builds tweens and edits them through handles. A maker asks the manager for a fresh record, fills
 * in the target, end value and settings of its kind, and returns the handle; the manager does the
 * stepping later. Chained handle calls go through Edit, which finds the record again and changes
 * it only while the tween is live. Delay and relative mode are accepted only until the tween has
 * started, while the other settings can change midway.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {
using Kind = TweenManager::Kind;
using Data = TweenManager::Data;

TweenManager& Manager() { return World::Get().GetService<TweenManager>(); }

// The functions are stored under the exact type T, which is how the manager's Read and Write find
// them again, so T has to agree with `kind`.
template <class T>
Tween MakeValue(Kind kind, std::function<T()> getter, std::function<void(T)> setter, glm::vec4 end,
                float duration) {
    Data* d;
    Tween t = Manager().Create(kind, duration, d);
    d->get.emplace<std::function<T()>>(std::move(getter));
    // Must be tested before the next line moves the setter away. Without a setter the tween only
    // counts time and runs its callbacks.
    d->idle = !setter;
    d->set.emplace<std::function<void(T)>>(std::move(setter));
    d->end = end;
    return t;
}

// A null transform yields an empty handle and creates nothing. The transform is driven through its
// id and generation, which reveal its destruction; the raw pointer in `target` serves only as a
// key for killing by target. The default mask of 7 selects x, y and z.
Tween MakeTransform(Kind kind, Transform* tr, glm::vec3 end, float duration, uint8_t axisMask = 7) {
    if (!tr) return {};
    Data* d;
    TweenManager& m = Manager();
    Tween t = m.Create(kind, duration, d);
    d->end = glm::vec4(end, 0);
    d->axisMask = axisMask;
    d->transformId = tr->InstanceId();
    d->transformGen = tr->Generation();
    d->target = tr;
    return t;
}

Tween MakeJump(Kind kind, Transform* tr, glm::vec3 to, float power, int count, float duration) {
    Tween tw = MakeTransform(kind, tr, to, duration);
    // MakeTransform returns only a handle, so the record is looked up again to add the jump's own
    // settings. This is skipped when the transform was null.
    if (auto* d = tw ? Manager().Find(tw) : nullptr) {
        d->power = power;
        d->jumpCount = std::max(1, count);
    }
    return tw;
}

// Axis 1 gives the mask 2, so only y is written. The zeros left in the other components of `end`
// never reach the transform.
Tween AxisTween(Kind kind, Transform* tr, int axis, float to, float duration) {
    glm::vec3 end(0);
    end[axis] = to;
    return MakeTransform(kind, tr, end, duration, static_cast<uint8_t>(1 << axis));
}

// Runs `edit` only if the manager exists and the handle still names a live tween; otherwise the
// call quietly does nothing. Returning the handle in either case lets calls be chained.
template <class F>
Tween Edit(Tween self, F&& edit) {
    if (auto* m = World::Get().FindService<TweenManager>())
        if (Data* d = m->Find(self)) edit(*m, *d);
    return self;
}
}  // namespace

// ---- handle ---------------------------------------------------------------------------------

Tween Tween::SetEase(Ease ease) {
    // The ease is read afresh at each step, so changing it on a running tween makes the value jump
    // to the new curve at the same progress.
    return Edit(*this, [&](TweenManager&, Data& d) { d.ease = ease; });
}
Tween Tween::SetDelay(float seconds) {
    return Edit(*this, [&](TweenManager&, Data& d) {
        // Once started, the delay is already spent and a new one is ignored. Before that, a call
        // replaces whatever wait remains, and a negative time means none.
        if (!d.started) d.delayLeft = std::max(0.f, seconds);
    });
}
Tween Tween::SetLoops(int count, LoopType type) {
    return Edit(*this, [&](TweenManager&, Data& d) {
        // Any negative count means endless and is stored as -1; 0 is raised to a single loop.
        d.loops = count < 0 ? -1 : std::max(1, count);
        d.loopType = type;
    });
}
Tween Tween::SetUnscaled(bool unscaled) {
    return Edit(*this, [&](TweenManager&, Data& d) { d.unscaled = unscaled; });
}
Tween Tween::SetRelative(bool relative) {
    return Edit(*this, [&](TweenManager&, Data& d) {
        // Startup uses this flag once to work out the change, so it has to be settled before the
        // tween starts.
        if (!d.started) d.relative = relative;
    });
}
Tween Tween::OnUpdate(std::function<void()> callback) {
    return Edit(*this, [&](TweenManager&, Data& d) {
        d.onUpdate = std::move(callback);
        // The flag lets a step see whether there is a callback without touching the function
        // object, which lies in the less used part of the record.
        d.hasUpdate = static_cast<bool>(d.onUpdate);
    });
}
Tween Tween::OnComplete(std::function<void()> callback) {
    return Edit(*this, [&](TweenManager&, Data& d) { d.onComplete = std::move(callback); });
}
// The key only serves matching in KillKey, while the owner decides lifetime: the tween stops
// silently once the owner is gone. A null owner removes that tie.
Tween Tween::SetTargetKey(const void* key, const Object* owner) {
    return Edit(*this, [&](TweenManager& m, Data& d) {
        d.target = key;
        m.SetOwner(d, owner);
    });
}
void Tween::Kill(bool complete) {
    Edit(*this, [&](TweenManager& m, Data& d) { m.Kill(d, complete); });
}
void Tween::Complete() { Kill(true); }
void Tween::KeepTimeOnly() {
    Edit(*this, [](TweenManager&, Data& d) {
        // Relies on the value kinds, Float to Vec4, coming first in the enum; a kind inserted
        // among them would be included. Other kinds are left alone. The setter stays stored but is
        // no longer called, while time and callbacks go on.
        if (d.kind <= Kind::Vec4) d.idle = true;
    });
}
// Also true while the tween waits out its delay, and already false inside its own completion
// callback.
bool Tween::IsPlaying() const {
    auto* m = World::Get().FindService<TweenManager>();
    return m && m->Find(*this);
}

// ---- making tweens --------------------------------------------------------------------------

Tween Tweens::Float(std::function<float()> getter, std::function<void(float)> setter, float end,
                    float duration) {
    return MakeValue<float>(Kind::Float, std::move(getter), std::move(setter), glm::vec4(end, 0, 0, 0),
                            duration);
}
Tween Tweens::Int(std::function<int()> getter, std::function<void(int)> setter, int end, float duration) {
    // The end travels as a float in the x component, and Apply rounds each interpolated value
    // before it reaches the setter.
    return MakeValue<int>(Kind::Int, std::move(getter), std::move(setter),
                          glm::vec4(static_cast<float>(end), 0, 0, 0), duration);
}
Tween Tweens::Vec2(std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter, glm::vec2 end,
                   float duration) {
    return MakeValue<glm::vec2>(Kind::Vec2, std::move(getter), std::move(setter), glm::vec4(end, 0, 0),
                                duration);
}
Tween Tweens::Vec3(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, glm::vec3 end,
                   float duration) {
    return MakeValue<glm::vec3>(Kind::Vec3, std::move(getter), std::move(setter), glm::vec4(end, 0),
                                duration);
}
Tween Tweens::Color(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter, glm::vec4 end,
                    float duration) {
    return MakeValue<glm::vec4>(Kind::Vec4, std::move(getter), std::move(setter), end, duration);
}
// No getter is stored; `hasFrom` tells Startup to start from the given `from.x` instead of reading
// one. With an empty `onValue` the tween is a plain timer.
Tween Tweens::Value(float from, float to, float duration, std::function<void(float)> onValue) {
    Data* d;
    Tween t = Manager().Create(Kind::Float, duration, d);
    d->idle = !onValue;
    d->set.emplace<std::function<void(float)>>(std::move(onValue));
    d->hasFrom = true;
    d->from.x = from;
    d->end.x = to;
    return t;
}

Tween Tweens::Move(Transform* t, glm::vec3 to, float duration) {
    return MakeTransform(Kind::Position, t, to, duration);
}
Tween Tweens::LocalMove(Transform* t, glm::vec3 to, float duration) {
    return MakeTransform(Kind::LocalPosition, t, to, duration);
}
Tween Tweens::LocalMoveX(Transform* t, float to, float duration) {
    return AxisTween(Kind::LocalPosition, t, 0, to, duration);
}
Tween Tweens::LocalMoveY(Transform* t, float to, float duration) {
    return AxisTween(Kind::LocalPosition, t, 1, to, duration);
}
Tween Tweens::LocalMoveZ(Transform* t, float to, float duration) {
    return AxisTween(Kind::LocalPosition, t, 2, to, duration);
}
Tween Tweens::Jump(Transform* t, glm::vec3 to, float power, int count, float duration) {
    return MakeJump(Kind::Jump, t, to, power, count, duration);
}
Tween Tweens::LocalJump(Transform* t, glm::vec3 to, float power, int count, float duration) {
    return MakeJump(Kind::LocalJump, t, to, power, count, duration);
}
Tween Tweens::PunchPosition(Transform* t, glm::vec3 punch, float duration, int vibrato, float elasticity) {
    Tween tw = MakeTransform(Kind::Punch, t, punch, duration);
    if (auto* d = tw ? Manager().Find(tw) : nullptr) {
        // At least one swing per second is kept. The elasticity shares the `power` field with jump
        // height and is limited to 0 to 1 only when the offset is computed.
        d->vibrato = std::max(1, vibrato);
        d->power = elasticity;
    }
    return tw;
}
Tween Tweens::Rotate(Transform* t, glm::vec3 eulerDegrees, float duration, RotateMode mode) {
    Tween tw = MakeTransform(Kind::Rotation, t, eulerDegrees, duration);
    // This mode holds only for absolute rotations; a later SetRelative makes Startup switch to the
    // Euler path whatever was chosen here.
    if (auto* d = tw ? Manager().Find(tw) : nullptr) d->rotateMode = mode;
    return tw;
}
Tween Tweens::LocalRotate(Transform* t, glm::vec3 eulerDegrees, float duration, RotateMode mode) {
    Tween tw = MakeTransform(Kind::LocalRotation, t, eulerDegrees, duration);
    if (auto* d = tw ? Manager().Find(tw) : nullptr) d->rotateMode = mode;
    return tw;
}
Tween Tweens::Scale(Transform* t, glm::vec3 to, float duration) {
    return MakeTransform(Kind::LocalScale, t, to, duration);
}
// Writes the same end value to all three axes, so the scale becomes uniform at the end even if it
// started out uneven.
Tween Tweens::Scale(Transform* t, float uniform, float duration) {
    return MakeTransform(Kind::LocalScale, t, glm::vec3(uniform), duration);
}
Tween Tweens::ScaleX(Transform* t, float to, float duration) {
    return AxisTween(Kind::LocalScale, t, 0, to, duration);
}
Tween Tweens::ScaleY(Transform* t, float to, float duration) {
    return AxisTween(Kind::LocalScale, t, 1, to, duration);
}
Tween Tweens::ScaleZ(Transform* t, float to, float duration) {
    return AxisTween(Kind::LocalScale, t, 2, to, duration);
}
Tween Tweens::ShakeRotation(Transform* t, float duration, glm::vec3 strength, int vibrato, float randomness,
                            bool fadeOut) {
    Tween tw = MakeTransform(Kind::Shake, t, strength, duration);
    if (auto* d = tw ? Manager().Find(tw) : nullptr) {
        d->vibrato = std::max(1, vibrato);
        d->power = randomness;
        d->fadeOut = fadeOut;
        // Swings are spaced along eased progress, so the default ease-out would crowd them towards
        // the beginning; linear keeps them even. A SetEase on the returned handle still overrides
        // this.
        d->ease = Ease::Linear;
    }
    return tw;
}

Tween Tweens::Fade(IAlphaTarget* target, float to, float duration) {
    if (!target) return {};
    Data* d;
    Tween t = Manager().Create(Kind::Alpha, duration, d);
    // The record keeps a plain pointer that the manager calls at each step and cannot check by
    // itself. Only an owner registered through the target set below can stop the fade when the
    // object goes away.
    d->alpha = target;
    d->end.x = to;
    return t.SetTarget(target);
}

// Looks the manager up as a pointer, so with no manager there is nothing to end and the count is
// 0.
int Tweens::KillKey(const void* key, bool complete) {
    auto* m = World::Get().FindService<TweenManager>();
    return m ? m->KillKey(key, complete) : 0;
}
int Tweens::KillAll(bool complete) {
    auto* m = World::Get().FindService<TweenManager>();
    return m ? m->KillAll(complete) : 0;
}
int Tweens::PlayingCount() {
    auto* m = World::Get().FindService<TweenManager>();
    return m ? m->PlayingCount() : 0;
}

}  // namespace engine
