// Screen: the size of the drawing surface in pixels, the one place UI layout and input read it.
// The window layer sets it on start and on every resize; headless runs take the "window" settings
// (1280x720 when absent). The state lives in a world service, so a world reset restores defaults.
#pragma once
#include <functional>

#include "engine/core/World.h"

namespace engine {

class Screen {
public:
    static int Width();
    static int Height();
    // The surface really changed size (the window layer, or a test).
    static void SetSize(int width, int height);
    static bool FullScreen();

    // A request to change the resolution; the window layer applies it through its handler.
    static void SetResolution(int width, int height, bool fullScreen);
    using ResolutionHandler = std::function<void(int width, int height, bool fullScreen)>;
    static void SetResolutionHandler(ResolutionHandler handler);

    // Quality level of the renderer (0 lowest); kept here so that game and renderer share it.
    static int QualityLevel();
    static void SetQualityLevel(int level);
};

// The state behind Screen.
class ScreenState : public Service {
public:
    ScreenState();
    int width, height;
    bool fullScreen = false;
    int qualityLevel = 3;
};

}  // namespace engine
