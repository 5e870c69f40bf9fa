/*
 * Passes each query on to the input manager's static function of the same name, with the player
 * fixed to One. The class keeps no state, so the answers depend on the input manager alone.
 */
#include "fpframework/input/StandaloneController.h"

#include "fpframework/input/InputManager.h"

namespace Korvane {

float StandaloneController::GetAxis(std::string_view n) { return InputManager::GetAxis(n, PlayerID::One); }
float StandaloneController::GetAxisRaw(std::string_view n) {
    return InputManager::GetAxisRaw(n, PlayerID::One);
}
bool StandaloneController::GetButtonDown(std::string_view n) {
    return InputManager::GetButtonDown(n, PlayerID::One);
}
bool StandaloneController::GetButton(std::string_view n) { return InputManager::GetButton(n, PlayerID::One); }
bool StandaloneController::GetButtonUp(std::string_view n) {
    return InputManager::GetButtonUp(n, PlayerID::One);
}

}  // namespace Korvane
