#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/io/DateTime.h"
#include "engine/io/Settings.h"
#include "engine/io/TimeSpan.h"
#include "game/ui/BaseView.h"
#include "game/ui/RewardModel.h"

namespace engine {
class Engine;
}

namespace game {

class DailySlot;

// The daily gift calendar. Day 1 is the calendar day of the first visit, day n the (n - 1)th
// day after it; each day's gift can be claimed on that day only, once. The calendar runs once.
// Days are counted in elapsed UTC time from the moment the first day began (its local midnight),
// on the game's forward clock (RewardClock): a move to another time zone or a clock set back
// neither pays a day twice nor restarts the calendar.
class DailyGiftView : public BaseView {
public:
    static constexpr const char* FIRST_DAY_SAVEKEY = "FirstDay";
    static constexpr const char* CHECK_FIRST_DAY_SAVEKEY = "CheckFirstDay";

    std::vector<engine::Ref<DailySlot>> slots;
    std::vector<RewardModel> rewardArr;

    static constexpr int64_t kSecondsPerDay = 86400;

    // Lays every slot out for today: claimable, future, claimed, or left as it was (missed).
    void InitView() override;
    void HideView() override;
    using BaseView::ShowView;

    // 2019-01-01 00:00, the origin of the day counts.
    static engine::DateTime Origin();
    // Seconds from the origin to 00:00 of the date of `local`: a whole number of days. (The
    // stored first day of earlier versions, which counted local days.)
    static int64_t DayNumber(engine::DateTime local);
    // Seconds from the origin to `time`, rounded down.
    static int64_t SecondsFromOrigin(engine::DateTime time);
    // The UTC moment the local day of `utcNow` began, in a zone `utcOffset` ahead of UTC, as
    // seconds from the origin (UTC).
    static int64_t DayStart(engine::DateTime utcNow, engine::TimeSpan utcOffset);
    // Whether a stored first day is one a visit could have stored: after the origin and before
    // year 9000. Anything else (unreadable text reads as 0) starts the calendar again today; the
    // "Daily" keys still keep each gift to one claim.
    static bool IsPlausibleFirstDay(int64_t first);
    // The first day, stored on the first call ("FirstDay", "CheckFirstDay"), as the UTC moment
    // it began in seconds from the origin.
    static int64_t FirstDay(engine::Engine& engine);
    // Whole days from the first day's start to now, rounded down (negative before it).
    static int64_t DaysSinceFirst(engine::Engine& engine);

protected:
    void Start() override {}
    void Update() override {}
};

}  // namespace game
