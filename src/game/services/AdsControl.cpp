#include "game/services/AdsControl.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/Log.h"

namespace game {

engine::Ref<AdsControl> AdsControl::instance;

namespace {

std::string PaidLine(const char* what, const AdValue& value) {
    return std::string(what) + " paid " + std::to_string(value.value) + " " + value.currencyCode +
           ".";
}

}  // namespace

void AdsControl::Awake() {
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
    // Every callback of the service may come after this controller is gone.
    engine::Ref<AdsControl> self(this);
    adsSdk->Initialize([self](const AdsSdk::InitializationStatus& status) {
        if (AdsControl* ads = self) ads->HandleInitCompleteAction(status);
    });
}

void AdsControl::HandleInitCompleteAction(const AdsSdk::InitializationStatus& /*initstatus*/) {
    engine::Log::Info("Initialization complete.");
    if (!adsSdk) return;
    engine::Ref<AdsControl> self(this);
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
    ListenToAdEvents();
    engine::Log::Info("Banner view created.");
}

void AdsControl::LoadBannerAd() {
    if (!bannerView) CreateBannerView();
    AdRequest request;
    engine::Log::Info("Loading banner ad.");
    if (bannerView) bannerView->LoadAd(request);
}

void AdsControl::ShowBannerAd() {
    if (!bannerView) return;
    engine::Log::Info("Showing banner view.");
    bannerView->Show();
}

void AdsControl::HideBannerAd() {
    if (!bannerView) return;
    engine::Log::Info("Hiding banner view.");
    bannerView->Hide();
}

void AdsControl::DestroyBannerAd() {
    if (!bannerView) return;
    engine::Log::Info("Destroying banner view.");
    bannerView->Destroy();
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
        if (AdsControl* ads = self) ads->ShowBannerAd();
    };
    bannerView->OnBannerAdLoadFailed = [](const AdError& error) {
        engine::Log::Error("Banner view failed to load an ad with error : " + error.ToString());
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
    if (interstitialAd) DestroyInterstitialAd();
    engine::Log::Info("Loading interstitial ad.");
    if (!adsSdk) return;
    AdRequest request;
    engine::Ref<AdsControl> self(this);
    adsSdk->LoadInterstitialAd(
        Android_Interestital_Key, request,
        [self](std::shared_ptr<InterstitialAd> ad, std::optional<AdError> error) {
            AdsControl* ads = self;
            if (!ads) return;
            if (error) {
                engine::Log::Error("Interstitial ad failed to load an ad with error : " +
                                   error->ToString());
                return;
            }
            if (!ad) {
                engine::Log::Error(
                    "Unexpected error: Interstitial load event fired with null ad and null "
                    "error.");
                return;
            }
            engine::Log::Info("Interstitial ad loaded with response : " +
                              ad->GetResponseDescription());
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

void AdsControl::ShowInterstitialAd() {
    if (interstitialAd && interstitialAd->CanShowAd()) {
        engine::Log::Info("Showing interstitial ad.");
        interstitialAd->Show();
        return;
    }
    engine::Log::Error("Interstitial ad is not ready yet.");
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
    ad->OnAdFullScreenContentClosed = [self] {
        engine::Log::Info("Interstitial ad full screen content closed.");
        if (AdsControl* ads = self) ads->LoadInterstitialAd();
    };
    ad->OnAdFullScreenContentFailed = [](const AdError& error) {
        engine::Log::Error("Interstitial ad failed to open full screen content with error : " +
                           error.ToString());
    };
}

void AdsControl::ShowInterstital() {
    if (currentAdsType != ADS_TYPE::AD_NETWORK) return;
    if (interstitialAd && interstitialAd->CanShowAd()) interstitialAd->Show();
}

}  // namespace game
