// Trace lines reach standard output with the frame and time, whatever the log switch says.
#include <gtest/gtest.h>

#include "engine/core/Trace.h"
#include "support/HeadlessWorld.h"

using namespace engine;

using TraceTest = HeadlessWorld;

TEST_F(TraceTest, PrintsWithTheLogSwitchedOffAndOnlyWhenTurnedOn) {
    Log::SetEnabled(false);
    Step(30);
    testing::internal::CaptureStdout();
    Trace("not yet");
    SetTraceEnabled(true);
    Trace("hero fired 3");
    SetTraceEnabled(false);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "trace: 30 0.500 hero fired 3\n");
}
