#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/io/DateTime.h"

namespace game {

// The regenerating count of free coin claims offered in the store. Only its data for now: the
// countdown, the catch-up and the stored state come with the store screens, and until then the
// timer does nothing and writes nothing.
class FreeAdsTimer : public engine::Component {
public:
    // Listeners without arguments, attached in content, raised in order.
    using Notification = std::vector<std::function<void()>>;

    static constexpr const char* MAX_FREE_ADS_SAVEKEY = "MaxFreeAds";
    static constexpr const char* FREE_ADS_SAVEKEY = "FreeAdsNumber";
    static constexpr const char* RECOVERY_TIME_SAVEKEY = "FreeAdsRecoveryTime";

    int32_t MaxFreeAds() const { return maxFreeAds_; }
    int32_t DefaultFreeAds = 10;
    int32_t freeAdsNumber = 0;
    engine::DateTime recoveryStartTime;
    double secondsToNextLife = 0.0;
    Notification OnRecoveryTimeChanged;
    Notification OnLivesChanged;
    bool calculateSteps = false;
    double MinutesToRecover = 30.0;
    std::string CustomFullLivesText = "Full";
    bool SimpleHourFormat = false;
    bool applicationWasPaused = false;

private:
    int32_t maxFreeAds_ = 0;
};

}  // namespace game
