// DateTime: a local wall-clock time (no zone) counted in 100 ns ticks from 0001-01-01 00:00,
// with ISO 8601 text ("2000-01-01T00:00:00", fractions when present) that reads back exactly.
// Arithmetic saturates at the first tick of year 1 and the last of year 9999.
#pragma once
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DateTime {
public:
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
    static constexpr int64_t kMaxTicks = 3'652'059 * kTicksPerDay - 1;  // 9999-12-31T23:59:59.9999999

    DateTime() = default;  // 0001-01-01 00:00:00
    // Nothing checks the parts here; use Parse for outside input.
    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static DateTime FromTicks(int64_t ticks) { return DateTime(ticks); }
    static DateTime MinValue() { return DateTime(0); }
    static DateTime MaxValue() { return DateTime(kMaxTicks); }
    // The device clock (DeviceClock), local time and UTC.
    static DateTime Now();
    static DateTime UtcNow();
    // Accepts "YYYY-MM-DDTHH:MM:SS[.fraction][Z|±HH:MM]" (a space for the "T" too); a zone suffix
    // is ignored, the wall-clock time is kept.
    static std::optional<DateTime> Parse(std::string_view text);

    int64_t Ticks() const { return ticks_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(ticks_ % kTicksPerDay / (3600 * kTicksPerSecond)); }
    int Minute() const {
        return static_cast<int>(ticks_ % (3600 * kTicksPerSecond) / (60 * kTicksPerSecond));
    }
    int Second() const { return static_cast<int>(ticks_ % (60 * kTicksPerSecond) / kTicksPerSecond); }
    // Midnight of the same day.
    DateTime Date() const { return DateTime(ticks_ - ticks_ % kTicksPerDay); }

    DateTime AddSeconds(double seconds) const;
    DateTime AddDays(double days) const { return AddSeconds(days * 86400.0); }
    // this − other, in seconds.
    double SecondsSince(const DateTime& other) const {
        return static_cast<double>(ticks_ - other.ticks_) / kTicksPerSecond;
    }

    std::string ToIso() const;

    auto operator<=>(const DateTime&) const = default;

private:
    explicit DateTime(int64_t ticks) : ticks_(ticks < 0 ? 0 : ticks > kMaxTicks ? kMaxTicks : ticks) {}
    int64_t ticks_ = 0;
};

}  // namespace engine
