#pragma once

#include <functional>
#include <string>

#include "game/services/AdError.h"
#include "game/services/AdValue.h"

namespace game {

// A loaded full-screen advertisement of the advertising service; it can be shown once. The
// events are raised by the service on later frames.
class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;

    virtual bool CanShowAd() const = 0;
    virtual void Show() = 0;
    // Releases the ad; it raises no more events.
    virtual void Destroy() = 0;
    virtual std::string GetResponseDescription() const = 0;

    std::function<void(const AdValue&)> OnAdPaid;
    std::function<void()> OnAdImpressionRecorded;
    std::function<void()> OnAdClicked;
    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void()> OnAdFullScreenContentClosed;
    std::function<void(const AdError&)> OnAdFullScreenContentFailed;
};

}  // namespace game
