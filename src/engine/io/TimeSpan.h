#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace engine {

// A signed length of time in ticks of 100 ns.
//
// Components follow the usual clock reading of the span: Days() is the whole days, Hours()
// 0..23, Minutes() and Seconds() 0..59, Milliseconds() 0..999, each truncated toward zero; for a
// negative span every component is negative or zero.
class TimeSpan {
public:
    static constexpr int64_t kTicksPerMillisecond = 10'000;
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
    static constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;

    constexpr TimeSpan() = default;
    static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }
    // Rounded to the nearest tick; NaN gives zero and values out of range the longest span.
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromDays(double days);

    constexpr int64_t Ticks() const { return ticks_; }
    double TotalSeconds() const { return static_cast<double>(ticks_) / kTicksPerSecond; }
    double TotalMinutes() const { return static_cast<double>(ticks_) / kTicksPerMinute; }
    double TotalHours() const { return static_cast<double>(ticks_) / kTicksPerHour; }
    double TotalDays() const { return static_cast<double>(ticks_) / kTicksPerDay; }

    int64_t Days() const { return ticks_ / kTicksPerDay; }
    int Hours() const { return static_cast<int>(ticks_ / kTicksPerHour % 24); }
    int Minutes() const { return static_cast<int>(ticks_ / kTicksPerMinute % 60); }
    int Seconds() const { return static_cast<int>(ticks_ / kTicksPerSecond % 60); }
    int Milliseconds() const { return static_cast<int>(ticks_ / kTicksPerMillisecond % 1000); }

    // "[-][d.]hh:mm:ss[.fffffff]": days only when there are any, the seven-digit fraction only
    // when it is not zero, a leading '-' for a negative span. 90 s is "00:01:30", 25 h is
    // "1.01:00:00", -1.5 s is "-00:00:01.5000000".
    std::string ToString() const;

    // "hh:mm:ss" with exactly two digits each, hh being Hours() (0..23): whole days are left
    // out, so 25 h reads "01:00:00". A negative span reads as its length with a leading '-'
    // ("-00:01:30").
    std::string ToHms() const;

    constexpr auto operator<=>(const TimeSpan&) const = default;
    constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }
    constexpr TimeSpan operator+(TimeSpan other) const { return TimeSpan(ticks_ + other.ticks_); }
    constexpr TimeSpan operator-(TimeSpan other) const { return TimeSpan(ticks_ - other.ticks_); }
    constexpr TimeSpan& operator+=(TimeSpan other) {
        ticks_ += other.ticks_;
        return *this;
    }
    constexpr TimeSpan& operator-=(TimeSpan other) {
        ticks_ -= other.ticks_;
        return *this;
    }

private:
    constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}

    int64_t ticks_ = 0;
};

}  // namespace engine
