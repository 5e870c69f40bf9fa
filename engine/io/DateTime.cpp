/*
 * Converts between tick counts, calendar fields and ISO text, with a day number as the middle
 * step. FromParts and Parse turn a date into days and then ticks; Year, Month and Day each run the
 * reverse conversion on the whole days. Results pass through the clamping constructor, so they
 * stay within the supported range.
 */
#include "engine/io/DateTime.h"

#include <cmath>
#include <cstdio>

#include "engine/core/DeviceClock.h"

namespace engine {
namespace {
// Days from 0001-01-01 in the proleptic Gregorian calendar (civil-from-days algorithms).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March here, which puts the leap day last; January and February belong
    // to the year before.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted first to round down: -1 gives
    // era -1, not 0.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Days since 1 March: 1 March gives 0 and 1 January gives 306.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719162 = days from 0001-01-01 to 1970-01-01; the formula counts from 1970.
    return era * 146097 + static_cast<int64_t>(doe) - 719468 + 719162;
}

// The inverse of DaysFromCivil, with the same March-based years: day 0 gives 1 January of year 1.
void CivilFromDays(int64_t days, int& year, int& month, int& day) {
    int64_t z = days - 719162 + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // The corrections take out leap days, so the last day of a leap year stays in it: day 1460
    // gives (1460 - 1) / 365 = 3, not 4.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // Month 0 is March and 9 is December; 10 and 11 wrap to January and February, for which the
    // next line adds the year back.
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(static_cast<int64_t>(yoe) + era * 400 + (month <= 2));
}

// Takes exactly `n` digits, with no sign or space. `out` may hold a partial value after a failure.
bool Digits(std::string_view s, size_t pos, size_t n, int& out) {
    if (pos + n > s.size()) return false;
    out = 0;
    for (size_t i = pos; i < pos + n; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}

// `m` must be 1 to 12, since it indexes the table; Parse tests the month before calling this.
int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : days[m - 1];
}
}  // namespace

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second) {
    int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    // The time is simply added to the day, so hour 24 gives midnight of the next day. The 60LL
    // makes the sum 64-bit.
    return DateTime(days * kTicksPerDay + ((hour * 60LL + minute) * 60 + second) * kTicksPerSecond);
}

DateTime DateTime::Now() { return DateTime(DeviceClock::LocalTicks()); }
DateTime DateTime::UtcNow() { return DateTime(DeviceClock::UtcTicks()); }

int DateTime::Year() const {
    int y, m, d;
    CivilFromDays(ticks_ / kTicksPerDay, y, m, d);
    return y;
}
int DateTime::Month() const {
    int y, m, d;
    CivilFromDays(ticks_ / kTicksPerDay, y, m, d);
    return m;
}
int DateTime::Day() const {
    int y, m, d;
    CivilFromDays(ticks_ / kTicksPerDay, y, m, d);
    return d;
}

DateTime DateTime::AddSeconds(double seconds) const {
    // The span is checked in doubles so a huge or infinite one saturates instead of wrapping; it
    // is added in integers, since a double cannot hold today's tick count to the tick.
    double span = seconds * kTicksPerSecond;
    // NaN fails both comparisons below and would reach llround, so it leaves the time unchanged.
    if (std::isnan(span)) return *this;
    if (span <= static_cast<double>(-ticks_)) return DateTime(0);
    if (span >= static_cast<double>(kMaxTicks - ticks_)) return DateTime(kMaxTicks);
    return DateTime(ticks_ + std::llround(span));
}

std::string DateTime::ToIso() const {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", Year(), Month(), Day(), Hour(), Minute(),
                  Second());
    std::string out = buf;
    // Seven digits keep the leading zeros: 5,000,000 ticks print as ".5" and 1 tick as ".0000001".
    // As the fraction is not zero, the trimming stops at a digit.
    if (int64_t frac = ticks_ % kTicksPerSecond; frac != 0) {
        std::snprintf(buf, sizeof buf, ".%07lld", static_cast<long long>(frac));
        std::string f = buf;
        while (f.back() == '0') f.pop_back();
        out += f;
    }
    return out;
}

std::optional<DateTime> DateTime::Parse(std::string_view s) {
    int y, mo, d, h, mi, sec;
    // The length is tested first because the fixed positions after it are indexed directly.
    if (s.size() < 19 || s[4] != '-' || s[7] != '-' || (s[10] != 'T' && s[10] != ' ') || s[13] != ':' ||
        s[16] != ':')
        return std::nullopt;
    if (!Digits(s, 0, 4, y) || !Digits(s, 5, 2, mo) || !Digits(s, 8, 2, d) || !Digits(s, 11, 2, h) ||
        !Digits(s, 14, 2, mi) || !Digits(s, 17, 2, sec))
        return std::nullopt;
    // The month is checked before DaysInMonth uses it. 2023-02-29 is refused and 2024-02-29
    // accepted.
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h > 23 || mi > 59 || sec > 59)
        return std::nullopt;
    size_t pos = 19;
    int64_t frac = 0;
    if (pos < s.size() && s[pos] == '.') {
        ++pos;
        // The first digit is worth 1,000,000 ticks, so ".25" adds 2,000,000 and 500,000. After
        // seven digits the scale is 0 and further ones add nothing.
        int64_t scale = kTicksPerSecond / 10;
        size_t start = pos;
        while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
            frac += (s[pos] - '0') * scale;
            scale /= 10;
            ++pos;
        }
        if (pos == start) return std::nullopt;
    }
    // The rest must be empty or a complete zone, so other trailing text fails the parse.
    std::string_view zone = s.substr(pos);
    int zh, zm;
    bool zoneOk = zone.empty() || zone == "Z" ||
                  (zone.size() == 6 && (zone[0] == '+' || zone[0] == '-') && Digits(zone, 1, 2, zh) &&
                   zone[3] == ':' && Digits(zone, 4, 2, zm));
    if (!zoneOk) return std::nullopt;
    return DateTime(FromParts(y, mo, d, h, mi, sec).ticks_ + frac);
}

}  // namespace engine
