// Command-line options of the executable and the loops that run it.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace engine {

// The largest render size a side that a run accepts (a headless screenshot also stays within
// what the renderer reports).
constexpr int kMaxRenderSide = 16384;

struct RunOptions {
    bool headless = false;
    std::optional<int64_t> frames;  // stop after this many frames
    std::optional<double> seconds;  // stop after this much unscaled time
    std::optional<uint64_t> seed;
    std::string dataDir;
    std::string settingsFile;
    int windowWidth = 0, windowHeight = 0;  // 0: from the settings
    bool fullscreen = false;
    std::string screenshot;         // write a PNG of the last frame
    float frameDelta = 1.f / 60.f;  // headless fixed frame delta
    std::string firstScene;
    std::string inputScript;  // scripted touches and keys for the run (see InputScript.h)
    std::string clock;        // `--clock`: the device clock's local start instant, ISO text
    bool trace = false;       // `--trace`: engine::Trace lines on standard output
    std::string assetsDir;    // the resource store's folder; empty: found (see LocateAssets)
};

// Parses argv. Returns false and fills `error` on a bad option.
bool ParseRunOptions(int argc, char** argv, RunOptions& out, std::string& error);
std::string RunUsage(const char* program);

// Chooses the assets folder: `--assets`, else BARRICADE_ASSETS_DIR, else the installed layout
// next to the executable (`<exe>/assets` or `<exe>/../share/barricade/assets`), else the source
// tree the executable was built from. The generated folder (art and sounds made at build time)
// is found the same way next to the executable, else in the build tree. False, with `error`,
// when the chosen folder is not there: nothing of the run may start without its data.
bool LocateAssets(const RunOptions& options, std::string& error);

// Applies data folder, settings, seed, clock and trace; prints "scene: NAME" on each scene change.
void PrepareRun(const RunOptions& options);
// Checks the `--input-script` file and starts it on the scripted input; call once every command
// the game adds is registered. False names the bad line (the run should stop with exit code 2).
bool StartInputScript(const RunOptions& options, std::string& error);
// `--window WxH`, else the settings' window size, else 1280 x 720.
std::pair<int, int> RequestedWindowSize(const RunOptions& options);
// Runs frames at the fixed delta with no window, sound or GPU (a screenshot draws on an EGL
// context without a display). Returns the exit code.
int RunHeadless(const RunOptions& options);
// Runs in a window (the SDL platform layer). Returns the exit code.
int RunWindowed(const RunOptions& options);

}  // namespace engine
