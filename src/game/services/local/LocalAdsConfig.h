#pragma once

#include <string>
#include <vector>

#include "game/services/local/HouseAdCard.h"

namespace game {

// How the local advertising service (banner and interstitials) behaves. An error text that is
// not empty makes that step fail with it: "No fill." is what an ad network says when it has
// nothing to show.
struct LocalAdsConfig {
    double startDelay = 0.5;
    double bannerLoadDelay = 1.0;
    double interstitialLoadDelay = 1.5;
    // Seconds before a full-screen ad offers its close button.
    double closeDelay = 3.0;
    // Start-up completes, but the ad source reports this and every load fails with it.
    std::string startError;
    std::string bannerLoadError;
    std::string interstitialLoadError;
    // Showing an interstitial fails with this.
    std::string showError;
    std::string currencyCode = "USD";
    std::vector<HouseAdCard> cards;
};

}  // namespace game
