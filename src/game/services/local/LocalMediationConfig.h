#pragma once

#include <string>
#include <vector>

#include "game/services/local/HouseAdCard.h"

namespace game {

// How the local mediating advertising service behaves. An error text that is not empty makes
// that step fail: a start-up error means the service reports a start that did not succeed, a
// load error means no interstitial becomes ready.
struct LocalMediationConfig {
    double startDelay = 0.8;
    double interstitialLoadDelay = 2.0;
    double closeDelay = 3.0;
    std::string startError;
    std::string interstitialLoadError;
    std::vector<HouseAdCard> cards;
};

}  // namespace game
