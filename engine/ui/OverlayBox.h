// The screen box a rectangle covers in the overlay space (no camera: world units are pixels and
// every view ray runs along +Z): its world corners' bounds, widened by more than a hit test's
// rounding can move a point, so that a point outside the box is surely outside the rectangle.
#pragma once
#include <glm/glm.hpp>

#include "engine/ui/UIRect.h"

namespace engine {

class Transform;

// Min x, min y, max x, max y of `rect` (in t's local space) into `box`; false when not finite.
bool OverlayBox(const Transform* t, const UIRect& rect, glm::vec4& box);

inline bool OutsideBox(const glm::vec4& box, const glm::vec2& p) {
    return p.x < box.x || p.y < box.y || p.x > box.z || p.y > box.w;
}

}  // namespace engine
