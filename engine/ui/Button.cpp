/*
 * Invokes onClick for a pointer click while the button is active, enabled and interactable.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(PointerEventData&) {
    if (IsActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

}  // namespace engine
