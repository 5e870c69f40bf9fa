// Slider: a value between a minimum and a maximum, shown by a fill rectangle and a handle and
// set by pressing or dragging along it. onValueChanged is raised on every change of the value,
// whether by the pointer, by code or by a tween.
#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Slider : public Selectable, public DragHandler, public InitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
    Direction direction = Direction::LeftToRight;
    bool wholeNumbers = false;

    float MinValue() const { return min_; }
    float MaxValue() const { return max_; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    float Value() const { return value_; }
    // Clamped to the range (and rounded for whole numbers); raises onValueChanged when it changed.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float NormalizedValue() const;
    void SetNormalizedValue(float n);

    RectTransform* FillRect() const { return fill_.Get(); }
    RectTransform* HandleRect() const { return handle_.Get(); }
    void SetFillRect(RectTransform* r);
    void SetHandleRect(RectTransform* r);

    UIEvent<float> onValueChanged;

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    void SetFromPointer(const PointerEventData& e);
    float min_ = 0.f, max_ = 1.f, value_ = 0.f;
    Ref<RectTransform> fill_, handle_;
};

}  // namespace engine
