#pragma once

#include <compare>
#include <cstdint>

#include "engine/io/TimeSpan.h"

namespace engine {

// A local calendar date and time: ticks of 100 ns since 0001-01-01 00:00 in the proleptic
// Gregorian calendar, so 2000-01-01 00:00 is 630822816000000000. Meant for years 1 to 9999.
class DateTime {
public:
    constexpr DateTime() = default;
    static constexpr DateTime FromTicks(int64_t ticks) { return DateTime(ticks); }
    // Fields out of their range carry over the way mktime does: month 13 is January of the
    // next year, day 0 the last day of the previous month, second 60 the next minute.
    static DateTime FromDate(int year, int month, int day, int hour = 0, int minute = 0,
                             int second = 0);

    constexpr int64_t Ticks() const { return ticks_; }
    int Year() const;
    int Month() const;   // 1..12
    int Day() const;     // 1..31
    int Hour() const;    // 0..23
    int Minute() const;  // 0..59
    int Second() const;  // 0..59
    // Midnight at the start of the same day.
    DateTime Date() const;

    constexpr auto operator<=>(const DateTime&) const = default;
    constexpr TimeSpan operator-(DateTime other) const {
        return TimeSpan::FromTicks(ticks_ - other.ticks_);
    }
    constexpr DateTime operator+(TimeSpan span) const { return DateTime(ticks_ + span.Ticks()); }
    constexpr DateTime operator-(TimeSpan span) const { return DateTime(ticks_ - span.Ticks()); }
    constexpr DateTime& operator+=(TimeSpan span) {
        ticks_ += span.Ticks();
        return *this;
    }

private:
    constexpr explicit DateTime(int64_t ticks) : ticks_(ticks) {}
    int64_t DayNumber() const;
    int64_t TicksIntoDay() const;

    int64_t ticks_ = 0;
};

}  // namespace engine
