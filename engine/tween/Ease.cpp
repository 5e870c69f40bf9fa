/*
 * Turns linear progress into eased progress with pure functions that keep no state. Most families
 * are defined once as an in-curve; their out form is that curve mirrored, and their in-out form
 * joins the two at half size. Bounce goes the other way and derives its in form from the out form.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {
namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;

// Four parabolas of equal steepness, each shifted to its own low point. They meet at 1 because d *
// d equals n. For t = 0.5 the second applies: 0.5 - 1.5 / 2.75 is about -0.045, giving about
// 0.766.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// In-out from an in-curve: the first half runs the curve, the second its mirror.
template <class F>
float InOut(F in, float t) {
    // With a square curve, t = 0.25 gives 0.125 and t = 0.75 gives 0.875. The halves meet at 0.5
    // because the in-curve ends at 1.
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}
}  // namespace

float EaseValue(Ease ease, float t) {
    // Pins the ends exactly and clamps progress outside the range, so the curves below only see
    // values between 0 and 1.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // Multiplies n - 1 times, so power(3) is x * x * x.
    auto power = [](int n) {
        return [n](float x) {
            float r = x;
            for (int i = 1; i < n; ++i) r *= x;
            return r;
        };
    };
    auto sine = [](float x) { return 1 - std::cos(x * kPi / 2); };
    // At 0 the power alone would give about 0.001, hence the separate case.
    auto expo = [](float x) { return x <= 0 ? 0.f : std::pow(2.f, 10 * x - 10); };
    // fmax keeps a rounding error from passing a negative number to the root.
    auto circ = [](float x) { return 1 - std::sqrt(std::fmax(0.f, 1 - x * x)); };
    // Dips below 0 before rising: x = 0.5 gives about -0.088.
    auto back = [](float x) { return (kBack + 1) * x * x * x - kBack * x * x; };
    auto elastic = [](float x) {
        if (x <= 0) return 0.f;
        if (x >= 1) return 1.f;
        // The 10.75 offset puts the sine at -1 when x reaches 1, so the swing joins the end value
        // smoothly.
        return -std::pow(2.f, 10 * x - 10) * std::sin((10 * x - 10.75f) * (2 * kPi / 3));
    };
    auto bounce = [](float x) { return 1 - OutBounce(1 - x); };
    // Mirrors an in-curve in both time and value: cubic at t = 0.25 gives 1 - 0.75^3, about 0.578.
    auto out = [t](auto in) { return 1 - in(1 - t); };

    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            // The same curve as out(power(2)), multiplied out.
            return t * (2 - t);
        case Ease::InOutQuad:
            return InOut(power(2), t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return out(power(3));
        case Ease::InOutCubic:
            return InOut(power(3), t);
        case Ease::InQuart:
            return power(4)(t);
        case Ease::OutQuart:
            return out(power(4));
        case Ease::InOutQuart:
            return InOut(power(4), t);
        case Ease::InQuint:
            return power(5)(t);
        case Ease::OutQuint:
            return out(power(5));
        case Ease::InOutQuint:
            return InOut(power(5), t);
        case Ease::InSine:
            return sine(t);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InExpo:
            return expo(t);
        case Ease::OutExpo:
            return out(expo);
        case Ease::InOutExpo:
            return InOut(expo, t);
        case Ease::InCirc:
            return circ(t);
        case Ease::OutCirc:
            return out(circ);
        case Ease::InOutCirc:
            return InOut(circ, t);
        // The in-out back uses a larger overshoot so each half swings as far as the one-sided forms.
        case Ease::InBack:
            return back(t);
        case Ease::OutBack:
            return out(back);
        case Ease::InOutBack: {
            constexpr float c = kBack * 1.525f;
            return InOut([](float x) { return (c + 1) * x * x * x - c * x * x; }, t);
        }
        case Ease::InElastic:
            return elastic(t);
        case Ease::OutElastic:
            return out(elastic);
        case Ease::InOutElastic:
            return InOut(elastic, t);
        case Ease::InBounce:
            return bounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return InOut(bounce, t);
    }
    // Reached only by a value outside the enum, which is treated as linear.
    return t;
}

}  // namespace engine
