// Tweens of UI values that have no ready-made tween: colours, anchored positions, sizes and fill
// amounts. Each tween has the widget as its target, so it stops when the widget is destroyed
// and Tweens::Kill(widget) ends it. Fading alpha goes through Tweens::Fade, which every graphic
// and canvas group accepts.
#pragma once
#include <glm/glm.hpp>

#include "engine/tween/Tween.h"

namespace engine {

class Graphic;
class Image;
class RectTransform;
class Slider;
class Scrollbar;

class UITweens {
public:
    static Tween Color(Graphic* g, const glm::vec4& to, float duration);
    static Tween AnchorPos(RectTransform* r, const glm::vec2& to, float duration);
    static Tween AnchorPosX(RectTransform* r, float to, float duration);
    static Tween AnchorPosY(RectTransform* r, float to, float duration);
    static Tween SizeDelta(RectTransform* r, const glm::vec2& to, float duration);
    static Tween FillAmount(Image* image, float to, float duration);
    // Through SetValue, so listeners hear every step.
    static Tween SliderValue(Slider* slider, float to, float duration);
    static Tween ScrollbarValue(Scrollbar* bar, float to, float duration);
};

}  // namespace engine
