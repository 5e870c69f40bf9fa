// The first opening of the gun tab (27 cards with their stat rows) and of the equipment screen
// (the screen's own frame, then the frame that builds its 44 cells), each against one 16.6 ms
// frame. A fresh lobby per iteration, loaded outside the timing. Null renderer, headless.
#include <benchmark/benchmark.h>

#include "bench/support/GameBench.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "foundation/MediumManager.h"
#include "foundation/SaveData.h"
#include "foundation/UIManager.h"
#include "menu/progression/UIEquipmentPanel.h"
#include "menu/progression/UIWeaponPanel.h"

namespace {
void Boot() {
    BootGameForBench("barricade-progression-bench");
    MediumManager::Instance()->PowerFightPanel = "Prefabs/UIPanelType/UIFightPowerPanel";
}
void FreshLobby() {
    engine::SceneManager::LoadScene("MainScene");
    for (int i = 0; i < 3; ++i) engine::World::Get().Frame(1 / 60.f);
}
}  // namespace

// The push and the frame that builds the cards.
static void BM_GunTabFirstOpen(benchmark::State& state) {
    Boot();
    for (auto _ : state) {
        state.PauseTiming();
        FreshLobby();
        state.ResumeTiming();
        UIManager::Instance()->PushPanel(UIPanelType::UIWeaponPanel);
        engine::World::Get().Frame(1 / 60.f);
    }
    auto* p = dynamic_cast<UIWeaponPanel*>(UIManager::Instance()->GetUI(UIPanelType::UIWeaponPanel));
    if (!p || p->weaponInfos.size() != 27) state.SkipWithError("the gun tab did not build its 27 cards");
    engine::ResetEngine();
}
BENCHMARK(BM_GunTabFirstOpen)->Unit(benchmark::kMillisecond);

// The push and the screen's first frame (template, catalogue).
static void BM_EquipmentFirstOpen(benchmark::State& state) {
    Boot();
    for (auto _ : state) {
        state.PauseTiming();
        FreshLobby();
        state.ResumeTiming();
        UIManager::Instance()->PushPanel(UIPanelType::UIEquipmentPanel);
        engine::World::Get().Frame(1 / 60.f);
    }
    engine::ResetEngine();
}
BENCHMARK(BM_EquipmentFirstOpen)->Unit(benchmark::kMillisecond);

// The frame 0.1 s later that builds the bag: 36 bag cells beside the 8 slots.
static void BM_EquipmentBagBuild(benchmark::State& state) {
    Boot();
    UIEquipmentPanel* p = nullptr;
    for (auto _ : state) {
        state.PauseTiming();
        FreshLobby();
        UIManager::Instance()->PushPanel(UIPanelType::UIEquipmentPanel);
        engine::World::Get().Frame(1 / 60.f);
        p = dynamic_cast<UIEquipmentPanel*>(UIManager::Instance()->GetUI(UIPanelType::UIEquipmentPanel));
        if (p) p->StopRoutine("OpenTutorial");
        state.ResumeTiming();
        if (p) p->LoadEquipSaveData();
        engine::World::Get().Frame(1 / 60.f);
    }
    if (!p || p->allInventories.size() + p->allEquipments.size() != 44)
        state.SkipWithError("the equipment screen did not build its 44 cells");
    engine::ResetEngine();
}
BENCHMARK(BM_EquipmentBagBuild)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
