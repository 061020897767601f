#pragma once

#include <string>
#include <vector>

#include "game/services/local/HouseAdCard.h"

namespace game {

// How the local rewarded-video service behaves. An error text that is not empty makes that step
// fail with it: "No fill." is what an ad network says when it has nothing to show.
struct LocalRewardedConfig {
    double loadDelay = 1.0;
    // Seconds a video plays before its reward is earned.
    double countdown = 5.0;
    std::string loadError;
    // Showing a video fails with this.
    std::string showError;
    std::vector<HouseAdCard> cards;
};

}  // namespace game
