/*
 * Holds a value between two limits and shows it through the anchors of an optional fill and an
 * optional handle. Pointer input becomes a fraction of the track, then a value, and goes through
 * Set like values from code; Set limits it, redraws, and notifies only on a real change.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {
namespace {
bool Horizontal(Slider::Direction d) {
    return d == Slider::Direction::LeftToRight || d == Slider::Direction::RightToLeft;
}
bool Reversed(Slider::Direction d) {
    return d == Slider::Direction::RightToLeft || d == Slider::Direction::TopToBottom;
}
}  // namespace

void Slider::SetMinValue(float v) {
    min_ = v;
    // Fits the value to the new limit, which can raise onValueChanged: with the maximum lowered to
    // 5, a value of 8 becomes 5.
    Set(value_, true);
}
void Slider::SetMaxValue(float v) {
    max_ = v;
    Set(value_, true);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
    // The limits may be given in either order, while std::clamp needs the lower one first.
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    bool changed = v != value_;
    value_ = v;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
}

float Slider::NormalizedValue() const {
    // An empty range would divide by zero.
    if (min_ == max_) return 0.f;
    return (value_ - min_) / (max_ - min_);
}

// Also works with swapped limits: from 10 down to 0, a fraction of 0.25 gives 7.5.
void Slider::SetNormalizedValue(float n) { SetValue(min_ + (max_ - min_) * std::clamp(n, 0.f, 1.f)); }

void Slider::SetFillRect(RectTransform* r) {
    fill_ = r;
    UpdateVisuals();
}
void Slider::SetHandleRect(RectTransform* r) {
    handle_ = r;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    int axis = Horizontal(direction) ? 0 : 1;
    float n = NormalizedValue();
    if (RectTransform* f = fill_.Get()) {
        glm::vec2 lo = f->AnchorMin(), hi = f->AnchorMax();
        // The fill grows from the low end, or from the high end when reversed: at 0.3 it then
        // covers 0.7 to 1.
        lo[axis] = Reversed(direction) ? 1.f - n : 0.f;
        hi[axis] = Reversed(direction) ? 1.f : n;
        f->SetAnchors(lo, hi);
    }
    if (RectTransform* h = handle_.Get()) {
        glm::vec2 lo = h->AnchorMin(), hi = h->AnchorMax();
        // Both anchors share one point, so the handle moves without stretching along the axis.
        lo[axis] = hi[axis] = Reversed(direction) ? 1.f - n : n;
        h->SetAnchors(lo, hi);
    }
}

void Slider::SetFromPointer(const PointerEventData& e) {
    RectTransform* track = nullptr;
    // The fill's parent is preferred as the track, then the handle's, then the slider's own
    // rectangle.
    if (RectTransform* f = fill_.Get()) track = f->ParentRect();
    if (!track)
        if (RectTransform* h = handle_.Get()) track = h->ParentRect();
    if (!track) track = RectTransform::Of(GetGameObject());
    auto local =
        RectTransformUtility::ScreenPointToLocalPointInRectangle(track, e.position, e.PressEventCamera());
    if (!local) return;
    int axis = Horizontal(direction) ? 0 : 1;
    UIRect r = track->Rect();
    float size = axis == 0 ? r.width : r.height;
    if (size <= 0) return;
    // A pointer 50 along a track of 200 gives 0.25. Positions beyond the ends are clamped in
    // SetNormalizedValue.
    float n = ((*local)[axis] - r.Min()[axis]) / size;
    SetNormalizedValue(Reversed(direction) ? 1.f - n : n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    // The base class shows the pressed state first; then the value jumps to the pointer without
    // waiting for a drag.
    Selectable::OnPointerDown(e);
    if (IsActiveAndEnabled() && IsInteractable()) SetFromPointer(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsActiveAndEnabled() && IsInteractable()) SetFromPointer(e);
}

}  // namespace engine
