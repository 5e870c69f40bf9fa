// The scenery crows: 100 crows flocking towards a circling point, each with its own perch.
// Target: one headless frame (force computations every 0.2 s, integration every frame) under
// 0.5 ms.
#include <benchmark/benchmark.h>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Engine.h"
#include "scenes/scenery/CrowAI.h"
#include "scenes/scenery/RotateObject.h"

namespace {
constexpr int kCrows = 100;
// The warm-up and the timed loop advance by the same step, so the timed frames continue the same
// motion.
constexpr float kFrame = 1.f / 60;

void Flock() {
    engine::ResetEngine();
    // Logging is turned off as well as its echo, so that messages don't add to the frame time.
    engine::Log::SetEcho(false);
    engine::Log::SetEnabled(false);
    engine::Application::SetHeadless(true);
    // Registers the clip set under the name that the ClipPlayer components below ask for.
    engine::ClipBank::Register("Crow", {{"Fly", 0.4f, true}});
    auto* orbit = engine::GameObject::Create("Orbit");
    orbit->GetTransform()->SetPosition({0.f, 900.f, 1500.f});
    orbit->AddComponent<RotateObject>();
    // The target is a child of the orbit object, 1800 units out, so turning the parent carries it
    // round a circle of that radius.
    auto* point = engine::GameObject::Create("Target", orbit);
    point->GetTransform()->SetLocalPosition({1800.f, 0.f, 0.f});
    for (int i = 0; i < kCrows; ++i) {
        auto* perch = engine::GameObject::Create("Perch" + std::to_string(i));
        // Perches form a grid of ten columns 110 apart and ten rows 60 apart. Crow 37 gets column
        // 7 and row 3: x = 170, y = 880.
        perch->GetTransform()->SetPosition(
            {-600.f + 110.f * static_cast<float>(i % 10), 700.f + 60.f * static_cast<float>(i / 10), 800.f});
        auto* crow = engine::GameObject::Create("Crow" + std::to_string(i), perch);
        crow->AddComponent<engine::SphereCollider>()->SetRadius(20.f);
        crow->AddComponent<engine::ClipPlayer>("Crow")->SetDefaultClip("Fly");
        auto* ai = crow->AddComponent<CrowAI>();
        ai->targetTranform = point->GetTransform();
        ai->velocity = {0.f, 0.f, 300.f};
        ai->speed = 300.f;
        // Neighbouring perches are closer than both distances, so the crows start within range of
        // one another and the flocking rules have neighbours to work on.
        ai->separationDistance = 300.f;
        ai->alignmentDistance = 600.f;
    }
    // Past the wing delays, so every crow flies.
    for (int f = 0; f < 150; ++f) engine::World::Get().Frame(kFrame);
}

// Flock has already run 2.5 simulated seconds. With forces computed every 0.2 s, or 12 frames, the
// reported time is a mean of heavier and lighter frames, not the cost of the heaviest.
void BM_CrowFlockFrame(benchmark::State& state) {
    Flock();
    for (auto _ : state) engine::World::Get().Frame(kFrame);
    engine::ResetEngine();
}
BENCHMARK(BM_CrowFlockFrame)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
