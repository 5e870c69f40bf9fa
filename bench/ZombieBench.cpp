// The zombie side of a battle frame: 200 common zombies in the arena walking to its 20 slots, and
// later 20 striking while 180 wait; and one walking zombie's tick with its neighbour test.
// Targets: a headless frame (fixed steps and ticks, navigation, clip players, tweens; no renderer)
// at most 1.5 ms in both phases; one walking zombie's OnUpdate at most 3 us.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "battle/flow/ReadWave.h"
#include "battle/zombies/ZombieTemplates.h"
#include "battle/zombies/Zombies.h"
#include "battle/zombies/ZombiesResourcesPool.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Engine.h"
#include "foundation/ZombiesDataMananger.h"
#include "scenes/ZombieArena.h"

namespace {
constexpr int kZombies = 200;
constexpr float kFrame = 1.f / 60;
constexpr int kRuns = 5;  // each run builds its crowd anew; the shared machine makes single runs noisy

// Every bench reports each run, then their median and their minimum.
void Runs(benchmark::internal::Benchmark* b) {
    b->Repetitions(kRuns)->ComputeStatistics(
        "min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}

// The bare arena with 200 common zombies born at once over a grid behind the spawn line.
std::vector<ZombiesBasic*> Crowd() {
    engine::ResetEngine();
    engine::Log::SetEcho(false);
    engine::Log::SetEnabled(false);
    engine::Application::SetHeadless(true);
    ZombieTemplates::RegisterAll();
    engine::SceneManager::Register("ZombieArenaBare", BuildZombieArenaBare);
    engine::SceneManager::LoadSceneImmediate("ZombieArenaBare");
    ReadWave* reader = ReadWave::_readWave.Get();
    reader->SetWaveDataStage(ZombiesDataMananger::GetWaveData(1));
    reader->EenemyDic[0];
    reader->OutReleaseEnemy();  // an empty wave to summon into
    reader->IntanceCommonObj(100001, kZombies, nullptr);
    auto* grid = engine::GameObject::Create("Grid");
    for (int i = 0; i < kZombies; ++i) {
        auto* p = engine::GameObject::Create("p" + std::to_string(i), grid);
        p->GetTransform()->SetPosition({-1500.f + 150.f * (i % 20), 0.f, 1400.f + 120.f * (i / 20)});
        reader->ActiveCommonObj(100001, 1, p->GetTransform(), true);
    }
    std::vector<ZombiesBasic*> out;
    for (const auto& r : reader->UpdatezombiesBasics)
        if (r) out.push_back(r.Get());
    for (int f = 0; f < 30; ++f) engine::World::Get().Frame(kFrame);
    return out;
}

int Count(const std::vector<ZombiesBasic*>& zs, GameEnum::ZombieState s) {
    int n = 0;
    for (ZombiesBasic* z : zs) n += z->currentState == s;
    return n;
}
}  // namespace

static void BM_FrameWhileAllWalk(benchmark::State& state) {
    std::vector<ZombiesBasic*> zs = Crowd();
    for (auto _ : state) engine::World::Get().Frame(kFrame);
    state.counters["walking"] = Count(zs, GameEnum::ZombieState::Walk);
    engine::ResetEngine();
}
BENCHMARK(BM_FrameWhileAllWalk)->Unit(benchmark::kMicrosecond)->Iterations(300)->Apply(Runs);

static void BM_FrameWith20StrikingAnd180Waiting(benchmark::State& state) {
    std::vector<ZombiesBasic*> zs = Crowd();
    for (int f = 0; f < 60 * 45; ++f) engine::World::Get().Frame(kFrame);
    for (auto _ : state) engine::World::Get().Frame(kFrame);
    state.counters["striking"] = Count(zs, GameEnum::ZombieState::Attack);
    state.counters["waiting"] = Count(zs, GameEnum::ZombieState::Shout);
    engine::ResetEngine();
}
BENCHMARK(BM_FrameWith20StrikingAnd180Waiting)->Unit(benchmark::kMicrosecond)->Iterations(600)->Apply(Runs);

static void BM_OneWalkingZombieTickWithNeighbourTest(benchmark::State& state) {
    std::vector<ZombiesBasic*> zs = Crowd();
    for (int f = 0; f < 60; ++f) engine::World::Get().Frame(kFrame);
    Zombies* z = nullptr;
    for (ZombiesBasic* c : zs)
        if (!z && c->currentState == GameEnum::ZombieState::Walk) z = static_cast<Zombies*>(c);
    if (!z) {
        state.SkipWithError("no walking zombie");
        return;
    }
    for (auto _ : state) {
        z->m_WaitTime = 2.f;  // the neighbour test runs on this tick
        z->OnUpdate();
    }
    state.counters["walking"] = z->currentState == GameEnum::ZombieState::Walk;
    engine::ResetEngine();
}
BENCHMARK(BM_OneWalkingZombieTickWithNeighbourTest)->Unit(benchmark::kNanosecond)->Apply(Runs);

BENCHMARK_MAIN();
