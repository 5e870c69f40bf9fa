// Boot cost of the game data: the twenty tables through the data holder, and the level wave file.
#include <benchmark/benchmark.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Engine.h"
#include "engine/resources/Resources.h"
#include "foundation/Help.h"
#include "foundation/MyGame.h"

// Times the loading of the game's data in four ways: the tables alone, the wave file through its
// helper, the bare parse of the wave text, and tables and wave file together. The table cases
// reset the engine inside the timed loop, so each pass starts from a fresh MyGame and the reset
// counts in the result. A load that fails marks the benchmark as skipped with an error.
static void BM_LoadAllTables(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Application::SetHeadless(true);
    for (auto _ : state) {
        engine::ResetEngine();
        MyGame* game = MyGame::Instance();
        if (!game->LoadFault().empty()) state.SkipWithError(game->LoadFault().c_str());
        benchmark::DoNotOptimize(game->m_waveDatas.size());
    }
    engine::ResetEngine();
}
BENCHMARK(BM_LoadAllTables)->Unit(benchmark::kMillisecond);

// Nothing is reset between passes, so whatever the helper keeps from the first call serves the
// later ones.
static void BM_LoadWaveFile(benchmark::State& state) {
    engine::Log::SetEcho(false);
    for (auto _ : state) {
        auto table = Help::GetWaveDataJsonToObject();
        if (!table) state.SkipWithError("wave file missing");
        benchmark::DoNotOptimize(table);
    }
}
BENCHMARK(BM_LoadWaveFile)->Unit(benchmark::kMillisecond);

// The first read of a process: the text into the table, without the cache.
static void BM_ParseWaveText(benchmark::State& state) {
    engine::Log::SetEcho(false);
    // The text is read once, outside the loop, which leaves disk access out of the measured time.
    auto text = engine::Resources::LoadText("AssetsBundle/zombies");
    if (!text) {
        state.SkipWithError("wave file missing");
        return;
    }
    for (auto _ : state) {
        // A new table for each pass keeps FromText from adding to earlier results; its destruction
        // is timed too.
        Class::LevelData table;
        if (!Class::LevelData::FromText(*text, table)) state.SkipWithError("wave file unreadable");
        benchmark::DoNotOptimize(table.listLevelDatas.data());
    }
}
BENCHMARK(BM_ParseWaveText)->Unit(benchmark::kMillisecond);

static void BM_LoadTablesAndWaveFile(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Application::SetHeadless(true);
    for (auto _ : state) {
        engine::ResetEngine();
        benchmark::DoNotOptimize(MyGame::Instance()->m_zombieDatas.size());
        benchmark::DoNotOptimize(Help::GetWaveDataJsonToObject());
    }
    engine::ResetEngine();
}
BENCHMARK(BM_LoadTablesAndWaveFile)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
