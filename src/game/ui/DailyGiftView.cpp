#include "game/ui/DailyGiftView.h"

#include <string>

#include "engine/io/Clock.h"
#include "engine/io/Int64Text.h"
#include "engine/io/Settings.h"
#include "engine/loop/Engine.h"
#include "game/managers/AudioManager.h"
#include "game/ui/DailySlot.h"

namespace game {

namespace {
constexpr const char* kFirstDayKey = "FirstDay";
constexpr const char* kCheckFirstDayKey = "CheckFirstDay";
}  // namespace

int64_t DailyGiftView::DayNumber(engine::DateTime now) {
    const engine::TimeSpan span = now.Date() - engine::DateTime::FromDate(2019, 1, 1);
    return static_cast<int64_t>(span.TotalSeconds());
}

int64_t DailyGiftView::FirstDay(engine::Settings& settings, engine::DateTime now) {
    const int64_t today = DayNumber(now);
    if (settings.GetInt(kCheckFirstDayKey) != 0) {
        int64_t first = 0;
        // Only the start of a day from the count's origin up to today can have been stored by a
        // visit. Anything else (unreadable text, the origin itself, a day after today because the
        // clock was wrong or moved back) would leave every slot missed or locked for good, so the
        // calendar starts again today; the "Daily" keys still keep each gift to one claim.
        if (engine::ParseInt64(settings.GetString(kFirstDayKey), &first) && first > 0 &&
            first <= today && first % kSecondsPerDay == 0) {
            return first;
        }
    }
    settings.SetString(kFirstDayKey, engine::Int64ToString(today));
    settings.SetInt(kCheckFirstDayKey, 1);
    return today;
}

void DailyGiftView::InitView() {
    engine::Settings& settings = engine().settings();
    const engine::DateTime now = engine().clock().Now();
    const int64_t first = FirstDay(settings, now);
    const int64_t days = (DayNumber(now) - first) / kSecondsPerDay;
    for (size_t i = 0; i < slots.size(); ++i) {
        DailySlot* slot = slots[i];
        if (!slot) continue;
        const int64_t day = static_cast<int64_t>(i);
        slot->itemIndex = static_cast<int32_t>(i);
        slot->Refresh();
        if (i < rewardArr.size()) slot->rwModel = rewardArr[i];
        const int32_t claimed = settings.GetInt("Daily" + std::to_string(i + 1));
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
