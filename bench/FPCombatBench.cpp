// The framework demo in combat: 50 soldiers patrolling, seeing and shooting at the player, an
// 8-pellet ray shot every frame and 100 rockets in flight. Reports one headless frame split into
// the engine frame (soldiers, rockets, physics, nav mesh) and the shot, and the allocations made
// per shot once the scene has settled.
#include <benchmark/benchmark.h>

// The counting allocator below replaces the global one for this program only.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>

#include "engine/core/FindObjects.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Engine.h"
#include "fpframework/ai/AIBehaviour.h"
#include "fpframework/demo/FPDemoScene.h"
#include "fpframework/player/FPController.h"
#include "fpframework/player/PlayerHealth.h"
#include "fpframework/utility/UPoolManager.h"
#include "fpframework/weapons/Decal.h"
#include "fpframework/weapons/PhysicsBullet.h"
#include "fpframework/weapons/WeaponAttackSystem.h"

namespace {
std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t n) {
    ++g_allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {
using Clock = std::chrono::steady_clock;

void KeepRocketsFlying(std::vector<Korvane::PhysicsBullet*>& rockets) {
    Korvane::Utility::UPoolManager* pool = Korvane::Utility::UPoolManager::Instance();
    while (rockets.size() < 100) {
        float i = static_cast<float>(rockets.size());
        auto* r = pool->PopOrCreate<Korvane::PhysicsBullet>(
            "Prefabs/Korvane/Rocket", {-2000 + 40 * i, 3000, -3000}, glm::quat(1, 0, 0, 0));
        r->lifetime = 1e6f;
        r->Body()->SetVelocity({0, 0, 200});
        rockets.push_back(r);
    }
}
}  // namespace

static void BM_FPCombatFrame(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::ResetEngine();
    Korvane::Utility::UPoolManager::ForgetDestroyedForTests();
    Korvane::RegisterFPDemo();
    engine::SceneManager::LoadSceneImmediate(Korvane::kFPDemoScene);
    engine::World& w = engine::World::Get();
    std::vector<engine::Ref<engine::Transform>> points;
    for (int i = 0; i < 4; ++i)
        points.emplace_back(engine::GameObject::Find("Patrol/P" + std::to_string(i))->GetTransform());
    // 47 more soldiers in rows in front of the player: 50 in all.
    for (int i = 0; i < 47; ++i) {
        glm::vec3 at{-1200 + (i % 12) * 200.f, 0, 600 + (i / 12) * 250.f};
        engine::GameObject* s = engine::Templates::Instantiate("Prefabs/Korvane/Soldier", at,
                                                               engine::Transform::EulerToQuat({0, 180, 0}));
        s->GetComponent<Korvane::AI::AIBehaviour>()->patrolSystem.points = points;
    }
    // Rows shoot through rows: shots still fly and hit, but nobody falls.
    for (auto* s : engine::FindObjectsOfType<Korvane::AI::AIBehaviour>())
        s->attack.shoot.rayBullet.damage = 0;
    if (auto* spawner = engine::GameObject::Find("AISpawnManager")) spawner->SetActive(false);
    auto* gun = engine::GameObject::Find("Rifle")->GetComponent<Korvane::WeaponAttackSystem>();
    gun->rayBullet.numberbullet = 8;
    gun->rayBullet.variance = 4;
    gun->rayBullet.damage = 0;
    if (state.range(0) == 0) gun->rayBullet.bulletHitEffects.clear();
    std::vector<Korvane::PhysicsBullet*> rockets;
    auto frame = [&] {
        KeepRocketsFlying(rockets);
        w.Frame(1 / 60.f);
    };
    // The soldiers close in for about 13 s, until they stand at their shooting distance, and only
    // then does the number of holes a shot leaves settle. Warm for that and then for longer than
    // a hole lives (6 s), so holes come back to the pool as fast as shots take them; a shorter
    // warm-up measures the pool still filling.
    for (int i = 0; i < 25 * 60; ++i) {
        frame();
        gun->RayCastAttack();
    }
    const size_t holesBefore = engine::FindObjectsOfType<Korvane::DecalInstance>(true).size();
    double frameSeconds = 0, shotSeconds = 0;
    long shotAllocations = 0, frames = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        frame();
        auto t1 = Clock::now();
        long before = g_allocations.load();
        gun->RayCastAttack();
        shotAllocations += g_allocations.load() - before;
        auto t2 = Clock::now();
        frameSeconds += std::chrono::duration<double>(t1 - t0).count();
        shotSeconds += std::chrono::duration<double>(t2 - t1).count();
        ++frames;
    }
    int alive = 0;
    for (auto* s : engine::FindObjectsOfType<Korvane::AI::AIBehaviour>()) alive += s->Dead() ? 0 : 1;
    state.SetLabel(state.range(0) ? "shots leave marks" : "shots without marks");
    state.counters["frame_us"] = 1e6 * frameSeconds / frames;
    state.counters["shot_us"] = 1e6 * shotSeconds / frames;
    state.counters["allocs_per_shot"] = static_cast<double>(shotAllocations) / frames;
    state.counters["soldiers"] = alive;
    // New holes made while measuring: each is a new object because the pool had none to give.
    state.counters["holes_made"] =
        static_cast<double>(engine::FindObjectsOfType<Korvane::DecalInstance>(true).size() - holesBefore);
    state.counters["rockets"] = static_cast<double>(rockets.size());
    engine::ResetEngine();
}
BENCHMARK(BM_FPCombatFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
