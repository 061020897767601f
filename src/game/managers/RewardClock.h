#pragma once

#include <cstdint>

#include "engine/io/DateTime.h"
#include "engine/io/TimeSpan.h"

namespace engine {
class Engine;
}

namespace game {

// The time the free claims and the daily gift count by: UTC, so a move to another time zone
// changes nothing, and never going back, so setting the clock back counts as no time passed and
// setting it forward again pays nothing twice (engine::Clock::ForwardUtcNow). The latest time
// counted is kept in the stored settings, as the floor of the next run.
//
// Stored times were local in earlier versions; the first start of this one converts them to UTC
// once, by the zone the machine is in then.
class RewardClock {
public:
    // The latest time counted, in UTC ticks (decimal text).
    static constexpr const char* LAST_SEEN_SAVEKEY = "LastSeenTime";
    // 1 once the stored times are in UTC.
    static constexpr const char* UTC_TIMES_SAVEKEY = "StoredTimesUtc";

    // Now, in UTC, as above; stores it as the latest time counted.
    static engine::DateTime UtcNow(engine::Engine& engine);
    // The machine's local time minus UTC, now.
    static engine::TimeSpan UtcOffset(engine::Engine& engine);
    // Converts the free-claims start ("FreeAdsRecoveryTime") and the gift's first day
    // ("FirstDay") from local time to UTC unless that was done before; marks the store as done.
    static void ConvertStoredTimes(engine::Engine& engine);
};

}  // namespace game
