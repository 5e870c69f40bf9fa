// UInput: the static input facade every framework component reads buttons and axes through. It
// forwards to the scene's input controller, looked up while it has none (each such query logs and
// answers 0 or false).
#pragma once
#include <string_view>

#include "engine/core/Ref.h"

namespace Korvane {

class InputController;

class UInput {
public:
    static float GetAxis(std::string_view axisName);
    static float GetAxisRaw(std::string_view axisName);
    static bool GetButtonDown(std::string_view butoonName);
    static bool GetButton(std::string_view buttonName);
    static bool GetButtonUp(std::string_view buttonName);

private:
    static InputController* Controller();
    static inline engine::Ref<InputController> inputController;
};

}  // namespace Korvane
