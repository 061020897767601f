#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/services/AdsSdk.h"
#include "game/services/local/HouseAdCard.h"
#include "game/services/local/LocalAdsConfig.h"
#include "game/services/local/LocalServiceHost.h"
#include "game/services/local/LocalUiLook.h"

namespace game {

// The advertising service of our own, serving house advertisements for this game: a banner at
// the top or bottom of the screen and full-screen interstitials, each a promotional card taken
// in turn from the configured ones. It starts, loads and raises its events on later frames,
// after the configured delays, like a network service; the configuration can make start-up,
// loads or showing fail.
class LocalAdsSdk : public AdsSdk, public std::enable_shared_from_this<LocalAdsSdk> {
public:
    static constexpr const char* kAdapterName = "HouseAds";
    static constexpr int kNoFillCode = 3;

    LocalAdsSdk(engine::Ref<LocalServiceHost> host, LocalAdsConfig config, LocalUiLook look);

    void SetiOSAppPauseOnBackground(bool pause) override { pauseOnBackground_ = pause; }
    void Initialize(std::function<void(const InitializationStatus&)> onComplete) override;
    void RunOnMainThread(std::function<void()> action) override;
    std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                 AdPosition position) override;
    void LoadInterstitialAd(
        const std::string& adUnitId, const AdRequest& request,
        std::function<void(std::shared_ptr<InterstitialAd>, std::optional<AdError>)> onLoaded)
        override;

    // Behaviour can be changed while running, to make the next step fail.
    LocalAdsConfig& config() { return config_; }
    const LocalUiLook& look() const { return look_; }
    LocalServiceHost* host() const { return host_.get(); }
    // A fault no real service should have: the next interstitial load completes with neither
    // an ad nor an error.
    bool deliverEmptyLoadResult = false;

    // What the service has been asked, for tests.
    bool initialized() const { return initialized_; }
    bool pauseOnBackground() const { return pauseOnBackground_; }
    int initializeRequests() const { return initializeRequests_; }
    int bannerLoads() const { return bannerLoads_; }
    int interstitialLoads() const { return interstitialLoads_; }
    int interstitialShows() const { return interstitialShows_; }
    // Successful starts.
    int starts() const { return starts_; }
    // Ad requests by the consent answer they carried, and those made while the service was
    // not up (none should be).
    int personalizedRequests() const { return personalizedRequests_; }
    int nonPersonalizedRequests() const { return nonPersonalizedRequests_; }
    int requestsBeforeStart() const { return requestsBeforeStart_; }
    const std::string& lastInterstitialUnit() const { return lastInterstitialUnit_; }

    // Runs `fn` on a later frame while both the host and this service exist.
    void Later(double seconds, std::function<void()> fn);
    // The next card in turn; a plain one when none are configured.
    const HouseAdCard& NextCard();
    // The error every load gets now, if any.
    std::optional<AdError> LoadError(const std::string& configured) const;
    void CountBannerLoad() { ++bannerLoads_; }
    void CountRequest(const AdRequest& request);
    void CountInterstitialShow() { ++interstitialShows_; }
    // Interstitials on screen are held here until closed.
    void HoldOnScreen(std::shared_ptr<InterstitialAd> ad);
    void ReleaseOnScreen(const InterstitialAd* ad);
    // A new response description: "house-ad-<n> <card id> for <unit>".
    std::string Describe(const HouseAdCard& card, const std::string& adUnitId);

private:
    engine::Ref<LocalServiceHost> host_;
    LocalAdsConfig config_;
    LocalUiLook look_;
    HouseAdCard plainCard_;
    bool pauseOnBackground_ = false;
    bool initializing_ = false;
    bool initialized_ = false;
    std::vector<std::function<void(const InitializationStatus&)>> waiting_;
    std::vector<std::shared_ptr<InterstitialAd>> onScreen_;
    size_t nextCard_ = 0;
    int responses_ = 0;
    int initializeRequests_ = 0;
    int bannerLoads_ = 0;
    int interstitialLoads_ = 0;
    int interstitialShows_ = 0;
    int starts_ = 0;
    int personalizedRequests_ = 0;
    int nonPersonalizedRequests_ = 0;
    int requestsBeforeStart_ = 0;
    std::string lastInterstitialUnit_;
};

}  // namespace game
