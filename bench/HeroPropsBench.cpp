// The fortification's cost: one zombie strike with its plank tilt, dust and fort-bar event, on a
// battle scene with the hero's rig and seven planks. Null renderer, headless.
#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>

#include "battle/hero/CharacterControllerr.h"
#include "battle/hero/HeroEffects.h"
#include "battle/hero/HeroRig.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Engine.h"
#include "engine/render/Primitives.h"
#include "foundation/MediumManager.h"
#include "foundation/PlayerData.h"
#include "foundation/SaveData.h"
#include "foundation/SaveManager.h"

namespace {
CharacterControllerr* BuildBattle() {
    engine::Log::SetEcho(false);
    engine::ResetEngine();
    engine::Application::SetHeadless(true);
    auto dir = std::filesystem::temp_directory_path() / "barricade-heroprops-bench";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::Application::SetPersistentDataPath(dir.string());
    engine::Layers::SetName(8, "Enemy");
    engine::Layers::SetName(12, "LeftFoot");
    HeroRig::RegisterTemplates();
    HeroEffects::RegisterTemplates();
    static CharacterControllerr* hero = nullptr;
    engine::SceneManager::Register("HeroPropsBench", [](engine::Scene&) {
        engine::GameObject::Create("SaveManager")->AddComponent<SaveManager>();
        engine::GameObject::Create("MediumManager")->AddComponent<MediumManager>();
        MediumManager::Instance()->SelectWave = 1;
        SaveData::Instance()->mainWeaponID = 2;
        auto* pool = engine::GameObject::Create("BulletPool");
        auto* fort = engine::GameObject::Create("Fort");
        std::array<engine::GameObject*, 7> planks{};
        for (int i = 0; i < 7; ++i) {
            planks[i] = engine::CreatePrimitive(engine::PrimitiveType::Box, "Plank", {1, 1, 1, 1});
            planks[i]->GetTransform()->SetParent(fort->GetTransform(), false);
            planks[i]->GetTransform()->SetPosition({-150.f + 50 * i, 60, 120});
            planks[i]->GetTransform()->SetLocalScale({40, 100, 5});
        }
        auto* rig = engine::Templates::Instantiate(HeroRig::RigPath);
        hero = rig->GetComponent<CharacterControllerr>();
        HeroRig::Wire(hero, pool, planks);
        HeroEffects::Wire(hero, fort, pool);
        rig->SetActive(true);
    });
    engine::SceneManager::LoadSceneImmediate("HeroPropsBench");
    for (int i = 0; i < 200; ++i) engine::World::Get().Frame(1 / 60.f);
    return hero;
}
}  // namespace

// A strike that tilts the planks (every tenth of health), healed back now and then so the
// fortification never falls.
static void BM_StrikeWithPlankEffect(benchmark::State& state) {
    CharacterControllerr* hero = BuildBattle();
    if (!hero || !hero->playerdata) state.SkipWithError("no hero");
    const float strike = hero ? hero->MaxFortHp * 0.1f : 0.f;
    int n = 0;
    for (auto _ : state) {
        hero->FortBeHit(strike);
        if (++n % 8 == 0) {
            state.PauseTiming();
            hero->AddHp(0);
            engine::World::Get().Frame(1 / 60.f);
            state.ResumeTiming();
        }
    }
    engine::ResetEngine();
}
BENCHMARK(BM_StrikeWithPlankEffect)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
