// Cost of one navigation update with 200 agents walking to 20 attack slots, and of planning.
#include <benchmark/benchmark.h>

#include <random>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Engine.h"

using namespace engine;

namespace {

// Both vectors are shared by the benchmarks below. BuildField clears and refills them, so each
// benchmark calls it before it indexes slots; i % slots.size() needs at least one slot.
std::vector<NavMeshAgent*> agents;
std::vector<glm::vec3> slots;

// The ground box is centred at y = -0.5 and 1 high, so its top is at y = 0, where slots and agents
// stand. It spans x -60 to 60 and z -10 to 190.
void BuildField() {
    engine::ResetEngine();
    Application::SetHeadless(true);
    GameObject* ground = GameObject::Create("ground");
    ground->GetTransform()->SetPosition({0, -0.5f, 90});
    ground->AddComponent<BoxCollider>()->SetSize({120, 1, 200});
    ground->AddComponent<NavMeshSource>(NavMeshSource::Kind::Walkable);
    // A fixed seed gives the same field on every run. Rocks and agents draw from one generator, so
    // adding a draw or changing the rock count moves everything placed after it.
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> x(-50.f, 50.f), z(40.f, 170.f);
    for (int i = 0; i < 25; ++i) {  // scattered wrecks and rocks
        GameObject* rock = GameObject::Create("rock");
        // Rock centres fall at z 20 to 150, between the slots at z = 0 and the agents, which start
        // at z 154 to 167.
        rock->GetTransform()->SetPosition({x(rng), 1, z(rng) - 20.f});
        rock->AddComponent<BoxCollider>()->SetSize({4, 2, 4});
        rock->AddComponent<NavMeshSource>(NavMeshSource::Kind::Obstacle);
    }
    NavMesh::Get().Build();
    slots.clear();
    // The slots are 4 units apart, from x = -38 to x = 38.
    for (int i = 0; i < 20; ++i) slots.push_back({-38.f + i * 4.f, 0, 0});
    agents.clear();
    for (int i = 0; i < 200; ++i) {
        GameObject* go = GameObject::Create("zombie");
        go->GetTransform()->SetPosition({x(rng), 0, 150.f + z(rng) * 0.1f});
        auto* a = go->AddComponent<NavMeshAgent>();
        a->SetSpeed(2.f);
        a->SetAcceleration(600.f);
        a->SetAngularSpeed(100.f);
        agents.push_back(a);
    }
}

void BM_PlanPaths200(benchmark::State& state) {
    BuildField();
    // Agents share slots by index, ten to a slot: agent 37 takes slot 17, at x = 30. No Step runs
    // here, so every iteration plans from the same starting positions.
    for (auto _ : state)
        for (size_t i = 0; i < agents.size(); ++i) agents[i]->SetDestination(slots[i % slots.size()]);
    engine::ResetEngine();
}
BENCHMARK(BM_PlanPaths200)->Unit(benchmark::kMicrosecond);

void BM_NavigationUpdate200(benchmark::State& state) {
    BuildField();
    for (size_t i = 0; i < agents.size(); ++i) agents[i]->SetDestination(slots[i % slots.size()]);
    // Destinations were set before the loop, and Step is called directly instead of a whole world
    // frame, so only navigation is timed.
    for (auto _ : state) NavMesh::Get().Step(1.f / 60.f);
    engine::ResetEngine();
}
// Fixed count so the agents are still walking when it ends.
BENCHMARK(BM_NavigationUpdate200)->Unit(benchmark::kMicrosecond)->Iterations(2000);

// The same with every agent avoiding the others.
void BM_NavigationUpdate200Avoiding(benchmark::State& state) {
    BuildField();
    for (size_t i = 0; i < agents.size(); ++i) {
        agents[i]->SetAvoidance(true);
        agents[i]->SetDestination(slots[i % slots.size()]);
    }
    for (auto _ : state) NavMesh::Get().Step(1.f / 60.f);
    engine::ResetEngine();
}
// 2000 steps are about 33 simulated seconds; at speed 2 an agent covers at most about 67 units of
// the 154 or more to its slot.
BENCHMARK(BM_NavigationUpdate200Avoiding)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace

BENCHMARK_MAIN();
