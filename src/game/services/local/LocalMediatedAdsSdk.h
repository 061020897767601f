#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/services/MediatedAdsSdk.h"
#include "game/services/local/HouseAdCard.h"
#include "game/services/local/HouseInterstitialScreen.h"
#include "game/services/local/LocalMediationConfig.h"
#include "game/services/local/LocalServiceHost.h"
#include "game/services/local/LocalUiLook.h"

namespace game {

// The mediating advertising service of our own, serving house interstitials by ad unit. It
// starts, loads and raises its events on later frames after the configured delays. A load asked
// for before start-up, or while one is loading or ready for the unit, is ignored, as a mediating
// service ignores a repeated request. The account key is kept in memory only.
class LocalMediatedAdsSdk : public MediatedAdsSdk,
                            public std::enable_shared_from_this<LocalMediatedAdsSdk> {
public:
    LocalMediatedAdsSdk(engine::Ref<LocalServiceHost> host, LocalMediationConfig config,
                        LocalUiLook look);

    void AddSdkInitializedHandler(std::function<void(const SdkConfiguration&)> handler) override;
    void SetSdkKey(const std::string& sdkKey) override;
    void InitializeSdk() override;
    void SetHasUserConsent(bool hasUserConsent) override { hasUserConsent_ = hasUserConsent; }
    void AddInterstitialLoadedHandler(std::function<void(const std::string&)> handler) override;
    void AddInterstitialLoadFailedHandler(
        std::function<void(const std::string&, const std::string&)> handler) override;
    void AddInterstitialHiddenHandler(std::function<void(const std::string&)> handler) override;
    void LoadInterstitial(const std::string& adUnitId) override;
    void DiscardInterstitial(const std::string& adUnitId) override;
    bool IsInterstitialReady(const std::string& adUnitId) const override;
    void ShowInterstitial(const std::string& adUnitId) override;

    // Behaviour can be changed while running, to make the next step fail.
    LocalMediationConfig& config() { return config_; }

    // What the service has been asked, for tests. The key itself is never handed out.
    bool started() const { return started_; }
    bool hasSdkKey() const { return !sdkKey_.empty(); }
    // Whether the key had been set when the service was started.
    bool keySetBeforeStart() const { return keySetBeforeStart_; }
    int initializeRequests() const { return initializeRequests_; }
    int loadRequests() const { return loadRequests_; }
    int shows() const { return shows_; }
    // Loads actually started, by the consent answer in force, and the answer at the start.
    int personalizedLoads() const { return personalizedLoads_; }
    int nonPersonalizedLoads() const { return nonPersonalizedLoads_; }
    bool consentAtStart() const { return consentAtStart_; }
    // The interstitial on screen, or null.
    HouseInterstitialScreen* screen() const { return screen_.get(); }

private:
    struct Unit {
        bool loading = false;
        bool ready = false;
        // Counts the discards: a load that arrives after one is dropped.
        int generation = 0;
    };

    void Later(double seconds, std::function<void()> fn);
    const HouseAdCard& NextCard();

    engine::Ref<LocalServiceHost> host_;
    LocalMediationConfig config_;
    LocalUiLook look_;
    HouseAdCard plainCard_;
    std::string sdkKey_;
    std::vector<std::function<void(const SdkConfiguration&)>> initializedHandlers_;
    std::vector<std::function<void(const std::string&)>> loadedHandlers_;
    std::vector<std::function<void(const std::string&, const std::string&)>> loadFailedHandlers_;
    std::vector<std::function<void(const std::string&)>> hiddenHandlers_;
    std::map<std::string, Unit> units_;
    engine::Ref<HouseInterstitialScreen> screen_;
    size_t nextCard_ = 0;
    bool starting_ = false;
    bool started_ = false;
    bool keySetBeforeStart_ = false;
    int initializeRequests_ = 0;
    int loadRequests_ = 0;
    int shows_ = 0;
    bool hasUserConsent_ = false;
    bool consentAtStart_ = false;
    int personalizedLoads_ = 0;
    int nonPersonalizedLoads_ = 0;
};

}  // namespace game
