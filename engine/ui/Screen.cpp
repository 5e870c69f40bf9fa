#include "engine/ui/Screen.h"

#include "engine/platform/Window.h"
#include "engine/render/RenderTarget.h"

namespace engine {
namespace {
int quality = 3;
}

int Screen::Width() { return RenderTarget::Width(); }
int Screen::Height() { return RenderTarget::Height(); }
void Screen::SetSize(int width, int height) { RenderTarget::SetSize(width, height); }
bool Screen::FullScreen() { return Window::IsOpen() && Window::Fullscreen(); }

void Screen::SetResolution(int width, int height, bool fullScreen) {
    if (Window::IsOpen())
        Window::SetResolution(width, height, fullScreen);
    else
        RenderTarget::SetSize(width, height);
}

int Screen::QualityLevel() { return quality; }
void Screen::SetQualityLevel(int level) { quality = level; }

}  // namespace engine
