/*
 * Advances tweens kept as records in a deque of slots, with `order_` listing the occupied slots in
 * creation order. Each frame AfterUpdate hands the live ones to Step, which uses up the delay,
 * takes start values in Startup, then writes a value through Apply or ends the tween through
 * Finish. Ending only marks a record dead; Sweep recycles the slots after the walk, because
 * callbacks up the call stack may still be running out of that record. Handles pair a slot with a
 * serial, so one left over from an earlier tenant of a slot finds nothing.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {
// Serials never repeat within the process, so a handle kept across a world reset stays dead.
uint64_t nextSerial = 1;

// Shifts and multiplications spread each input bit over the whole word, so neighbouring serials or
// keys give unrelated results. The arithmetic is unsigned, so overflow simply wraps.
uint32_t Hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// In [-1, 1], fixed for a given seed, key and axis.
float Noise(uint32_t seed, int key, int axis) {
    // With axes 0 to 2, `key * 3 + axis` gives every pair its own number: key 2, axis 1 is 7. The
    // low 24 bits divided by 0x7fffff span about 0 to 2, and subtracting 1 centres that on zero.
    return static_cast<float>(Hash(seed ^ Hash(static_cast<uint32_t>(key * 3 + axis))) & 0xffffff) /
               static_cast<float>(0x7fffff) -
           1.f;
}

// Applies the rotation `n` times by scaling its angle about the same axis: 90 degrees with n = 3
// becomes 270. A near-zero rotation has no meaningful axis, so it returns the identity instead.
glm::quat Power(const glm::quat& q, int n) {
    float angle = glm::angle(q);
    if (n == 0 || angle < 1e-7f) return glm::quat(1, 0, 0, 0);
    return glm::angleAxis(angle * static_cast<float>(n), glm::axis(q));
}

// The shake's offset in degrees at eased progress `e`: keys of alternating swings between a rest at
// each end, blended linearly.
glm::vec3 ShakeOffset(const TweenManager::Data& d, float e) {
    // Vibrato 10 over 0.5 seconds gives 5 swings. The minimum of one keeps the fade's division
    // away from zero.
    int swings = std::max(1, static_cast<int>(std::lround(d.vibrato * d.duration)));
    auto key = [&](int k) -> glm::vec3 {
        // Keys 0 and swings + 1 are the rests, so the shake leaves from and returns to no offset.
        if (k <= 0 || k > swings) return glm::vec3(0);
        float side = (k & 1) ? 1.f : -1.f;
        float randomness = std::clamp(d.power / 180.f, 0.f, 1.f);
        // The first swing has full strength and later ones shrink evenly: 5 swings fade as 1, 0.8,
        // 0.6, 0.4, 0.2.
        float fade = d.fadeOut ? 1.f - static_cast<float>(k - 1) / static_cast<float>(swings) : 1.f;
        glm::vec3 dir;
        // Randomness 0 keeps the pure alternating side and 1 replaces it with noise; 90 degrees
        // lands halfway between the two.
        for (int a = 0; a < 3; ++a) dir[a] = side + (Noise(d.seed, k, a) - side) * randomness;
        return dir * glm::vec3(d.end) * fade;
    };
    // There is one more segment than there are swings. With 5 swings, e = 0.25 gives s = 1.5,
    // halfway between keys 1 and 2.
    float s = std::clamp(e, 0.f, 1.f) * static_cast<float>(swings + 1);
    // At e = 1, s equals swings + 1; capping the index makes the blend weight 1 on the final rest
    // key.
    int i = std::min(static_cast<int>(s), swings);
    return glm::mix(key(i), key(i + 1), s - static_cast<float>(i));
}

// The punch's share of its vector at eased progress `e`: `vibrato` swings a second that die down
// linearly, each back swing `elasticity` (0 to 1) as wide as the swing out; 0 at both ends.
float PunchOffset(const TweenManager::Data& d, float e) {
    e = std::clamp(e, 0.f, 1.f);
    float swings = std::max(1.f, static_cast<float>(d.vibrato) * d.duration);
    // Each swing is half a sine period. With 5 swings, e = 0.1 is the first peak and returns 0.9,
    // while e = 0.3 is the first back swing and returns -0.7 times the elasticity.
    float wave = std::sin(e * swings * 3.14159265f);
    if (wave < 0) wave *= std::clamp(d.power, 0.f, 1.f);
    return wave * (1.f - e);
}

glm::vec3 ReadVector(TweenManager::Kind kind, const Transform& tr) {
    using Kind = TweenManager::Kind;
    return kind == Kind::Position        ? tr.Position()
           : kind == Kind::LocalPosition ? tr.LocalPosition()
                                         : tr.LocalScale();
}

// The variant must hold exactly the getter type for T. A tween with no getter, or an empty one,
// starts from a zero value.
template <class T>
T Read(const TweenManager::Data& d) {
    auto* get = std::get_if<std::function<T()>>(&d.get);
    return get && *get ? (*get)() : T{};
}
template <class T>
void Write(const TweenManager::Data& d, T v) {
    auto* set = std::get_if<std::function<void(T)>>(&d.set);
    if (set && *set) (*set)(v);
}
}  // namespace

TweenManager::TweenManager() {
    order_.reserve(1024);
    free_.reserve(1024);
    dying_.reserve(1024);
}

// Takes the most recently freed slot, or appends one. Growing a deque at its end leaves references
// to existing elements valid, so a callback may create tweens while Step still holds its own
// record. A recycled slot was already reset by Sweep, so only the fields below need setting.
Tween TweenManager::Create(Kind kind, float duration, Data*& out) {
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
        gone_.push_back(0);
    }
    Data& d = slots_[slot];
    d.serial = nextSerial++;
    d.slot = slot;
    d.kind = kind;
    // A negative duration counts as zero, which with finite loops finishes on the first step after
    // any delay.
    d.duration = std::max(0.f, duration);
    d.seed = Hash(static_cast<uint32_t>(d.serial));
    order_.push_back(slot);
    ++playing_;
    out = &d;
    return Tween(slot, d.serial);
}

// Serial 0 belongs to free slots and is refused outright. A dead tween is not found either, even
// before its slot is swept, so edits through its handle stop working at once.
TweenManager::Data* TweenManager::Find(const Tween& t) {
    if (t.serial_ == 0 || t.slot_ >= slots_.size()) return nullptr;
    Data& d = slots_[t.slot_];
    return d.serial == t.serial_ && !d.dead ? &d : nullptr;
}

void TweenManager::SetOwner(Data& d, const Object* owner) {
    d.ownerId = owner ? owner->InstanceId() : 0;
    d.ownerGen = owner ? owner->Generation() : 0;
}

// Objects are looked up by id and generation rather than through a stored pointer. `tr` is left
// untouched for tweens without a transform, so callers set it to null beforehand.
bool TweenManager::Alive(const Data& d, Transform*& tr) const {
    if (d.ownerId && !Object::Lookup(d.ownerId, d.ownerGen)) return false;
    if (!d.transformId) return true;
    tr = static_cast<Transform*>(Object::Lookup(d.transformId, d.transformGen));
    return tr != nullptr;
}

void TweenManager::AfterUpdate() {
    float scaled = Time::DeltaTime();
    float unscaled = Time::UnscaledDeltaTime();
    // Tweens made during the walk join the end of the order and wait for the next update.
    size_t n = order_.size();
    // Callbacks may append to `order_` and reallocate it, so the walk uses indices. Nothing is
    // removed until Sweep, which keeps the earlier positions fixed.
    for (size_t i = 0; i < n; ++i) {
        Data& d = slots_[order_[i]];
        if (!d.dead) Step(d, d.unscaled ? unscaled : scaled);
    }
    if (needsSweep_) Sweep();
}

void TweenManager::Step(Data& d, float dt) {
    Transform* tr = nullptr;
    if (!Alive(d, tr)) {
        MarkDead(d);
        return;
    }
    // With 0.01 seconds of delay left and a frame of 0.016, the tween starts in this frame with
    // 0.006 already elapsed.
    if (d.delayLeft > 0) {
        d.delayLeft -= dt;
        if (d.delayLeft > 0) return;
        dt = -d.delayLeft;  // the rest of the frame counts towards the tween
        d.delayLeft = 0;
    }
    // Start values are read only once the delay is over, so changes made to the target meanwhile
    // are respected. The first step goes on even when dt is 0 and writes the starting value.
    if (!d.started) {
        Startup(d, tr);
        if (d.dead) return;
    } else if (dt <= 0 && d.duration > 0) {
        return;  // time stands still: nothing moves, no update callback
    }
    d.elapsed += dt;
    // `elapsed` runs across all loops, so this compares it with their total length. A negative
    // loop count never ends here.
    if (d.loops >= 0 && d.elapsed >= d.duration * static_cast<float>(d.loops)) {
        Finish(d, true);
        return;
    }
    int loop = 0;
    float t = 1;
    // With duration 2, elapsed 5 gives loop 2 and t = 0.5. An endless tween of zero length stays
    // at loop 0, t = 1, avoiding the division.
    if (d.duration > 0) {
        loop = static_cast<int>(d.elapsed / d.duration);
        t = (d.elapsed - static_cast<float>(loop) * d.duration) / d.duration;
    }
    if (!d.idle) Apply(d, tr, loop, t);
    if (!d.dead && d.hasUpdate) d.onUpdate();
}

void TweenManager::Startup(Data& d, Transform* tr) {
    d.started = true;
    // Starting at 3 with an end of 5, the change is 2, or 5 when the tween is relative.
    auto changeTo = [&](glm::vec4 start) {
        d.from = start;
        d.change = d.relative ? d.end : d.end - start;
    };
    switch (d.kind) {
        case Kind::Float:
            changeTo(glm::vec4(d.hasFrom ? d.from.x : Read<float>(d), 0, 0, 0));
            break;
        case Kind::Int:
            changeTo(glm::vec4(static_cast<float>(Read<int>(d)), 0, 0, 0));
            break;
        case Kind::Vec2:
            changeTo(glm::vec4(Read<glm::vec2>(d), 0, 0));
            break;
        case Kind::Vec3:
            changeTo(glm::vec4(Read<glm::vec3>(d), 0));
            break;
        case Kind::Vec4:
            changeTo(Read<glm::vec4>(d));
            break;
        case Kind::Alpha:
            changeTo(glm::vec4(d.alpha->TweenAlpha(), 0, 0, 0));
            break;
        case Kind::Position:
        case Kind::LocalPosition:
        case Kind::LocalScale: {
            changeTo(glm::vec4(ReadVector(d.kind, *tr), 0));
            for (int a = 0; a < 3; ++a)
                if (!(d.axisMask & (1 << a))) d.change[a] = 0;
            break;
        }
        case Kind::Jump:
            changeTo(glm::vec4(tr->Position(), 0));
            break;
        case Kind::LocalJump:
            changeTo(glm::vec4(tr->LocalPosition(), 0));
            break;
        case Kind::Punch:
            d.from = glm::vec4(tr->LocalPosition(), 0);
            break;
        case Kind::Rotation:
        case Kind::LocalRotation: {
            glm::quat q = d.kind == Kind::Rotation ? tr->Rotation() : tr->LocalRotation();
            // Euler angles are interpolated as plain numbers here, so a turn of 720 degrees really
            // goes round twice, which a quaternion pair cannot express. A relative rotation always
            // takes this path.
            if (d.relative || d.rotateMode == RotateMode::FastBeyond360) {
                d.rotateMode = RotateMode::FastBeyond360;
                changeTo(glm::vec4(Transform::QuatToEuler(q), 0));
            } else {
                d.qFrom = q;
                d.qTo = Transform::EulerToQuat(glm::vec3(d.end));
            }
            break;
        }
        case Kind::Shake:
            d.qFrom = tr->LocalRotation();
            break;
    }
}

void TweenManager::Apply(Data& d, Transform* tr, int loop, float t) {
    // Odd yoyo loops run time backwards before easing, so the way back retraces the way out: loop
    // 1 at t = 0.25 gives 0.75.
    float forward = (d.loopType == LoopType::Yoyo && (loop & 1)) ? 1 - t : t;
    float e = EaseValue(d.ease, forward);
    // Incremental loops stack whole changes: from 1 with change 4, loop 2 at e = 0.5 gives 1 + 4 *
    // 2.5 = 11.
    float p = d.loopType == LoopType::Incremental ? static_cast<float>(loop) + e : e;
    glm::vec4 v = d.from + d.change * p;
    switch (d.kind) {
        case Kind::Float:
            Write<float>(d, v.x);
            break;
        case Kind::Int:
            Write<int>(d, static_cast<int>(std::lround(v.x)));
            break;
        case Kind::Vec2:
            Write<glm::vec2>(d, glm::vec2(v));
            break;
        case Kind::Vec3:
            Write<glm::vec3>(d, glm::vec3(v));
            break;
        case Kind::Vec4:
            Write<glm::vec4>(d, v);
            break;
        case Kind::Alpha:
            d.alpha->SetTweenAlpha(v.x);
            break;
        case Kind::Position:
        case Kind::LocalPosition:
        case Kind::LocalScale: {
            // Only this tween's axes are written, so tweens on the other axes run alongside.
            glm::vec3 cur = ReadVector(d.kind, *tr);
            for (int a = 0; a < 3; ++a)
                if (d.axisMask & (1 << a)) cur[a] = v[a];
            if (d.kind == Kind::Position)
                tr->SetPosition(cur);
            else if (d.kind == Kind::LocalPosition)
                tr->SetLocalPosition(cur);
            else
                tr->SetLocalScale(cur);
            break;
        }
        case Kind::Jump:
        case Kind::LocalJump: {
            // Hops keep even time whatever the ease of the travel.
            float hop = forward * static_cast<float>(d.jumpCount);
            // The arc restarts at each whole hop and peaks at `power`: two hops at 0.75 give f =
            // 0.5 and a height of 4 * 0.25 * power. At the end f is 0, so the arc adds nothing.
            float f = hop - std::floor(hop);
            glm::vec3 pos(v);
            pos.y += 4.f * f * (1.f - f) * d.power;
            if (d.kind == Kind::Jump)
                tr->SetPosition(pos);
            else
                tr->SetLocalPosition(pos);
            break;
        }
        case Kind::Punch:
            tr->SetLocalPosition(glm::vec3(d.from) + glm::vec3(d.end) * PunchOffset(d, e));
            break;
        case Kind::Rotation:
        case Kind::LocalRotation: {
            glm::quat q;
            if (d.rotateMode == RotateMode::FastBeyond360) {
                q = Transform::EulerToQuat(glm::vec3(v));
            } else {
                // The short way: of the two quaternions for the end, the one nearer the start.
                glm::quat to = glm::dot(d.qFrom, d.qTo) < 0 ? -d.qTo : d.qTo;
                q = e == 1.f ? d.qTo : glm::slerp(d.qFrom, to, e);
                // The turn from start to end is repeated once per finished loop, on top of the
                // current one: for 0 to 90 degrees, loop 2 halfway stands at 225.
                if (d.loopType == LoopType::Incremental && loop > 0)
                    q = Power(d.qTo * glm::inverse(d.qFrom), loop) * q;
            }
            if (d.kind == Kind::Rotation)
                tr->SetRotation(q);
            else
                tr->SetLocalRotation(q);
            break;
        }
        // Multiplying on the right turns the offset about the object's own resting axes. Building
        // on the stored rotation, not the current one, stops the shakes from accumulating.
        case Kind::Shake:
            tr->SetLocalRotation(d.qFrom * Transform::EulerToQuat(ShakeOffset(d, e)));
            break;
    }
}

void TweenManager::Finish(Data& d, bool fromUpdate) {
    if (d.dead || d.completing) return;
    Transform* tr = nullptr;
    if (!Alive(d, tr)) {
        MarkDead(d);  // its object is gone: it stops silently, as in an update
        return;
    }
    // Set before Startup and Apply because both can run caller code, and a Complete from there
    // must not enter Finish again.
    d.completing = true;
    // A tween completed during its delay has no start values yet, and Apply needs them.
    if (!d.started) Startup(d, tr);
    // The last loop decides where the tween rests: two yoyo loops end on loop 1, back at the
    // start, and three incremental ones end three changes away. An endless tween finishes the loop
    // it is in.
    int loop = d.loops >= 0 ? std::max(0, d.loops - 1)
                            : (d.duration > 0 ? static_cast<int>(d.elapsed / d.duration) : 0);
    if (!d.idle) Apply(d, tr, loop, 1);
    if (fromUpdate && d.hasUpdate && !d.dead) d.onUpdate();
    if (d.dead) return;  // killed by its own update callback
    // Marked dead before the completion callback, so there the tween already reads as not playing.
    // The callback object itself survives until the sweep.
    MarkDead(d);
    if (d.onComplete) d.onComplete();
}

// The early return keeps `playing_` from being decremented twice for one tween.
void TweenManager::MarkDead(Data& d) {
    if (d.dead) return;
    d.dead = true;
    gone_[d.slot] = 1;
    --playing_;
    needsSweep_ = true;
}

void TweenManager::Kill(Data& d, bool complete) {
    if (complete)
        Finish(d, false);
    else if (!d.completing)
        MarkDead(d);
}

int TweenManager::KillKey(const void* key, bool complete) {
    // Tweens without a target hold a null key, so a null argument would otherwise match all of
    // them.
    if (!key) return 0;
    int n = 0;
    for (size_t i = 0; i < order_.size(); ++i) {
        Data& d = slots_[order_[i]];
        if (!d.dead && d.target == key) {
            Kill(d, complete);
            ++n;
        }
    }
    return n;
}

int TweenManager::KillAll(bool complete) {
    int n = 0;
    for (size_t i = 0; i < order_.size(); ++i) {
        Data& d = slots_[order_[i]];
        if (!d.dead) {
            Kill(d, complete);
            ++n;
        }
    }
    return n;
}

void TweenManager::Sweep() {
    // Cleared first, so that a tween killed by a destructor during the clearing below raises it
    // again for the next sweep.
    needsSweep_ = false;
    size_t keep = 0;
    for (uint32_t slot : order_) {
        // Survivors move down in place and keep their creation order: [4, 7, 2] with 7 gone
        // becomes [4, 2].
        if (gone_[slot])
            dying_.push_back(slot);
        else
            order_[keep++] = slot;
    }
    order_.resize(keep);
    // Slots are cleared before they become free: clearing runs capture destructors, which may make
    // tweens, and those must not land in a slot that is still to be cleared.
    for (uint32_t slot : dying_) {
        slots_[slot] = Data{};
        gone_[slot] = 0;
    }
    free_.insert(free_.end(), dying_.begin(), dying_.end());
    dying_.clear();
}

}  // namespace engine
