#pragma once
// Calendar dates and times of day (proleptic Gregorian, no time zone of their own) and the
// engine's wall clock.
//
// The wall clock: DateTime::Now() is the device's local date and time, read from the system,
// unless the running world's clock was set (SetNow: tests and the command line). A set clock
// starts at the given instant and runs on with the world's real time (Time::realtimeSinceStartup),
// so a headless run with a fixed frame time reads the same dates every time. The setting belongs
// to the running world: a new world reads the system clock again, and with no world SetNow does
// nothing.
//
// Arithmetic counts days in 64 bits (DaysSinceEpoch), so no date of any int year overflows it.
// Years outside int range that arithmetic would reach are saturated at the int limits.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct DateTime {
    int year = 1970;
    int month = 1;   ///< 1..12
    int day = 1;     ///< 1..DaysInMonth(year, month)
    int hour = 0;    ///< 0..23
    int minute = 0;  ///< 0..59
    int second = 0;  ///< 0..59 (no leap seconds)

    // -- The wall clock -------------------------------------------------------------------------

    /// The local date and time: the running world's set clock, else the system's.
    static DateTime Now();
    /// Today at midnight (Now().Date()).
    static DateTime Today() { return Now().Date(); }
    /// The running world's clock reads `now` from this moment on and runs on with real time.
    /// An invalid `now` is refused with an error log (the clock keeps what it had); no world:
    /// nothing.
    static void SetNow(const DateTime& now);
    /// The running world's clock follows the system again.
    static void ResetNow();
    /// Is the running world's clock set?
    static bool isNowSet();

    // -- Calendar -------------------------------------------------------------------------------

    static bool IsLeapYear(std::int64_t year);
    /// 28..31; 0 for a month outside 1..12.
    static int DaysInMonth(std::int64_t year, int month);
    /// Is (year, month, day) a date of the calendar (30 February is not)?
    static bool IsValidDate(std::int64_t year, int month, int day);
    /// A valid date with a time of day in range.
    bool IsValid() const;

    /// Days from 1970-01-01 to this date (negative before it); the time of day is ignored.
    std::int64_t DaysSinceEpoch() const;
    /// The date `days` after 1970-01-01, at midnight.
    static DateTime FromDaysSinceEpoch(std::int64_t days);

    /// The same day at midnight.
    DateTime Date() const { return DateTime{year, month, day, 0, 0, 0}; }
    /// Moves by whole days; the time of day stays.
    DateTime AddDays(std::int64_t days) const;
    /// Moves by whole months, keeping the day of the month and lowering it to the last day of
    /// the month reached where that month is shorter (31 March - 1 month = 28 or 29 February).
    DateTime AddMonths(std::int64_t months) const;
    /// AddMonths(12 * years).
    DateTime AddYears(std::int64_t years) const;
    /// Moves by seconds across days (no time zone, no daylight saving).
    DateTime AddSeconds(std::int64_t seconds) const;

    /// Reads "YYYY-MM-DDTHH:MM:SS": four-digit year from 0001, two digits for every other
    /// field, a valid date and time. Anything else (spaces, signs, a missing field, 24:00:00,
    /// 2021-02-29) is null.
    static std::optional<DateTime> Parse(std::string_view text);
    /// "YYYY-MM-DDTHH:MM:SS" (the year with at least four digits).
    std::string ToString() const;

    auto operator<=>(const DateTime&) const = default;
};

}  // namespace engine
