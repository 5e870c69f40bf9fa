// One finger on the screen (or the mouse's left button standing in for one) during this frame.
#pragma once
#include <glm/glm.hpp>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.f};       // pixels from the bottom-left corner of the screen
    glm::vec2 deltaPosition{0.f};  // moved since the previous frame
    glm::vec2 startPosition{0.f};  // where the finger went down
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
    bool fromMouse = false;  // made by the mouse's left button
};

}  // namespace engine
