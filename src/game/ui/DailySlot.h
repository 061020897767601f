#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/RewardModel.h"

namespace game {

// One day of the daily gift calendar. Fields only for now; the layouts and the claim come with
// the daily gift.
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
};

}  // namespace game
