// UIRect: an axis-aligned rectangle in a rect transform's local space (x, y is the lower-left).
#pragma once
#include <glm/glm.hpp>

namespace engine {

struct UIRect {
    float x = 0, y = 0, width = 0, height = 0;
    glm::vec2 Min() const { return {x, y}; }
    glm::vec2 Max() const { return {x + width, y + height}; }
    glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    glm::vec2 Size() const { return {width, height}; }
    bool Contains(const glm::vec2& p) const {
        return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
    }
};

}  // namespace engine
