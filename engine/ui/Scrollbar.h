// Scrollbar: a handle of `size` (0..1 of the track) at `value` (0..1) along its track, dragged by
// the pointer or set by code; a scroll rect binds to it both ways.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Scrollbar : public Selectable,
                  public BeginDragHandler,
                  public DragHandler,
                  public InitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
    Direction direction = Direction::LeftToRight;
    int numberOfSteps = 0;  // 0: continuous

    float Value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float Size() const { return size_; }
    void SetSize(float s);
    RectTransform* HandleRect() const { return handle_.Get(); }
    void SetHandleRect(RectTransform* r);

    UIEvent<float> onValueChanged;

    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    bool Horizontal() const {
        return direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    }
    bool Reversed() const {
        return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    }
    float value_ = 0.f, size_ = 0.2f;
    glm::vec2 grabOffset_{0.f};
    Ref<RectTransform> handle_;
};

}  // namespace engine
