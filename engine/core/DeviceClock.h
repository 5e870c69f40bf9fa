// DeviceClock: the one place the engine reads "now" (device time, local and UTC). The system
// clock by default; once set (`--clock`, tests) it starts at that instant and runs on with the
// loop's unscaled time (in whole milliseconds), so a headless run sees the same dates every time.
#pragma once
#include <cstdint>

namespace engine {

class DeviceClock {
public:
    // 100 ns ticks from 0001-01-01 00:00 (the DateTime count).
    static int64_t LocalTicks();
    static int64_t UtcTicks();

    // Starts the clock at a local instant; from here it advances with unscaled time.
    static void Set(int64_t localTicks);
    // Moves the set clock by `seconds` (negative goes back); a system clock becomes a set one.
    static void Shift(double seconds);
    // Back to the system clock.
    static void UseSystem();
    static bool IsSet() { return set_; }

private:
    static int64_t SystemLocalTicks(int64_t* utcOffsetTicks);
    static inline bool set_ = false;
    static inline int64_t startTicks_ = 0;      // local ticks at the moment of Set
    static inline int64_t utcOffsetTicks_ = 0;  // local − UTC, taken when set
    static inline double unscaledAtSet_ = 0;
};

}  // namespace engine
