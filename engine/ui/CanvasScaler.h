// CanvasScaler: the scale of a root canvas: constant, or matched to a reference resolution by
// width (match 0), height (match 1) or a logarithmic blend in between.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.f;  // constant pixel size
    glm::vec2 referenceResolution{800.f, 600.f};
    float matchWidthOrHeight = 0.f;

    // The canvas scale on a surface of this size.
    float ScaleFor(float width, float height) const;
};

}  // namespace engine
