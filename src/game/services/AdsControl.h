#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/loop/Timers.h"
#include "game/services/AdsSdk.h"
#include "game/services/BannerView.h"
#include "game/services/InterstitialAd.h"
#include "game/services/RetryBackoff.h"

namespace game {

// Drives the advertising service that serves the banner and interstitials: starts it once the
// consent flow has handled consent, shows a banner at the bottom of the screen as soon as one
// loads, and keeps one interstitial ready for the win popup, loading the next one whenever a
// shown one is closed. A failed start or load is tried again after a back-off (2, 4, 8 ... 64 s),
// on this component's timers. Every request carries the player's consent answer. Lives for the
// whole run; a second copy removes itself at creation.
class AdsControl : public engine::Component {
public:
    // The ad networks this controller can drive; only its own service so far.
    enum class ADS_TYPE : int32_t {
        AD_NETWORK = 0,
    };

    static engine::Ref<AdsControl> instance;
    static AdsControl* Instance() { return instance.get(); }

    // Identifiers, wired by content from the configuration. Only the Android ones are used.
    std::string Android_AppID;
    std::string IOS_AppID;
    std::string Android_Banner_Key;
    std::string IOS_Banner_Key;
    std::string androidInterstitialKey;
    std::string iosInterstitialKey;
    ADS_TYPE currentAdsType = ADS_TYPE::AD_NETWORK;
    std::shared_ptr<BannerView> bannerView;
    std::shared_ptr<InterstitialAd> interstitialAd;

    // The service, wired by content.
    std::shared_ptr<AdsSdk> adsSdk;

    void HandleInitCompleteAction(const AdsSdk::InitializationStatus& initstatus);
    void CreateBannerView();
    void LoadBannerAd();
    void ShowBannerAd();
    void HideBannerAd();
    void DestroyBannerAd();
    void ListenToAdEvents();
    void LoadInterstitialAd();
    // Whether an interstitial is held and can be shown now.
    bool IsInterstitialReady() const;
    // The win popup's request after an odd-numbered cleared level. `closed` runs once the shown
    // interstitial is closed or failed to open, or at once when none was ready.
    void ShowInterstitialAd(std::function<void()> closed = nullptr);
    void DestroyInterstitialAd();
    void RegisterEventHandlers(const std::shared_ptr<InterstitialAd>& ad);
    // Shows a ready interstitial without a word in the log.
    void ShowInterstitial();

    // The waits before the next attempt after failures in a row, for tests.
    const RetryBackoff& startBackoff() const { return startBackoff_; }
    const RetryBackoff& bannerBackoff() const { return bannerBackoff_; }
    const RetryBackoff& interstitialBackoff() const { return interstitialBackoff_; }

protected:
    void Awake() override;
    void Start() override;

private:
    void StartSdk();
    // A changed consent answer: the banner and the interstitial held were asked for under the
    // old one, so both are loaded again and the banner on screen is replaced.
    void ReloadUnderNewAnswer();
    // A new request with the consent answer as it stands now.
    static AdRequest NewAdRequest();

    RetryBackoff startBackoff_;
    RetryBackoff bannerBackoff_;
    RetryBackoff interstitialBackoff_;
    engine::TimerHandle bannerRetry_;
    engine::TimerHandle interstitialRetry_;
    // The caller's completion for the interstitial on screen.
    std::function<void()> interstitialClosed_;
    bool interstitialOnScreen_ = false;
    // True once the service has started and the first loads were asked for.
    bool started_ = false;
    // Counts the answers: a load asked for under an earlier one is dropped when it arrives.
    int answerEpoch_ = 0;
};

}  // namespace game
