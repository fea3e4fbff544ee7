// The wall clock (system or set per world, running on with real time) and calendar arithmetic.
#include <gtest/gtest.h>

#include <ctime>
#include <limits>

#include "engine/core/DateTime.h"
#include "tests/engine/core/CoreTestTypes.h"

namespace coretest {
namespace {

using namespace engine;

using DateTimeTest = CoreTest;

// Also used to build dates that do not exist, such as 2021-02-29, as input for the validity
// checks.
DateTime D(int y, int m, int d, int hh = 0, int mm = 0, int ss = 0) { return DateTime{y, m, d, hh, mm, ss}; }

TEST_F(DateTimeTest, ASetClockRunsOnWithRealTimeAndANewWorldReadsTheSystemAgain) {
    EXPECT_FALSE(DateTime::isNowSet());
    DateTime::SetNow(D(2020, 3, 9, 23, 59, 58));
    EXPECT_TRUE(DateTime::isNowSet());
    EXPECT_EQ(DateTime::Now(), D(2020, 3, 9, 23, 59, 58));
    Step(50);  // 1 s of frames
    EXPECT_EQ(DateTime::Now(), D(2020, 3, 9, 23, 59, 59));
    Time::SetTimeScale(0);  // the wall clock follows real time, not game time
    // With the second stepped above, 2.5 s have passed since 23:59:58. That is half a second past
    // midnight, and the fraction does not show in the whole seconds.
    AdvanceRealTime(1.5);
    EXPECT_EQ(DateTime::Now(), D(2020, 3, 10, 0, 0, 0));
    EXPECT_EQ(DateTime::Today(), D(2020, 3, 10));

    // A bad date keeps the clock as it was.
    DateTime::SetNow(D(2021, 2, 29));
    EXPECT_TRUE(HasLog("not a valid date", LogType::Error));
    EXPECT_EQ(DateTime::Today(), D(2020, 3, 10));

    // The old world is destroyed before the new one is built; assigning directly would have both
    // alive for a moment.
    world.reset();
    world = std::make_unique<World>();
    EXPECT_FALSE(DateTime::isNowSet());
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    const DateTime now = DateTime::Now();
    EXPECT_TRUE(now.IsValid());
    // One day of slack is allowed because midnight may pass between std::time and DateTime::Now.
    // The tm fields count years from 1900 and months from 0, hence the offsets.
    EXPECT_LE(
        std::abs(now.DaysSinceEpoch() - D(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday).DaysSinceEpoch()), 1);

    // Within one world, ResetNow alone must also give the clock back to the system.
    DateTime::SetNow(D(2001, 2, 28));
    DateTime::ResetNow();
    EXPECT_FALSE(DateTime::isNowSet());
}

TEST_F(DateTimeTest, CalendarRules) {
    struct Case {
        int y, m, d;
        bool valid;
    };
    // The two century years differ on purpose: 2000 divides by 400 and is a leap year, 1900
    // divides only by 100 and is not.
    const Case cases[] = {
        {2000, 2, 29, true},  {1900, 2, 29, false}, {2019, 2, 29, false}, {2020, 2, 30, false},
        {2021, 4, 31, false}, {2021, 6, 31, false}, {2021, 9, 31, false}, {2021, 11, 31, false},
        {2021, 12, 31, true}, {2021, 13, 1, false}, {2021, 0, 1, false},  {2021, 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(D(c.y, c.m, c.d).ToString());
        EXPECT_EQ(DateTime::IsValidDate(c.y, c.m, c.d), c.valid);
    }
    EXPECT_EQ(D(1970, 1, 1).DaysSinceEpoch(), 0);
    // Two days apart, because 29 February 2000 lies between them.
    EXPECT_EQ(D(2000, 3, 1).DaysSinceEpoch() - D(2000, 2, 28).DaysSinceEpoch(), 2);
    // Days before the epoch count downwards from -1, so the last day of 1969 must not collapse
    // onto day 0.
    EXPECT_EQ(D(1969, 12, 31).DaysSinceEpoch(), -1);
    // Every day of four centuries round-trips through the day count, one day apart.
    std::int64_t previous = D(1899, 12, 31).DaysSinceEpoch();
    // 400 years are one full Gregorian cycle, so each leap rule occurs: 2000 is a leap year, while
    // 1900, 2100 and 2200 are not.
    for (int y = 1900; y < 2300; ++y)
        for (int m = 1; m <= 12; ++m)
            for (int d = 1; d <= DateTime::DaysInMonth(y, m); ++d) {
                const std::int64_t n = D(y, m, d).DaysSinceEpoch();
                ASSERT_EQ(n, previous + 1) << D(y, m, d).ToString();
                ASSERT_EQ(DateTime::FromDaysSinceEpoch(n), D(y, m, d));
                previous = n;
            }
    // The largest int years still count in 64 bits.
    const int big = std::numeric_limits<int>::max();
    EXPECT_EQ(DateTime::FromDaysSinceEpoch(D(big, 12, 31).DaysSinceEpoch()), D(big, 12, 31));
    // The bound is about 7.8e11 days, far beyond 32 bits. The leap days of two billion years
    // outweigh the 1970 years missing before the epoch, so the count is still larger.
    EXPECT_GT(D(big, 1, 1).DaysSinceEpoch(), std::int64_t{big} * 365);
}

TEST_F(DateTimeTest, MovingByMonthsAndYearsLowersTheDayToTheMonthsLast) {
    struct Case {
        DateTime from;
        std::int64_t months;
        DateTime to;
    };
    // The day is only ever lowered, never raised back: 2001-02-28 less 12 months stays on the 28th
    // although February 2000 has a 29th. Thirteen months back from January 2020 crosses two year
    // ends and lands in December 2018.
    const Case cases[] = {
        {D(2020, 3, 31), -1, D(2020, 2, 29)},   {D(2021, 3, 31), -1, D(2021, 2, 28)},
        {D(2020, 1, 31), 1, D(2020, 2, 29)},    {D(2020, 12, 15), 1, D(2021, 1, 15)},
        {D(2020, 1, 15), -13, D(2018, 12, 15)}, {D(2000, 2, 29), 12, D(2001, 2, 28)},
        {D(2001, 2, 28), -12, D(2000, 2, 28)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from.ToString() + " + " + std::to_string(c.months));
        EXPECT_EQ(c.from.AddMonths(c.months), c.to);
    }
    EXPECT_EQ(D(2000, 2, 29).AddYears(1), D(2001, 2, 28));
    EXPECT_EQ(D(2020, 3, 1).AddDays(-1), D(2020, 2, 29));
    // One second carries through minute, hour, day, month and year, and the next line borrows back
    // through all of them.
    EXPECT_EQ(D(2020, 12, 31, 23, 59, 59).AddSeconds(1), D(2021, 1, 1));
    EXPECT_EQ(D(2021, 1, 1).AddSeconds(-1), D(2020, 12, 31, 23, 59, 59));
    // Far moves saturate at the int years instead of wrapping.
    EXPECT_EQ(D(2020, 1, 1).AddYears(std::numeric_limits<std::int64_t>::max()).year,
              std::numeric_limits<int>::max());
    EXPECT_EQ(D(2020, 1, 1).AddDays(std::numeric_limits<std::int64_t>::min()).year,
              std::numeric_limits<int>::min());
}

TEST_F(DateTimeTest, ParseTakesOnlyTheFullFormAndRealDates) {
    ASSERT_TRUE(DateTime::Parse("2020-03-10T08:05:09"));
    EXPECT_EQ(*DateTime::Parse("2020-03-10T08:05:09"), D(2020, 3, 10, 8, 5, 9));
    EXPECT_EQ(DateTime::Parse("2020-03-10T08:05:09")->ToString(), "2020-03-10T08:05:09");
    // Most entries are one small step away from the valid form. "+020" and "20 0" are there
    // because common number parsers accept a sign or stop at a space, so each position must be
    // checked as a digit. Second 60 is refused, and so is year 0000, although AddDays can reach
    // years below it.
    for (const char* bad :
         {"", "2020-03-10", "2020-03-10 08:05:09", "2020-3-10T08:05:09", "2021-02-29T00:00:00",
          "2020-04-31T00:00:00", "2020-03-10T24:00:00", "2020-03-10T23:60:00", "2020-03-10T23:59:60",
          "0000-01-01T00:00:00", "+020-03-10T08:05:09", "2020-03-10T08:05:09Z", "2020-03-10t08:05:09",
          "20 0-03-10T08:05:09"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(DateTime::Parse(bad));
    }
}

}  // namespace
}  // namespace coretest
