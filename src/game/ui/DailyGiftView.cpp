/*
 * Turns the stored first visit and the present time into a day index, and lays out the calendar
 * slots by it. FirstDay reads or creates the stored start, DaysSinceFirst divides the time elapsed
 * since then into days, and InitView compares that number with each slot's index and its claim
 * key. Slot i uses the "Daily" key numbered i + 1, the same one DailySlot::Claim writes.
 */
#include "game/ui/DailyGiftView.h"

#include <string>

#include "engine/io/Int64Text.h"
#include "engine/io/Settings.h"
#include "engine/loop/Engine.h"
#include "game/managers/AudioManager.h"
#include "game/managers/RewardClock.h"
#include "game/ui/DailySlot.h"

namespace game {

namespace {

// Rounds toward minus infinity, where plain division truncates: one second before the start, -1 /
// 86400 gives -1 and not 0, so it is not taken for day 0.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

}  // namespace

engine::DateTime DailyGiftView::Origin() {
    return engine::DateTime::FromDate(2019, 1, 1);
}

int64_t DailyGiftView::DayNumber(engine::DateTime local) {
    return SecondsFromOrigin(local.Date());
}

int64_t DailyGiftView::SecondsFromOrigin(engine::DateTime time) {
    return FloorDiv((time - Origin()).Ticks(), engine::TimeSpan::kTicksPerSecond);
}

// With UTC at 23:30 and an offset of +2 h, the local time is 01:30 the next day; its midnight less
// the offset is 22:00 UTC, an hour and a half before now.
int64_t DailyGiftView::DayStart(engine::DateTime utcNow, engine::TimeSpan utcOffset) {
    return SecondsFromOrigin((utcNow + utcOffset).Date() - utcOffset);
}

bool DailyGiftView::IsPlausibleFirstDay(int64_t first) {
    static const int64_t latest = SecondsFromOrigin(engine::DateTime::FromDate(9000, 1, 1));
    return first > 0 && first < latest;
}

int64_t DailyGiftView::FirstDay(engine::Engine& engine) {
    RewardClock::ConvertStoredTimes(engine);
    engine::Settings& settings = engine.settings();
    if (settings.GetInt(CHECK_FIRST_DAY_SAVEKEY) != 0) {
        int64_t first = 0;
        // A first day after today stays: the calendar waits for it rather than starting again,
        // which would offer a day a second time.
        if (engine::ParseInt64(settings.GetString(FIRST_DAY_SAVEKEY), &first) &&
            IsPlausibleFirstDay(first)) {
            return first;
        }
    }
    const int64_t today = DayStart(RewardClock::UtcNow(engine), RewardClock::UtcOffset(engine));
    settings.SetString(FIRST_DAY_SAVEKEY, engine::Int64ToString(today));
    settings.SetInt(CHECK_FIRST_DAY_SAVEKEY, 1);
    return today;
}

int64_t DailyGiftView::DaysSinceFirst(engine::Engine& engine) {
    const int64_t first = FirstDay(engine);
    const int64_t now = SecondsFromOrigin(RewardClock::UtcNow(engine));
    return FloorDiv(now - first, kSecondsPerDay);
}

void DailyGiftView::InitView() {
    engine::Settings& settings = engine().settings();
    const int64_t days = DaysSinceFirst(engine());
    for (size_t i = 0; i < slots.size(); ++i) {
        DailySlot* slot = slots[i];
        if (!slot) continue;
        const int64_t day = static_cast<int64_t>(i);
        slot->itemIndex = static_cast<int32_t>(i);
        slot->Refresh();
        // Set before FinishItem, which reads the icon and the amount from it.
        if (i < rewardArr.size()) slot->rwModel = rewardArr[i];
        const int32_t claimed = settings.GetInt("Daily" + std::to_string(i + 1));
        // With days = 2, slot 2 is claimable until claimed, slot 3 and later are future, and slots
        // 0 to 2 show as finished once claimed.
        if (claimed == 0 && days == day) {
            slot->EnableItem();
        } else if (days + 1 < day + 1) {
            slot->DisableItem();
        } else if (claimed == 1) {
            slot->FinishItem();
        }
        // Otherwise a past day never claimed: its layout stays as it is.
    }
}

void DailyGiftView::HideView() {
    AudioManager::PlayClick();
    BaseView::HideView();
}

}  // namespace game
