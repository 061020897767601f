#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "game/services/AdError.h"
#include "game/services/AdRequest.h"
#include "game/services/BannerView.h"
#include "game/services/InterstitialAd.h"

namespace game {

// The advertising service for banners and interstitials. Completions and events run on later
// frames, never inside the call that caused them.
class AdsSdk {
public:
    enum class AdSize { BANNER };  // the service's standard banner
    enum class AdPosition { TOP, BOTTOM };

    struct AdapterStatus {
        bool ready = false;
        std::string description;
    };
    // What the service reports when its start-up completes: the state of each ad source.
    struct InitializationStatus {
        std::map<std::string, AdapterStatus> adapters;
    };

    virtual ~AdsSdk() = default;

    // Whether the application is paused while a full-screen ad is open on iOS.
    virtual void SetiOSAppPauseOnBackground(bool pause) = 0;
    // Starts the service. Every caller's `onComplete` runs once, when the start-up is done (on
    // a later frame for a caller that comes after it).
    virtual void Initialize(std::function<void(const InitializationStatus&)> onComplete) = 0;
    // Runs `action` on the main thread at the next frame.
    virtual void RunOnMainThread(std::function<void()> action) = 0;

    virtual std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                         AdPosition position) = 0;
    // `onLoaded` runs once, with the ad or with an error.
    virtual void LoadInterstitialAd(
        const std::string& adUnitId, const AdRequest& request,
        std::function<void(std::shared_ptr<InterstitialAd>, std::optional<AdError>)> onLoaded) = 0;
};

}  // namespace game
