#include "engine/render/RenderTarget.h"

namespace engine {

void RenderTarget::SetSize(int width, int height) {
    if (width > 0 && height > 0) {
        width_ = width;
        height_ = height;
    }
}

}  // namespace engine
