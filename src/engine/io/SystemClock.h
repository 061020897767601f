#pragma once

#include <chrono>

#include "engine/io/Clock.h"

namespace engine {

// The machine's clock and time zone, read through the C library, and its steady clock. The only
// wall-clock read in the code.
class SystemClock : public Clock {
public:
    SystemClock();

    DateTime Now() const override;
    DateTime UtcNow() const override;
    TimeSpan Steady() const override;
    // Both readings of one moment, so the offset is whole seconds.
    TimeSpan UtcOffset() const override;
    // Through the zone's rules, so a date in summer time gets the summer offset.
    DateTime LocalToUtc(DateTime local) const override;

private:
    std::chrono::steady_clock::time_point start_;
};

}  // namespace engine
