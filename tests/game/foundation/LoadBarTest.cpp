/*
 * Drives the loading-bar rule frame by frame through a real scene switch and checks the recorded
 * curve, then checks the percent text. The driver passes its own state to LoadBar::Step, which
 * moves nowProcess on, and logs both values after each call. The logs are static, so they outlast
 * the driver when the new scene replaces its own, and must be cleared before a run.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "foundation/LoadBar.h"
#include "support/HeadlessWorld.h"

namespace {
// Runs the bar rule every frame, starting the held load after `creepFrames`.
struct BarDriver : engine::Component {
    int creepFrames = 30;
    std::shared_ptr<engine::AsyncOperation> async;
    int nowProcess = 0;
    float value = 0, bar = 0;
    static inline std::vector<float> bars;
    static inline std::vector<int> shown;
    void Update() override {
        // Zero is met once, on the 30th update; later the counter is negative, so the load starts
        // a single time.
        if (--creepFrames == 0) {
            async = engine::SceneManager::LoadSceneAsync("Next");
            // The driver never lifts this hold, so the scene arrives only if Step does so.
            async->SetAllowSceneActivation(false);
        }
        bar = LoadBar::Step(async, nowProcess, value, bar);
        bars.push_back(bar);
        shown.push_back(nowProcess);
    }
};
}  // namespace

class LoadBarTest : public HeadlessWorld {};

TEST_F(LoadBarTest, CreepsThenClimbsOnePercentAFrameAndLetsTheSceneInAtFull) {
    BarDriver::bars.clear();
    BarDriver::shown.clear();
    engine::SceneManager::Register("Next", [](engine::Scene&) { engine::GameObject::Create("Arrived"); });
    engine::GameObject::Create("Driver")->AddComponent<BarDriver>();
    ASSERT_TRUE(StepUntil([] { return engine::SceneManager::ActiveSceneName() == "Next"; }, 400));
    const auto& bars = BarDriver::bars;
    const auto& shown = BarDriver::shown;
    ASSERT_GE(bars.size(), 130u);
    // Index 28 is the 29th update, the last one with no load yet.
    EXPECT_FLOAT_EQ(bars[28], 29 * LoadBar::kCreep) << "creeps 0.005 a frame before the load";
    for (size_t i = 1; i < bars.size(); ++i) {
        EXPECT_GE(bars[i], bars[i - 1]) << "never backwards, frame " << i;
        EXPECT_LE(shown[i] - shown[i - 1], 1) << "at most 1 % a frame";
    }
    EXPECT_EQ(shown.back(), 100);
    EXPECT_FLOAT_EQ(bars.back(), 1.f);
    // A second 100 would mean the driver ran another frame after the bar was full.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), 100), 1)
        << "the scene comes in the frame the bar is full";
}

TEST(LoadBarText, PercentIsTheShortestFloatText) {
    EXPECT_EQ(LoadBar::PercentText(1.f), "100%");
    EXPECT_EQ(LoadBar::PercentText(0.5f), "50%");
    EXPECT_EQ(LoadBar::PercentText(0.f), "0%");
}
