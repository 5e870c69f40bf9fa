// TrailRenderer: the points its object passed through in the last `time` seconds, with widths and
// colours along the trail, kept every frame after LateUpdate for the render backend to draw.
#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class TrailRenderer : public Renderer {
public:
    struct Point {
        glm::vec3 position;
        double born;  // scaled time
    };

    float time = 0.5f;  // seconds a point stays
    float startWidth = 1.f;
    float endWidth = 0.f;
    glm::vec4 startColor{1.f};
    glm::vec4 endColor{1.f, 1.f, 1.f, 0.f};
    float minVertexDistance = 0.1f;
    bool emitting = true;

    void Clear() { points_.clear(); }
    const std::vector<Point>& Points() const { return points_; }
    // Width and colour at `u` along the trail, 0 at the head (newest) to 1 at the tail.
    float WidthAt(float u) const { return startWidth + (endWidth - startWidth) * u; }
    glm::vec4 ColorAt(float u) const { return startColor + (endColor - startColor) * u; }

    void Advance(double now);

private:
    std::vector<Point> points_;  // oldest first
};

}  // namespace engine
