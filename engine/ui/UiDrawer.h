// UiDrawer: turns the UI's draw list (canvases in order, sibling order, mask clips, canvas-group
// alpha) into screen-space quads: simple, sliced and filled images, text through the TTF
// rasteriser, and widget materials such as the spotlight.
#pragma once
#include <vector>

#include "engine/render/FrameData.h"

namespace engine {

class UiDrawer {
public:
    // Appends this frame's quads. Without `pixels` (the null backend) text is laid out but not
    // rasterised, so headless runs pay nothing for it.
    static void Append(std::vector<UiQuad>& out, bool pixels);
    // Drops the cached text images (tests).
    static void ClearTextCache();
};

}  // namespace engine
