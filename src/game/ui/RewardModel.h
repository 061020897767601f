#pragma once

#include <cstdint>
#include <string>

namespace game {

// The gift of one day of the daily calendar.
struct RewardModel {
    enum class Reward_Type : int32_t { COIN = 0, BOMB = 1, HAMMER = 2 };

    Reward_Type type = Reward_Type::COIN;
    int32_t total = 0;
    // Sprite id shown on the claimed slot.
    std::string icon;
};

}  // namespace game
