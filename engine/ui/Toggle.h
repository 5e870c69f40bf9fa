// Toggle: an on/off switch flipped by a click; its graphic (the check mark) shows while it is on.
// In a toggle group, turning one on turns the others off.
#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Toggle : public Selectable, public PointerClickHandler {
public:
    bool IsOn() const { return on_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    Graphic* CheckGraphic() const { return check_.Get(); }
    void SetCheckGraphic(Graphic* g);
    ToggleGroup* Group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* g);

    UIEvent<bool> onValueChanged;
    void OnPointerClick(PointerEventData& e) override;

protected:
    void OnDestroy() override;

private:
    void Set(bool on, bool notify);
    bool on_ = true;
    Ref<Graphic> check_;
    Ref<ToggleGroup> group_;
};

}  // namespace engine
