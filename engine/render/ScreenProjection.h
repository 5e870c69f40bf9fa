// ScreenProjection: what the UI needs from a camera to place camera-space canvases and to turn
// screen points into canvas points. The renderer's camera implements it; a null camera means
// the overlay space, where world units are screen pixels.
#pragma once
#include <glm/glm.hpp>

namespace engine {

class ScreenProjection {
public:
    virtual ~ScreenProjection() = default;
    // World to OpenGL clip space (projection times view).
    virtual glm::mat4 ScreenViewProjection() const = 0;
    // The viewport in screen pixels: x, y from the bottom-left corner, width, height.
    virtual glm::ivec4 ScreenViewport() const = 0;
};

}  // namespace engine
