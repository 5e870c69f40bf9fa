/*
 * Computes the canvas scale for a surface size, falling back to 1 when the sizes or factor are not
 * positive.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::ScaleFor(float width, float height) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.f;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || width <= 0 || height <= 0) return 1.f;
    float match = std::clamp(matchWidthOrHeight, 0.f, 1.f);
    float logW = std::log2(width / referenceResolution.x);
    float logH = std::log2(height / referenceResolution.y);
    // At 1600x600 against 800x600 the logs are 1 and 0; match 0.5 gives 2^0.5, about 1.41.
    return std::exp2(logW + (logH - logW) * match);
}

}  // namespace engine
