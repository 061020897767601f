#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/RewardModel.h"

namespace game {

// One day of the daily gift calendar, with three layouts: a day still to come, today's gift
// with its claim button, and a claimed gift.
class DailySlot : public engine::Component {
public:
    engine::Ref<engine::GameObject> layoutFuture;
    engine::Ref<engine::GameObject> layoutClaim;
    engine::Ref<engine::GameObject> layoutComplete;
    engine::Ref<engine::Image> giftIcon;
    engine::Ref<engine::Text> dayTxt;
    engine::Ref<engine::Text> rewardValueTxt;
    int32_t itemIndex = 0;
    RewardModel rwModel;

    // "Day " and the day number.
    void Refresh();
    void EnableItem();
    void DisableItem();
    // The claimed layout with the gift's icon and "X" and its amount.
    void FinishItem();
    // The claim button. It does not test the date: only today's slot shows it.
    void Claim();
    void GetReward();
};

}  // namespace game
