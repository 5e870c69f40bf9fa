#include "engine/core/DeviceClock.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "engine/core/Time.h"

namespace engine {
namespace {
constexpr int64_t kTicksPerSecond = 10'000'000;
// 1970-01-01 counted from 0001-01-01, in ticks.
constexpr int64_t kUnixEpochTicks = 719162LL * 86400 * kTicksPerSecond;
// The last tick of 9999-12-31; the clock never leaves years 1 to 9999.
constexpr int64_t kMaxTicks = 3652059LL * 86400 * kTicksPerSecond - 1;

int64_t Clamp(int64_t ticks) { return ticks < 0 ? 0 : ticks > kMaxTicks ? kMaxTicks : ticks; }
}  // namespace

int64_t DeviceClock::SystemLocalTicks(int64_t* utcOffsetTicks) {
    auto since = std::chrono::system_clock::now().time_since_epoch();
    int64_t utc = std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100 + kUnixEpochTicks;
    std::time_t t = static_cast<std::time_t>((utc - kUnixEpochTicks) / kTicksPerSecond);
    std::tm local{};
    localtime_r(&t, &local);
    int64_t offset = static_cast<int64_t>(local.tm_gmtoff) * kTicksPerSecond;
    if (utcOffsetTicks) *utcOffsetTicks = offset;
    return utc + offset;
}

int64_t DeviceClock::LocalTicks() {
    if (!set_) return SystemLocalTicks(nullptr);
    double elapsed = Time::UnscaledTimeSinceStart() - unscaledAtSet_;
    // A world reset restarts unscaled time; the clock then carries on from where it was.
    if (elapsed < 0) {
        unscaledAtSet_ = Time::UnscaledTimeSinceStart();
        elapsed = 0;
    }
    // Whole milliseconds: the float frame deltas do not sum to exact seconds (60 frames of 1/60 s
    // are 1.00000008 s), and dates the game writes should not carry that dust.
    return Clamp(startTicks_ + std::llround(elapsed * 1000.0) * (kTicksPerSecond / 1000));
}

int64_t DeviceClock::UtcTicks() {
    if (!set_) {
        int64_t offset = 0;
        int64_t local = SystemLocalTicks(&offset);
        return local - offset;
    }
    return Clamp(LocalTicks() - utcOffsetTicks_);
}

void DeviceClock::Set(int64_t localTicks) {
    // The zone offset of the machine, taken once so the run's UTC stays in step with its local time.
    SystemLocalTicks(&utcOffsetTicks_);
    startTicks_ = Clamp(localTicks);
    unscaledAtSet_ = Time::UnscaledTimeSinceStart();
    set_ = true;
}

void DeviceClock::Shift(double seconds) {
    int64_t now = LocalTicks();
    // Checked in doubles, added in integers: a double cannot hold a tick count to the tick.
    double span = seconds * kTicksPerSecond;
    if (std::isnan(span)) span = 0;
    Set(span <= static_cast<double>(-now)              ? 0
        : span >= static_cast<double>(kMaxTicks - now) ? kMaxTicks
                                                       : now + std::llround(span));
}

void DeviceClock::UseSystem() { set_ = false; }

}  // namespace engine
