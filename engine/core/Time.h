// Clocks of the frame loop. Scaled time stops at time scale 0; unscaled time always runs.
#pragma once
#include <cstdint>

namespace engine {

class Time {
public:
    // Scaled delta of this frame (the fixed step length inside fixed steps).
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static double TimeSinceStart();          // scaled
    static double UnscaledTimeSinceStart();  // unscaled
    static float FixedDeltaTime();
    // Scaled time counted in whole fixed steps: the start of the current (or last) fixed step.
    static double FixedTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static int64_t FrameCount();
    static bool InFixedStep();

    // Frame loop only.
    static void BeginFrame(float unscaledDelta);
    static void SetInFixedStep(bool inFixed);
    static void Reset();

private:
    static inline float delta_ = 0, unscaledDelta_ = 0, timeScale_ = 1;
    static inline double time_ = 0, unscaledTime_ = 0, fixedTime_ = 0;
    static inline int64_t frame_ = 0;
    static inline bool inFixed_ = false;
};

constexpr float kFixedStep = 0.02f;

}  // namespace engine
