// The framework's input layer and pool: one frame step of four players of 24 axes with 200 facade
// queries (allocations counted), and a pool round trip.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Engine.h"
#include "fpframework/input/InputManager.h"
#include "fpframework/input/StandaloneController.h"
#include "fpframework/input/UInput.h"
#include "fpframework/utility/UPoolManager.h"

namespace {
// Measures the input layer's frame step with its queries, and a pool round trip. A replaced global
// operator new feeds this counter, and the input benchmark divides the growth during its loop by
// the number of passes. That benchmark builds four player configurations, activates the manager,
// lets the world run one frame and then calls the manager's Update itself, so the rest of the
// world's frame is not measured. The pool benchmark registers a small template and reuses what it
// pushes back.
std::atomic<long> allocations{0};
}  // namespace

// malloc may return null for zero bytes, which would look like a failure here, so an empty request
// asks for one byte. The default array form of new also ends up in this function and is counted.
void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// The counting operator new allocates with malloc, so free is its match.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

using namespace Korvane;
using engine::KeyCode;

namespace {
struct SteppedManager : InputManager {
    using InputManager::Update;  // the frame step, called directly
};

// Builds 24 axes in a cycle of six: three digital, one button, one mouse and one analog. That
// makes 12 digital axes and four of each other kind. The player number also selects the joystick
// of the analog ones.
std::shared_ptr<InputConfiguration> Player(int n) {
    auto c = std::make_shared<InputConfiguration>("Player" + std::to_string(n));
    for (int i = 0; i < 24; ++i) {
        auto a = std::make_shared<AxisConfiguration>("Axis" + std::to_string(i));
        switch (i % 6) {
            case 0:
            case 1:
            case 2:
                a->type = InputType::DigitalAxis;
                // Spreads the positive keys over the letters: axis 7 gets the key seven places
                // after A.
                a->positive = static_cast<KeyCode>(static_cast<int>(KeyCode::A) + i % 26);
                a->negative = KeyCode::Space;
                break;
            case 3:
                a->type = InputType::Button;
                a->positive = KeyCode::Mouse0;
                break;
            case 4:
                a->type = InputType::MouseAxis;
                // The indices that arrive here are 4, 10, 16 and 22, and each leaves a remainder
                // of 1.
                a->axis = i % 3;
                break;
            default:
                a->type = InputType::AnalogButton;
                a->joystick = n;
                a->axis = i % 28;
                break;
        }
        c->axes.push_back(a);
    }
    return c;
}

struct Bullet : Utility::UPoolObject {};
}  // namespace

static void BM_InputFrameStep(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::ResetEngine();
    engine::GameObject* go = engine::GameObject::Create("InputManager");
    // The object stays inactive while it is configured, so the players and defaults are in place
    // when it is activated.
    go->SetActive(false);
    auto* m = go->AddComponent<SteppedManager>();
    m->SetInputConfigurations({Player(0), Player(1), Player(2), Player(3)});
    m->playerOneDefault = "Player0";
    m->playerTwoDefault = "Player1";
    m->playerThreeDefault = "Player2";
    m->playerFourDefault = "Player3";
    go->SetActive(true);
    engine::GameObject::Create("Controller")->AddComponent<StandaloneController>();
    engine::Input::Scripted().PressKey(KeyCode::D);
    engine::World::Get().Frame(1 / 60.f);
    static const char* names[] = {"Axis0", "Axis1", "Axis3", "Axis4", "Axis5", "Axis9", "Axis10", "Axis23"};
    float sink = 0;
    long before = allocations.load();
    for (auto _ : state) {
        m->Update();
        for (int q = 0; q < 200; ++q) {
            // The list has an even length, so a name's position fixes its query: Axis0, Axis3,
            // Axis5 and Axis10 are read as buttons, the other four as axes. Each name is asked 25
            // times a frame.
            const char* n = names[q % 8];
            sink += q % 2 ? UInput::GetAxis(n) : static_cast<float>(UInput::GetButton(n));
        }
    }
    benchmark::DoNotOptimize(sink);
    state.counters["allocs/frame"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
    engine::ResetEngine();
}
BENCHMARK(BM_InputFrameStep)->Unit(benchmark::kMicrosecond);

static void BM_PoolRoundTrip(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::ResetEngine();
    Utility::UPoolManager::ForgetDestroyedForTests();
    engine::Templates::Register("Prefabs/Bench/Bullet", [] {
        engine::GameObject* b = engine::GameObject::Create("Bullet");
        b->AddComponent<Bullet>();
        return b;
    });
    Utility::UPoolManager* pool = Utility::UPoolManager::Instance();
    // One round trip before timing leaves a Bullet in the pool for the loop to take.
    pool->PopOrCreate<Bullet>("Prefabs/Bench/Bullet")->Push();
    for (auto _ : state) {
        Bullet* b = pool->PopOrCreate<Bullet>("Prefabs/Bench/Bullet", {1, 2, 3}, glm::quat(1, 0, 0, 0));
        b->Push();
    }
    engine::ResetEngine();
}
BENCHMARK(BM_PoolRoundTrip)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
