// EventSystem: turns touches (and the mouse, which stands in for finger 0) into pointer events on
// UI objects. Per finger it finds the topmost raycast-target graphic under it, honouring canvas
// groups, masks and raycast filters, and delivers press, release, click (press and release on
// the same object), enter, exit, begin-drag, drag, end-drag and drop. It also keeps the
// currently selected object. The mouse also hovers: it enters and exits objects without a press.
// Runs at the start of every frame, right after input.
#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Graphic;
class ScreenProjection;

class EventSystem : public Service {
public:
    EventSystem();
    void BeginFrame() override;

    static EventSystem& Current();

    GameObject* CurrentSelectedGameObject() const { return selected_.Get(); }
    void SetSelectedGameObject(GameObject* go);

    // Whether the pointer (a finger id, or -1 for the mouse position) is over a UI graphic.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    // The topmost hit at a screen point, or an empty result.
    RaycastResult Raycast(const glm::vec2& screen) const;
    // Every hit, topmost first.
    std::vector<RaycastResult> RaycastAll(const glm::vec2& screen) const;
    // The tracked state of a finger that is down, or none.
    const PointerEventData* Pointer(int pointerId) const;

    float pixelDragThreshold = 10.f;

private:
    // After a graphic's own hit: the masks, raycast filters and canvas groups above it agree.
    static bool Passes(const Graphic& g, const glm::vec2& screen, const ScreenProjection* cam,
                       const Component* camComp);
    void VisitHits(const glm::vec2& screen, const std::function<bool(RaycastResult)>& visit) const;
    void Press(PointerEventData& p);
    void Release(PointerEventData& p, bool canceled);
    void Drag(PointerEventData& p);
    void EnterExit(PointerEventData& p, GameObject* target);
    void Scroll();
    void Hover();

    std::map<int, PointerEventData> pointers_;
    PointerEventData hover_;  // the mouse, pressed or not
    Ref<GameObject> selected_;
};

}  // namespace engine
