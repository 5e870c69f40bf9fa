/*
 * Sends each static query through Controller(), which yields the shared controller or null; null
 * turns into 0 or false here, so components can ask without a check of their own.
 */
#include "fpframework/input/UInput.h"

#include "fpframework/input/InputController.h"

namespace Korvane {

InputController* UInput::Controller() {
    // A cached controller is used as long as its reference still resolves; otherwise the lookup is
    // repeated.
    if (InputController* c = inputController.Get()) return c;
    inputController = InputController::Instance();
    return inputController.Get();
}

float UInput::GetAxis(std::string_view n) {
    InputController* c = Controller();
    return c ? c->GetAxis(n) : 0.f;
}
float UInput::GetAxisRaw(std::string_view n) {
    InputController* c = Controller();
    return c ? c->GetAxisRaw(n) : 0.f;
}
bool UInput::GetButtonDown(std::string_view n) {
    InputController* c = Controller();
    return c && c->GetButtonDown(n);
}
bool UInput::GetButton(std::string_view n) {
    InputController* c = Controller();
    return c && c->GetButton(n);
}
bool UInput::GetButtonUp(std::string_view n) {
    InputController* c = Controller();
    return c && c->GetButtonUp(n);
}

}  // namespace Korvane
