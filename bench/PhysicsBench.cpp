// Ray and overlap costs against a battle-sized set of colliders (300 zone shapes).
#include <benchmark/benchmark.h>

#include <random>

#include "engine/core/Application.h"
#include "engine/core/FindObjects.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Engine.h"

using namespace engine;

namespace {

// Scatters 300 colliders over x -50 to 50, y 0 to 4 and z 20 to 120, with a fixed seed so that
// runs compare like with like.
void BuildScene() {
    engine::ResetEngine();
    Application::SetHeadless(true);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(-50.f, 50.f), z(20.f, 120.f), y(0.f, 4.f);
    for (int i = 0; i < 300; ++i) {
        GameObject* go = GameObject::Create("zone" + std::to_string(i));
        go->GetTransform()->SetPosition({x(rng), y(rng), z(rng)});
        // The remainder deals the shapes out evenly: 100 boxes, 100 spheres and 100 capsules, the
        // capsules at their default size.
        if (i % 3 == 0)
            go->AddComponent<BoxCollider>()->SetSize({1, 2, 1});
        else if (i % 3 == 1)
            go->AddComponent<SphereCollider>()->SetRadius(0.6f);
        else
            go->AddComponent<CapsuleCollider>();
    }
    // Syncing here keeps the cost of the initial placement out of the timed loops.
    Physics::SyncTransforms();
}

// 100,000 rays from the hero's place into the field, nearest hit each.
void BM_Raycast100k(benchmark::State& state) {
    BuildScene();
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> spread(-0.45f, 0.45f), lift(-0.02f, 0.04f);
    // Directions are drawn before the loop so that random number generation isn't timed. They
    // aren't unit length: z is fixed at 1, so a sideways spread of 0.45 is about 24 degrees off
    // the axis.
    std::vector<glm::vec3> dirs(100000);
    for (auto& d : dirs) d = {spread(rng), lift(rng), 1.f};
    int hits = 0;
    for (auto _ : state) {
        RaycastHit hit;
        // The mask has every bit set but bit 9, so the rays skip layer 9 alone.
        for (const auto& d : dirs)
            hits += Physics::Raycast({0, 1.5f, 0}, d, &hit, kInfiniteDistance, ~(1u << 9));
    }
    // hits adds up over all iterations; dividing gives the hits per pass of 100,000 rays.
    state.counters["hits"] = static_cast<double>(hits) / state.iterations();
    state.counters["rays_per_s"] =
        benchmark::Counter(100000.0 * state.iterations(), benchmark::Counter::kIsRate);
    engine::ResetEngine();
}
BENCHMARK(BM_Raycast100k)->Unit(benchmark::kMillisecond);

void BM_OverlapSphere(benchmark::State& state) {
    BuildScene();
    // The sphere sits in the middle of the field's z range. DoNotOptimize keeps the compiler from
    // dropping a result that nobody reads.
    for (auto _ : state) benchmark::DoNotOptimize(Physics::OverlapSphere({0, 2, 70}, 20.f));
    engine::ResetEngine();
}
BENCHMARK(BM_OverlapSphere)->Unit(benchmark::kMicrosecond);

// Every collider moved since the last query (zombies walking and swinging their limbs).
void BM_SyncMoved300(benchmark::State& state) {
    BuildScene();
    // Transforms are collected once, so the object search stays outside the timing.
    std::vector<Transform*> moving;
    for (auto* c : FindObjectsOfType<Collider>()) moving.push_back(c->GetTransform());
    float step = 0.f;
    for (auto _ : state) {
        step += 0.01f;
        // Every transform shifts by a non-zero amount in each iteration, so the sync that follows
        // has all 300 to process. The time reported includes these Translate calls.
        for (Transform* t : moving) t->Translate({0.f, 0.f, step > 1.f ? -0.01f : 0.01f}, true);
        Physics::SyncTransforms();
    }
    engine::ResetEngine();
}
BENCHMARK(BM_SyncMoved300)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
