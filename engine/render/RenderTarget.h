// RenderTarget: the size in pixels of what cameras draw into (the window's drawable, a lower
// render size scaled up to it, or the off-screen target of a headless run), and the size of the
// output it is shown at. Projection uses it even when nothing is drawn.
#pragma once

namespace engine {

class RenderTarget {
public:
    static int Width() { return width_; }
    static int Height() { return height_; }
    static void SetSize(int width, int height);
    // Where the finished picture goes (the window's drawable); 0: the same as the render size.
    static int OutputWidth() { return outputWidth_ > 0 ? outputWidth_ : width_; }
    static int OutputHeight() { return outputHeight_ > 0 ? outputHeight_ : height_; }
    static void SetOutputSize(int width, int height);
    static void Reset() { width_ = 1280, height_ = 720, outputWidth_ = outputHeight_ = 0; }

private:
    static inline int width_ = 1280, height_ = 720;
    static inline int outputWidth_ = 0, outputHeight_ = 0;
};

}  // namespace engine
