/*
 * Stores the sizes: a render size needs both sides positive or is ignored, negative output sides
 * become 0.
 */
#include "engine/render/RenderTarget.h"

#include <algorithm>

namespace engine {

void RenderTarget::SetSize(int width, int height) {
    if (width > 0 && height > 0) {
        width_ = width;
        height_ = height;
    }
}

void RenderTarget::SetOutputSize(int width, int height) {
    outputWidth_ = std::max(0, width);
    outputHeight_ = std::max(0, height);
}

}  // namespace engine
