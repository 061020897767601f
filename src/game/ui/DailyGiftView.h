#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/io/DateTime.h"
#include "engine/io/Settings.h"
#include "game/ui/BaseView.h"
#include "game/ui/RewardModel.h"

namespace game {

class DailySlot;

// The daily gift calendar. Day 1 is the calendar day of the first visit, day n its (n - 1)th
// following day; each day's gift can be claimed on that day only, once. The calendar runs once.
class DailyGiftView : public BaseView {
public:
    std::vector<engine::Ref<DailySlot>> slots;
    std::vector<RewardModel> rewardArr;

    static constexpr int64_t kSecondsPerDay = 86400;

    // Lays every slot out for today: claimable, future, claimed, or left as it was (missed).
    void InitView() override;
    void HideView() override;
    using BaseView::ShowView;

    // Seconds from 2019-01-01 00:00 to 00:00 of the local date of `now`: a whole number of days.
    static int64_t DayNumber(engine::DateTime now);
    // The day number of the first visit, stored on the first call ("FirstDay", "CheckFirstDay").
    // A stored text that does not read as a number counts as 0.
    static int64_t FirstDay(engine::Settings& settings, engine::DateTime now);

protected:
    void Start() override {}
    void Update() override {}
};

}  // namespace game
