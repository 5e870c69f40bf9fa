// UI cost per frame: the layout pass and pointer events over a screen of widgets, and a
// recycling list scrolled through a long list.
#include <benchmark/benchmark.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"

using namespace engine;

// A lobby-sized screen on a fresh world: `n` labelled buttons in a grid. Returns the canvas.
static GameObject* ButtonScreen(int64_t n) {
    Log::SetEcho(false);
    engine::ResetEngine();
    Screen::SetSize(1280, 720);
    GameObject* canvas = UIFactory::CreateCanvas("UICanvas")->GetGameObject();
    GameObject* grid = UIFactory::CreateRect("Grid", canvas, {1280, 720});
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->cellSize = {60, 30};
    for (int64_t i = 0; i < n; ++i) UIFactory::CreateButton("B" + std::to_string(i), grid, "Buy");
    return canvas;
}

// The button screen with one finger held down and moving.
static void BM_FrameWithButtons(benchmark::State& state) {
    ButtonScreen(state.range(0));
    Input::Scripted().BeginTouch(0, {10, 10});
    World::Get().Frame(1 / 60.f);
    float x = 10;
    for (auto _ : state) {
        x = x > 1200 ? 10 : x + 3;
        Input::Scripted().MoveTouch(0, {x, 300});
        World::Get().Frame(1 / 60.f);
    }
    engine::ResetEngine();
}
BENCHMARK(BM_FrameWithButtons)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

// The same screen with no input: nothing changes from frame to frame, or (with 1) one label's
// text does every frame, as a countdown's would.
static void BM_StaticButtons(benchmark::State& state) {
    GameObject* canvas = ButtonScreen(100);
    Text* clock = UIFactory::CreateText("Clock", canvas, "0", {200, 40});
    for (int i = 0; i < 3; ++i) World::Get().Frame(1 / 60.f);
    int tick = 0;
    for (auto _ : state) {
        if (state.range(0)) clock->SetText(std::to_string(++tick));
        World::Get().Frame(1 / 60.f);
    }
    engine::ResetEngine();
}
BENCHMARK(BM_StaticButtons)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A 500-row list scrolled by a fixed amount every frame.
static void BM_RecyclingListScroll(benchmark::State& state) {
    Log::SetEcho(false);
    engine::ResetEngine();
    Screen::SetSize(1280, 720);
    Templates::Register("Bench/Row", [] {
        Image* row = UIFactory::CreateImage("Row", nullptr, {300, 60});
        UIFactory::CreateText("Label", row->GetGameObject(), "");
        return row->GetGameObject();
    });
    GameObject* canvas = UIFactory::CreateCanvas("UICanvas")->GetGameObject();
    ScrollRect* scroll = UIFactory::CreateScrollView("List", canvas, true, {300, 600});
    auto* list = scroll->GetGameObject()->AddComponent<RecyclingList>();
    list->AddRowTemplate("Row", "Bench/Row");
    list->Init(500, [](RecyclingList& l, int i) {
        RecyclingListRow* row = l.NewRow("Row");
        row->GetTransform()->Find("Label")->GetComponent<Text>()->SetText(std::to_string(i));
        return row;
    });
    float y = 0;
    for (auto _ : state) {
        y = y > 29000 ? 0 : y + 37;
        scroll->SetContentAnchoredPosition({0, y});
        World::Get().Frame(1 / 60.f);
    }
    state.counters["rowObjects"] = scroll->Content()->GetTransform()->ChildCount();
    engine::ResetEngine();
}
BENCHMARK(BM_RecyclingListScroll)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
