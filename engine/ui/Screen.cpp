#include "engine/ui/Screen.h"

#include <algorithm>

#include "engine/core/Application.h"

namespace engine {
namespace {
ScreenState& S() { return World::Get().GetService<ScreenState>(); }
// The handler outlives world resets: the window is set up once per process.
Screen::ResolutionHandler& Handler() {
    static Screen::ResolutionHandler h;
    return h;
}
}  // namespace

ScreenState::ScreenState()
    : width(std::max(1, static_cast<int>(Application::SettingNumber("window.width", 1280)))),
      height(std::max(1, static_cast<int>(Application::SettingNumber("window.height", 720)))) {}

int Screen::Width() { return S().width; }
int Screen::Height() { return S().height; }
bool Screen::FullScreen() { return S().fullScreen; }

void Screen::SetSize(int width, int height) {
    S().width = std::max(1, width);
    S().height = std::max(1, height);
}

void Screen::SetResolution(int width, int height, bool fullScreen) {
    S().fullScreen = fullScreen;
    if (Handler())
        Handler()(width, height, fullScreen);
    else
        SetSize(width, height);
}

void Screen::SetResolutionHandler(ResolutionHandler handler) { Handler() = std::move(handler); }

int Screen::QualityLevel() { return S().qualityLevel; }
void Screen::SetQualityLevel(int level) { S().qualityLevel = level; }

}  // namespace engine
