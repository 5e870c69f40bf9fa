// CloneControllerConfiguration: when a scene starts, copies player one's joystick bindings (axes
// named "..._P1") to further players, each clone moved to the next joystick.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace Korvane {

class CloneControllerConfiguration : public engine::Component {
public:
    std::string _inputConfiguration;
    int32_t _numberOfClones = 1;

    // What Start does; callable again (clones that exist already are refused).
    void Clone();

protected:
    void Start() override { Clone(); }
};

}  // namespace Korvane
