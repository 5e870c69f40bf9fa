// Screen: the size of the drawing surface in pixels, as UI layout and input read it. It is the
// render target's size, which the window layer sets on start and on every resize; headless runs
// keep the render target's default (1280x720) unless they set another.
#pragma once
#include <functional>

namespace engine {

class Screen {
public:
    // The window, when there is one. The window layer sets these when it opens and clears them
    // when it closes, so the UI reaches the window without including it.
    struct WindowHooks {
        std::function<bool()> fullscreen;
        std::function<void(int width, int height, bool fullscreen)> setResolution;
    };
    static void SetWindowHooks(WindowHooks hooks);

    static int Width();
    static int Height();
    // The surface changed size (the window layer, or a test standing in for a device).
    static void SetSize(int width, int height);
    static bool FullScreen();
    // Asks the window for a new size; with no window the surface just takes the size.
    static void SetResolution(int width, int height, bool fullScreen);

    // Renderer quality level (0 lowest), shared by the game's settings and the renderer.
    static int QualityLevel();
    static void SetQualityLevel(int level);
    static void ResetQualityLevel();
};

}  // namespace engine
