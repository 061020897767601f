/*
 * Checks the engine's time types and its 64-bit integer text: dates to and from ticks, span
 * arithmetic and formatting, the manual and system clocks, and strict decimal parsing. A tick is
 * 100 nanoseconds, and dates count them from the start of year 1. Many tests walk a table of
 * cases, often with a trace that names the failing row. The manual clock moves only when told to,
 * so its results are exact, while the system clock is compared with the standard library's within
 * a tolerance. The system clock tests change the TZ variable of the whole process, so they take
 * their readings first, put the variable back and only then check them.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

#include "engine/io/DateTime.h"
#include "engine/io/Int64Text.h"
#include "engine/io/ManualClock.h"
#include "engine/io/SystemClock.h"
#include "engine/io/TimeSpan.h"

namespace engine {
namespace {

// The ends of the tick range. The negative end is one further from zero than the positive one, so
// it cannot be negated within 64 bits.
constexpr int64_t kInt64Max = std::numeric_limits<int64_t>::max();
constexpr int64_t kInt64Min = std::numeric_limits<int64_t>::min();

// One row serves both directions. For 1970 the ticks are 719,162 days of 864,000,000,000 ticks
// each, which gives 621355968000000000.
struct DateCase {
    int year, month, day, hour, minute, second;
    int64_t ticks;
};

// Tick values worked out independently of this code.
const DateCase kKnownDates[] = {
    {1, 1, 1, 0, 0, 0, 0},
    {1900, 3, 1, 0, 0, 0, 599317056000000000},
    {1970, 1, 1, 0, 0, 0, 621355968000000000},
    {2000, 1, 1, 0, 0, 0, 630822816000000000},
    {2019, 1, 1, 0, 0, 0, 636818976000000000},
    {2020, 2, 29, 12, 34, 56, 637185764960000000},
    {2023, 12, 31, 23, 59, 59, 638396639990000000},
    {9999, 12, 31, 23, 59, 59, 3155378975990000000},
};

TEST(DateTimeTest, KnownDatesHaveKnownTicksBothWays) {
    for (const DateCase& c : kKnownDates) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" +
                     std::to_string(c.day));
        EXPECT_EQ(DateTime::FromDate(c.year, c.month, c.day, c.hour, c.minute, c.second).Ticks(),
                  c.ticks);
        // Starts again from the table's ticks, not from the result above, so a mistake in one
        // direction cannot cancel one in the other.
        const DateTime t = DateTime::FromTicks(c.ticks);
        EXPECT_EQ(t.Year(), c.year);
        EXPECT_EQ(t.Month(), c.month);
        EXPECT_EQ(t.Day(), c.day);
        EXPECT_EQ(t.Hour(), c.hour);
        EXPECT_EQ(t.Minute(), c.minute);
        EXPECT_EQ(t.Second(), c.second);
    }
}

TEST(DateTimeTest, ComponentsRoundTripAcrossTheCalendar) {
    // Every day of a leap year and of the years around a century boundary, at a time of day that
    // uses every field.
    for (int year : {1899, 1900, 1999, 2000, 2001, 2024}) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= 31; ++day) {
                const DateTime t = DateTime::FromDate(year, month, day, 23, 58, 57);
                // FromDate carries surplus days into the next month: 30 February 2001 becomes 2
                // March, so its month differs from the one asked for and the day is skipped.
                if (t.Month() != month) continue;  // a day past the end of the month
                ASSERT_EQ(t.Year(), year);
                ASSERT_EQ(t.Day(), day) << year << "-" << month;
                ASSERT_EQ(t.Hour(), 23);
                ASSERT_EQ(t.Minute(), 58);
                ASSERT_EQ(t.Second(), 57);
            }
        }
    }
}

TEST(DateTimeTest, FieldsOutOfRangeCarryOver) {
    struct Case {
        DateTime given, expected;
    };
    // Month 13 is January of the next year and month 0 the December before. Day 0 is the last day
    // of the previous month, so 2019 and 2020 differ by the leap day. 1900 had no 29 February,
    // being a century year not divisible by 400. The second of -1 borrows through every field up
    // to the year.
    const Case cases[] = {
        {DateTime::FromDate(2019, 13, 1), DateTime::FromDate(2020, 1, 1)},
        {DateTime::FromDate(2019, 0, 1), DateTime::FromDate(2018, 12, 1)},
        {DateTime::FromDate(2019, 3, 0), DateTime::FromDate(2019, 2, 28)},
        {DateTime::FromDate(2020, 3, 0), DateTime::FromDate(2020, 2, 29)},
        {DateTime::FromDate(1900, 2, 29), DateTime::FromDate(1900, 3, 1)},
        {DateTime::FromDate(2019, 1, 31, 24), DateTime::FromDate(2019, 2, 1)},
        {DateTime::FromDate(2019, 1, 1, 0, 0, -1), DateTime::FromDate(2018, 12, 31, 23, 59, 59)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.given.Ticks(), c.expected.Ticks());
    }
}

TEST(DateTimeTest, DateIsMidnightOfTheSameDay) {
    // The extra 1234 ticks are less than a second, so Date has to drop the fraction as well as the
    // hours, minutes and seconds.
    const DateTime t = DateTime::FromDate(2019, 5, 6, 13, 14, 15) + TimeSpan::FromTicks(1234);
    EXPECT_EQ(t.Date(), DateTime::FromDate(2019, 5, 6));
    EXPECT_EQ(t.Date().Date(), t.Date());
    // One tick before midnight still belongs to the 6th: the time of day is cut off, not rounded.
    const DateTime lastTick = DateTime::FromDate(2019, 5, 7) - TimeSpan::FromTicks(1);
    EXPECT_EQ(lastTick.Date(), DateTime::FromDate(2019, 5, 6));
}

TEST(DateTimeTest, ArithmeticAndComparison) {
    const DateTime newYearsEve = DateTime::FromDate(2019, 12, 31, 22, 0, 0);
    // Three hours on from 22:00 crosses the day, the month and the year at once.
    const DateTime later = newYearsEve + TimeSpan::FromHours(3);
    EXPECT_EQ(later, DateTime::FromDate(2020, 1, 1, 1, 0, 0));
    EXPECT_EQ(later - newYearsEve, TimeSpan::FromHours(3));
    EXPECT_EQ(newYearsEve - later, -TimeSpan::FromHours(3));
    EXPECT_EQ(later - TimeSpan::FromHours(3), newYearsEve);
    EXPECT_LT(newYearsEve, later);
    EXPECT_GT(later, newYearsEve);
    EXPECT_NE(later, newYearsEve);
    EXPECT_EQ((DateTime::FromDate(2020, 3, 1) - DateTime::FromDate(2020, 2, 1)).Days(), 29);
}

TEST(ManualClockTest, ReadsWhatItIsSetToThroughTheClockInterface) {
    ManualClock manual(DateTime::FromDate(2019, 1, 31, 23, 59, 0));
    // The time is changed through the object and read through the base interface, as code that is
    // handed only a Clock would read it.
    const Clock& clock = manual;
    manual.Advance(TimeSpan::FromMinutes(2));
    EXPECT_EQ(clock.Now(), DateTime::FromDate(2019, 2, 1, 0, 1, 0));
    manual.Set(DateTime::FromDate(2000, 1, 1));
    EXPECT_EQ(clock.Now(), DateTime::FromDate(2000, 1, 1));
}

TEST(ManualClockTest, AZoneMoveShiftsTheLocalTimeOnlyAndTimePassingMovesTheSteadyTimeToo) {
    // The constructor takes local time and its offset, so 12:00 at +2 hours is 10:00 UTC.
    ManualClock clock(DateTime::FromDate(2024, 5, 1, 12, 0, 0), TimeSpan::FromHours(2));
    EXPECT_EQ(clock.UtcNow(), DateTime::FromDate(2024, 5, 1, 10, 0, 0));
    EXPECT_EQ(clock.UtcOffset(), TimeSpan::FromHours(2));
    // Changing the offset keeps UTC at 10:00, so local time becomes 03:00.
    clock.SetUtcOffset(-TimeSpan::FromHours(7));
    EXPECT_EQ(clock.Now(), DateTime::FromDate(2024, 5, 1, 3, 0, 0));
    EXPECT_EQ(clock.UtcNow(), DateTime::FromDate(2024, 5, 1, 10, 0, 0));
    // Uses the offset now in force: midnight at -7 hours is 07:00 UTC.
    EXPECT_EQ(clock.LocalToUtc(DateTime::FromDate(2024, 1, 1)), DateTime::FromDate(2024, 1, 1, 7));
    // Set takes local time too, so 03:00 becomes 10:00 UTC. Moving the wall clock is not time
    // passing, and the steady time stays at zero until Advance.
    clock.Set(DateTime::FromDate(2024, 4, 30, 3, 0, 0));
    EXPECT_EQ(clock.UtcNow(), DateTime::FromDate(2024, 4, 30, 10, 0, 0));
    EXPECT_EQ(clock.Steady(), TimeSpan());
    clock.Advance(TimeSpan::FromMinutes(5));
    EXPECT_EQ(clock.Steady(), TimeSpan::FromMinutes(5));
    EXPECT_EQ(clock.UtcNow(), DateTime::FromDate(2024, 4, 30, 10, 5, 0));
}

// The forward UTC: a clock set back counts as no time passed, the time the run goes on counts,
// and time already counted is not counted again when the clock is set forward once more.
TEST(ClockTest, ForwardUtcNeverGoesBackAndNeverCountsATimeTwice) {
    const DateTime t0 = DateTime::FromDate(2024, 5, 1, 10, 0, 0);
    // One row is a change of the wall clock followed by real time passing. The expected value is
    // the running total since t0, so the rows depend on their order.
    struct Step {
        const char* what;
        TimeSpan setBy;     // the player moves the wall clock by this
        TimeSpan passes;    // then this much time passes
        TimeSpan expected;  // forward UTC minus t0
    };
    const TimeSpan day = TimeSpan::FromDays(1);
    auto minutes = [](double n) { return TimeSpan::FromMinutes(n); };
    // After the clock is set back, the total holds at 5 minutes and then grows by the 10 that
    // pass. Setting the clock right brings the wall time to t0 plus 15 minutes, which is already
    // counted, so nothing is added. Only the last jump goes past the total, and it adds the whole
    // day.
    const Step steps[] = {
        {"a start", {}, {}, {}},
        {"time passes", {}, minutes(5), minutes(5)},
        {"the clock set back a day", -day, {}, minutes(5)},
        {"the run goes on behind the wall clock", {}, minutes(10), minutes(15)},
        {"the clock set right again", day, {}, minutes(15)},
        {"then time passes", {}, minutes(1), minutes(16)},
        {"the clock set forward a day", day, {}, day + minutes(16)},
    };
    ManualClock clock(t0);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // The wall clock is moved before time passes, so the minutes in a row are counted from the
        // new setting.
        clock.SetUtc(clock.UtcNow() + step.setBy);
        clock.Advance(step.passes);
        EXPECT_EQ(clock.ForwardUtcNow() - t0, step.expected);
    }
    // A time counted in an earlier run is a floor too.
    ManualClock next(t0);
    // The wall clock still reads t0, so the floor three hours ahead wins.
    EXPECT_EQ(next.ForwardUtcNow(t0 + TimeSpan::FromHours(3)), t0 + TimeSpan::FromHours(3));
    // The lower floor does not bring the result down: the clock keeps the highest time it has
    // returned.
    EXPECT_EQ(next.ForwardUtcNow(t0), t0 + TimeSpan::FromHours(3));
}

TEST(SystemClockTest, ReadsUtcAndPlacesLocalTimesByTheZonesRules) {
    const char* oldTz = std::getenv("TZ");
    // The text is copied because setenv may invalidate the pointer getenv returned. An empty
    // optional records that TZ was not set at all, which differs from its being set to an empty
    // text.
    const std::optional<std::string> savedTz =
        oldTz ? std::optional<std::string>(oldTz) : std::nullopt;
    // In this POSIX form the sign is reversed: CET-1 is one hour ahead of UTC. Summer time runs
    // from the last Sunday of March to the last Sunday of October. With the rules written out, no
    // zone database is needed.
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
    const SystemClock clock;
    const auto unixNow = std::chrono::system_clock::now().time_since_epoch();
    // The Unix epoch in ticks plus the nanoseconds since then, divided by 100 to make ticks.
    const int64_t expected =
        621355968000000000 +
        std::chrono::duration_cast<std::chrono::nanoseconds>(unixNow).count() / 100;
    const int64_t utc = clock.UtcNow().Ticks();
    const TimeSpan offset = clock.UtcOffset();
    // Winter and summer time of the same zone.
    const DateTime winter = clock.LocalToUtc(DateTime::FromDate(2024, 1, 15, 12, 0, 0));
    const DateTime summer = clock.LocalToUtc(DateTime::FromDate(2024, 7, 15, 12, 0, 0));
    const TimeSpan steadyBefore = clock.Steady();
    // TZ is removed again if it was not set before. The tzset call below makes the C library take
    // up the restored value.
    if (savedTz) {
        setenv("TZ", savedTz->c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
    // The two clocks are read one after the other, so they are allowed to differ by up to five
    // seconds.
    EXPECT_LT(std::llabs(utc - expected), 5 * TimeSpan::kTicksPerSecond);
    // The present offset depends on the season in which the test runs, so either is accepted. The
    // fixed dates above pin down each one: noon is 11:00 UTC in January and 10:00 in July.
    EXPECT_TRUE(offset == TimeSpan::FromHours(1) || offset == TimeSpan::FromHours(2))
        << offset.TotalHours();
    EXPECT_EQ(winter, DateTime::FromDate(2024, 1, 15, 11, 0, 0));
    EXPECT_EQ(summer, DateTime::FromDate(2024, 7, 15, 10, 0, 0));
    // Equality is allowed, since two close readings can fall on the same tick.
    EXPECT_GE(clock.Steady(), steadyBefore);
}

TEST(SystemClockTest, ReadsTheLocalTime) {
    // In UTC the local time is the Unix time moved to year 1.
    const char* oldTz = std::getenv("TZ");
    const std::optional<std::string> savedTz =
        oldTz ? std::optional<std::string>(oldTz) : std::nullopt;
    setenv("TZ", "UTC", 1);
    tzset();

    const auto unixNow = std::chrono::system_clock::now().time_since_epoch();
    const int64_t expected =
        621355968000000000 +
        std::chrono::duration_cast<std::chrono::nanoseconds>(unixNow).count() / 100;
    // Has to be read before TZ is restored, or the result would follow the machine's own zone.
    const int64_t read = SystemClock().Now().Ticks();

    if (savedTz) {
        setenv("TZ", savedTz->c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
    EXPECT_LT(std::llabs(read - expected), 5 * TimeSpan::kTicksPerSecond);
}

TEST(TimeSpanTest, TextForms) {
    // The standard text shows days and a seven-digit fraction only when they are not zero. The
    // shorter one leaves both out and keeps the sign, so 25 hours reads as 01:00:00.
    struct Case {
        TimeSpan span;
        const char* standard;
        const char* hms;
    };
    // The last term is 4 seconds and 5 ticks, which gives the 04.0000005 at the end of the text.
    const TimeSpan dayAndABit = TimeSpan::FromDays(1) + TimeSpan::FromHours(2) +
                                TimeSpan::FromMinutes(3) + TimeSpan::FromTicks(40'000'005);
    // Fractions are cut, not rounded: 86399.9 seconds stays at 23:59:59. The lowest value ends in
    // 8 where the highest ends in 7, so a formatter that simply negated it would overflow.
    const Case cases[] = {
        {TimeSpan(), "00:00:00", "00:00:00"},
        {TimeSpan::FromSeconds(90), "00:01:30", "00:01:30"},
        {TimeSpan::FromHours(25), "1.01:00:00", "01:00:00"},
        {TimeSpan::FromSeconds(-90), "-00:01:30", "-00:01:30"},
        {TimeSpan::FromSeconds(1.5), "00:00:01.5000000", "00:00:01"},
        {TimeSpan::FromTicks(1), "00:00:00.0000001", "00:00:00"},
        {TimeSpan::FromSeconds(86399.9), "23:59:59.9000000", "23:59:59"},
        {-dayAndABit, "-1.02:03:04.0000005", "-02:03:04"},
        {TimeSpan::FromDays(400), "400.00:00:00", "00:00:00"},
        {TimeSpan::FromTicks(kInt64Max), "10675199.02:48:05.4775807", "02:48:05"},
        {TimeSpan::FromTicks(kInt64Min), "-10675199.02:48:05.4775808", "-02:48:05"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.standard);
        EXPECT_EQ(c.span.ToString(), c.standard);
        EXPECT_EQ(c.span.ToHms(), c.hms);
    }
}

TEST(TimeSpanTest, ComponentsAreTruncatedAndShareTheSign) {
    struct Case {
        TimeSpan span;
        int64_t days;
        int hours, minutes, seconds, milliseconds;
    };
    // 49 hours are 2 days and 1 hour. The 59.9996 seconds must give 59 and 999 milliseconds, not
    // round up to a full minute. Negated, each part keeps its size and changes sign, because the
    // cut is towards zero.
    const TimeSpan longOne =
        TimeSpan::FromHours(49) + TimeSpan::FromMinutes(59) + TimeSpan::FromSeconds(59.9996);
    const Case cases[] = {
        {TimeSpan(), 0, 0, 0, 0, 0},
        {TimeSpan::FromSeconds(90), 0, 0, 1, 30, 0},
        {longOne, 2, 1, 59, 59, 999},
        {-longOne, -2, -1, -59, -59, -999},
        {TimeSpan::FromMinutes(-90), 0, -1, -30, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.span.ToString());
        EXPECT_EQ(c.span.Days(), c.days);
        EXPECT_EQ(c.span.Hours(), c.hours);
        EXPECT_EQ(c.span.Minutes(), c.minutes);
        EXPECT_EQ(c.span.Seconds(), c.seconds);
        EXPECT_EQ(c.span.Milliseconds(), c.milliseconds);
    }
}

TEST(TimeSpanTest, ConversionsToAndFromUnits) {
    // Rounded to the nearest tick, so decimal fractions land where written.
    EXPECT_EQ(TimeSpan::FromSeconds(0.3).Ticks(), 3'000'000);
    // 0.3 has no exact binary form, so plain truncation could land one tick off on either side of
    // zero.
    EXPECT_EQ(TimeSpan::FromSeconds(-0.3).Ticks(), -3'000'000);
    EXPECT_EQ(TimeSpan::FromMinutes(1.5), TimeSpan::FromSeconds(90));
    EXPECT_EQ(TimeSpan::FromHours(0.5), TimeSpan::FromMinutes(30));
    EXPECT_EQ(TimeSpan::FromDays(1), TimeSpan::FromHours(24));
    // Not-a-number becomes an empty span, and values too large for 64 bits stop at the nearest
    // end. Converting either straight to an integer would be undefined behaviour.
    EXPECT_EQ(TimeSpan::FromSeconds(std::nan("")), TimeSpan());
    EXPECT_EQ(TimeSpan::FromSeconds(1e300).Ticks(), kInt64Max);
    EXPECT_EQ(TimeSpan::FromHours(-1e300).Ticks(), kInt64Min);

    const TimeSpan ninety = TimeSpan::FromSeconds(90);
    EXPECT_DOUBLE_EQ(ninety.TotalSeconds(), 90.0);
    EXPECT_DOUBLE_EQ(ninety.TotalMinutes(), 1.5);
    EXPECT_DOUBLE_EQ(ninety.TotalHours(), 0.025);
    // The totals keep the fraction and the sign, whereas Days would give only the whole -1.
    EXPECT_DOUBLE_EQ(TimeSpan::FromHours(-36).TotalDays(), -1.5);
}

TEST(Int64TextTest, ParsesStrictDecimalOnly) {
    struct Valid {
        const char* text;
        int64_t value;
    };
    const Valid valid[] = {
        {"0", 0},
        {"-0", 0},
        {"42", 42},
        {"007", 7},
        {"-636818976000000000", -636818976000000000},
        {"9223372036854775807", kInt64Max},
        {"-9223372036854775808", kInt64Min},
    };
    for (const Valid& c : valid) {
        SCOPED_TRACE(c.text);
        // Starts at a value that no row expects, so a parser that reports success without writing
        // is caught.
        int64_t out = 1;
        EXPECT_TRUE(ParseInt64(c.text, &out));
        EXPECT_EQ(out, c.value);
    }

    // Unlike strtoll, the parser takes no leading space or plus sign and no trailing text. The two
    // long numbers are one past either end of the range. The last entry is given its length, since
    // a plain literal would end at the zero byte and become a valid 1.
    const std::string invalid[] = {
        "",
        "-",
        "+1",
        " 1",
        "1 ",
        "1a",
        "0x10",
        "1e3",
        "1.0",
        "--1",
        "\xd9\xa1",  // ARABIC-INDIC DIGIT ONE
        "9223372036854775808",
        "-9223372036854775809",
        std::string("1\0", 2),
    };
    for (const std::string& text : invalid) {
        SCOPED_TRACE("\"" + text + "\"");
        int64_t out = 99;
        EXPECT_FALSE(ParseInt64(text, &out));
        EXPECT_EQ(out, 99) << "a rejected text must leave the output alone";
    }
}

TEST(Int64TextTest, TextRoundTrips) {
    for (int64_t value :
         {int64_t{0}, int64_t{-1}, int64_t{636818976000000000}, kInt64Max, kInt64Min}) {
        const std::string text = Int64ToString(value);
        EXPECT_EQ(text, std::to_string(value));
        int64_t back = 0;
        // Stops here on failure, as there would be no parsed value to compare.
        ASSERT_TRUE(ParseInt64(text, &back)) << text;
        EXPECT_EQ(back, value);
    }
}

}  // namespace
}  // namespace engine
