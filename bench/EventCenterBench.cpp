// The event bus on a battle's hot path (a hit report to a few listeners) and the pool's hand-out.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/platform/Engine.h"
#include "foundation/EventCenter.h"
#include "foundation/ObjectPool.h"

namespace {
// Measures two operations that a battle repeats often: broadcasting a hit to one or four
// listeners, and taking an object from the pool and giving it back. The listeners just add up the
// damage, so the time is nearly all the bus's own.
struct Hearer {
    float total = 0;
    void OnHit(float damage, bool, glm::vec3) { total += damage; }
};
}  // namespace

static void BM_BroadcastThreeArguments(benchmark::State& state) {
    std::vector<Hearer> hearers(static_cast<size_t>(state.range(0)));
    // The bus is given the address of each Hearer, so the vector must not grow after this point.
    for (auto& h : hearers) EventCenter::AddListener(EventTypeEnum::ShowZombiesHitDamage, &h, &Hearer::OnHit);
    for (auto _ : state)
        EventCenter::Broadcast(EventTypeEnum::ShowZombiesHitDamage, 12.5f, false, glm::vec3(1, 2, 3));
    // The listeners are removed before the vector dies; otherwise the next run would broadcast to
    // destroyed objects.
    for (auto& h : hearers)
        EventCenter::RemoveListener(EventTypeEnum::ShowZombiesHitDamage, &h, &Hearer::OnHit);
    benchmark::DoNotOptimize(hearers.front().total);
}
BENCHMARK(BM_BroadcastThreeArguments)->Arg(1)->Arg(4);

static void BM_PoolHandOutAndCollect(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::ResetEngine();
    engine::Templates::Register("Bench/Mark", [] { return engine::GameObject::Create("Mark"); });
    ObjectPool* pool = ObjectPool::Instance();
    const TemplateAsset mark{"Bench/Mark"};
    // These hand-outs run before timing, so the first use of the template is not measured.
    for (int i = 0; i < 32; ++i) pool->CreateObject("Mark", mark, 0, false);
    for (auto _ : state) {
        engine::GameObject* go = pool->CreateObject("Mark", mark, 0, false);
        go->SetActive(true);
        pool->CollectObject(go);
    }
    engine::ResetEngine();
}
BENCHMARK(BM_PoolHandOutAndCollect);

BENCHMARK_MAIN();
