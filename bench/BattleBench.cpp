// A whole won battle, headless: level 1 from the battle scene's load to the result scene
// "Balance", played by the scripted finger of the `aim` command. Target: at least 1000x real
// time (about 16 us of wall time per 1/60 s frame). Reports the simulated-to-wall ratio. The
// set-up before the load (engine reset, the prepared save, scene registration, the tables' first
// load, all of which the game does once at boot) is timed apart, as setup_ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Engine.h"
#include "engine/ui/InputScript.h"
#include "engine/ui/Screen.h"
#include "foundation/IOHelper.h"
#include "foundation/MediumManager.h"
#include "foundation/SaveData.h"
#include "scenes/GameScenes.h"

namespace {
constexpr float kFrame = 1.f / 60;
constexpr int kMaxFrames = 60 * 300;
constexpr const char* kScript = "await object SelectButton 900\nclick SelectButton\naim 300\n";

using Clock = std::chrono::steady_clock;

// Plays one battle; returns the frames it took (0 if it did not reach "Balance"). `setup` gets the
// wall seconds before the battle scene's load, `battle` those from it to "Balance".
int Battle(const std::string& dir, double& setup, double& battle) {
    const auto start = Clock::now();
    engine::ResetEngine();
    engine::Log::SetEcho(false);
    engine::Log::SetEnabled(false);
    engine::Random::Seed(7);
    engine::Application::SetHeadless(true);
    engine::Application::SetPersistentDataPath(dir);
    engine::Screen::SetSize(1280, 720);
    std::filesystem::create_directories(std::filesystem::path(dir) / "Data");
    SaveData save = SaveData::GetDefaultSaveData();
    save.NeedShowTutorial = false;
    IOHelper::SetData(dir + "/Data/Save", save);
    RegisterGameScenes();
    std::string error;
    if (!engine::InputScript::Parse(kScript, engine::Input::Scripted(), error)) return 0;
    MediumManager::Instance()->SelectWave = 1;
    const auto load = Clock::now();
    setup += std::chrono::duration<double>(load - start).count();
    engine::SceneManager::LoadSceneImmediate("new11");
    int frames = 0;
    for (int f = 1; f <= kMaxFrames && frames == 0; ++f) {
        engine::World::Get().Frame(kFrame);
        if (engine::SceneManager::ActiveSceneName() == "Balance") frames = f;
    }
    battle += std::chrono::duration<double>(Clock::now() - load).count();
    return frames;
}
}  // namespace

static void BM_LevelOneToBalance(benchmark::State& state) {
    const std::string dir = (std::filesystem::temp_directory_path() / "barricade-battlebench").string();
    int frames = 0;
    double setup = 0, wall = 0;
    for (auto _ : state) frames = Battle(dir, setup, wall);
    const double runs = static_cast<double>(state.iterations());
    state.counters["setup_ms"] = setup / runs * 1e3;
    state.counters["frames"] = frames;
    state.counters["simulated_s"] = frames * kFrame;
    state.counters["x_real_time"] = frames * kFrame / (wall / runs);
    state.counters["us_per_frame"] = frames > 0 ? wall / runs / frames * 1e6 : 0;
    if (frames == 0) state.SkipWithError("the battle did not reach Balance");
    engine::ResetEngine();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LevelOneToBalance)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
