/*
 * Gives a graphic its rectangle, its effective alpha and its hit test, looking the rectangle up on
 * demand.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

void Graphic::Awake() { RectTransform::Of(GetGameObject()); }

RectTransform* Graphic::Rect() const {
    // A handle that has gone empty leads to a fresh lookup.
    if (RectTransform* r = rect_.Get()) return r;
    RectTransform* r = RectTransform::Of(GetGameObject());
    rect_ = r;
    return r;
}

Canvas* Graphic::GetCanvas() const { return Rect()->RootCanvas(); }

// Leaves out the state tint: with colour alpha 0.5, tint 0.8 and group 0.5 this gives 0.25,
// DrawColor 0.2.
float Graphic::InheritedAlpha() const { return color_.a * CanvasGroup::GroupAlpha(GetGameObject()); }

glm::vec4 Graphic::DrawColor() const {
    glm::vec4 c = color_ * tint_;
    c.a *= CanvasGroup::GroupAlpha(GetGameObject());
    return c;
}

bool Graphic::ContainsScreenPoint(const glm::vec2& screen, const ScreenProjection* camera) const {
    return RectTransformUtility::RectangleContainsScreenPoint(Rect(), screen, camera, plane_);
}

}  // namespace engine
