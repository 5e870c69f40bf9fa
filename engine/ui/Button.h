// Button: raises onClick when pressed and released on it while interactable.
#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Button : public Selectable, public PointerClickHandler {
public:
    UIEvent<> onClick;
    void OnPointerClick(PointerEventData& e) override;
};

}  // namespace engine
