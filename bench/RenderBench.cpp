// Frame time of the demo scene at 1280 x 720: 100 lit models, fog, one image effect and the
// UI panel, drawn by the GL renderer on the EGL surfaceless context (Mesa's software renderer
// on a machine without a GPU), and the same frame gathered for the null renderer.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "engine/core/World.h"
#include "engine/platform/DemoScene.h"
#include "engine/platform/Engine.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/HeadlessGlContext.h"
#include "engine/render/RenderService.h"
#include "engine/render/RenderTarget.h"

namespace {
bool SetUpFrame(benchmark::State& state, bool gl, int models, bool effect) {
    engine::ResetEngine();
    engine::RenderTarget::SetSize(1280, 720);
    if (gl) {
        std::string why;
        if (!engine::HeadlessGlContext::MakeCurrent(&why) || !engine::GlRenderer::ContextUsable()) {
            state.SkipWithError(("no OpenGL context: " + why).c_str());
            return false;
        }
        engine::RenderService::Get().SetBackend(std::make_unique<engine::GlRenderer>(-1));
        state.SetLabel(engine::HeadlessGlContext::Renderer());
    }
    engine::World::Get().BeginBuild();
    engine::BuildDemoScene({models, effect, true});
    engine::World::Get().EndBuild();
    for (int i = 0; i < 3; ++i) engine::World::Get().Frame(1.f / 60.f);  // uploads and first use
    if (gl) glFinish();
    return true;
}

void DemoFrame(benchmark::State& state, bool gl, bool effect) {
    if (!SetUpFrame(state, gl, static_cast<int>(state.range(0)), effect)) return;
    for (auto _ : state) {
        engine::World::Get().Frame(1.f / 60.f);
        if (gl) glFinish();  // the software renderer finishes the frame before the clock stops
    }
    auto& stats = engine::RenderService::Get().LastStats();
    state.counters["items"] = stats.opaque + stats.transparent;
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    engine::RenderService::Get().SetBackend(nullptr);
    engine::ResetEngine();
}

void BM_DemoFrameGl(benchmark::State& s) { DemoFrame(s, true, true); }
void BM_DemoFrameGlNoEffect(benchmark::State& s) { DemoFrame(s, true, false); }
void BM_DemoFrameNull(benchmark::State& s) { DemoFrame(s, false, true); }
}  // namespace

BENCHMARK(BM_DemoFrameGl)->Arg(0)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DemoFrameGlNoEffect)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DemoFrameNull)->Arg(100)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_MAIN();
