/*
 * Builds tweens that animate one property of a widget through a getter and a setter. Each function
 * wraps its widget in a Ref that both callbacks capture by value, so they stay usable after the
 * function returns. With an empty ref the getter gives zero and the setter does nothing. The
 * widget is also set as the tween's target.
 */
#include "engine/ui/UITweens.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"

namespace engine {

Tween UITweens::Color(Graphic* g, const glm::vec4& to, float duration) {
    // The callbacks must capture this ref and not the raw pointer, which they could not test for a
    // widget that is gone.
    Ref<Graphic> ref(g);
    return Tweens::Color([ref] { return ref ? ref->Color() : glm::vec4(0.f); },
                         [ref](glm::vec4 c) {
                             if (ref) ref->SetColor(c);
                         },
                         to, duration)
        .SetTarget(g);
}

// Writes both coordinates at each step, so it would overwrite a single-axis tween running on the
// same rectangle.
Tween UITweens::AnchorPos(RectTransform* r, const glm::vec2& to, float duration) {
    Ref<RectTransform> ref(r);
    return Tweens::Vec2([ref] { return ref ? ref->AnchoredPosition() : glm::vec2(0.f); },
                        [ref](glm::vec2 p) {
                            if (ref) ref->SetAnchoredPosition(p);
                        },
                        to, duration)
        .SetTarget(r);
}

Tween UITweens::AnchorPosX(RectTransform* r, float to, float duration) {
    Ref<RectTransform> ref(r);
    return Tweens::Float([ref] { return ref ? ref->AnchoredPosition().x : 0.f; },
                         [ref](float x) {
                             // The current y is read again at each step, so an AnchorPosY tween or
                             // other code can move the rectangle vertically at the same time.
                             if (ref) ref->SetAnchoredPosition({x, ref->AnchoredPosition().y});
                         },
                         to, duration)
        .SetTarget(r);
}

Tween UITweens::AnchorPosY(RectTransform* r, float to, float duration) {
    Ref<RectTransform> ref(r);
    return Tweens::Float([ref] { return ref ? ref->AnchoredPosition().y : 0.f; },
                         [ref](float y) {
                             // Likewise keeps whatever x is at this moment.
                             if (ref) ref->SetAnchoredPosition({ref->AnchoredPosition().x, y});
                         },
                         to, duration)
        .SetTarget(r);
}

Tween UITweens::SizeDelta(RectTransform* r, const glm::vec2& to, float duration) {
    Ref<RectTransform> ref(r);
    return Tweens::Vec2([ref] { return ref ? ref->SizeDelta() : glm::vec2(0.f); },
                        [ref](glm::vec2 s) {
                            if (ref) ref->SetSizeDelta(s);
                        },
                        to, duration)
        .SetTarget(r);
}

Tween UITweens::FillAmount(Image* image, float to, float duration) {
    Ref<Image> ref(image);
    return Tweens::Float([ref] { return ref ? ref->FillAmount() : 0.f; },
                         [ref](float f) {
                             if (ref) ref->SetFillAmount(f);
                         },
                         to, duration)
        .SetTarget(image);
}

Tween UITweens::SliderValue(Slider* slider, float to, float duration) {
    Ref<Slider> ref(slider);
    return Tweens::Float([ref] { return ref ? ref->Value() : 0.f; },
                         [ref](float v) {
                             // Goes through the notifying setter, so listeners hear of changes
                             // along the way. The value is clamped: in a range of 0 to 1, a target
                             // of 5 stops at 1. With wholeNumbers the slider moves in steps and
                             // raises the event only when the rounded value changes.
                             if (ref) ref->SetValue(v);
                         },
                         to, duration)
        .SetTarget(slider);
}

// Follows the same pattern, with the scrollbar's own Value and SetValue.
Tween UITweens::ScrollbarValue(Scrollbar* bar, float to, float duration) {
    Ref<Scrollbar> ref(bar);
    return Tweens::Float([ref] { return ref ? ref->Value() : 0.f; },
                         [ref](float v) {
                             if (ref) ref->SetValue(v);
                         },
                         to, duration)
        .SetTarget(bar);
}

}  // namespace engine
