// The windowed run on SDL's offscreen video driver: screenshots of a chosen frame, pause and
// resume on focus changes, quit on close. Skips when no GL context can be made here.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/RunOptions.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessGlContext.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderTarget.h"
#include "support/HeadlessWorld.h"

#define STBI_ONLY_PNG
#include <stb_image.h>

using namespace engine;
namespace fs = std::filesystem;

namespace {
// Logs the pause, resume and quit callbacks. The log and the switch are static because the
// component is created inside the scene's setup function, out of the test's reach, and the log is
// read after the run has ended.
struct Recorder : Component {
    static inline std::vector<std::string> events;
    static inline bool drive = false;  // play the focus loss and the close
    static inline std::thread desktop;
    int frames = 0;
    void Update() override {
        // Frames are counted only while drive is set, and the sequence is played once, on the
        // second Update.
        if (!drive || ++frames != 2) return;
        // Lose focus, then get it back and close the window from another thread, as a desktop would.
        Uint32 id = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
        // Captures the window id by value, so the thread below needs nothing from this component.
        // The id is looked up beforehand because the current GL window belongs to the calling
        // thread. SDL_PushEvent copies the event into the queue and may be called from other
        // threads.
        auto push = [id](Uint8 what) {
            SDL_Event e{};
            e.type = SDL_WINDOWEVENT;
            e.window.windowID = id;
            e.window.event = what;
            SDL_PushEvent(&e);
        };
        push(SDL_WINDOWEVENT_FOCUS_LOST);
        // The delays keep the events apart: the loss is on the queue 250 ms before the regain, and
        // the close follows 100 ms later, so pause, resume and quit can each be seen in turn.
        desktop = std::thread([push] {
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
            push(SDL_WINDOWEVENT_FOCUS_GAINED);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        });
    }
    void OnAppPause(bool paused) override { events.push_back(paused ? "pause" : "resume"); }
    void OnAppQuit() override { events.push_back("quit"); }
};
// Asks for a new resolution on its first frame, as the quality setting does.
struct Resizer : Component {
    static inline bool fullscreen = false;
    static inline int windowWidth = 0;  // the output's width a frame later
    // The request goes out in the first Update and the width is read in the second, which gives
    // the change a frame boundary to take effect.
    void Update() override {
        if (frames == 0) Window::SetResolution(200, 100, fullscreen);
        if (frames == 1) windowWidth = RenderTarget::OutputWidth();
        ++frames;
    }
    int frames = 0;
};
}  // namespace

class WindowLoopTest : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        // GTEST_SKIP leaves SetUp at once, yet TearDown still runs, so TearDown must cope with a
        // setup that stopped here.
        if (!HeadlessGlContext::MakeCurrent()) GTEST_SKIP() << "no OpenGL context on this machine";
        // SDL reads this variable when its video subsystem starts, so it has to be set before a
        // run opens a window.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        SceneManager::Register("WindowTest", [](Scene&) {
            GameObject* cam = GameObject::Create("Cam");
            cam->AddComponent<Camera>()->backgroundColor = {1, 0, 0, 1};
            cam->AddComponent<Recorder>();
        });
        // Static members outlive a test, so what an earlier one recorded or switched on is reset
        // here.
        Recorder::events.clear();
        Recorder::drive = false;
    }
    void TearDown() override {
        // Assigning to or destroying a std::thread that is still joinable ends the process, so the
        // thread is joined before the next test can start another. It finishes by itself after
        // about 350 ms.
        if (Recorder::desktop.joinable()) Recorder::desktop.join();
        unsetenv("SDL_VIDEODRIVER");
        // The runs change the shared output size; this puts back 1280 x 720 for the tests that
        // follow.
        RenderTarget::SetSize(1280, 720);
        HeadlessWorld::TearDown();
    }
    // Builds the options through the real parser, with a placeholder program name in slot 0, then
    // points the run at the scene registered in SetUp. A test may replace firstScene afterwards.
    RunOptions Options(std::initializer_list<const char*> args) {
        std::vector<char*> argv{const_cast<char*>("test")};
        for (const char* a : args) argv.push_back(const_cast<char*>(a));
        RunOptions o;
        std::string error;
        EXPECT_TRUE(ParseRunOptions(static_cast<int>(argv.size()), argv.data(), o, error)) << error;
        o.firstScene = "WindowTest";
        return o;
    }
};

TEST_F(WindowLoopTest, ScreenshotOfFrameNInTheRequestedSize) {
    fs::path png = fs::path(DataDir()) / "shot.png";
    std::string file = png.string();
    Recorder::drive = true;  // loses focus on frame 2: a capture still reaches frame 3
    RunOptions o = Options({"--window", "320x200", "--frames", "3", "--screenshot", file.c_str()});
    ASSERT_EQ(RunWindowed(o), 0);
    int w = 0, h = 0, n = 0;
    // The final 4 asks stb_image for four channels whatever the file holds, so px[0] and px[1] are
    // red and green of the top-left pixel.
    unsigned char* px = stbi_load(file.c_str(), &w, &h, &n, 4);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 200);
    EXPECT_EQ(px[0], 255);  // the camera's clear colour
    EXPECT_EQ(px[1], 0);
    stbi_image_free(px);
    EXPECT_FALSE(Window::IsOpen());
    // There is no pause entry although focus was lost on frame 2: a run with a capture pending
    // does not stop for it.
    EXPECT_EQ(Recorder::events, std::vector<std::string>({"quit"}));
}

TEST_F(WindowLoopTest, ResolutionChangeResizesWhatIsDrawn) {
    for (bool fullscreen : {false, true}) {
        SCOPED_TRACE(fullscreen);
        Resizer::fullscreen = fullscreen;  // full screen: drawn at 200 x 100, shown scaled in the window
        SceneManager::Register("Resize", [](Scene&) {
            GameObject* cam = GameObject::Create("Cam");
            cam->AddComponent<Camera>();
            cam->AddComponent<Resizer>();
        });
        fs::path png = fs::path(DataDir()) / "resized.png";
        std::string file = png.string();
        RunOptions o = Options({"--window", "320x200", "--frames", "4", "--screenshot", file.c_str()});
        o.firstScene = "Resize";
        ASSERT_EQ(RunWindowed(o), 0);
        int w = 0, h = 0, n = 0;
        unsigned char* px = stbi_load(file.c_str(), &w, &h, &n, 4);
        ASSERT_NE(px, nullptr);
        stbi_image_free(px);
        EXPECT_EQ(w, 200);
        EXPECT_EQ(h, 100);
        // In a window the output itself shrinks to 200. In full screen it stays 320 wide while the
        // saved image is still 200 x 100. The two expected widths differ, so a value left by the
        // first pass cannot satisfy the second.
        EXPECT_EQ(Resizer::windowWidth, fullscreen ? 320 : 200);
    }
}

TEST_F(WindowLoopTest, FocusLossPausesUntilFocusReturnsAndCloseQuits) {
    Recorder::drive = true;
    // 20 seconds is far more than the 350 ms or so that the desktop thread needs, so the close
    // event is what should end this run.
    RunOptions o = Options({"--window", "160x120", "--seconds", "20"});
    ASSERT_EQ(RunWindowed(o), 0);
    EXPECT_EQ(Recorder::events, std::vector<std::string>({"pause", "resume", "quit"}));
}

TEST_F(WindowLoopTest, HeadlessScreenshotDrawsWithoutAWindow) {
    fs::path png = fs::path(DataDir()) / "headless.png";
    std::string file = png.string();
    RunOptions o =
        Options({"--headless", "--window", "64x48", "--frames", "2", "--screenshot", file.c_str()});
    // The scene is loaded here before the run, whereas the windowed tests only name it in the
    // options.
    SceneManager::LoadSceneImmediate(o.firstScene);
    ASSERT_EQ(RunHeadless(o), 0);
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(file.c_str(), &w, &h, &n, 4);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(w, 64);
    EXPECT_EQ(px[0], 255);
    stbi_image_free(px);
}
