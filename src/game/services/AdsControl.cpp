/*
 * Runs a banner and an interstitial from one advertising service. Once consent is handled,
 * StartSdk initializes the service, repeating after a back-off while an adapter is not ready, and
 * then both ads are loaded on the main thread. Each ad has its own back-off and its own
 * cancellable retry timer, and a closed interstitial is followed by a new load. answerEpoch_ ties
 * an interstitial load to the consent answer it was asked under, so a late result from before a
 * change is dropped. Service callbacks reach the controller through a Ref and do nothing to it
 * once it is gone.
 */
#include "game/services/AdsControl.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/Log.h"
#include "engine/loop/Timers.h"
#include "game/services/GDPR.h"

namespace game {

engine::Ref<AdsControl> AdsControl::instance;

namespace {

// Builds the log line for an ad's earnings, with the amount left in millionths: a value of 12000
// in USD for "Banner view" gives "Banner view paid 12000 USD.", which is 0.012 USD.
std::string PaidLine(const char* what, const AdValue& value) {
    return std::string(what) + " paid " + std::to_string(value.value) + " " + value.currencyCode +
           ".";
}

}  // namespace

void AdsControl::Awake() {
    // This copy is already counted here, so a count above 1 means another one is live and this one
    // gives way.
    if (scene().CountLive<AdsControl>() > 1) {
        scene().Destroy(gameObject());
        return;
    }
    instance = this;
    gameObject()->SetDontDestroyOnLoad(true);
}

void AdsControl::Start() {
    if (!adsSdk) return;
    adsSdk->SetiOSAppPauseOnBackground(true);
    GDPR::WhenConsentHandled(this, [this] { StartSdk(); });
    if (GDPR* gdpr = GDPR::Instance()) {
        engine::Ref<AdsControl> self(this);
        gdpr->OnConsentChanged.push_back([self] {
            if (AdsControl* ads = self) ads->ReloadUnderNewAnswer();
        });
    }
}

void AdsControl::ReloadUnderNewAnswer() {
    // Raised even when the checks below return, so an interstitial request already sent is
    // recognised as outdated when it answers.
    ++answerEpoch_;
    // Before the start the first loads carry the answer as it is by then.
    if (!started_ || !adsSdk) return;
    // The view is destroyed rather than reused; LoadBannerAd then finds none, creates a new one
    // and requests its ad under the new answer.
    if (bannerView) {
        DestroyBannerAd();
        LoadBannerAd();
    }
    // One on screen now is replaced when it closes, under the answer in force then.
    if (!interstitialOnScreen_) LoadInterstitialAd();
}

// Runs again for each retry: HandleInitCompleteAction calls it after the wait when initialization
// failed.
void AdsControl::StartSdk() {
    if (!adsSdk) return;
    // Every callback of the service may come after this controller is gone.
    engine::Ref<AdsControl> self(this);
    adsSdk->Initialize([self](const AdsSdk::InitializationStatus& status) {
        if (AdsControl* ads = self) ads->HandleInitCompleteAction(status);
    });
}

AdRequest AdsControl::NewAdRequest() {
    AdRequest request;
    GDPR* gdpr = GDPR::Instance();
    // Read afresh for each request. Without a GDPR instance the request stays non-personalised.
    request.personalized = gdpr && gdpr->personalizedAds;
    return request;
}

void AdsControl::HandleInitCompleteAction(const AdsSdk::InitializationStatus& initstatus) {
    std::string failure;
    // One adapter that is not ready fails the whole start. Two of them are joined as "a: reason;
    // b: reason"; an empty list leaves failure empty and counts as success.
    for (const auto& [name, adapter] : initstatus.adapters) {
        if (adapter.ready) continue;
        failure += (failure.empty() ? "" : "; ") + name + ": " + adapter.description;
    }
    if (!failure.empty()) {
        const double wait = startBackoff_.Next();
        engine::Log::Error("Initialization failed: " + failure + " Retrying in " +
                           std::to_string(static_cast<int>(wait)) + " s.");
        engine::Delay(this, wait, [this] { StartSdk(); });
        return;
    }
    startBackoff_.Reset();
    engine::Log::Info("Initialization complete.");
    if (!adsSdk) return;
    // From here a changed consent answer reloads the ads itself instead of leaving it to the first
    // loads.
    started_ = true;
    engine::Ref<AdsControl> self(this);
    // The first loads are handed to the main thread, and the controller is checked again there
    // because it may be gone by the time they run.
    adsSdk->RunOnMainThread([self] {
        AdsControl* ads = self;
        if (!ads) return;
        ads->LoadBannerAd();
        ads->LoadInterstitialAd();
    });
}

void AdsControl::CreateBannerView() {
    engine::Log::Info("Creating banner view.");
    if (bannerView) DestroyBannerAd();
    if (!adsSdk) return;
    bannerView = adsSdk->CreateBannerView(Android_Banner_Key, AdsSdk::AdSize::BANNER,
                                          AdsSdk::AdPosition::BOTTOM);
    // The handlers are attached before the view is returned to LoadBannerAd, so they are in place
    // when the first request goes out.
    ListenToAdEvents();
    engine::Log::Info("Banner view created.");
}

void AdsControl::LoadBannerAd() {
    if (!bannerView) CreateBannerView();
    // This load replaces a waiting retry; without the cancel the timer would later send a second
    // request.
    bannerRetry_.Cancel();
    AdRequest request = NewAdRequest();
    engine::Log::Info("Loading banner ad.");
    if (bannerView) bannerView->LoadAd(request);
}

void AdsControl::ShowBannerAd() {
    if (!bannerView) return;
    engine::Log::Info("Showing banner view.");
    bannerView->Show();
}

// Keeps the view and its ad, so ShowBannerAd can bring it back. A later successful load also shows
// it, through OnBannerAdLoaded.
void AdsControl::HideBannerAd() {
    if (!bannerView) return;
    engine::Log::Info("Hiding banner view.");
    bannerView->Hide();
}

void AdsControl::DestroyBannerAd() {
    if (!bannerView) return;
    engine::Log::Info("Destroying banner view.");
    bannerView->Destroy();
    // A null bannerView is what makes the next LoadBannerAd create a view, and what turns show and
    // hide into no-ops.
    bannerView.reset();
}

void AdsControl::ListenToAdEvents() {
    if (!bannerView) return;
    engine::Ref<AdsControl> self(this);
    // The handlers hold the banner weakly: it owns them.
    std::weak_ptr<BannerView> weakBanner = bannerView;
    bannerView->OnBannerAdLoaded = [self, weakBanner] {
        std::shared_ptr<BannerView> banner = weakBanner.lock();
        engine::Log::Info("Banner view loaded an ad with response : " +
                          (banner ? banner->GetResponseDescription() : std::string()));
        AdsControl* ads = self;
        if (!ads) return;
        ads->bannerBackoff_.Reset();
        ads->ShowBannerAd();
    };
    bannerView->OnBannerAdLoadFailed = [self](const AdError& error) {
        engine::Log::Error("Banner view failed to load an ad with error : " + error.ToString());
        AdsControl* ads = self;
        if (!ads) return;
        // The timer is kept so that a load started earlier by another path can cancel it.
        ads->bannerRetry_ =
            engine::Delay(ads, ads->bannerBackoff_.Next(), [ads] { ads->LoadBannerAd(); });
    };
    bannerView->OnAdPaid = [](const AdValue& value) {
        engine::Log::Info(PaidLine("Banner view", value));
    };
    bannerView->OnAdImpressionRecorded = [] {
        engine::Log::Info("Banner view recorded an impression.");
    };
    bannerView->OnAdClicked = [] { engine::Log::Info("Banner view was clicked."); };
    bannerView->OnAdFullScreenContentOpened = [] {
        engine::Log::Info("Banner view full screen content opened.");
    };
    bannerView->OnAdFullScreenContentClosed = [] {
        engine::Log::Info("Banner view full screen content closed.");
    };
}

void AdsControl::LoadInterstitialAd() {
    // The held ad is given up before the new one is asked for, so IsInterstitialReady is false
    // until the request succeeds.
    if (interstitialAd) DestroyInterstitialAd();
    engine::Log::Info("Loading interstitial ad.");
    if (!adsSdk) return;
    interstitialRetry_.Cancel();
    AdRequest request = NewAdRequest();
    engine::Ref<AdsControl> self(this);
    // Copied into the callback for comparison: a request sent at epoch 3 that answers after a
    // change to 4 is discarded, whether it succeeded or failed, and schedules no retry.
    const int epoch = answerEpoch_;
    adsSdk->LoadInterstitialAd(
        androidInterstitialKey, request,
        [self, epoch](std::shared_ptr<InterstitialAd> ad, std::optional<AdError> error) {
            AdsControl* ads = self;
            if (!ads) return;
            // Asked for under an answer the player has since changed: the load started with
            // the change takes its place.
            if (epoch != ads->answerEpoch_) {
                // The controller never stored this ad, so it has to be destroyed here.
                if (ad) ad->Destroy();
                return;
            }
            // Shared by both failure paths below. The stored timer lets the next
            // LoadInterstitialAd cancel it.
            auto retry = [ads] {
                ads->interstitialRetry_ = engine::Delay(ads, ads->interstitialBackoff_.Next(),
                                                        [ads] { ads->LoadInterstitialAd(); });
            };
            if (error) {
                engine::Log::Error("Interstitial ad failed to load an ad with error : " +
                                   error->ToString());
                retry();
                return;
            }
            if (!ad) {
                engine::Log::Error(
                    "Unexpected error: Interstitial load event fired with null ad and null "
                    "error.");
                retry();
                return;
            }
            ads->interstitialBackoff_.Reset();
            engine::Log::Info("Interstitial ad loaded with response : " +
                              ad->GetResponseDescription());
            // Stored first, then given its handlers, so they are attached before a show can reach
            // the ad.
            ads->interstitialAd = ad;
            ads->RegisterEventHandlers(ad);
        });
}

void AdsControl::DestroyInterstitialAd() {
    if (!interstitialAd) return;
    engine::Log::Info("Destroying interstitial ad.");
    interstitialAd->Destroy();
    interstitialAd.reset();
}

bool AdsControl::IsInterstitialReady() const {
    return interstitialAd && interstitialAd->CanShowAd();
}

// Calls closed in either case: after the ad has closed or failed to open, or at once when none is
// ready. The second case requests no load here.
void AdsControl::ShowInterstitialAd(std::function<void()> closed) {
    if (IsInterstitialReady()) {
        engine::Log::Info("Showing interstitial ad.");
        // Callback and flag are set before Show, so an event raised during that call already finds
        // them.
        interstitialClosed_ = std::move(closed);
        interstitialOnScreen_ = true;
        interstitialAd->Show();
        return;
    }
    engine::Log::Error("Interstitial ad is not ready yet.");
    if (closed) closed();
}

void AdsControl::RegisterEventHandlers(const std::shared_ptr<InterstitialAd>& ad) {
    if (!ad) return;
    engine::Ref<AdsControl> self(this);
    ad->OnAdPaid = [](const AdValue& value) {
        engine::Log::Info(PaidLine("Interstitial ad", value));
    };
    ad->OnAdImpressionRecorded = [] {
        engine::Log::Info("Interstitial ad recorded an impression.");
    };
    ad->OnAdClicked = [] { engine::Log::Info("Interstitial ad was clicked."); };
    ad->OnAdFullScreenContentOpened = [] {
        engine::Log::Info("Interstitial ad full screen content opened.");
    };
    // The caller hears of the close after the next load has started.
    auto finish = [self] {
        AdsControl* ads = self;
        if (!ads) return;
        ads->interstitialOnScreen_ = false;
        // Taken out and cleared before the call, so the callback runs once and may itself start
        // another show that stores a new one.
        std::function<void()> closed = std::move(ads->interstitialClosed_);
        ads->interstitialClosed_ = nullptr;
        if (closed) closed();
    };
    ad->OnAdFullScreenContentClosed = [self, finish] {
        engine::Log::Info("Interstitial ad full screen content closed.");
        if (AdsControl* ads = self) {
            ads->interstitialOnScreen_ = false;
            ads->LoadInterstitialAd();
        }
        finish();
    };
    // A failed opening also ends the show: finish clears the on-screen flag and lets the waiting
    // caller go on.
    ad->OnAdFullScreenContentFailed = [finish](const AdError& error) {
        engine::Log::Error("Interstitial ad failed to open full screen content with error : " +
                           error.ToString());
        finish();
    };
}

// Acts only when AD_NETWORK is the chosen type and an ad can be shown; otherwise it silently does
// nothing. It takes no completion callback, unlike ShowInterstitialAd.
void AdsControl::ShowInterstitial() {
    if (currentAdsType != ADS_TYPE::AD_NETWORK) return;
    if (interstitialAd && interstitialAd->CanShowAd()) {
        interstitialOnScreen_ = true;
        interstitialAd->Show();
    }
}

}  // namespace game
