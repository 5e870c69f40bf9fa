/*
 * Forwards surface size reads and writes to RenderTarget, and passes full-screen queries and
 * resize requests to hooks kept in file-level state beside the quality level.
 */
#include "engine/ui/Screen.h"

#include "engine/render/RenderTarget.h"

namespace engine {
namespace {
int quality = 3;
Screen::WindowHooks window;
}  // namespace

void Screen::SetWindowHooks(WindowHooks hooks) { window = std::move(hooks); }

int Screen::Width() { return RenderTarget::Width(); }
int Screen::Height() { return RenderTarget::Height(); }
void Screen::SetSize(int width, int height) { RenderTarget::SetSize(width, height); }
bool Screen::FullScreen() { return window.fullscreen && window.fullscreen(); }

void Screen::SetResolution(int width, int height, bool fullScreen) {
    // Calling an empty std::function throws, so the hook is tested first; the fallback ignores
    // fullScreen.
    if (window.setResolution)
        window.setResolution(width, height, fullScreen);
    else
        RenderTarget::SetSize(width, height);
}

int Screen::QualityLevel() { return quality; }
void Screen::SetQualityLevel(int level) { quality = level; }
void Screen::ResetQualityLevel() { quality = 3; }

}  // namespace engine
