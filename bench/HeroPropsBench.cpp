// The fortification's and the props' costs on a battle scene with the hero's rig, seven planks
// and 150 zombie stand-ins: one strike with its plank tilt, dust and fort-bar event; one
// explosion (the foot overlap and its hits); one fire-bomb tick. Null renderer, headless.
#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>

#include "battle/hero/CharacterControllerr.h"
#include "battle/hero/FireBomb.h"
#include "battle/hero/HeroEffects.h"
#include "battle/hero/HeroRig.h"
#include "battle/hero/PropTemplates.h"
#include "battle/hero/RocketBomb.h"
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
#include "foundation/ZombiesEnums.h"
#include "scenes/RangeZombie.h"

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
        // 150 stand-ins 70 units apart; a blast at the field's middle reaches a handful of feet.
        for (int i = 0; i < 150; ++i)
            RangeZombie::Create("Z" + std::to_string(i),
                                {-525.f + 70.f * (i % 15), 0.f, 800.f + 70.f * (i / 15)}, 1e9f, false,
                                SpecialEnemy::One);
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

const glm::vec3 kBlastAt{0.f, 5.f, 1115.f};

// A rocket's blast: the overlap of radius 80 on the feet layer and a hit on each zombie in it.
static void BM_Explosion(benchmark::State& state) {
    CharacterControllerr* hero = BuildBattle();
    if (!hero) state.SkipWithError("no hero");
    engine::GameObject* rocket = engine::Templates::Instantiate(PropTemplates::RocketPath);
    rocket->GetTransform()->SetPosition(kBlastAt);
    auto* bomb = rocket->GetComponent<RocketBomb>();
    for (auto _ : state) {
        rocket->SetActive(true);
        bomb->Boom(nullptr, 0.001f, true);
    }
    engine::ResetEngine();
}
BENCHMARK(BM_Explosion)->Unit(benchmark::kMicrosecond);

// One tick of a burning fire bomb: area damage of radius 80.
static void BM_FireBombTick(benchmark::State& state) {
    CharacterControllerr* hero = BuildBattle();
    if (!hero) state.SkipWithError("no hero");
    engine::GameObject* go = engine::Templates::Instantiate(PropTemplates::FireBombPath);
    go->GetTransform()->SetPosition(kBlastAt);
    auto* bomb = go->GetComponent<FireBomb>();
    for (auto _ : state) bomb->SetHit(0.001f, 80.f);
    engine::ResetEngine();
}
BENCHMARK(BM_FireBombTick)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
