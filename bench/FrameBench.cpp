// Cost of one frame of the headless world: 10,000 objects with one updating component each, and
// 10,000 running tweens (transform moves and getter/setter values). Each also reports the heap
// allocations per frame, which should be none once the frame loop is warm.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Engine.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {
size_t allocations = 0;
}  // namespace

void* operator new(size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// The counting operator new allocates with malloc, so free is its match.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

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
    engine::ResetEngine();
    World::Get().Frame(kFrame);
}

// Runs the measured frames, then reports items and allocations per frame.
void RunFrames(benchmark::State& state) {
    World::Get().Frame(kFrame);  // the first frame starts components and tweens
    size_t before = allocations;
    for (auto _ : state) World::Get().Frame(kFrame);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations - before) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * kCount);
    engine::ResetEngine();
}

void BM_FrameUpdatingComponents(benchmark::State& state) {
    Fresh();
    for (int i = 0; i < kCount; ++i) GameObject::Create("obj")->AddComponent<Spinner>();
    RunFrames(state);
}
BENCHMARK(BM_FrameUpdatingComponents)->Unit(benchmark::kMicrosecond);

void BM_FrameRunningTransformTweens(benchmark::State& state) {
    Fresh();
    for (int i = 0; i < kCount; ++i) {
        Transform* t = GameObject::Create("obj")->GetTransform();
        Tweens::LocalMove(t, {1, 2, 3}, 1.f).SetLoops(-1, LoopType::Yoyo);
    }
    RunFrames(state);
}
BENCHMARK(BM_FrameRunningTransformTweens)->Unit(benchmark::kMicrosecond);

void BM_FrameRunningValueTweens(benchmark::State& state) {
    Fresh();
    std::vector<float> values(kCount);
    for (int i = 0; i < kCount; ++i) {
        float* v = &values[i];
        Tweens::Float([v] { return *v; }, [v](float x) { *v = x; }, 1.f, 1.f).SetLoops(-1, LoopType::Yoyo);
    }
    RunFrames(state);
}
BENCHMARK(BM_FrameRunningValueTweens)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
