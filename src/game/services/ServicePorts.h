#pragma once

#include <memory>

#include "game/services/AnalyticsService.h"
#include "game/services/BannerService.h"
#include "game/services/ConsentService.h"
#include "game/services/InterstitialService.h"
#include "game/services/RewardedVideoService.h"

namespace game {

// The outside services the game talks to. Any of them may be missing: what would use it then
// does nothing.
struct ServicePorts {
    std::shared_ptr<ConsentService> consent;
    // The interstitials after wins take turns between these two (see WinInterstitialPolicy); with
    // only one set, it takes every win.
    std::shared_ptr<InterstitialService> interstitial;
    std::shared_ptr<InterstitialService> otherInterstitial;
    std::shared_ptr<RewardedVideoService> rewardedVideo;
    std::shared_ptr<BannerService> banner;
    std::shared_ptr<AnalyticsService> analytics;
};

}  // namespace game
