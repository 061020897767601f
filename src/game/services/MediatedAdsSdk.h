#pragma once

#include <functional>
#include <string>

namespace game {

// The mediating advertising service, which serves interstitials only. Its events run on later
// frames.
class MediatedAdsSdk {
public:
    // What the service reports once it has started.
    struct SdkConfiguration {
        bool isSuccessfullyInitialized = false;
        std::string countryCode;
    };

    virtual ~MediatedAdsSdk() = default;

    // Adds a handler to the event raised once the service has started.
    virtual void AddSdkInitializedHandler(std::function<void(const SdkConfiguration&)> handler) = 0;
    // The game's account key with the service. Secret: the service keeps it to itself.
    virtual void SetSdkKey(const std::string& sdkKey) = 0;
    virtual void InitializeSdk() = 0;

    // The player's consent answer, sent with the start and every load after it.
    virtual void SetHasUserConsent(bool hasUserConsent) = 0;

    // Interstitial events, by ad unit: an ad has arrived, a load failed (with the error's text),
    // a shown ad was closed.
    virtual void AddInterstitialLoadedHandler(std::function<void(const std::string&)> handler) = 0;
    virtual void AddInterstitialLoadFailedHandler(
        std::function<void(const std::string&, const std::string&)> handler) = 0;
    virtual void AddInterstitialHiddenHandler(std::function<void(const std::string&)> handler) = 0;

    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    // Drops the unit's interstitial, ready or still loading, so that the next load asks anew
    // (after a change of the consent answer the old one was asked for under).
    virtual void DiscardInterstitial(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
    // Shows the ready interstitial of the unit, without a placement name or custom data.
    virtual void ShowInterstitial(const std::string& adUnitId) = 0;
};

}  // namespace game
