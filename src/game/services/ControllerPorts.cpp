/*
 * Adapts the scene's controllers to the service interfaces the game calls. ControllerPorts wraps
 * each controller it is given in a small class that forwards calls to it. Those classes keep only
 * weak references, and each call copies its reference into a local pointer and tests it, so a port
 * may outlive its controller. What a call does without one depends on the port: queries answer
 * false, commands do nothing, and the interstitial ports still complete their caller.
 */
#include "game/services/ControllerPorts.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Ref.h"
#include "game/services/AdManager.h"
#include "game/services/AdsControl.h"
#include "game/services/AnalyticsInit.h"
#include "game/services/GDPR.h"
#include "game/services/RewardedVideoControl.h"

namespace game {

namespace {

// The ports hold their controllers weakly: the scene owns those.

class FlowConsent final : public ConsentService {
public:
    explicit FlowConsent(GDPR* flow) : flow_(flow) {}
    // With the flow gone, the callback is dropped and does not run, so nothing that depends on
    // consent starts from here.
    void Ask(std::function<void()> handled) override {
        if (GDPR* flow = flow_) flow->Ask(std::move(handled));
    }
    // A missing flow reads as no consent to personalised ads, the cautious answer.
    bool Answer() const override {
        GDPR* flow = flow_;
        return flow && flow->personalizedAds;
    }
    void Reopen() override {
        if (GDPR* flow = flow_) flow->ShowPrivacyOptionsForm();
    }

private:
    engine::Ref<GDPR> flow_;
};

class AdsControlInterstitial final : public InterstitialService {
public:
    explicit AdsControlInterstitial(AdsControl* ads) : ads_(ads) {}
    bool IsReady() const override {
        AdsControl* ads = ads_;
        return ads && ads->IsInterstitialReady();
    }
    // The caller continues from `closed`, so it has to run even with no controller, or the game
    // would wait for an ad that never opens. It then runs inside this call, before Show returns,
    // so callers must be ready for that.
    void Show(std::function<void()> closed) override {
        if (AdsControl* ads = ads_) {
            ads->ShowInterstitialAd(std::move(closed));
        } else if (closed) {
            closed();
        }
    }

private:
    engine::Ref<AdsControl> ads_;
};

// Follows the same contract as AdsControlInterstitial, over the mediated controller, so a caller
// can use either one in the same way.
class MediatedInterstitial final : public InterstitialService {
public:
    explicit MediatedInterstitial(AdManager* manager) : manager_(manager) {}
    bool IsReady() const override {
        AdManager* manager = manager_;
        return manager && manager->IsInterstitialReady();
    }
    void Show(std::function<void()> closed) override {
        if (AdManager* manager = manager_) {
            manager->ShowInterstitial(std::move(closed));
        } else if (closed) {
            closed();
        }
    }

private:
    engine::Ref<AdManager> manager_;
};

class AdsControlBanner final : public BannerService {
public:
    explicit AdsControlBanner(AdsControl* ads) : ads_(ads) {}
    void Show() override {
        if (AdsControl* ads = ads_) ads->ShowBannerAd();
    }
    void Hide() override {
        if (AdsControl* ads = ads_) ads->HideBannerAd();
    }

private:
    engine::Ref<AdsControl> ads_;
};

class ControlRewardedVideo final : public RewardedVideoService {
public:
    explicit ControlRewardedVideo(RewardedVideoControl* control) : control_(control) {}
    bool IsReady() const override {
        RewardedVideoControl* control = control_;
        return control && control->IsRewardedVideoReady();
    }
    // Unlike the interstitial ports, a missing controller does not run `closed`. The false result
    // is then the caller's only sign that no video plays and no reward will follow.
    bool Show(std::function<void(bool earned)> closed) override {
        RewardedVideoControl* control = control_;
        return control && control->PlayRewardedVideo(std::move(closed));
    }
    bool IsShowing() const override {
        RewardedVideoControl* control = control_;
        return control && control->showing();
    }

private:
    engine::Ref<RewardedVideoControl> control_;
};

class InitAnalytics final : public AnalyticsService {
public:
    explicit InitAnalytics(AnalyticsInit* init) : init_(init) {}
    // Events reported before the service is up wait in the controller's own queue; this port keeps
    // nothing, so with the controller gone they are lost.
    void Event(const std::string& name) override {
        if (AnalyticsInit* init = init_) init->LogEvent(name);
    }
    void EventWithParameters(const std::string& name,
                             const AnalyticsParameters& parameters) override {
        if (AnalyticsInit* init = init_) init->LogEvent(name, parameters);
    }

private:
    engine::Ref<AnalyticsInit> init_;
};

}  // namespace

ServicePorts ControllerPorts(GDPR* consent, AdsControl* ads, AdManager* mediated,
                             RewardedVideoControl* rewarded, AnalyticsInit* analytics) {
    // A null controller leaves its port as ServicePorts sets it by default. For example, with only
    // `ads` given, just the interstitial and banner ports are replaced.
    ServicePorts ports;
    if (consent) ports.consent = std::make_shared<FlowConsent>(consent);
    // One controller serves both ports, each through its own weak reference, so both go quiet
    // together when it is destroyed.
    if (ads) {
        ports.interstitial = std::make_shared<AdsControlInterstitial>(ads);
        ports.banner = std::make_shared<AdsControlBanner>(ads);
    }
    if (mediated) ports.otherInterstitial = std::make_shared<MediatedInterstitial>(mediated);
    if (rewarded) ports.rewardedVideo = std::make_shared<ControlRewardedVideo>(rewarded);
    if (analytics) ports.analytics = std::make_shared<InitAnalytics>(analytics);
    return ports;
}

}  // namespace game
