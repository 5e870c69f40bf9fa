// Boot cost of the game data: the twenty tables through the data holder, and the level wave file.
#include <benchmark/benchmark.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Engine.h"
#include "foundation/Help.h"
#include "foundation/MyGame.h"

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

static void BM_LoadWaveFile(benchmark::State& state) {
    engine::Log::SetEcho(false);
    for (auto _ : state) {
        auto table = Help::GetWaveDataJsonToObject();
        if (!table) state.SkipWithError("wave file missing");
        benchmark::DoNotOptimize(table);
    }
}
BENCHMARK(BM_LoadWaveFile)->Unit(benchmark::kMillisecond);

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
