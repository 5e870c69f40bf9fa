/*
 * Turns each frame's touches, mouse position and wheel into handler calls on UI objects.
 * BeginFrame raycasts every finger, then presses, drags or releases it through its entry in
 * pointers_; the mouse hover and the wheel go through pointer data of their own. Press records
 * which objects took the press and could take a drag, and Drag and Release act on that record
 * later. Handlers can destroy objects in the middle of this, so targets are kept as handles and
 * read again after calls out.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputState.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasUpdater.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {
namespace {
// Two presses on the same object within this many seconds count as a double click.
constexpr double kMultiClickTime = 0.3;
}  // namespace

GameObject* PointerEventData::CurrentObject() const { return pointerCurrentRaycast.gameObject.Get(); }

EventSystem::EventSystem() = default;

EventSystem& EventSystem::Current() { return World::Get().GetService<EventSystem>(); }

void EventSystem::SetSelectedGameObject(GameObject* go) {
    if (selected_.Get() == go) return;
    GameObject* old = selected_.Get();
    // Stored before the deselect handler runs, so a handler that selects something else is not
    // overwritten afterwards. A null object just clears the selection.
    selected_ = go;
    ExecuteEvents::Execute<DeselectHandler>(old, [](DeselectHandler& h) { h.OnDeselect(); });
    // The deselect handler may have destroyed `go` or chosen another object.
    if (GameObject* now = selected_.Get(); now && now == go)
        ExecuteEvents::Execute<SelectHandler>(now, [](SelectHandler& h) { h.OnSelect(); });
}

// Walks from the graphic to the top of the hierarchy, and a single refusing mask or filter on the
// way rejects the hit. Disabled components have no say. Canvas groups are asked last.
bool EventSystem::Passes(const Graphic& g, const glm::vec2& screen, const ScreenProjection* cam,
                         const Component* camComp) {
    for (const GameObject* o = g.GetGameObject(); o; o = o->Parent()) {
        for (auto& c : o->Components()) {
            if (!c->IsActiveAndEnabled()) continue;
            if (auto* m = dynamic_cast<const Mask*>(c.get()); m && !m->Contains(screen, cam)) return false;
            if (auto* f = dynamic_cast<const RaycastFilter*>(c.get());
                f && !f->IsRaycastLocationValid(screen, camComp))
                return false;
        }
    }
    return CanvasGroup::AllowsRaycasts(g.GetGameObject());
}

void EventSystem::VisitHits(const glm::vec2& screen, const std::function<bool(RaycastResult)>& visit) const {
    // Only collects: nothing the visit does changes the canvases or their targets.
    CanvasUpdater& updater = World::Get().GetService<CanvasUpdater>();
    const std::vector<Canvas*>& canvases = updater.Canvases();
    // Both lists run bottom first, so walking them backwards yields the topmost hit first; Raycast
    // relies on this to stop after one.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        const ScreenProjection* cam = (*it)->EventCamera();
        Component* camComp = (*it)->EventCameraComponent();
        RectTransformUtility::RayScope oneRay(cam, screen);
        HitTargets& hit = updater.RaycastTargets(*it);
        const std::vector<Ref<Graphic>>& targets = hit.Targets();
        for (size_t i = targets.size(); i-- > 0;) {
            if (hit.Misses(i, screen)) continue;
            Graphic* g = targets[i].Get();
            // The target list is cached, so an entry may have been destroyed or disabled since it
            // was picked.
            if (!g || !g->RaycastTarget() || !g->IsActiveAndEnabled()) continue;
            const bool inside = g->ContainsScreenPoint(screen, cam);
            // Has to follow ContainsScreenPoint, which syncs the rectangle whose box is kept here.
            // Misses are noted too, so that a later test outside the box can skip the target.
            hit.Note(i, *g);
            if (inside && Passes(*g, screen, cam, camComp) &&
                !visit({g->GetGameObject(), g, camComp, screen}))
                return;
        }
    }
}

std::vector<RaycastResult> EventSystem::RaycastAll(const glm::vec2& screen) const {
    std::vector<RaycastResult> out;
    VisitHits(screen, [&](RaycastResult r) {
        out.push_back(r);
        return true;
    });
    return out;
}

RaycastResult EventSystem::Raycast(const glm::vec2& screen) const {
    RaycastResult top;
    VisitHits(screen, [&](RaycastResult r) {
        top = r;
        // False ends the visit, which leaves the topmost hit in the result.
        return false;
    });
    return top;
}

// A negative id raycasts afresh at the mouse position. A finger answers from the raycast stored
// for it in BeginFrame, and an id that is not down gives false.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    if (pointerId < 0) return static_cast<bool>(Raycast(glm::vec2(Input::MousePosition())));
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.pointerCurrentRaycast;
}

// Points into the map entry, so it must not be kept past the end of the touch, when BeginFrame
// erases the entry.
const PointerEventData* EventSystem::Pointer(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

void EventSystem::BeginFrame() {
    World::WalkScope walk;  // handlers may ask to destroy at once
    // The fingers of this frame: a few, kept between frames so that no frame allocates.
    thread_local std::vector<int> seen;
    seen.clear();
    for (const Touch& t : Input::Touches()) {
        seen.push_back(t.fingerId);
        // A finger without an entry counts as just pressed even if its phase says otherwise. This
        // must be asked before the next line, which creates the entry.
        bool began = t.phase == TouchPhase::Began || !pointers_.count(t.fingerId);
        PointerEventData& p = pointers_[t.fingerId];
        p.pointerId = t.fingerId;
        // Needs the previous frame's position, so it comes before the position is overwritten.
        p.delta = began ? glm::vec2(0.f) : t.position - p.position;
        p.position = t.position;
        p.used = false;
        p.pointerCurrentRaycast = Raycast(t.position);
        GameObject* over = p.pointerCurrentRaycast.gameObject.Get();
        // The mouse's hover pointer gives enter and exit for a mouse-made finger.
        bool hovers = !t.fromMouse;
        if (began) {
            if (hovers) EnterExit(p, over);
            Press(p);
        }
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            Release(p, t.phase == TouchPhase::Canceled);
            if (!hovers) p.hovered.clear();
            pointers_.erase(t.fingerId);
            continue;
        }
        // Press handlers may have destroyed what was under the finger.
        if (hovers) EnterExit(p, p.pointerCurrentRaycast.gameObject.Get());
        Drag(p);
    }
    Hover();
    // A finger that vanished without an end is released as cancelled.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        if (std::find(seen.begin(), seen.end(), it->first) != seen.end()) {
            ++it;
            continue;
        }
        // Released while the entry still exists, because the handlers receive a reference to it.
        Release(it->second, true);
        it = pointers_.erase(it);
    }
    Scroll();
}

void EventSystem::Hover() {
    InputState& input = World::Get().GetService<InputState>();
    if (!input.MouseSeen()) return;
    hover_.pointerId = -1;
    hover_.delta = input.MouseDelta();
    hover_.position = input.MousePosition();
    hover_.pointerCurrentRaycast = Raycast(hover_.position);
    EnterExit(hover_, hover_.pointerCurrentRaycast.gameObject.Get());
}

void EventSystem::Press(PointerEventData& p) {
    p.eligibleForClick = true;
    p.dragging = false;
    p.useDragThreshold = true;
    p.pressPosition = p.position;
    p.pointerPressRaycast = p.pointerCurrentRaycast;
    // Handlers may destroy objects at once: what they might remove is read again through handles.
    auto under = [&p] { return p.pointerCurrentRaycast.gameObject.Get(); };
    // An object with only a click handler still becomes the pressed one, so that Release can match
    // it and deliver the click.
    Ref<GameObject> pressed = ExecuteEvents::HandlerFor<PointerDownHandler>(under());
    if (pressed)
        ExecuteEvents::Execute<PointerDownHandler>(pressed.Get(),
                                                   [&](PointerDownHandler& h) { h.OnPointerDown(p); });
    else
        pressed = ExecuteEvents::HandlerFor<PointerClickHandler>(under());
    // A selectable under the press becomes the selected object; otherwise the object that took it.
    GameObject* selectable = ExecuteEvents::HandlerFor<SelectHandler>(under());
    SetSelectedGameObject(selectable ? selectable : pressed.Get());
    // Read again because the down and selection handlers may have destroyed the object.
    GameObject* go = under();

    double now = Time::UnscaledTimeSinceStart();
    if (pressed && pressed == p.pointerPress && now - p.clickTime < kMultiClickTime)
        ++p.clickCount;
    else
        p.clickCount = 1;
    p.clickTime = now;
    p.pointerPress = pressed;
    p.rawPointerPress = go;
    // Searched separately from the pressed object, so the two can differ: a button inside a
    // draggable list takes the press while the list takes the drag.
    p.pointerDrag = ExecuteEvents::HandlerFor<DragHandler>(go);
    if (p.pointerDrag)
        ExecuteEvents::Execute<InitializePotentialDragHandler>(
            p.pointerDrag.Get(), [&](InitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(p); });
}

// The order is up, then click or drop, then end-drag, then exits. A cancelled pointer gets no
// click or drop but still gets up and end-drag, so handlers can undo their pressed or dragging
// state.
void EventSystem::Release(PointerEventData& p, bool canceled) {
    ExecuteEvents::Execute<PointerUpHandler>(p.pointerPress.Get(),
                                             [&](PointerUpHandler& h) { h.OnPointerUp(p); });
    GameObject* over = p.pointerCurrentRaycast.gameObject.Get();  // read after the up handlers
    GameObject* clickTarget = ExecuteEvents::HandlerFor<PointerClickHandler>(over);
    // Pressing one button and letting go over another finds a different click target, so neither
    // is clicked. A drop is considered only when no click was due, and comes while pointerDrag is
    // still set.
    if (!canceled && p.pointerPress && p.pointerPress.Get() == clickTarget && p.eligibleForClick)
        ExecuteEvents::Execute<PointerClickHandler>(clickTarget,
                                                    [&](PointerClickHandler& h) { h.OnPointerClick(p); });
    else if (!canceled && p.pointerDrag && p.dragging)
        ExecuteEvents::ExecuteHierarchy<DropHandler>(over, [&](DropHandler& h) { h.OnDrop(p); });
    p.eligibleForClick = false;
    p.pointerPress.Reset();
    p.rawPointerPress.Reset();
    if (p.pointerDrag && p.dragging)
        ExecuteEvents::Execute<EndDragHandler>(p.pointerDrag.Get(),
                                               [&](EndDragHandler& h) { h.OnEndDrag(p); });
    p.dragging = false;
    p.pointerDrag.Reset();
    if (!p.hovered.empty()) EnterExit(p, nullptr);
}

void EventSystem::Drag(PointerEventData& p) {
    if (!p.pointerDrag || !p.IsPointerMoving()) return;
    // Measured from the press position, not per frame, so slow movement adds up. With the default
    // threshold of 10, a press at (100, 100) is no drag at (106, 107), about 9.2 away, but becomes
    // one at (106, 108), exactly 10.
    if (!p.dragging &&
        (!p.useDragThreshold || glm::length(p.position - p.pressPosition) >= pixelDragThreshold)) {
        ExecuteEvents::Execute<BeginDragHandler>(p.pointerDrag.Get(),
                                                 [&](BeginDragHandler& h) { h.OnBeginDrag(p); });
        p.dragging = true;
    }
    if (!p.dragging) return;
    // Dragging something other than what took the press cancels the press.
    if (p.pointerPress && p.pointerPress != p.pointerDrag) {
        // Clearing pointerPress after this up event keeps Release from sending a second one.
        ExecuteEvents::Execute<PointerUpHandler>(p.pointerPress.Get(),
                                                 [&](PointerUpHandler& h) { h.OnPointerUp(p); });
        p.eligibleForClick = false;
        p.pointerPress.Reset();
        p.rawPointerPress.Reset();
    }
    ExecuteEvents::Execute<DragHandler>(p.pointerDrag.Get(), [&](DragHandler& h) { h.OnDrag(p); });
}

void EventSystem::EnterExit(PointerEventData& p, GameObject* target) {
    GameObject* old = p.pointerEnter.Get();
    // A destroyed old object also reads as null, so with no target the hovered list must be empty
    // too; otherwise its surviving ancestors would miss their exit.
    if (old == target && (target || p.hovered.empty())) return;
    // `hovered` runs from the outermost object to the innermost; exits leave from the inside out.
    auto exitAll = [&](GameObject* stopAt) {
        while (!p.hovered.empty()) {
            GameObject* h = p.hovered.back().Get();
            if (h && h == stopAt) break;
            // Removed before the handler runs, so the list no longer holds the object being left.
            // Destroyed entries are dropped without a call.
            p.hovered.pop_back();
            ExecuteEvents::Execute<PointerExitHandler>(h, [&](PointerExitHandler& e) { e.OnPointerExit(p); });
        }
    };
    if (!target) {
        exitAll(nullptr);
        p.pointerEnter.Reset();
        return;
    }
    // The nearest ancestor shared by the old and the new object keeps its hover.
    GameObject* common = nullptr;
    // Moving from one icon to another in the same row finds the row: only the icons get exit and
    // enter. If the old object is gone nothing is shared, so the whole chain exits and is entered
    // again.
    for (GameObject* a = old; a && !common; a = a->Parent())
        for (GameObject* b = target; b; b = b->Parent())
            if (a == b) {
                common = a;
                break;
            }
    Ref<GameObject> targetRef(target), commonRef(common);
    exitAll(common);
    // Exit and enter handlers may destroy objects at once; the chain is kept by handles.
    if (!(target = targetRef.Get())) {
        p.pointerEnter.Reset();
        return;
    }
    std::vector<Ref<GameObject>> chain;
    // Collected from the target outwards and walked in reverse below, so outer objects are entered
    // before inner ones.
    for (GameObject* g = target; g && g != commonRef.Get(); g = g->Parent()) chain.push_back(g);
    std::vector<Ref<GameObject>> kept = p.hovered;
    p.pointerEnter = target;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        kept.push_back(*it);
        ExecuteEvents::Execute<PointerEnterHandler>(it->Get(),
                                                    [&](PointerEnterHandler& e) { e.OnPointerEnter(p); });
    }
    // Written back only now, so enter handlers still see the list without the newly entered
    // objects.
    p.hovered = kept;
}

void EventSystem::Scroll() {
    glm::vec2 wheel = Input::MouseScrollDelta();
    if (wheel == glm::vec2(0.f)) return;
    PointerEventData p;
    p.pointerId = -1;
    p.position = glm::vec2(Input::MousePosition());
    p.scrollDelta = wheel;
    // Raycast again rather than taken from the hover, since handlers run earlier in the frame may
    // have changed what lies under the mouse.
    p.pointerCurrentRaycast = Raycast(p.position);
    ExecuteEvents::ExecuteHierarchy<ScrollHandler>(p.pointerCurrentRaycast.gameObject.Get(),
                                                   [&](ScrollHandler& h) { h.OnScroll(p); });
}

}  // namespace engine
