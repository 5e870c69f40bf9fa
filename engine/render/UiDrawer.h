// UiDrawer: turns the UI's canvases into screen-space quads for the renderer: canvases in draw
// rank, each tree in sibling order, with masks as clip rectangles, canvas-group alpha, sprites,
// filled images, text through the TTF rasteriser and widget materials (the spotlight).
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
