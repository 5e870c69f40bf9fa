/*
 * Stores keys sorted by time, at most one per time, and blends between neighbours with a cubic
 * Hermite formula. The factories and the list constructor go through AddKey, which keeps that
 * order; Evaluate relies on it to find the pair of keys around a time by binary search.
 */
#include "engine/animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) {
    for (const Keyframe& k : keys) AddKey(k);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero. The slope is then 0 and the second key replaces the first,
    // leaving one key with value v1.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.f;
    return AnimationCurve{{t0, v0, 0.f, slope}, {t1, v1, slope, 0.f}};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve{{t0, v0, 0.f, 0.f}, {t1, v1, 0.f, 0.f}};
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve{{t0, value, 0.f, 0.f}, {t1, value, 0.f, 0.f}};
}

int AnimationCurve::AddKey(const Keyframe& key) {
    auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (at != keys_.end() && at->time == key.time) {
        *at = key;
    } else {
        at = keys_.insert(at, key);
    }
    return static_cast<int>(at - keys_.begin());
}

void AnimationCurve::RemoveKey(int index) {
    if (index >= 0 && index < Length()) keys_.erase(keys_.begin() + index);
}

float AnimationCurve::Duration() const {
    return keys_.size() < 2 ? 0.f : keys_.back().time - keys_.front().time;
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.f;
    // Besides holding the end values, these two returns leave a time strictly between the first
    // and last key, so the search below has a key on both sides.
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    // An infinite tangent is a step: the value jumps at the next key.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    // The span is above zero, since AddKey allows no two keys at one time.
    float span = b.time - a.time;
    float s = (time - a.time) / span;
    float s2 = s * s, s3 = s2 * s;
    // Tangents are slopes per unit of time, so they are scaled by span to suit s, which runs from
    // 0 to 1. Linear(0, 0, 2, 4) at time 1 has s = 0.5 and slope 2: 0 + 0.5 + 2 - 0.5 = 2.
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace engine
