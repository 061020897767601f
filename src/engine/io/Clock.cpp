/*
 * Turns the virtual clock readings into zone conversion and a UTC that remembers its last answer.
 */
#include "engine/io/Clock.h"

#include <algorithm>

namespace engine {

Clock::~Clock() = default;

DateTime Clock::LocalToUtc(DateTime local) const {
    return local - UtcOffset();
}

DateTime Clock::ForwardUtcNow(DateTime floor) {
    const TimeSpan steady = Steady();
    DateTime now = std::max(UtcNow(), floor);
    // Wall clock set back 1 h, 5 s later: the last answer plus 5 s wins.
    if (anchored_) now = std::max(now, anchorUtc_ + (steady - anchorSteady_));
    anchored_ = true;
    anchorUtc_ = now;
    anchorSteady_ = steady;
    return now;
}

}  // namespace engine
