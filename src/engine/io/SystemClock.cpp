/*
 * Turns C library time readings into the engine's tick-based DateTime and TimeSpan. UTC values are
 * counted in ticks from 1970, while local values are built from the calendar fields localtime_r
 * fills in, which leaves the zone rules to the C library. Elapsed time is measured from
 * construction on a steady clock, so setting the machine's clock does not disturb it.
 */
#include "engine/io/SystemClock.h"

#include <ctime>

namespace engine {

namespace {

const DateTime kUnixEpoch = DateTime::FromDate(1970, 1, 1);

DateTime FromUnix(std::time_t seconds, int64_t extraTicks) {
    return kUnixEpoch + TimeSpan::FromTicks(
                            static_cast<int64_t>(seconds) * TimeSpan::kTicksPerSecond + extraTicks);
}

}  // namespace

SystemClock::SystemClock() : start_(std::chrono::steady_clock::now()) {}

DateTime SystemClock::Now() const {
    std::timespec now{};
    std::timespec_get(&now, TIME_UTC);
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    // tm_year counts from 1900 and tm_mon from 0. The nanoseconds become 100 ns ticks, so 1,550 ns
    // adds 15.
    return DateTime::FromDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                              local.tm_min, local.tm_sec) +
           TimeSpan::FromTicks(now.tv_nsec / 100);
}

DateTime SystemClock::UtcNow() const {
    std::timespec now{};
    std::timespec_get(&now, TIME_UTC);
    return FromUnix(now.tv_sec, now.tv_nsec / 100);
}

TimeSpan SystemClock::UtcOffset() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const DateTime localTime =
        DateTime::FromDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                           local.tm_min, local.tm_sec);
    // Local 14:00 against 12:00 UTC gives +2 h; west of Greenwich the result is negative.
    return localTime - FromUnix(now, 0);
}

TimeSpan SystemClock::Steady() const {
    const auto elapsed = std::chrono::steady_clock::now() - start_;
    return TimeSpan::FromTicks(
        std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count() / 100);
}

DateTime SystemClock::LocalToUtc(DateTime local) const {
    std::tm fields{};
    fields.tm_year = local.Year() - 1900;
    fields.tm_mon = local.Month() - 1;
    fields.tm_mday = local.Day();
    fields.tm_hour = local.Hour();
    fields.tm_min = local.Minute();
    fields.tm_sec = local.Second();
    // Negative makes mktime work out itself whether summer time applies.
    fields.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&fields);
    // Outside what the C library can place: the offset of now.
    if (seconds == static_cast<std::time_t>(-1)) return Clock::LocalToUtc(local);
    // mktime sees whole seconds only, so the fraction is added back.
    return FromUnix(seconds, local.Ticks() % TimeSpan::kTicksPerSecond);
}

}  // namespace engine
