// The device clock: a set start instant runs on with unscaled frame time, shifts move it, and
// the dates it gives saturate inside years 1 to 9999 and read back.
#include <gtest/gtest.h>

#include "engine/core/DeviceClock.h"
#include "engine/core/Time.h"
#include "engine/io/DateTime.h"
#include "support/HeadlessWorld.h"

using namespace engine;

using DeviceClockTest = HeadlessWorld;

TEST_F(DeviceClockTest, StartsAtTheSetInstantAndAdvancesWithUnscaledTime) {
    SetClock("2024-05-01T08:00:00");
    EXPECT_EQ(DateTime::Now().ToIso(), "2024-05-01T08:00:00");
    Time::SetTimeScale(0);  // a paused game still sees the device time move
    Step(60);
    EXPECT_EQ(DateTime::Now().ToIso(), "2024-05-01T08:00:01");
    Time::SetTimeScale(1);
    Step(120);
    EXPECT_EQ(DateTime::Now().ToIso(), "2024-05-01T08:00:03");
    DateTime utc = DateTime::UtcNow();
    Step(60);
    EXPECT_EQ(DateTime::UtcNow().SecondsSince(utc), 1.0);
    // `clock -S` can put "now" before a stamp the game took.
    DateTime stamp = DateTime::Now();
    DeviceClock::Shift(-3600);
    EXPECT_EQ(DateTime::Now().SecondsSince(stamp), -3600.0);
    DeviceClock::Shift(86400);
    EXPECT_EQ(DateTime::Now().ToIso(), "2024-05-02T07:00:04");
}

TEST_F(DeviceClockTest, SaturatesAtYearOneAndYear9999) {
    SetClock("0001-01-01T00:10:00");
    DeviceClock::Shift(-3000);  // fifty minutes before the first day
    EXPECT_EQ(DateTime::Now().ToIso(), "0001-01-01T00:00:00");
    SetClock("9999-12-31T23:59:00");
    DeviceClock::Shift(1e12);
    EXPECT_EQ(DateTime::Now(), DateTime::MaxValue());
    Step(10);
    EXPECT_EQ(DateTime::Now(), DateTime::MaxValue());

    DateTime first = DateTime::FromParts(1, 1, 1, 0, 10, 0);
    struct Case {
        DateTime got;
        const char* iso;
    };
    const Case cases[] = {
        {first.AddSeconds(-3000), "0001-01-01T00:00:00"},
        {first.AddDays(-1e9), "0001-01-01T00:00:00"},
        {first.AddSeconds(-INFINITY), "0001-01-01T00:00:00"},
        {first.AddDays(1e12), "9999-12-31T23:59:59.9999999"},
        {DateTime::FromTicks(-5), "0001-01-01T00:00:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.got.ToIso(), c.iso);
        EXPECT_EQ(DateTime::Parse(c.got.ToIso()), c.got) << c.iso;
    }
}

TEST_F(DeviceClockTest, TheSystemClockIsTheDefault) {
    EXPECT_FALSE(DeviceClock::IsSet());
    EXPECT_GE(DateTime::Now().Year(), 2024);
    SetClock("2000-01-01T00:00:00");
    EXPECT_TRUE(DeviceClock::IsSet());
    DeviceClock::UseSystem();
    EXPECT_GE(DateTime::Now().Year(), 2024);
}
