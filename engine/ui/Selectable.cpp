/*
 * Turns pointer, selection and interactability flags into one visual state and applies it to the
 * target graphic. The event handlers change a flag and call ApplyState, which works the state out
 * afresh through CurrentState. LateUpdate compares that state with the last one applied, to catch
 * changes that came without an event.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Selectable::Awake() {
    RectTransform::Of(GetGameObject());
    // A target assigned before Awake is kept.
    if (!target_) target_ = GetComponent<Graphic>();
}

void Selectable::OnEnable() { ApplyState(); }

void Selectable::OnDisable() {
    // No release or exit event may reach a disabled widget, so both flags are dropped here.
    pressed_ = hovered_ = false;
    ApplyState();
}

void Selectable::SetInteractable(bool on) {
    interactable_ = on;
    if (!on) pressed_ = false;
    ApplyState();
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::AllowsInteraction(GetGameObject());
}

Selectable::State Selectable::CurrentState() const {
    // The order is the priority: a pressed widget under the pointer shows Pressed, and a disabled
    // one shows nothing else.
    if (!IsInteractable()) return State::Disabled;
    if (pressed_) return State::Pressed;
    if (hovered_) return State::Highlighted;
    if (selected_) return State::Selected;
    return State::Normal;
}

void Selectable::ApplyState() {
    Graphic* g = target_.Get();
    State s = CurrentState();
    lastState_ = s;
    if (!g) return;
    // Indexed by State, so the order here and in the sprite table must match the enum.
    const glm::vec4* tints[] = {&colors.normal, &colors.highlighted, &colors.pressed, &colors.selected,
                                &colors.disabled};
    // White clears a tint left from before the transition type was changed.
    g->SetStateTint(transition == Transition::ColorTint ? *tints[static_cast<int>(s)] : glm::vec4(1.f));
    auto* image = dynamic_cast<Image*>(g);
    if (!image) return;
    const std::shared_ptr<Sprite>* swaps[] = {nullptr, &spriteState.highlighted, &spriteState.pressed,
                                              &spriteState.selected, &spriteState.disabled};
    const std::shared_ptr<Sprite>* swap =
        transition == Transition::SpriteSwap ? swaps[static_cast<int>(s)] : nullptr;
    if (swap && *swap) {
        // Only the first swap saves the normal sprite; going from highlighted to pressed would
        // otherwise save the highlighted one.
        if (!swapped_) normalSprite_ = image->GetSprite();
        swapped_ = *swap;
        image->SetSprite(*swap);
    } else if (swapped_) {
        // Back to the normal look, unless game code changed the sprite meanwhile.
        if (image->GetSprite() == swapped_) image->SetSprite(normalSprite_);
        swapped_.reset();
        normalSprite_.reset();
    }
}

void Selectable::LateUpdate() {
    State s = CurrentState();
    // A press interrupted by disabling must not show again once the widget is enabled.
    if (s == State::Disabled) pressed_ = false;
    if (s != lastState_) ApplyState();
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    ApplyState();
}
void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    ApplyState();
}
void Selectable::OnPointerEnter(PointerEventData&) {
    hovered_ = true;
    ApplyState();
}
void Selectable::OnPointerExit(PointerEventData&) {
    hovered_ = false;
    ApplyState();
}
void Selectable::OnSelect() {
    selected_ = true;
    ApplyState();
}
void Selectable::OnDeselect() {
    selected_ = false;
    ApplyState();
}

}  // namespace engine
