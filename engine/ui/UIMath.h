// Small numeric helpers shared by the scrolling widgets.
#pragma once
#include <algorithm>

namespace engine {

// A critically damped spring from `current` towards `target` over about `smoothTime` seconds;
// `velocity` carries between calls. Never overshoots.
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.f / smoothTime;
    float x = omega * dt;
    float exp = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float out = target + (change + temp) * exp;
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = 0;
    }
    return out;
}

}  // namespace engine
