// UIBase: base of every panel. The panel stack calls its four hooks; the base offers the pop-in
// effect, the off-screen parking place, a short tip and registering a panel as the stack's base.
#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"

class UIBase : public engine::Component {
public:
    const glm::vec3 YZero{1.f, 0.f, 1.f};            // collapsed scale a panel pops in from
    const glm::vec3 DontShowPos{-2800.f, 0.f, 0.f};  // where hidden panels are parked

    // Called by the stack after the panel was activated and brought to the front.
    virtual void OnEnter() {}
    // Called on the top panel before another panel is pushed over it.
    virtual void OnPause() {}
    // Called on the new top panel after the panel above it was popped.
    virtual void OnResume() {}
    // Called on a panel right after it was popped.
    virtual void OnExit() {}
    // The battle HUD adds summoned zombies to its total; other panels ignore it.
    virtual void ResetData(int count) {}

    // Pop-in: tweens the object's local Y scale to `value` over `time` on unscaled time (it runs
    // at time scale 0 too); with `replay` it starts from the collapsed scale.
    void SetBgEffect(engine::GameObject* gameObject, float value, float time, bool replay);
    // Shows `content` in the tip panel for a second.
    void SetTips(const std::string& content);
    // Registers this panel as the stack's base (kind UIGamemPanel), calling no hook.
    void AddUIMananger();

    // Pieces of the look the panels share, through the panel's own canvas group.
    // On enter: at the centre, opaque, touchable, popping in over `popTime` (0: at once).
    void EnterLook(float popTime);
    // Pause and resume: touches off and on.
    void SetTouchable(bool on);
    // On exit: collapse along Y over `time` (0: at once), then transparent and parked off screen.
    void ExitLook(float time);
    // Closing: the click sound, then popping the stack by this panel's own object name.
    void ClosePanel();
};
