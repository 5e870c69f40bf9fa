// The windowed run: an SDL2 window with an OpenGL 3.3 core context, the frame loop with real or
// fixed frame times, pause on minimise or focus loss, quit on close, and screenshots. Without a
// display it falls back to SDL's offscreen video driver, which still gives GL on Mesa.
#include <SDL2/SDL.h>

#include <cstdlib>
#include <iostream>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/RunOptions.h"
#include "engine/platform/SdlInputFeed.h"
#include "engine/platform/Window.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/RenderService.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Screen.h"

namespace engine {
namespace {
SDL_Window* window = nullptr;
std::vector<Window::EventHandler> handlers;
int renderWidth = 0, renderHeight = 0;  // a requested render size; 0: the drawable's

void UpdateDrawableSize() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    RenderTarget::SetOutputSize(w, h);
    if (renderWidth > 0 && renderHeight > 0)
        RenderTarget::SetSize(renderWidth, renderHeight);
    else
        RenderTarget::SetSize(w, h);
}

bool InitVideo() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) return true;
    std::string first = SDL_GetError();
    // No display: SDL's offscreen driver still makes GL contexts through EGL.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) {
        Log::Warning("no display (" + first + "); drawing off screen");
        return true;
    }
    std::cerr << "video could not start: " << first << "; " << SDL_GetError() << "\n";
    return false;
}

SDL_GLContext CreateContext(const RunOptions& o) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    auto [w, h] = RequestedWindowSize(o);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window = SDL_CreateWindow("Barricade", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window) {
        std::cerr << "window could not be made: " << SDL_GetError() << "\n";
        return nullptr;
    }
    SDL_GLContext ctx = SDL_GL_CreateContext(window);
    if (!ctx || !GlRenderer::ContextUsable()) {
        std::cerr << "no OpenGL 3.3 core context: " << SDL_GetError() << "\n";
        if (ctx) SDL_GL_DeleteContext(ctx);
        return nullptr;
    }
    return ctx;
}

struct LoopState {
    bool quit = false;
    bool minimised = false;
    bool focusLost = false;
    bool paused = false;
};

void HandleEvent(const SDL_Event& e, LoopState& s, bool capturing) {
    for (auto& h : handlers) h(e);
    if (e.type == SDL_QUIT) {
        s.quit = true;
    } else if (e.type == SDL_WINDOWEVENT) {
        switch (e.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                UpdateDrawableSize();
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
                s.minimised = true;
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
                s.minimised = false;
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                s.focusLost = true;
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                s.focusLost = false;
                break;
            case SDL_WINDOWEVENT_CLOSE:
                s.quit = true;
                break;
            default:
                break;
        }
    } else if (e.type == SDL_KEYDOWN && !e.key.repeat) {
        bool altEnter = e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT);
        if (e.key.keysym.sym == SDLK_F11 || altEnter) Window::SetFullscreen(!Window::Fullscreen());
    }
    // A capture run must reach its frame whatever the window manager does.
    bool pause = !capturing && (s.minimised || s.focusLost);
    if (pause != s.paused) {
        s.paused = pause;
        World::Get().SetAppPaused(pause);
    }
}
}  // namespace

bool Window::IsOpen() { return window != nullptr; }
int Window::Width() { return RenderTarget::Width(); }
int Window::Height() { return RenderTarget::Height(); }

bool Window::Fullscreen() {
    return window && (SDL_GetWindowFlags(window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP));
}

void Window::SetFullscreen(bool on) {
    if (!window) return;
    SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    UpdateDrawableSize();
}

void Window::SetResolution(int width, int height, bool fullscreen) {
    if (!window || width <= 0 || height <= 0) {
        RenderTarget::SetSize(width, height);
        return;
    }
    if (fullscreen) {
        // The render size changes, scaled to whatever the window shows; the player's choice of
        // window or full screen stays.
        renderWidth = width;
        renderHeight = height;
    } else {
        renderWidth = renderHeight = 0;
        SetFullscreen(false);
        SDL_SetWindowSize(window, width, height);
    }
    UpdateDrawableSize();
}

void Window::AddEventHandler(EventHandler handler) { handlers.push_back(std::move(handler)); }
void Window::ClearEventHandlers() { handlers.clear(); }

int RunWindowed(const RunOptions& o) {
    if (!InitVideo()) return 1;
    SDL_GLContext ctx = CreateContext(o);
    if (!ctx) {
        if (window) SDL_DestroyWindow(window);
        window = nullptr;
        SDL_Quit();
        return 1;
    }
    bool capturing = !o.screenshot.empty();
    // Vsync paces a normal run; a capture runs as fast as it can at a fixed frame time. Without
    // vsync (the offscreen driver, some X servers) a run with no frame-rate target keeps to 60.
    bool vsync = !capturing && SDL_GL_SetSwapInterval(1) == 0;
    if (capturing) SDL_GL_SetSwapInterval(0);
    const int kFallbackFrameRate = 60;
    UpdateDrawableSize();
    Screen::SetWindowHooks(
        {[] { return Window::Fullscreen(); },
         [](int width, int height, bool full) { Window::SetResolution(width, height, full); }});
    SdlInputFeed::Install();  // mouse, touch and keys reach the input state
    RenderService::Get().SetBackend(std::make_unique<GlRenderer>(0));
    if (!o.firstScene.empty()) SceneManager::LoadSceneImmediate(o.firstScene);

    int64_t captureFrame = capturing ? o.frames.value_or(1) : -1;
    World& w = World::Get();
    LoopState state;
    int exitCode = 0;
    double elapsed = 0;
    Uint64 last = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    for (int64_t frame = 0; !state.quit && !Application::QuitRequested();) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) HandleEvent(e, state, capturing);
        if (state.quit) break;
        if (state.paused) {
            // Nothing runs while the application is paused; wake on the next event.
            if (SDL_WaitEventTimeout(&e, 100)) HandleEvent(e, state, capturing);
            last = SDL_GetPerformanceCounter();
            continue;
        }
        if (!capturing && o.frames && frame >= *o.frames) break;
        if (o.seconds && elapsed + 1e-9 >= *o.seconds) break;

        Uint64 now = SDL_GetPerformanceCounter();
        float real = static_cast<float>((now - last) / freq);
        last = now;
        float dt = capturing ? o.frameDelta : std::min(real, 0.1f);
        w.Frame(dt);
        elapsed += dt;
        ++frame;
        if (capturing && frame >= captureFrame) {
            if (!SaveScreenshot(o.screenshot)) exitCode = 1;
            break;
        }
        SDL_GL_SwapWindow(window);
        int target = Application::TargetFrameRate();
        if (target <= 0 && !vsync) target = kFallbackFrameRate;
        if (!capturing && target > 0) {
            double spent = (SDL_GetPerformanceCounter() - now) / freq;
            double budget = 1.0 / target;
            if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
        }
    }
    w.Quit();
    RenderService::Get().SetBackend(nullptr);  // GL objects go while the context is current
    SDL_GL_DeleteContext(ctx);
    SDL_DestroyWindow(window);
    window = nullptr;
    Screen::SetWindowHooks({});
    renderWidth = renderHeight = 0;
    RenderTarget::SetOutputSize(0, 0);
    SDL_Quit();
    return exitCode;
}

}  // namespace engine
