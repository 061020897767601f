#pragma once

#include <functional>
#include <string>

#include "game/services/AdError.h"
#include "game/services/AdRequest.h"
#include "game/services/AdValue.h"

namespace game {

// A banner of the advertising service. The events are raised by the service on later frames;
// the game sets the handlers it wants.
class BannerView {
public:
    virtual ~BannerView() = default;

    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Removes the banner for good; it raises no more events.
    virtual void Destroy() = 0;
    // The service's description of the ad it loaded; "" when none has loaded.
    virtual std::string GetResponseDescription() const = 0;

    std::function<void()> OnBannerAdLoaded;
    std::function<void(const AdError&)> OnBannerAdLoadFailed;
    std::function<void(const AdValue&)> OnAdPaid;
    std::function<void()> OnAdImpressionRecorded;
    std::function<void()> OnAdClicked;
    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void()> OnAdFullScreenContentClosed;
};

}  // namespace game
