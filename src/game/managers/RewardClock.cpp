#include "game/managers/RewardClock.h"

#include <string>

#include "engine/io/Clock.h"
#include "engine/io/Int64Text.h"
#include "engine/io/Settings.h"
#include "engine/loop/Engine.h"
#include "game/managers/FreeAdsTimer.h"
#include "game/ui/DailyGiftView.h"

namespace game {

namespace {

// Ticks past year 9000 are nobody's clock: such a stored value is not taken as a floor, and
// keeps the date arithmetic far from the end of the calendar.
const int64_t kLatestTicks = engine::DateTime::FromDate(9000, 1, 1).Ticks();

bool ReadTicks(const std::string& text, int64_t* ticks) {
    return engine::ParseInt64(text, ticks) && *ticks >= 0 && *ticks <= kLatestTicks;
}

}  // namespace

engine::DateTime RewardClock::UtcNow(engine::Engine& engine) {
    engine::Settings& settings = engine.settings();
    int64_t seen = 0;
    const bool stored = ReadTicks(settings.GetString(LAST_SEEN_SAVEKEY), &seen);
    const engine::DateTime now = engine.clock().ForwardUtcNow(
        stored ? engine::DateTime::FromTicks(seen) : engine::DateTime());
    if (!stored || now.Ticks() > seen) {
        settings.SetString(LAST_SEEN_SAVEKEY, engine::Int64ToString(now.Ticks()));
    }
    return now;
}

engine::TimeSpan RewardClock::UtcOffset(engine::Engine& engine) {
    return engine.clock().UtcOffset();
}

void RewardClock::ConvertStoredTimes(engine::Engine& engine) {
    engine::Settings& settings = engine.settings();
    if (settings.GetInt(UTC_TIMES_SAVEKEY) == 1) return;
    const engine::Clock& clock = engine.clock();

    int64_t ticks = 0;
    if (settings.HasKey(FreeAdsTimer::RECOVERY_TIME_SAVEKEY) &&
        ReadTicks(settings.GetString(FreeAdsTimer::RECOVERY_TIME_SAVEKEY), &ticks)) {
        const engine::DateTime utc = clock.LocalToUtc(engine::DateTime::FromTicks(ticks));
        settings.SetString(FreeAdsTimer::RECOVERY_TIME_SAVEKEY,
                           engine::Int64ToString(utc.Ticks() < 0 ? 0 : utc.Ticks()));
    }

    // The first day was the start of a local day, as seconds from 2019-01-01 00:00 local; now it
    // is the UTC moment that day began, as seconds from 2019-01-01 00:00 UTC.
    int64_t first = 0;
    if (settings.GetInt(DailyGiftView::CHECK_FIRST_DAY_SAVEKEY) != 0 &&
        engine::ParseInt64(settings.GetString(DailyGiftView::FIRST_DAY_SAVEKEY), &first) &&
        DailyGiftView::IsPlausibleFirstDay(first)) {
        const engine::DateTime local =
            DailyGiftView::Origin() +
            engine::TimeSpan::FromTicks(first * engine::TimeSpan::kTicksPerSecond);
        settings.SetString(
            DailyGiftView::FIRST_DAY_SAVEKEY,
            engine::Int64ToString(DailyGiftView::SecondsFromOrigin(clock.LocalToUtc(local))));
    }
    settings.SetInt(UTC_TIMES_SAVEKEY, 1);
}

}  // namespace game
