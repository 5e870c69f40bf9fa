/*
 * Ages the trail: expired points go and the object's position is added once it has moved far
 * enough.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace engine {

void TrailRenderer::Advance(double now) {
    // Points are in birth order, so the first live one ends the expired stretch.
    auto stale =
        std::find_if(points_.begin(), points_.end(), [&](const Point& p) { return now - p.born <= time; });
    points_.erase(points_.begin(), stale);
    if (!emitting) return;
    glm::vec3 at = GetTransform()->Position();
    if (points_.empty() || glm::length(at - points_.back().position) >= minVertexDistance)
        points_.push_back({at, now});
}

}  // namespace engine
