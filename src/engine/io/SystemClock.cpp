/*
 * Converts the system's UTC time to local calendar fields and adds the fraction of a second.
 */
#include "engine/io/SystemClock.h"

#include <ctime>

namespace engine {

DateTime SystemClock::Now() const {
    std::timespec now{};
    std::timespec_get(&now, TIME_UTC);
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    // tm counts years from 1900 and months from 0. The nanoseconds become 100 ns ticks, so 1,550
    // ns adds 15.
    return DateTime::FromDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                              local.tm_min, local.tm_sec) +
           TimeSpan::FromTicks(now.tv_nsec / 100);
}

}  // namespace engine
