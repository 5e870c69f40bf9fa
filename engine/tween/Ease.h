// Easing curves for tweens: linear plus in, out and in-out forms of the standard families.
#pragma once

namespace engine {

// clang-format off
enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,          // overshoot 1.70158
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};
// clang-format on

// The ease every new tween gets unless told otherwise.
constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress for t in [0, 1]: 0 at 0 and 1 at 1; back and elastic leave [0, 1] in between.
float EaseValue(Ease ease, float t);

}  // namespace engine
