/*
 * Moves the content by its anchored position and measures everything else, edges, normalised
 * position and bar sizes, from the content's and the viewport's bounds in viewport space. Drag,
 * wheel, scrollbar and inertia code each work out a position and hand it to
 * SetContentAnchoredPosition, which drops movement on disabled axes and refreshes the bars before
 * raising onValueChanged. CalculateOffset is the shared edge test that dragging, clamping and the
 * spring rely on. LateUpdate runs the movement after a drag and samples the velocity during one.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UIMath.h"

namespace engine {
namespace {
// Dragging past an edge moves the content less and less, as if on a rubber band.
float RubberDelta(float overStretching, float viewSize) {
    // The result nears viewSize but never reaches it: with a view of 100, an overshoot of 100
    // gives (1 - 1 / 1.55) * 100, about 35.5. The sign follows the overshoot.
    if (viewSize <= 0) return 0;
    return (1.f - 1.f / (std::fabs(overStretching) * 0.55f / viewSize + 1.f)) * viewSize *
           (overStretching < 0 ? -1.f : 1.f);
}

}  // namespace

void ScrollRect::Awake() { RectTransform::Of(GetGameObject()); }

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* v = viewport_.Get()) return v;
    return RectTransform::Of(GetGameObject());
}

void ScrollRect::OnDisable() {
    // A drag cut off by disabling must not resume, nor its velocity carry on, when the component
    // is enabled again.
    dragging_ = false;
    velocity_ = glm::vec2(0.f);
}

void ScrollRect::Bind(Ref<Scrollbar>& slot, int& listener, Scrollbar* bar, int axis) {
    // The old listener goes before the slot is overwritten, so a replaced bar no longer moves the
    // content and binding the same bar twice does not leave two listeners. A null bar just
    // unbinds.
    if (Scrollbar* old = slot.Get()) old->onValueChanged.RemoveListener(listener);
    slot = bar;
    if (bar)
        listener = bar->onValueChanged.AddListener([this, axis](float v) {
            // Ignores bar events raised while UpdateScrollbars writes to the bars, which would
            // otherwise feed back into the content position.
            if (!updatingBars_) SetNormalizedOnAxis(v, axis);
        });
    UpdateScrollbars();
}

void ScrollRect::SetHorizontalScrollbar(Scrollbar* bar) { Bind(hbar_, hbarListener_, bar, 0); }
void ScrollRect::SetVerticalScrollbar(Scrollbar* bar) { Bind(vbar_, vbarListener_, bar, 1); }

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    UIRect r = Viewport()->Rect();
    return {r.Min(), r.Max()};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    RectTransform* c = content_.Get();
    if (!c) return ViewBounds();
    Transform* view = Viewport()->GetTransform();
    // Starts inverted, so the first corner sets both ends. Taking all corners keeps the box right
    // when the content is rotated or scaled against the viewport.
    Bounds b{glm::vec2(std::numeric_limits<float>::max()), glm::vec2(std::numeric_limits<float>::lowest())};
    for (const glm::vec3& corner : c->WorldCorners()) {
        glm::vec2 p(view->InverseTransformPoint(corner));
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    // Content smaller than the view stands where its pivot puts it.
    Bounds v = ViewBounds();
    // Only the box grows, not the content. With a view 100 high, content 60 high and a pivot y of
    // 1, the 40 spare units all go below, so content resting at the top counts as in place.
    glm::vec2 extra = glm::max(v.Size() - b.Size(), glm::vec2(0.f));
    glm::vec2 pivot = c->Pivot();
    b.min -= extra * pivot;
    b.max += extra * (glm::vec2(1.f) - pivot);
    return b;
}

// Returns the correction that brings the content back to its edges once it has moved by delta;
// zero means no gap. The bounds describe the current position, so callers pass a movement and not
// a target.
glm::vec2 ScrollRect::CalculateOffset(const glm::vec2& delta) const {
    glm::vec2 offset(0.f);
    if (movementType == MovementType::Unrestricted) return offset;
    Bounds c = ContentBounds(), v = ViewBounds();
    for (int axis = 0; axis < 2; ++axis) {
        if (axis == 0 ? !horizontal : !vertical) continue;
        float min = c.min[axis] + delta[axis], max = c.max[axis] + delta[axis];
        // The content's low edge has come inside the view, leaving a gap there; the else branch
        // handles the high edge. The small tolerance keeps rounding errors from counting as a gap.
        if (min > v.min[axis] + 1e-3f)
            offset[axis] = v.min[axis] - min;
        else if (max < v.max[axis] - 1e-3f)
            offset[axis] = v.max[axis] - max;
    }
    return offset;
}

float ScrollRect::NormalizedOnAxis(int axis) const {
    Bounds c = ContentBounds(), v = ViewBounds();
    float hidden = c.Size()[axis] - v.Size()[axis];
    // With nothing hidden the division below would be by about zero, so the answer is just one end
    // or the other.
    if (hidden <= 1e-4f) return v.min[axis] > c.min[axis] ? 1.f : 0.f;
    // Content 300 long in a view of 100 hides 200; with its low edge 50 below the view's, the
    // position is 50 / 200 = 0.25.
    return (v.min[axis] - c.min[axis]) / hidden;
}

void ScrollRect::SetNormalizedOnAxis(float value, int axis) {
    RectTransform* content = content_.Get();
    if (!content) return;
    Bounds c = ContentBounds(), v = ViewBounds();
    float hidden = c.Size()[axis] - v.Size()[axis];
    // The inverse of NormalizedOnAxis: 0.25 with 200 hidden puts the content's low edge 50 below
    // the view's. The value is not clamped here.
    float wantMin = v.min[axis] - value * hidden;
    glm::vec2 p = content->AnchoredPosition();
    p[axis] += wantMin - c.min[axis];
    SetContentAnchoredPosition(p);
    // Otherwise leftover inertia would carry the content away from the position just set.
    velocity_[axis] = 0;
}

void ScrollRect::SetNormalizedPosition(const glm::vec2& p) {
    SetNormalizedOnAxis(p.x, 0);
    SetNormalizedOnAxis(p.y, 1);
}

void ScrollRect::SetContentAnchoredPosition(glm::vec2 p) {
    RectTransform* content = content_.Get();
    if (!content) return;
    glm::vec2 old = content->AnchoredPosition();
    if (!horizontal) p.x = old.x;
    if (!vertical) p.y = old.y;
    // An unchanged position raises no event, so listeners hear of real movement only.
    if (p == old) return;
    content->SetAnchoredPosition(p);
    Changed();
}

void ScrollRect::Changed() {
    UpdateScrollbars();
    onValueChanged.Invoke(NormalizedPosition());
}

void ScrollRect::UpdateScrollbars() {
    if (!content_) return;
    updatingBars_ = true;
    Bounds c = ContentBounds(), v = ViewBounds();
    if (Scrollbar* h = hbar_.Get()) {
        // The handle covers the visible share of the content: a view of 100 over content of 400
        // gives 0.25.
        h->SetSize(c.Size().x > 0 ? std::clamp(v.Size().x / c.Size().x, 0.f, 1.f) : 1.f);
        h->SetValueWithoutNotify(NormalizedOnAxis(0));
    }
    if (Scrollbar* b = vbar_.Get()) {
        b->SetSize(c.Size().y > 0 ? std::clamp(v.Size().y / c.Size().y, 0.f, 1.f) : 1.f);
        b->SetValueWithoutNotify(NormalizedOnAxis(1));
    }
    updatingBars_ = false;
}

// A press alone stops gliding content, even if no drag follows.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = glm::vec2(0.f); }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!IsActiveAndEnabled() || !content_) return;
    // From where the finger went down, so the content follows it exactly.
    auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(Viewport(), e.pressPosition,
                                                                          e.PressEventCamera());
    if (!local) return;
    pointerStart_ = *local;
    contentStart_ = content_->AnchoredPosition();
    // Set last, so that when the pointer cannot be mapped into the viewport OnDrag ignores the
    // gesture.
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !IsActiveAndEnabled() || !content_) return;
    auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(Viewport(), e.position,
                                                                          e.PressEventCamera());
    if (!local) return;
    // Measured from the drag's start and not from the last event, so the rubber band's damping
    // does not add up from one event to the next.
    glm::vec2 position = contentStart_ + (*local - pointerStart_);
    glm::vec2 offset = CalculateOffset(position - content_->AnchoredPosition());
    // This puts the content exactly at its edge; elastic content is then let back out by the
    // damped part of the overshoot. Dragged 100 past the edge of a view of 100, it stands about
    // 35.5 past it.
    position += offset;
    if (movementType == MovementType::Elastic) {
        glm::vec2 view = ViewBounds().Size();
        for (int axis = 0; axis < 2; ++axis)
            if (offset[axis] != 0) position[axis] -= RubberDelta(offset[axis], view[axis]);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!IsActiveAndEnabled() || !content_) return;
    glm::vec2 delta(e.scrollDelta.x, -e.scrollDelta.y);
    // A list that scrolls one way only takes either wheel.
    if (vertical && !horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    glm::vec2 position = content_->AnchoredPosition() + delta * scrollSensitivity;
    // Elastic content may overshoot here, and LateUpdate springs it back.
    if (movementType == MovementType::Clamped)
        position += CalculateOffset(position - content_->AnchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* content = content_.Get();
    if (!content) return;
    float dt = Time::UnscaledDeltaTime();
    glm::vec2 offset = CalculateOffset(glm::vec2(0.f));
    // While a drag is on, the pointer alone decides the position. A zero time step is skipped,
    // since nothing can move in it.
    if (!dragging_ && (offset != glm::vec2(0.f) || velocity_ != glm::vec2(0.f)) && dt > 0) {
        glm::vec2 position = content->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            // Each axis chooses for itself, so one can spring back to its edge while the other
            // still coasts.
            if (movementType == MovementType::Elastic && offset[axis] != 0) {
                float speed = velocity_[axis];
                position[axis] =
                    SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity, dt);
                velocity_[axis] = std::fabs(speed) < 1 ? 0.f : speed;
            } else if (inertia) {
                // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135,
                // half a second keeps about 0.37 of the speed. Below 1 unit per second it is cut
                // to zero, as decay alone would never end.
                velocity_[axis] *= std::pow(decelerationRate, dt);
                if (std::fabs(velocity_[axis]) < 1) velocity_[axis] = 0;
                position[axis] += velocity_[axis] * dt;
            } else {
                velocity_[axis] = 0;
            }
        }
        if (movementType == MovementType::Clamped)
            position += CalculateOffset(position - content->AnchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && dt > 0) {
        glm::vec2 now = (content->AnchoredPosition() - prevPosition_) / dt;
        // Blends towards the latest speed, by about a sixth at 60 frames per second, so one uneven
        // frame does not decide the speed of the throw.
        velocity_ = glm::mix(velocity_, now, std::min(1.f, dt * 10.f));
    }
    // Stored after the velocity step above, which needs the previous frame's position. It is kept
    // up outside drags too, so a new drag does not start with a false jump.
    prevPosition_ = content->AnchoredPosition();
}

}  // namespace engine
