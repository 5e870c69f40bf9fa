// The zombie pool: warming six kinds (five instances each) and releasing a parked wave of 15.
// Targets: warming under 10 ms, a release under 1 ms.
#include <benchmark/benchmark.h>

#include "battle/flow/ReadWave.h"
#include "battle/zombies/ZombieTemplates.h"
#include "battle/zombies/ZombiesBasic.h"
#include "battle/zombies/ZombiesResourcesPool.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/Engine.h"
#include "foundation/ZombiesDataMananger.h"
#include "scenes/ZombieArena.h"

namespace {
const int kKinds[] = {100001, 100002, 100016, 100035, 100031, 200001};

// The order matters: the scene is registered before it is loaded by name, and the wave data is set
// once the scene is up.
void Arena() {
    engine::ResetEngine();
    engine::Log::SetEcho(false);
    engine::Application::SetHeadless(true);
    ZombieTemplates::RegisterAll();
    engine::SceneManager::Register("ZombieArenaBare", BuildZombieArenaBare);
    engine::SceneManager::LoadSceneImmediate("ZombieArenaBare");
    ReadWave::_readWave->SetWaveDataStage(ZombiesDataMananger::GetWaveData(1));
}
}  // namespace

static void BM_WarmSixKinds(benchmark::State& state) {
    Arena();
    auto* pool = ZombiesResourcesPool::Get();
    for (auto _ : state) {
        for (int id : kKinds)
            for (int i = 0; i < 5; ++i) pool->BufferObj(id);
        // Emptying the pool and the frame after it stay off the clock, so a pass times 30
        // BufferObj calls: six kinds, five each.
        state.PauseTiming();
        pool->ObjClear();
        engine::World::Get().Frame(1.f / 60);
        state.ResumeTiming();
    }
    engine::ResetEngine();
}
BENCHMARK(BM_WarmSixKinds)->Unit(benchmark::kMillisecond);

static void BM_ReleaseParkedWaveOf15(benchmark::State& state) {
    Arena();
    ReadWave* reader = ReadWave::_readWave.Get();
    for (auto _ : state) {
        state.PauseTiming();
        // The list for WaveCount() is filled off the clock. Over 15 turns i % 6 gives the first
        // three kinds three zombies each and the other three two; a null from InatanceEnemyObj is
        // left out.
        auto& list = reader->EenemyDic[reader->WaveCount()];
        for (int i = 0; i < 15; ++i)
            if (ZombiesBasic* z = reader->InatanceEnemyObj(kKinds[i % 6])) list.emplace_back(z);
        state.ResumeTiming();
        reader->OutReleaseEnemy();
        state.PauseTiming();
        // Still off the clock, the wave at index - 1 goes back to the pool by EnemyId and the
        // update list is emptied, so one pass does not carry its zombies into the next.
        for (auto& ref : reader->EenemyDic[reader->index - 1])
            if (ZombiesBasic* z = ref.Get()) ZombiesResourcesPool::Get()->AddZombiesObj(z->EnemyId, z);
        reader->UpdatezombiesBasics.clear();
        // The clock has to run again here, because the next pass begins by pausing it.
        state.ResumeTiming();
    }
    engine::ResetEngine();
}
BENCHMARK(BM_ReleaseParkedWaveOf15)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
