// Cost of one frame of the headless world: 10,000 objects with one updating component each, and
// 10,000 running tweens (transform moves and getter/setter values).
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {
constexpr int kCount = 10000;
constexpr float kFrame = 1.f / 60.f;

class Spinner : public Component {
public:
    float angle = 0;

protected:
    void Update() override { angle += 1.f; }
};

void Fresh() {
    World::Reset();
    World::Get().Frame(kFrame);
}

void BM_FrameUpdatingComponents(benchmark::State& state) {
    Fresh();
    for (int i = 0; i < kCount; ++i) GameObject::Create("obj")->AddComponent<Spinner>();
    World::Get().Frame(kFrame);  // starts run
    for (auto _ : state) World::Get().Frame(kFrame);
    state.SetItemsProcessed(state.iterations() * kCount);
    World::Reset();
}
BENCHMARK(BM_FrameUpdatingComponents)->Unit(benchmark::kMicrosecond);

void BM_FrameRunningTransformTweens(benchmark::State& state) {
    Fresh();
    for (int i = 0; i < kCount; ++i) {
        Transform* t = GameObject::Create("obj")->GetTransform();
        Tweens::LocalMove(t, {1, 2, 3}, 1.f).SetLoops(-1, LoopType::Yoyo);
    }
    World::Get().Frame(kFrame);
    for (auto _ : state) World::Get().Frame(kFrame);
    state.SetItemsProcessed(state.iterations() * kCount);
    World::Reset();
}
BENCHMARK(BM_FrameRunningTransformTweens)->Unit(benchmark::kMicrosecond);

void BM_FrameRunningValueTweens(benchmark::State& state) {
    Fresh();
    std::vector<float> values(kCount);
    for (int i = 0; i < kCount; ++i) {
        float* v = &values[i];
        Tweens::Float([v] { return *v; }, [v](float x) { *v = x; }, 1.f, 1.f).SetLoops(-1, LoopType::Yoyo);
    }
    World::Get().Frame(kFrame);
    for (auto _ : state) World::Get().Frame(kFrame);
    state.SetItemsProcessed(state.iterations() * kCount);
    World::Reset();
}
BENCHMARK(BM_FrameRunningValueTweens)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
