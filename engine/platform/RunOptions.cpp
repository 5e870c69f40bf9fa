/*
 * Turns the command line into a RunOptions, applies it to the process and runs the headless loop.
 * RunMain sets the order: parse, locate the assets, prepare the run, register scenes, load the
 * input script, then run. The later steps rely on what parsing has checked, such as the clock
 * text. Functions that can fail before the run return false and leave a message in the caller's
 * error string, while the headless loop prints its own messages and returns an exit code.
 */
#include "engine/platform/RunOptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/DeviceClock.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/io/DateTime.h"
#include "engine/platform/Engine.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/HeadlessGlContext.h"
#include "engine/render/RenderService.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/InputScript.h"

namespace engine {
namespace {
template <class T>
bool ParseNumber(const std::string& s, T& out) {
    // The whole string must be used up, so "12x" and an empty string fail, as does a number too
    // large for T. An unsigned T also refuses "-1".
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
// Plain decimal only: no hex, no "nan" or "inf" (a run that never ends).
bool ParseDouble(const std::string& s, double& out) {
    double d = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), d, std::chars_format::general);
    // from_chars itself accepts "inf" and "nan", hence the finite check. Exponents such as "1e3"
    // pass. The caller's value is written only on success.
    if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(d)) return false;
    out = d;
    return true;
}
}  // namespace

namespace {
std::string ExecutableFolder() {
    std::error_code ec;
    // This link exists on Linux. Where it can't be read the result is empty, and LocateAssets then
    // skips the folders beside the executable.
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

bool IsFolder(const std::string& path) {
    std::error_code ec;
    // The error_code overload keeps a path that can't be examined from throwing; it just counts as
    // no folder.
    return !path.empty() && std::filesystem::is_directory(path, ec);
}
}  // namespace

// The --assets option wins over the environment variable, and both win over the built-in
// candidates. A folder named explicitly but absent is an error, with no fall back to the
// candidates, so a typing mistake can't quietly run with other data.
bool LocateAssets(const RunOptions& o, std::string& error) {
    const std::string exe = ExecutableFolder();
    std::string assets = o.assetsDir;
    std::string origin = "--assets";
    if (assets.empty()) {
        // A variable that is set but empty counts as unset.
        if (const char* env = std::getenv("BARRICADE_ASSETS_DIR"); env && *env) {
            assets = env;
            origin = "BARRICADE_ASSETS_DIR";
        }
    }
    if (assets.empty()) {
        origin = "the executable's folder or the source tree";
        std::vector<std::string> candidates;
        if (!exe.empty()) candidates = {exe + "/assets", exe + "/../share/barricade/assets"};
        candidates.push_back(Application::AssetsDir());  // the source tree's, built in
        for (const std::string& candidate : candidates)
            if (IsFolder(candidate)) {
                assets = candidate;
                break;
            }
    }
    if (!IsFolder(assets)) {
        error = "no assets folder" + (assets.empty() ? std::string() : " at " + assets) + " (from " + origin +
                "); choose one with --assets DIR or BARRICADE_ASSETS_DIR";
        return false;
    }
    // Resolves links and ".." parts. The folder is known to exist here, so the result is an
    // absolute path that a later change of working directory doesn't affect.
    Application::SetAssetsDir(std::filesystem::weakly_canonical(assets).string());
    // Generated files are optional: if neither folder exists, the current setting stays and the
    // call still succeeds.
    if (!exe.empty())
        for (const std::string& candidate : {exe + "/generated", exe + "/../share/barricade/generated"})
            if (IsFolder(candidate)) {
                Application::SetGeneratedDir(std::filesystem::weakly_canonical(candidate).string());
                break;
            }
    return true;
}

std::string RunUsage(const char* program) {
    return std::string("usage: ") + program +
           " [--headless] [--frames N] [--seconds S] [--seed N] [--data-dir DIR] [--settings FILE]\n"
           "       [--assets DIR] [--window WxH] [--fullscreen] [--screenshot FILE.png] [--scene NAME]\n"
           "       [--input-script FILE] [--clock YYYY-MM-DDTHH:MM:SS] [--trace]\n";
}

// Stops at the first bad argument, with the options before it already stored in o. When an option
// is repeated, the later value replaces the earlier one.
bool ParseRunOptions(int argc, char** argv, RunOptions& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Moves i on to the value, so the loop doesn't read it as an option. The next argument is
        // taken as it is, even one that starts with dashes.
        auto value = [&](std::string& v) {
            if (i + 1 >= argc) {
                error = "missing value for " + a;
                return false;
            }
            v = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--trace") {
            o.trace = true;
        } else if (a == "--clock") {
            // If the value was missing, the lambda has already set the error, and that message is
            // kept. The comma operator assigns the text and then returns false. This pattern,
            // repeated below, needs error to be empty on entry.
            if (!value(v) || !DateTime::Parse(v))
                return error = error.empty() ? "bad --clock (expected YYYY-MM-DDTHH:MM:SS): " + v : error,
                       false;
            o.clock = v;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--frames") {
            int64_t n;
            // Zero is allowed and gives a headless run without a single frame.
            if (!value(v) || !ParseNumber(v, n) || n < 0)
                return error = error.empty() ? "bad --frames: " + v : error, false;
            o.frames = n;
        } else if (a == "--seconds") {
            double s;
            if (!value(v) || !ParseDouble(v, s) || s < 0)
                return error = error.empty() ? "bad --seconds: " + v : error, false;
            o.seconds = s;
        } else if (a == "--seed") {
            uint64_t n;
            if (!value(v) || !ParseNumber(v, n))
                return error = error.empty() ? "bad --seed: " + v : error, false;
            o.seed = n;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return false;
            // An empty folder name would fall back to the home folder without a word.
            if (o.dataDir.empty()) return error = "bad --data-dir: empty folder name", false;
        } else if (a == "--settings") {
            if (!value(o.settingsFile)) return false;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return false;
        } else if (a == "--scene") {
            if (!value(o.firstScene)) return false;
        } else if (a == "--assets") {
            if (!value(o.assetsDir)) return false;
            if (!IsFolder(o.assetsDir)) return error = "bad --assets: no folder " + o.assetsDir, false;
        } else if (a == "--input-script") {
            if (!value(o.inputScript)) return false;
        } else if (a == "--window") {
            if (!value(v)) return false;
            size_t x = v.find('x');
            // "800x600" splits at the first x into 800 and 600. "800x" fails on its empty second
            // half, and "8x6x4" fails because "6x4" isn't wholly a number.
            if (x == std::string::npos || !ParseNumber(v.substr(0, x), o.windowWidth) ||
                !ParseNumber(v.substr(x + 1), o.windowHeight) || o.windowWidth <= 0 || o.windowHeight <= 0) {
                error = "bad --window (expected WxH): " + v;
                return false;
            }
            if (o.windowWidth > kMaxRenderSide || o.windowHeight > kMaxRenderSide) {
                error = "bad --window: " + v + " is larger than " + std::to_string(kMaxRenderSide) +
                        " pixels a side";
                return false;
            }
        } else {
            error = "unknown option: " + a;
            return false;
        }
    }
    return true;
}

void PrepareRun(const RunOptions& o) {
    // Must come first, as the steps below may use the world. It does nothing when services are
    // already installed.
    InstallEngineServices();
    if (!o.dataDir.empty()) Application::SetPersistentDataPath(o.dataDir);
    Application::LoadSettings(o.settingsFile);
    Application::SetHeadless(o.headless);
    // The seed is optional rather than zero by default, so --seed 0 is a real choice.
    if (o.seed) Random::Seed(*o.seed);
    // Dereferenced without a check because ParseRunOptions accepts only clock text that parses.
    // Options filled in by other code must keep to that.
    if (!o.clock.empty()) DeviceClock::Set(DateTime::Parse(o.clock)->Ticks());
    SetTraceEnabled(o.trace);
    SceneManager::AddSceneChangedListener(
        [](const std::string& name) { std::cout << "scene: " << name << std::endl; });
}

bool StartInputScript(const RunOptions& o, std::string& error) {
    // No script counts as success.
    return o.inputScript.empty() || InputScript::LoadFile(o.inputScript, Input::Scripted(), error);
}

std::pair<int, int> RequestedWindowSize(const RunOptions& o) {
    // Each side is settled separately: command line, then settings file, then 1280 x 720. The
    // final max lifts a zero or negative setting to 1; the upper limit is left to the caller.
    int w = o.windowWidth > 0 ? o.windowWidth
                              : static_cast<int>(Application::SettingNumber("window.width", 1280));
    int h = o.windowHeight > 0 ? o.windowHeight
                               : static_cast<int>(Application::SettingNumber("window.height", 720));
    return {std::max(1, w), std::max(1, h)};
}

// Returns 0 on success, 1 when the GL context or the saving of the screenshot fails, and 2 when
// the requested size is too large.
int RunHeadless(const RunOptions& o) {
    World& w = World::Get();
    // A headless screenshot draws with the GL renderer on a display-less EGL context.
    bool capturing = false;
    if (!o.screenshot.empty()) {
        std::string why;
        if (!HeadlessGlContext::MakeCurrent(&why) || !GlRenderer::ContextUsable()) {
            std::cerr << "no OpenGL context for the screenshot: " << why << "\n";
            return 1;
        }
        auto [width, height] = RequestedWindowSize(o);
        // Refused before anything is allocated: a target the renderer cannot make aborts the run.
        if (int most = std::min(kMaxRenderSide, GlRenderer::MaxRenderSize()); width > most || height > most) {
            std::cerr << "render size " << width << "x" << height << " is larger than the renderer can make ("
                      << most << " pixels a side)\n";
            return 2;
        }
        RenderTarget::SetSize(width, height);
        RenderService::Get().SetBackend(std::make_unique<GlRenderer>(-1));
        capturing = true;
    }
    std::optional<int64_t> frames = o.frames;
    // Without a limit the loop below would run until something asks to quit, so a plain screenshot
    // run gets one frame.
    if (capturing && !frames && !o.seconds) frames = 1;
    double elapsed = 0;
    for (int64_t frame = 0;; ++frame) {
        if (frames && frame >= *frames) break;
        // The tolerance absorbs rounding in the sum. Ten double steps of 0.1 add up to
        // 0.9999999999999999, which would otherwise cost an eleventh frame for one second. With
        // both limits given, the first one reached ends the run.
        if (o.seconds && elapsed + 1e-9 >= *o.seconds) break;
        if (Application::QuitRequested()) break;
        w.Frame(o.frameDelta);
        // Counts simulated time, not wall time, so the number of frames doesn't depend on the
        // machine's speed.
        elapsed += o.frameDelta;
    }
    int code = 0;
    if (capturing) {
        // The picture has to be saved before the next line drops the renderer that drew it. A
        // failed save changes only the exit code; the world still quits normally.
        if (!SaveScreenshot(o.screenshot)) code = 1;
        RenderService::Get().SetBackend(nullptr);
    }
    w.Quit();
    return code;
}

}  // namespace engine
