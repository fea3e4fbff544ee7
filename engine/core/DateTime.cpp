/*
 * Does calendar arithmetic on civil dates and keeps a wall clock that can be set for the running
 * world. Adding days or seconds goes through a count of days from 1970-01-01 and back, while
 * months and years are added as a count of months. Now() gives the system's local time until
 * SetNow stores an origin, and from then on that origin plus the whole seconds of realtime passed.
 * The arithmetic knows no time zones: each day has 86400 seconds.
 */
#include "engine/core/DateTime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
// Day counts are held within this (about 3 billion years either way, past every int year) so
// that no sum of them can overflow.
constexpr std::int64_t kDayLimit = std::int64_t{1} << 40;

// The running world's wall clock setting.
struct WallClock {
    std::optional<DateTime> origin;  // the set instant; none: the system clock
    double realtimeAtSet = 0;        // Time::realtimeSinceStartup() when it was set
};

// Floor division and modulo for negative numbers.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    // C++ division truncates toward zero, so one is taken off when a remainder is left and the
    // signs differ: -1 / 400 gives 0, corrected to -1, and FloorMod(-1, 400) is then 399.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}
std::int64_t FloorMod(std::int64_t a, std::int64_t b) { return a - FloorDiv(a, b) * b; }

int SaturatedYear(std::int64_t y) {
    return static_cast<int>(
        std::clamp<std::int64_t>(y, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Days from 1970-01-01 to a civil date (H. Hinnant's algorithm, on 64 bits).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    // Years are counted from March, so a leap day falls at the very end; January and February
    // belong to the year before.
    y -= m <= 2;
    const std::int64_t era = FloorDiv(y, 400);
    const std::int64_t yoe = y - era * 400;                                    // 0..399
    // (153 * n + 2) / 5 is the number of days before month n, with March as 0: April, n = 1, gives
    // 155 / 5 = 31.
    const std::int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;  // 0..365
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;            // 0..146096
    // A 400-year era has 146097 days, and 719468 is the count at 1970-01-01: 4 * 146097 + 135080 -
    // 719468 = 0.
    return era * 146097 + doe - 719468;
}

DateTime SystemNow() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    // tm counts years from 1900 and months from 0. A leap second may give 60, which IsValid()
    // would refuse, so it is held at 59.
    return DateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                    tm.tm_hour,        tm.tm_min,     std::min(tm.tm_sec, 59)};
}

// Does not check the length: at + count must lie within s, which Parse ensures by its size test.
// Signs and spaces fail.
bool Digits(std::string_view s, std::size_t at, std::size_t count, int& out) {
    out = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}

}  // namespace

DateTime DateTime::Now() {
    World* w = World::current();
    const WallClock* clock = w ? w->FindService<WallClock>() : nullptr;
    if (!clock || !clock->origin) return SystemNow();
    const double elapsed = std::max(0.0, Time::realtimeSinceStartup() - clock->realtimeAtSet);
    // Frame times add up in float steps: 50 frames of 0.02 s are a second, not 0.99999997 s.
    return clock->origin->AddSeconds(static_cast<std::int64_t>(std::floor(elapsed + 1e-6)));
}

void DateTime::SetNow(const DateTime& now) {
    WallClock* clock = World::CurrentService<WallClock>();
    if (!clock) return;
    if (!now.IsValid()) {
        Debug::LogError("DateTime::SetNow: " + now.ToString() + " is not a valid date and time");
        return;
    }
    // The origin and the realtime mark belong together, since Now() adds the time passed since the
    // mark to the origin.
    clock->origin = now;
    clock->realtimeAtSet = Time::realtimeSinceStartup();
}

void DateTime::ResetNow() {
    if (WallClock* clock = World::CurrentService<WallClock>()) clock->origin.reset();
}

bool DateTime::isNowSet() {
    World* w = World::current();
    const WallClock* clock = w ? w->FindService<WallClock>() : nullptr;
    return clock && clock->origin;
}

bool DateTime::IsLeapYear(std::int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DateTime::DaysInMonth(std::int64_t y, int m) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Zero days for a month out of range makes IsValidDate refuse every day in it.
    if (m < 1 || m > 12) return 0;
    return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

bool DateTime::IsValidDate(std::int64_t y, int m, int d) { return d >= 1 && d <= DaysInMonth(y, m); }

bool DateTime::IsValid() const {
    return IsValidDate(year, month, day) && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 &&
           second >= 0 && second < 60;
}

std::int64_t DateTime::DaysSinceEpoch() const { return DaysFromCivil(year, month, day); }

DateTime DateTime::FromDaysSinceEpoch(std::int64_t z) {
    // Clamped before the offset is added, so the sum cannot overflow. The offset moves day 0 to
    // March 1 of year 0.
    z = std::clamp(z, -kDayLimit, kDayLimit) + 719468;
    const std::int64_t era = FloorDiv(z, 146097);
    const std::int64_t doe = z - era * 146097;                                       // 0..146096
    // The corrections take out leap days so that dividing by 365 gives the year. For the last day,
    // 146096, this is (146096 - 100 + 4 - 1) / 365 = 399; without the final term it would be 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;  // 0..399
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);                // 0..365
    const std::int64_t mp = (5 * doy + 2) / 153;                                     // 0..11
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February go back to the following civil year, undoing the shift in
    // DaysFromCivil.
    const std::int64_t y = yoe + era * 400 + (m <= 2);
    return DateTime{SaturatedYear(y), m, d, 0, 0, 0};
}

DateTime DateTime::AddDays(std::int64_t days) const {
    DateTime out = FromDaysSinceEpoch(DaysSinceEpoch() + std::clamp(days, -kDayLimit, kDayLimit));
    // FromDaysSinceEpoch returns midnight, so the time of day has to be copied over.
    out.hour = hour;
    out.minute = minute;
    out.second = second;
    return out;
}

DateTime DateTime::AddMonths(std::int64_t months) const {
    // Far beyond any int year the count would overflow; such a move saturates anyway.
    months = std::clamp(months, -kDayLimit, kDayLimit);
    // Months count from 0 here so that years carry: December 2023 plus one is 24276 + 11 + 1 =
    // 24288, which is year 2024, month 0, or January.
    const std::int64_t total = static_cast<std::int64_t>(year) * 12 + (month - 1) + months;
    const std::int64_t y = FloorDiv(total, 12);
    DateTime out = *this;
    out.year = SaturatedYear(y);
    out.month = static_cast<int>(FloorMod(total, 12)) + 1;
    // Needs the new year and month first. January 31, 2023 plus one month is February 28, and one
    // more gives March 28, so steps do not add up to a single move.
    out.day = std::min(day, DaysInMonth(out.year, out.month));
    return out;
}

DateTime DateTime::AddYears(std::int64_t years) const {
    // 2^36 * 12 is three quarters of 2^40, so the product neither overflows nor reaches the clamp
    // in AddMonths.
    constexpr std::int64_t kLimit = std::int64_t{1} << 36;
    return AddMonths(std::clamp(years, -kLimit, kLimit) * 12);
}

DateTime DateTime::AddSeconds(std::int64_t seconds) const {
    // Both terms are below 86400, so at most one extra day carries over. For 00:00:10 minus 20
    // seconds, 10 + 86380 = 86390 with -1 day, which is 23:59:50 the day before.
    const std::int64_t inDay =
        FloorMod(std::int64_t{hour} * 3600 + std::int64_t{minute} * 60 + second, kSecondsPerDay) +
        FloorMod(seconds, kSecondsPerDay);
    const std::int64_t days =
        std::clamp(FloorDiv(seconds, kSecondsPerDay), -kDayLimit, kDayLimit) + inDay / kSecondsPerDay;
    const std::int64_t rest = inDay % kSecondsPerDay;
    DateTime out = FromDaysSinceEpoch(DaysSinceEpoch() + days);
    out.hour = static_cast<int>(rest / 3600);
    out.minute = static_cast<int>(rest / 60 % 60);
    out.second = static_cast<int>(rest % 60);
    return out;
}

std::optional<DateTime> DateTime::Parse(std::string_view s) {
    // The size is tested first, which keeps the fixed indices here and in Digits within the
    // string.
    if (s.size() != 19 || s[4] != '-' || s[7] != '-' || s[10] != 'T' || s[13] != ':' || s[16] != ':')
        return std::nullopt;
    DateTime t;
    if (!Digits(s, 0, 4, t.year) || !Digits(s, 5, 2, t.month) || !Digits(s, 8, 2, t.day) ||
        !Digits(s, 11, 2, t.hour) || !Digits(s, 14, 2, t.minute) || !Digits(s, 17, 2, t.second))
        return std::nullopt;
    // Year 0 needs its own test, since IsValid() accepts it.
    if (t.year < 1 || !t.IsValid()) return std::nullopt;
    return t;
}

std::string DateTime::ToString() const {
    char buf[64];
    // %04d is a minimum width: a year above 9999 prints longer, and Parse does not read it back.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
    return buf;
}

}  // namespace engine
