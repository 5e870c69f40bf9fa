// PointerEventData: one pointer (finger id, or -1 for the mouse) as the event system tracks it,
// handed to every pointer handler.
#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

class Component;
class Graphic;

struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    Ref<Component> camera;  // the canvas's event camera; empty for an overlay canvas
    glm::vec2 screenPosition{0.f};
    explicit operator bool() const { return static_cast<bool>(gameObject); }
};

class PointerEventData {
public:
    int pointerId = 0;
    glm::vec2 position{0.f};
    glm::vec2 delta{0.f};
    glm::vec2 pressPosition{0.f};
    glm::vec2 scrollDelta{0.f};
    RaycastResult pointerCurrentRaycast;   // what is under the pointer now
    RaycastResult pointerPressRaycast;     // what was under it when it went down
    Ref<GameObject> pointerEnter;          // the object the pointer is over
    Ref<GameObject> pointerPress;          // the object that took the press
    Ref<GameObject> rawPointerPress;       // the object under the press, handler or not
    Ref<GameObject> pointerDrag;           // the object being dragged
    std::vector<Ref<GameObject>> hovered;  // pointerEnter and its ancestors that got an enter
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    double clickTime = 0;
    bool used = false;

    GameObject* CurrentObject() const;  // under the pointer now (the end-drag target)
    Component* PressEventCamera() const { return pointerPressRaycast.camera.Get(); }
    Component* EnterEventCamera() const { return pointerCurrentRaycast.camera.Get(); }
    bool IsPointerMoving() const { return delta != glm::vec2(0.f); }
    void Use() { used = true; }
};

}  // namespace engine
