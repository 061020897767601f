/*
 * Converts between doubles in several units, whole ticks and text. The factories share one
 * rounding and saturating conversion, so they differ only in the ticks per unit. Both formatters
 * split the unsigned length of the span and put the sign in front, which keeps the arithmetic free
 * of negative remainders.
 */
#include "engine/io/TimeSpan.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <limits>

namespace engine {

namespace {

// For example, 1.5 with 10,000,000 ticks per unit gives 15,000,000 ticks.
TimeSpan FromUnits(double value, int64_t ticksPerUnit) {
    if (std::isnan(value)) return TimeSpan();
    const double ticks = std::round(value * static_cast<double>(ticksPerUnit));
    // 2^63 is exactly representable; anything at or past it does not fit.
    constexpr double kLimit = 9223372036854775808.0;
    // The range checks come before the cast, because casting an out-of-range double to int64_t is
    // undefined.
    if (ticks >= kLimit) return TimeSpan::FromTicks(std::numeric_limits<int64_t>::max());
    // Strict here, unlike the upper bound: -2^63 itself fits in int64_t.
    if (ticks < -kLimit) return TimeSpan::FromTicks(std::numeric_limits<int64_t>::min());
    return TimeSpan::FromTicks(static_cast<int64_t>(ticks));
}

// The length of a span, which for the shortest span does not fit in int64.
uint64_t Magnitude(int64_t ticks) {
    // Subtracting in unsigned arithmetic wraps by definition, so the minimum value gives 2^63,
    // where negating it as signed would overflow.
    return ticks < 0 ? uint64_t{0} - static_cast<uint64_t>(ticks) : static_cast<uint64_t>(ticks);
}

}  // namespace

TimeSpan TimeSpan::FromSeconds(double seconds) {
    return FromUnits(seconds, kTicksPerSecond);
}
TimeSpan TimeSpan::FromMinutes(double minutes) {
    return FromUnits(minutes, kTicksPerMinute);
}
TimeSpan TimeSpan::FromHours(double hours) {
    return FromUnits(hours, kTicksPerHour);
}
TimeSpan TimeSpan::FromDays(double days) {
    return FromUnits(days, kTicksPerDay);
}

std::string TimeSpan::ToString() const {
    const uint64_t length = Magnitude(ticks_);
    const uint64_t days = length / kTicksPerDay;
    const uint64_t hours = length / kTicksPerHour % 24;
    const uint64_t minutes = length / kTicksPerMinute % 60;
    const uint64_t seconds = length / kTicksPerSecond % 60;
    const uint64_t fraction = length % kTicksPerSecond;

    // The longest text is 26 characters: a sign, eight digits of days, a dot, the clock and the
    // fraction.
    char text[48];
    int size = 0;
    if (ticks_ < 0) text[size++] = '-';
    if (days != 0) size += std::snprintf(text + size, sizeof text - size, "%" PRIu64 ".", days);
    size += std::snprintf(text + size, sizeof text - size, "%02" PRIu64 ":%02" PRIu64 ":%02" PRIu64,
                          hours, minutes, seconds);
    // Padding to seven digits keeps the place value: 5,000,000 ticks print as ".5000000", one tick
    // as ".0000001".
    if (fraction != 0) {
        size += std::snprintf(text + size, sizeof text - size, ".%07" PRIu64, fraction);
    }
    return std::string(text, static_cast<size_t>(size));
}

std::string TimeSpan::ToHms() const {
    const uint64_t length = Magnitude(ticks_);
    char text[16];
    const int size = std::snprintf(text, sizeof text, "%s%02" PRIu64 ":%02" PRIu64 ":%02" PRIu64,
                                   ticks_ < 0 ? "-" : "", length / kTicksPerHour % 24,
                                   length / kTicksPerMinute % 60, length / kTicksPerSecond % 60);
    return std::string(text, static_cast<size_t>(size));
}

}  // namespace engine
