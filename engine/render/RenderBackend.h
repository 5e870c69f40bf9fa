// RenderBackend: turns a FrameData into pixels (OpenGL) or into nothing (the null backend).
#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/FrameData.h"

namespace engine {

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void DrawFrame(const FrameData& frame) = 0;
    // RGBA rows top to bottom of the last frame; false when there are no pixels.
    virtual bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) { return false; }
    virtual const char* Name() const = 0;
    // False for a backend that shows nothing: the UI then skips rasterising text.
    virtual bool WantsPixels() const { return true; }
    // False when nothing would look at the frame: the render service then gathers none.
    virtual bool WantsFrames() const { return true; }
};

}  // namespace engine
