// SdlInputFeed: turns the window's SDL events into input events (pixels from the bottom-left,
// fingers numbered from 0, SDL key symbols as key codes). Installed on the window's event hook
// when the window opens.
#pragma once

union SDL_Event;

namespace engine {

class SdlInputFeed {
public:
    static void Install();
    static void Handle(const SDL_Event& e);
};

}  // namespace engine
