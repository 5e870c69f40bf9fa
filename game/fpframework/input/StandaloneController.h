// StandaloneController: answers the facade through the input manager, for player one.
#pragma once
#include "fpframework/input/InputController.h"

namespace Korvane {

class StandaloneController : public InputController {
public:
    float GetAxis(std::string_view axisName) override;
    float GetAxisRaw(std::string_view axisName) override;
    bool GetButtonDown(std::string_view butoonName) override;
    bool GetButton(std::string_view buttonName) override;
    bool GetButtonUp(std::string_view buttonName) override;
};

}  // namespace Korvane
