// InputController: what the input facade asks. A scene that uses the framework holds one concrete
// controller; the base is a scene-component singleton, so it survives scene loads.
#pragma once
#include <string_view>

#include "foundation/MonoSingleton.h"

namespace Korvane {

class InputController : public MonoSingleton<InputController> {
public:
    virtual float GetAxis(std::string_view axisName) = 0;
    virtual float GetAxisRaw(std::string_view axisName) = 0;
    virtual bool GetButtonDown(std::string_view butoonName) = 0;
    virtual bool GetButton(std::string_view buttonName) = 0;
    virtual bool GetButtonUp(std::string_view buttonName) = 0;
};

}  // namespace Korvane
