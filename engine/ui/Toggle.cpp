/*
 * Keeps the on/off state, the check graphic and the group in step; clicks and both setters go
 * through Set.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
    bool changed = on != on_;
    on_ = on;
    if (Graphic* g = check_.Get()) g->SetEnabled(on_);
    // The state is already stored and the event not yet raised, so listeners find the group's
    // other toggles off. Those are switched with false, which does not notify the group again.
    if (on_)
        if (ToggleGroup* group = group_.Get()) group->NotifyToggleOn(this);
    if (changed && notify) onValueChanged.Invoke(on_);
}

void Toggle::SetCheckGraphic(Graphic* g) {
    check_ = g;
    if (g) g->SetEnabled(on_);
}

void Toggle::SetGroup(ToggleGroup* g) {
    if (ToggleGroup* old = group_.Get()) old->Unregister(this);
    group_ = g;
    if (g) {
        g->Register(this);
        // A toggle that joins while on turns the others off.
        if (on_) g->NotifyToggleOn(this);
    }
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    ToggleGroup* group = group_.Get();
    // In a group that must keep one on, clicking the one that is on changes nothing.
    if (on_ && group && !group->allowSwitchOff) return;
    SetIsOn(!on_);
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.Get()) g->Unregister(this);
}

}  // namespace engine
