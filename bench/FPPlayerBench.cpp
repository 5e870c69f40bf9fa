// The framework's first-person player: a headless frame of the demo scene while walking, with the
// player and without it (the difference is the player's own cost: controller, camera feel,
// inventory, weapon animation and reload, HUD), and a terrain footstep lookup on a 256 x 256 x 4
// alpha map, with the kept copy and with a fresh copy per step.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Engine.h"
#include "engine/render/Terrain.h"
#include "engine/resources/Resources.h"
#include "fpframework/demo/FPDemoScene.h"
#include "fpframework/player/FootstepsSoundSystem.h"

using engine::KeyCode;

static void BM_FPDemoFrame(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::ResetEngine();
    Korvane::RegisterFPDemo();
    engine::SceneManager::LoadSceneImmediate(Korvane::kFPDemoScene);
    engine::World& w = engine::World::Get();
    for (int i = 0; i < 30; ++i) w.Frame(1 / 60.f);
    engine::GameObject* player = engine::GameObject::Find("Player");
    if (state.range(0) == 0) player->SetActive(false);
    engine::Input::Scripted().PressKey(KeyCode::W);
    int frames = 0;
    for (auto _ : state) {
        w.Frame(1 / 60.f);
        // Walk back and forth on the path, clear of the tower.
        if (++frames % 120 == 0) {
            engine::Input::Scripted().ReleaseKey(frames % 240 ? KeyCode::W : KeyCode::S);
            engine::Input::Scripted().PressKey(frames % 240 ? KeyCode::S : KeyCode::W);
        }
    }
    state.SetLabel(state.range(0) ? "with the player" : "without the player");
    engine::ResetEngine();
}
BENCHMARK(BM_FPDemoFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

static void BM_TerrainFootstepLookup(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::ResetEngine();
    auto data = std::make_shared<engine::TerrainData>();
    data->size = {25600, 0, 25600};
    for (const char* name : {"A", "B", "C", "D"}) {
        auto s = std::make_shared<engine::Sprite>();
        s->path = name;
        data->terrainLayers.push_back({name, s, glm::vec4(1)});
    }
    data->SetAlphamapResolution(256, 256);
    for (int z = 0; z < 256; ++z)
        for (int x = 0; x < 256; ++x) data->SetAlpha(z, x, (x / 16 + z / 16) % 4, 1);
    engine::GameObject* go = engine::GameObject::Create("Terrain");
    go->SetActive(false);
    go->AddComponent<engine::Terrain>()->terrainData = data;
    go->SetActive(true);
    auto* collider = go->GetComponent<engine::BoxCollider>();
    bool fresh = state.range(0) != 0;
    float x = 0;
    for (auto _ : state) {
        x = x > 25000 ? 0 : x + 37;
        glm::vec3 at{x, 0, 12800 - x / 2};
        auto s = fresh ? Korvane::SurfaceHelper::GetSurfaceTypeUncached(collider, at)
                       : Korvane::SurfaceHelper::GetSurfaceType(collider, at);
        benchmark::DoNotOptimize(s);
    }
    state.SetLabel(fresh ? "fresh copy per step" : "kept copy");
    engine::ResetEngine();
}
BENCHMARK(BM_TerrainFootstepLookup)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
