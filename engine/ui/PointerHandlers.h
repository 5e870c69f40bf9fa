// Pointer event handler interfaces. A component that implements one receives that event when the
// event system delivers it to the component's object (or bubbles it up from a child).
#pragma once
#include <glm/glm.hpp>

namespace engine {

class PointerEventData;
class Component;

struct PointerClickHandler {
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct PointerDownHandler {
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct PointerUpHandler {
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct PointerEnterHandler {
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
struct PointerExitHandler {
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
struct InitializePotentialDragHandler {
    virtual ~InitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
struct BeginDragHandler {
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct DragHandler {
    virtual ~DragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
struct EndDragHandler {
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
struct DropHandler {
    virtual ~DropHandler() = default;
    virtual void OnDrop(PointerEventData& e) = 0;
};
struct ScrollHandler {
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e) = 0;
};
struct SelectHandler {
    virtual ~SelectHandler() = default;
    virtual void OnSelect() = 0;
};
struct DeselectHandler {
    virtual ~DeselectHandler() = default;
    virtual void OnDeselect() = 0;
};
// Asked by the event system whether a graphic on the same object (or a child) takes a pointer at
// this screen point; `camera` is the canvas's event camera component, or none for an overlay.
struct RaycastFilter {
    virtual ~RaycastFilter() = default;
    virtual bool IsRaycastLocationValid(const glm::vec2& screen, const Component* camera) const = 0;
};

}  // namespace engine
