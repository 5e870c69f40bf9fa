// The lobby's cost: loading "MainScene" up to its first frame (frame template, stage tab, map,
// carousel), and one lobby frame while the weapon carousel scrolls. Null renderer, headless.
#include <benchmark/benchmark.h>

#include "bench/support/GameBench.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "foundation/MediumManager.h"
#include "foundation/SaveData.h"
#include "foundation/UIManager.h"
#include "menu/lobby/UIMainContentPanel.h"

namespace {
void Boot() {
    BootGameForBench("barricade-lobby-bench");
    MediumManager::Instance()->PowerFightPanel = "Prefabs/UIPanelType/UIFightPowerPanel";
}
}  // namespace

// From the load request to the end of the lobby's first frame; the tables and the save are read
// before, as the boot reads them.
static void BM_MainSceneToFirstFrame(benchmark::State& state) {
    Boot();
    for (auto _ : state) {
        engine::SceneManager::LoadScene("MainScene");
        engine::World::Get().Frame(1 / 60.f);
        engine::World::Get().Frame(1 / 60.f);
    }
    if (!UIManager::Instance()->GetUI(UIPanelType::UIMainContentPanel))
        state.SkipWithError("no lobby was built");
    engine::ResetEngine();
}
BENCHMARK(BM_MainSceneToFirstFrame)->Unit(benchmark::kMillisecond);

// One lobby frame while the carousel glides from row to row.
static void BM_LobbyFrameScrollingCarousel(benchmark::State& state) {
    Boot();
    engine::SceneManager::LoadScene("MainScene");
    for (int i = 0; i < 120; ++i) engine::World::Get().Frame(1 / 60.f);
    auto* stage =
        dynamic_cast<UIMainContentPanel*>(UIManager::Instance()->GetUI(UIPanelType::UIMainContentPanel));
    if (!stage) state.SkipWithError("no stage tab");
    int target = 1, step = 0;
    for (auto _ : state) {
        if (stage && ++step % 30 == 0) {
            target = target >= 27 ? 1 : target + 3;
            stage->mLoopListView->SnapTo(target);
        }
        engine::World::Get().Frame(1 / 60.f);
    }
    engine::ResetEngine();
}
BENCHMARK(BM_LobbyFrameScrollingCarousel)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
