/*
 * Gives further players copies of the first player's joystick axes. Clone looks up the
 * configuration, picks axes whose names end in _P1 and are bound to the first joystick, and
 * creates the copies through InputManager so that its lookup table knows them. InputManager must
 * be initialised before this, or the configuration is not found.
 */
#include "fpframework/input/CloneControllerConfiguration.h"

#include <array>

#include "engine/core/Log.h"
#include "fpframework/input/InputManager.h"

namespace Korvane {
namespace {
// Codes in the first joystick's block can be shifted to another joystick; adding an offset to a
// keyboard key would land on an unrelated code.
bool FirstJoystickOrNone(KeyCode k) {
    int c = static_cast<int>(k);
    return k == KeyCode::None ||
           (c >= engine::kFirstPerJoystickButtonCode &&
            c < engine::kFirstPerJoystickButtonCode + engine::kJoystickButtonsPerJoystick);
}
KeyCode Shift(KeyCode k, int by) {
    return k == KeyCode::None ? k : static_cast<KeyCode>(static_cast<int>(k) + by);
}
}  // namespace

void CloneControllerConfiguration::Clone() {
    auto config = InputManager::GetInputConfiguration(_inputConfiguration);
    if (!config) {
        engine::Log::Warning("An input configuration named '" + _inputConfiguration + "' does not exist");
        return;
    }
    // Taken before the loop, so clones appended to the list are not visited.
    size_t n = config->axes.size();
    for (size_t i = 0; i < n; ++i) {
        auto source = config->axes[i];  // held: creating clones grows the list
        const std::string& name = source->name;
        if (!name.ends_with("_P1")) continue;
        if (source->joystick > 0) {
            engine::Log::Error("Cannot clone axis " + name + " of configuration " + config->name +
                               " because joystick is " + std::to_string(source->joystick) + " instead of 0");
            continue;
        }
        std::array<KeyCode, 4> keys = {source->positive, source->negative, source->altPositive,
                                       source->altNegative};
        bool valid = true;
        for (KeyCode k : keys) valid = valid && FirstJoystickOrNone(k);
        if (!valid) {
            engine::Log::Error("Cannot clone axis " + name + " of configuration " + config->name +
                               " because some key codes are invalid");
            continue;
        }
        std::string stem = name.substr(0, name.size() - 3);
        for (int k = 1; k <= _numberOfClones; ++k) {
            // Jump_P1 with k = 1 becomes Jump_P2 on joystick 1, since joysticks count from 0.
            std::string cloneName = stem + "_P" + std::to_string(k + 1);
            AxisConfiguration* clone = InputManager::CreateEmptyAxis(config->name, cloneName);
            if (!clone) continue;
            clone->Copy(*source);
            // Copy also brought the source's name, which must not replace the one the lookup table
            // uses.
            clone->name = cloneName;
            int by = engine::kJoystickButtonsPerJoystick * k;
            clone->positive = Shift(clone->positive, by);
            clone->negative = Shift(clone->negative, by);
            clone->altPositive = Shift(clone->altPositive, by);
            clone->altNegative = Shift(clone->altNegative, by);
            clone->joystick = k;
            // CreateEmptyAxis initialised a keyless button, so the engine axis name must be built
            // again from the copied binding.
            clone->Initialize();
        }
    }
}

}  // namespace Korvane
