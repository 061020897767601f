/*
 * Maps between calendar fields and a single tick count. FromDate turns the fields into a day
 * number plus time of day, and the getters split the ticks back into those two parts and let
 * std::chrono supply the Gregorian calendar. Division rounds down throughout, so ticks before day
 * 0 still give a time of day that is not negative.
 */
#include "engine/io/DateTime.h"

#include <chrono>

namespace engine {

namespace {

using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::year_month_day;

// Day 0 is 0001-01-01.
const sys_days kFirstDay = sys_days(std::chrono::year(1) / 1 / 1);

// C++ division rounds toward zero, so 1 is taken off when there is a remainder and the signs
// differ: -1 / 12 gives -1, and FloorMod then gives 11.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

int64_t FloorMod(int64_t a, int64_t b) {
    return a - FloorDiv(a, b) * b;
}

year_month_day Civil(int64_t dayNumber) {
    return year_month_day(kFirstDay + days(dayNumber));
}

}  // namespace

DateTime DateTime::FromDate(int year, int month, int day, int hour, int minute, int second) {
    // Counting months from zero lets the year carry: 2023 with month 13 is 2023 * 12 + 12 = 24288,
    // which splits into year 2024, remainder 0, so January.
    const int64_t monthIndex = int64_t{year} * 12 + (month - 1);
    const auto ymd = std::chrono::year(static_cast<int>(FloorDiv(monthIndex, 12))) /
                     std::chrono::month(static_cast<unsigned>(FloorMod(monthIndex, 12) + 1)) / 1;
    // The day is added as an offset from the 1st, so day 0 lands on the last day of the month
    // before.
    const int64_t dayNumber = (sys_days(ymd) - kFirstDay).count() + (day - 1);
    return DateTime(dayNumber * TimeSpan::kTicksPerDay + hour * TimeSpan::kTicksPerHour +
                    minute * TimeSpan::kTicksPerMinute + second * TimeSpan::kTicksPerSecond);
}

int64_t DateTime::DayNumber() const {
    return FloorDiv(ticks_, TimeSpan::kTicksPerDay);
}

int64_t DateTime::TicksIntoDay() const {
    return FloorMod(ticks_, TimeSpan::kTicksPerDay);
}

int DateTime::Year() const {
    return static_cast<int>(Civil(DayNumber()).year());
}

int DateTime::Month() const {
    return static_cast<int>(static_cast<unsigned>(Civil(DayNumber()).month()));
}

int DateTime::Day() const {
    return static_cast<int>(static_cast<unsigned>(Civil(DayNumber()).day()));
}

int DateTime::Hour() const {
    return static_cast<int>(TicksIntoDay() / TimeSpan::kTicksPerHour);
}

int DateTime::Minute() const {
    // At 01:30 this is 90 whole minutes, and 90 % 60 leaves 30.
    return static_cast<int>(TicksIntoDay() / TimeSpan::kTicksPerMinute % 60);
}

int DateTime::Second() const {
    return static_cast<int>(TicksIntoDay() / TimeSpan::kTicksPerSecond % 60);
}

DateTime DateTime::Date() const {
    return DateTime(ticks_ - TicksIntoDay());
}

}  // namespace engine
