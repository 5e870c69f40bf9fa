// Window: the one SDL window of a windowed run, as the game and the engine see it: size, full
// screen, and a hook through which the input layer receives SDL's events.
#pragma once
#include <functional>

union SDL_Event;

namespace engine {

class Window {
public:
    static bool IsOpen();
    // Drawable size in pixels (what cameras draw into).
    static int Width();
    static int Height();
    static bool Fullscreen();
    static void SetFullscreen(bool on);
    // Windowed: the window takes this size and is drawn at it. Full screen (the phone's way): the
    // picture is drawn at this size and scaled to the window or screen, whichever the player
    // chose; the window mode itself changes only through SetFullscreen.
    static void SetResolution(int width, int height, bool fullscreen);

    // Every SDL event of the window loop reaches these, in the order added, before the loop's own
    // handling (quit, pause, resize).
    using EventHandler = std::function<void(const SDL_Event&)>;
    static void AddEventHandler(EventHandler handler);
    static void ClearEventHandlers();
};

}  // namespace engine
