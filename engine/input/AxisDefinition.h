// An engine-level axis read by name: keys smoothed by gravity and sensitivity, a mouse motion, or
// a joystick axis. Several definitions may share a name; the strongest value wins.
#pragma once
#include <string>

#include "engine/input/KeyCode.h"

namespace engine {

struct AxisDefinition {
    enum class Source { Keys, MouseX, MouseY, MouseWheel, Joystick };
    std::string name;
    Source source = Source::Keys;
    KeyCode positive = KeyCode::None, negative = KeyCode::None;
    KeyCode altPositive = KeyCode::None, altNegative = KeyCode::None;
    float gravity = 3.f;      // units per second back to 0 (keys)
    float sensitivity = 3.f;  // units per second towards the pressed end (keys); factor otherwise
    float deadZone = 0.001f;
    bool snap = true;  // keys: jump to 0 when the opposite direction is pressed
    bool invert = false;
    int joystick = 0;  // 0-based; -1 reads every joystick
    int axis = 0;
};

}  // namespace engine
