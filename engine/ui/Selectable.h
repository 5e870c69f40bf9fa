// Selectable: the base of interactive widgets: an interactable flag (also switched off by a
// canvas group above), a target graphic that shows the normal, highlighted, pressed and
// disabled states by colour tint or by sprite swap, and the selected state.
#pragma once
#include <glm/glm.hpp>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public SelectHandler,
                   public DeselectHandler {
public:
    enum class Transition { None, ColorTint, SpriteSwap };
    enum class State { Normal, Highlighted, Pressed, Selected, Disabled };
    struct Colors {
        glm::vec4 normal{1.f}, highlighted{0.96f, 0.96f, 0.96f, 1.f}, pressed{0.78f, 0.78f, 0.78f, 1.f},
            selected{0.96f, 0.96f, 0.96f, 1.f}, disabled{0.78f, 0.78f, 0.78f, 0.5f};
    };
    struct SpriteState {
        std::shared_ptr<Sprite> highlighted, pressed, selected, disabled;
    };

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // Interactable and not switched off by a canvas group.
    bool IsInteractable() const;

    Transition transition = Transition::ColorTint;
    Colors colors;
    SpriteState spriteState;
    Graphic* TargetGraphic() const { return target_.Get(); }
    void SetTargetGraphic(Graphic* g) { target_ = g; }
    State CurrentState() const;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;  // canvas groups may change interactability at any time
    void ApplyState();

private:
    Ref<Graphic> target_;
    bool interactable_ = true;
    bool pressed_ = false, hovered_ = false, selected_ = false;
    State lastState_ = State::Normal;
    std::shared_ptr<Sprite> normalSprite_, swapped_;  // while a state sprite is shown
};

}  // namespace engine
