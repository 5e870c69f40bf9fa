// NullRenderer: the headless backend. It draws nothing, so the render service gathers no frame
// for it; RenderService::LastStats still gathers one when asked, so projection, culling and the
// counts work without a GPU.
#pragma once
#include "engine/render/RenderBackend.h"

namespace engine {

class NullRenderer : public RenderBackend {
public:
    void DrawFrame(const FrameData&) override {}
    const char* Name() const override { return "null"; }
    bool WantsPixels() const override { return false; }
    bool WantsFrames() const override { return false; }
};

}  // namespace engine
