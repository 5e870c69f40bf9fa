// RenderTarget: the size in pixels of what cameras draw into (the window's drawable, or the
// off-screen target of a headless run). Projection uses it even when nothing is drawn.
#pragma once

namespace engine {

class RenderTarget {
public:
    static int Width() { return width_; }
    static int Height() { return height_; }
    static void SetSize(int width, int height);

private:
    static inline int width_ = 1280, height_ = 720;
};

}  // namespace engine
