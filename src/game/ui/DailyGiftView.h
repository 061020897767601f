#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/ui/BaseView.h"
#include "game/ui/RewardModel.h"

namespace game {

class DailySlot;

// The daily gift calendar. For now it shows and hides through the base transitions only; the
// calendar is laid out once the daily gift is built.
class DailyGiftView : public BaseView {
public:
    std::vector<engine::Ref<DailySlot>> slots;
    std::vector<RewardModel> rewardArr;

    // Not filled yet: the calendar layout comes with the daily gift.
    void InitView() override {}

protected:
    void Start() override {}
    void Update() override {}
};

}  // namespace game
