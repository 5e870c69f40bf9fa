/*
 * Advances the scaled and unscaled clocks once per BeginFrame, and the fixed clock on each entry
 * into a fixed step.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

float Time::DeltaTime() { return inFixed_ ? kFixedStep : delta_; }
float Time::UnscaledDeltaTime() { return unscaledDelta_; }
double Time::TimeSinceStart() { return time_; }
double Time::UnscaledTimeSinceStart() { return unscaledTime_; }
float Time::FixedDeltaTime() { return kFixedStep; }
double Time::FixedTime() { return fixedTime_; }
float Time::TimeScale() { return timeScale_; }
void Time::SetTimeScale(float scale) { timeScale_ = std::max(0.f, scale); }
int64_t Time::FrameCount() { return frame_; }
bool Time::InFixedStep() { return inFixed_; }

void Time::BeginFrame(float unscaledDelta) {
    ++frame_;
    unscaledDelta_ = unscaledDelta;
    // The scale set before this call holds for the whole frame: 0.02 s at scale 0.5 adds 0.01 s.
    delta_ = unscaledDelta * timeScale_;
    unscaledTime_ += unscaledDelta;
    time_ += delta_;
}

void Time::SetInFixedStep(bool inFixed) {
    // Only a change from false to true counts, so consecutive steps need a false between them.
    if (inFixed && !inFixed_) fixedTime_ += kFixedStep;
    inFixed_ = inFixed;
}

void Time::Reset() {
    delta_ = unscaledDelta_ = 0;
    timeScale_ = 1;
    time_ = unscaledTime_ = fixedTime_ = 0;
    frame_ = 0;
    inFixed_ = false;
}

}  // namespace engine
