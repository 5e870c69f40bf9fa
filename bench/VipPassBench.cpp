// The VIP pass list scrolled to a new row every frame: the list's own work (recycling rows and
// refilling the ones that come into view), and the number of row objects it keeps. Headless.
#include <benchmark/benchmark.h>

#include "bench/support/GameBench.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "foundation/MediumManager.h"
#include "foundation/UIManager.h"
#include "menu/rewards/UIVipGiftPanel.h"

static void BM_VipListScrolledEveryFrame(benchmark::State& state) {
    BootGameForBench("barricade-vip-bench");
    MediumManager::Instance()->OpenFirstPanel[1] = true;
    engine::SceneManager::LoadScene("MainScene");
    for (int i = 0; i < 120; ++i) engine::World::Get().Frame(1 / 60.f);
    UIManager::Instance()->PushPanel(UIPanelType::UIVipGiftPanel);
    for (int i = 0; i < 5; ++i) engine::World::Get().Frame(1 / 60.f);
    auto* p = dynamic_cast<UIVipGiftPanel*>(UIManager::Instance()->GetUI(UIPanelType::UIVipGiftPanel));
    if (!p || !p->mLoopListView || !p->Content) {
        state.SkipWithError("no VIP pass");
        engine::ResetEngine();
        return;
    }
    int row = 0;
    for (auto _ : state) {
        row = (row + 1) % 247;
        p->mLoopListView->JumpTo(row);
        p->mLoopListView->UpdateRows();
    }
    state.counters["row_objects"] = p->Content->GetTransform()->ChildCount();
    engine::ResetEngine();
}
BENCHMARK(BM_VipListScrolledEveryFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
