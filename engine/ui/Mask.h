// Mask: clips the drawing of its children to its rectangle, and hides from pointers whatever
// of them lies outside it. The mask's own graphic is drawn when showMaskGraphic is set.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class ScreenProjection;

class Mask : public Component {
public:
    bool showMaskGraphic = true;
    bool Contains(const glm::vec2& screen, const ScreenProjection* camera) const;

protected:
    void Awake() override;
};

}  // namespace engine
