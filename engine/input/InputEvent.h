// A raw input event: what the SDL feed and the scripted source hand to the input state, which
// applies them in order at the start of the next frame.
#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/input/KeyCode.h"

namespace engine {

struct InputEvent {
    enum class Type {
        TouchBegan,     // id = finger, position
        TouchMoved,     // id = finger, position
        TouchEnded,     // id = finger, position
        TouchCanceled,  // id = finger
        KeyDown,        // key
        KeyUp,          // key
        MouseMoved,     // position
        MouseDelta,     // position holds a relative motion (y up); the pointer stays put
        MouseDown,      // id = button (0 left, 1 right, 2 middle), position
        MouseUp,        // id = button, position
        Wheel,          // position holds the wheel delta (y up)
        Text,           // text typed
        JoystickAxis,   // id = joystick (0-based), axis, value in -1..1
        JoystickAdded,  // id = joystick, text = its name
    };
    Type type = Type::MouseMoved;
    int id = 0;
    glm::vec2 position{0.f};
    KeyCode key = KeyCode::None;
    int axis = 0;
    float value = 0.f;
    std::string text;
};

}  // namespace engine
