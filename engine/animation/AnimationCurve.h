// AnimationCurve: a value over time through Hermite keys (time, value, in and out tangents),
// held at its first and last values outside them. Recoil, camera shakes and scene effects read
// their shapes from one.
#pragma once
#include <initializer_list>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.f;
    float value = 0.f;
    float inTangent = 0.f;   // slope arriving at the key
    float outTangent = 0.f;  // slope leaving it
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Flat at both ends, smooth between.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);

    // 0 with no keys; the first or last value before or after the keys.
    float Evaluate(float time) const;
    // Keys stay in time order; a key at a time already present replaces it. Returns its index.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0.f, 0.f}); }
    void RemoveKey(int index);
    const std::vector<Keyframe>& Keys() const { return keys_; }
    int Length() const { return static_cast<int>(keys_.size()); }
    // Time of the last key minus the first (0 with fewer than two).
    float Duration() const;

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
