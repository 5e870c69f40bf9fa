/*
 * Keeps a value and a handle size, both 0 to 1, and shows them by moving the handle's anchors
 * within its parent, the track. Values from code and from dragging both pass through Set, which
 * clamps, snaps to steps, redraws and then notifies.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

void Scrollbar::SetValue(float v) { Set(v, true); }
void Scrollbar::SetValueWithoutNotify(float v) { Set(v, false); }

void Scrollbar::Set(float v, bool notify) {
    v = std::clamp(v, 0.f, 1.f);
    // Steps include both ends: with 5 steps, 0.3 becomes round(1.2) / 4 = 0.25.
    if (numberOfSteps > 1) v = std::round(v * (numberOfSteps - 1)) / (numberOfSteps - 1);
    bool changed = v != value_;
    value_ = v;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Scrollbar::SetSize(float s) {
    size_ = std::clamp(s, 0.f, 1.f);
    UpdateVisuals();
}

void Scrollbar::SetHandleRect(RectTransform* r) {
    handle_ = r;
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    RectTransform* h = handle_.Get();
    if (!h) return;
    int axis = Horizontal() ? 0 : 1;
    // The handle travels only the track it leaves free: value 0.5 and size 0.2 span 0.4 to 0.6.
    // Reversed, value 0 spans 0.8 to 1.
    float start = value_ * (1.f - size_);
    if (Reversed()) start = 1.f - size_ - start;
    glm::vec2 lo = h->AnchorMin(), hi = h->AnchorMax();
    lo[axis] = start;
    hi[axis] = start + size_;
    h->SetAnchors(lo, hi);
}

void Scrollbar::OnBeginDrag(PointerEventData& e) {
    grabOffset_ = glm::vec2(0.f);
    RectTransform* h = handle_.Get();
    if (!h || !IsInteractable()) return;
    auto local =
        RectTransformUtility::ScreenPointToLocalPointInRectangle(h, e.pressPosition, e.PressEventCamera());
    // Remembers where the handle was gripped so it does not jump to centre on the pointer; a press
    // outside it leaves a zero offset.
    if (local && h->Rect().Contains(*local)) grabOffset_ = *local - h->Rect().Center();
}

void Scrollbar::OnDrag(PointerEventData& e) {
    RectTransform* h = handle_.Get();
    RectTransform* track = h ? h->ParentRect() : nullptr;
    if (!track || !IsActiveAndEnabled() || !IsInteractable()) return;
    auto local =
        RectTransformUtility::ScreenPointToLocalPointInRectangle(track, e.position, e.PressEventCamera());
    if (!local) return;
    int axis = Horizontal() ? 0 : 1;
    UIRect r = track->Rect();
    float length = (axis == 0 ? r.width : r.height) * (1.f - size_);
    // A handle that fills the track has nowhere to go, and the division below needs a positive
    // length.
    if (length <= 0) return;
    // Where the handle's lower edge would be, as a fraction of the free track.
    float handleLength = (axis == 0 ? r.width : r.height) * size_;
    // On a track of 200 with size 0.2, a pointer at 100 gives (100 - 20) / 160 = 0.5.
    float pos = ((*local)[axis] - grabOffset_[axis] - r.Min()[axis] - handleLength * 0.5f) / length;
    SetValue(Reversed() ? 1.f - pos : pos);
}

}  // namespace engine
