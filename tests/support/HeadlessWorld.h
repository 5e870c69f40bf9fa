// HeadlessWorld: a fresh engine per test with a temporary data folder and a fixed seed;
// Step() runs frames at the fixed headless delta.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/DeviceClock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/io/DateTime.h"
#include "engine/platform/Engine.h"

class HeadlessWorld : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ResetEngine();
        engine::Log::SetEcho(false);
        engine::Log::SetEnabled(true);
        engine::Log::ClearCaptured();
        engine::Random::Seed(1234);
        engine::Application::SetHeadless(true);
        engine::Application::ClearQuit();
        engine::DeviceClock::UseSystem();
        engine::SetTraceEnabled(false);
        auto base = std::filesystem::temp_directory_path() /
                    ("barricade-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        std::filesystem::remove_all(base);
        std::filesystem::create_directories(base);
        dataDir_ = base.string();
        engine::Application::SetPersistentDataPath(dataDir_);
    }
    void TearDown() override {
        engine::ResetEngine();
        engine::DeviceClock::UseSystem();
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
    // Runs `n` frames of `dt` unscaled seconds.
    void Step(int n = 1, float dt = 1.f / 60.f) {
        for (int i = 0; i < n; ++i) engine::World::Get().Frame(dt);
    }
    // Runs frames until `done` holds or `maxFrames` pass; returns whether it held.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 6000, float dt = 1.f / 60.f) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            engine::World::Get().Frame(dt);
        }
        return done();
    }
    // Starts the device clock at a local instant ("2024-05-01T08:00:00"); it runs on with the frames.
    void SetClock(const std::string& iso) {
        auto at = engine::DateTime::Parse(iso);
        ASSERT_TRUE(at) << iso;
        engine::DeviceClock::Set(at->Ticks());
    }
    const std::string& DataDir() const { return dataDir_; }

private:
    std::string dataDir_;
    static inline int counter_ = 0;
};
