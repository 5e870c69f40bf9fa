// The hero's cost on a full range: 150 zombie stand-ins (1,650 colliders). A tick without a
// shot (the aim ray and the health-bar test), one automatic M10 shot, one 8-pellet volley.
#include <benchmark/benchmark.h>

#include "battle/hero/CharacterControllerr.h"
#include "battle/hero/HeroRig.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Engine.h"
#include "foundation/GameLayers.h"
#include "foundation/MediumManager.h"
#include "foundation/SaveData.h"
#include "foundation/SaveManager.h"
#include "foundation/ZombiesEnums.h"
#include "scenes/RangeZombie.h"

namespace {
CharacterControllerr* Range(int gun) {
    engine::ResetEngine();
    engine::Log::SetEcho(false);
    engine::Application::SetHeadless(true);
    GameLayers::Register();
    HeroRig::RegisterTemplates();
    // Static, because the scene callback fills it in and stays registered after this function
    // returns; the gun is captured by value for the same reason.
    static CharacterControllerr* hero = nullptr;
    engine::SceneManager::Register("Bench", [gun](engine::Scene&) {
        engine::GameObject::Create("SaveManager")->AddComponent<SaveManager>();
        engine::GameObject::Create("MediumManager")->AddComponent<MediumManager>();
        MediumManager::Instance()->SelectWave = 1;
        SaveData::Instance()->mainWeaponID = gun;
        auto* pool = engine::GameObject::Create("BulletPool");
        // Ten rows of 15, with integer division choosing the row: zombie 47 stands in column 2 of
        // row 3, at x = -1100 and z = 1050.
        for (int i = 0; i < 150; ++i)
            RangeZombie::Create("Z" + std::to_string(i),
                                {-1500.f + 200.f * (i % 15), 0, 600.f + 150.f * (i / 15)}, 1e9f, true,
                                SpecialEnemy::One);
        auto* rig = engine::Templates::Instantiate(HeroRig::RigPath);
        rig->GetTransform()->SetPosition({-1500, 150, 0});
        hero = rig->GetComponent<CharacterControllerr>();
        // The rig is wired up before it is activated, so its components wake with their references
        // set.
        HeroRig::Wire(hero, pool, {});
        rig->SetActive(true);
    });
    engine::SceneManager::LoadSceneImmediate("Bench");
    for (int i = 0; i < 200; ++i) engine::World::Get().Frame(1.f / 60.f);
    return hero;
}
}  // namespace

static void BM_HeroTickWithoutAShot(benchmark::State& state) {
    CharacterControllerr* hero = Range(2);
    for (auto _ : state) {
        benchmark::DoNotOptimize(hero->GetShotZombie());
        hero->ShowZombiesHP(hero->hit);
    }
    engine::ResetEngine();
}
BENCHMARK(BM_HeroTickWithoutAShot)->Unit(benchmark::kMicrosecond);

static void BM_M10AutomaticShot(benchmark::State& state) {
    CharacterControllerr* hero = Range(8);
    for (auto _ : state) {
        // The ammunition and the wait time are renewed for each pass, so neither an empty magazine
        // nor the pause between shots holds back the next one.
        hero->nowbullet = 100;
        hero->waitTime = hero->ShotSpeed;
        hero->CanFire();
        // The world still needs a frame after each shot to process what the shot left behind, but
        // that frame is kept out of the measured time.
        state.PauseTiming();
        engine::World::Get().Frame(1.f / 60.f);
        state.ResumeTiming();
    }
    engine::ResetEngine();
}
BENCHMARK(BM_M10AutomaticShot)->Unit(benchmark::kMicrosecond);

static void BM_ShotgunVolley(benchmark::State& state) {
    CharacterControllerr* hero = Range(3);
    for (auto _ : state) {
        hero->nowbullet = 100;
        hero->waitTime = hero->ShotSpeed;
        // The volley calls SingleFire directly, whereas the automatic shot goes through CanFire.
        hero->SingleFire();
        state.PauseTiming();
        engine::World::Get().Frame(1.f / 60.f);
        state.ResumeTiming();
    }
    engine::ResetEngine();
}
BENCHMARK(BM_ShotgunVolley)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
