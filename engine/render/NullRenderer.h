// NullRenderer: the headless backend. It draws nothing; the render service still gathers every
// frame, so projection, culling and the counts in RenderService::LastStats work without a GPU.
#pragma once
#include "engine/render/RenderBackend.h"

namespace engine {

class NullRenderer : public RenderBackend {
public:
    void DrawFrame(const FrameData&) override {}
    const char* Name() const override { return "null"; }
    bool WantsPixels() const override { return false; }
};

}  // namespace engine
