// ScrollRect: a content rectangle moved inside a viewport by dragging, the mouse wheel, inertia
// and scrollbars. Normalised positions run 0..1 with 0 at the bottom (vertical) or the left
// (horizontal). Elastic content springs back when dragged past its edges; clamped content never
// leaves them. Movement after a drag runs on real time.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class ScrollRect : public Component,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };
    bool horizontal = true, vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    float scrollSensitivity = 20.f;   // units per wheel notch

    RectTransform* Content() const { return content_.Get(); }
    void SetContent(RectTransform* r) { content_ = r; }
    // The visible window; the scroll rect's own rectangle when none is set.
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* r) { viewport_ = r; }
    void SetHorizontalScrollbar(Scrollbar* bar);
    void SetVerticalScrollbar(Scrollbar* bar);
    Scrollbar* HorizontalScrollbar() const { return hbar_.Get(); }
    Scrollbar* VerticalScrollbar() const { return vbar_.Get(); }

    glm::vec2 Velocity() const { return velocity_; }
    void SetVelocity(const glm::vec2& v) { velocity_ = v; }
    void StopMovement() { velocity_ = glm::vec2(0.f); }
    bool Dragging() const { return dragging_; }

    glm::vec2 NormalizedPosition() const { return {NormalizedOnAxis(0), NormalizedOnAxis(1)}; }
    void SetNormalizedPosition(const glm::vec2& p);
    float HorizontalNormalizedPosition() const { return NormalizedOnAxis(0); }
    float VerticalNormalizedPosition() const { return NormalizedOnAxis(1); }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedOnAxis(v, 0); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedOnAxis(v, 1); }
    // Moves the content, raising onValueChanged.
    void SetContentAnchoredPosition(glm::vec2 p);

    // The normalised position, whenever the content moved.
    UIEvent<glm::vec2> onValueChanged;

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Bounds {
        glm::vec2 min{0.f}, max{0.f};
        glm::vec2 Size() const { return max - min; }
    };
    Bounds ContentBounds() const;  // in viewport space, grown to at least the viewport's size
    Bounds ViewBounds() const;
    glm::vec2 CalculateOffset(const glm::vec2& delta) const;
    float NormalizedOnAxis(int axis) const;
    void SetNormalizedOnAxis(float v, int axis);
    void UpdateScrollbars();
    void Bind(Ref<Scrollbar>& slot, int& listener, Scrollbar* bar, int axis);
    void Changed();

    Ref<RectTransform> content_, viewport_;
    Ref<Scrollbar> hbar_, vbar_;
    int hbarListener_ = 0, vbarListener_ = 0;
    glm::vec2 velocity_{0.f};
    bool dragging_ = false;
    glm::vec2 pointerStart_{0.f}, contentStart_{0.f}, prevPosition_{0.f};
    bool updatingBars_ = false;
};

}  // namespace engine
