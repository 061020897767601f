/*
 * Runs one full-screen ad from show to close and turns what happens on its screen into the ad's
 * events. Show builds the screen and hands the ad to the service to hold; Closed or Destroy gives
 * it back. Failures and the opening events go through the service's Later, while clicks and
 * closing are passed on directly from the screen. Callbacks hold the ad weakly and check
 * destroyed_ before raising an event.
 */
#include "game/services/local/LocalInterstitialAd.h"

#include <utility>

#include "game/services/local/LocalAdsSdk.h"

namespace game {

namespace {
constexpr int kShowErrorCode = 1;
}  // namespace

LocalInterstitialAd::LocalInterstitialAd(std::weak_ptr<LocalAdsSdk> sdk, HouseAdCard card,
                                         std::string response)
    : sdk_(std::move(sdk)), card_(std::move(card)), response_(std::move(response)) {}

LocalInterstitialAd::~LocalInterstitialAd() {
    if (HouseInterstitialScreen* screen = screen_.get()) {
        // Cleared first, so that closing the screen does not report back to an ad that is going
        // away.
        screen->onClosed = nullptr;
        screen->Close();
    }
}

void LocalInterstitialAd::Fail(std::string message) {
    std::shared_ptr<LocalAdsSdk> sdk = sdk_.lock();
    if (!sdk) return;
    std::weak_ptr<LocalInterstitialAd> weak = weak_from_this();
    sdk->Later(0.0, [weak, message = std::move(message)] {
        std::shared_ptr<LocalInterstitialAd> self = weak.lock();
        if (!self || self->destroyed_) return;
        // The handler is called through a copy because it may call Destroy, which empties the
        // member while the function is still running.
        if (auto failed = self->OnAdFullScreenContentFailed)
            failed(AdError{kShowErrorCode, message});
    });
}

void LocalInterstitialAd::Show() {
    std::shared_ptr<LocalAdsSdk> sdk = sdk_.lock();
    if (!sdk || destroyed_) return;
    if (shown_) return Fail("The interstitial has already been shown.");
    if (!sdk->config().showError.empty()) return Fail(sdk->config().showError);
    LocalServiceHost* host = sdk->host();
    if (!host) return Fail("The advertising service is not running.");

    // Set only once the checks have passed, so a show refused by the configured error or a missing
    // host leaves CanShowAd true and can be tried again.
    shown_ = true;
    sdk->CountInterstitialShow();
    HouseInterstitialScreen* screen = HouseInterstitialScreen::Build(
        host->scene(), host->gameObject(), card_, sdk->look(), sdk->config().closeDelay);
    std::weak_ptr<LocalInterstitialAd> weak = weak_from_this();
    screen->onClosed = [weak] {
        if (std::shared_ptr<LocalInterstitialAd> self = weak.lock()) self->Closed();
    };
    screen->onClicked = [weak] {
        std::shared_ptr<LocalInterstitialAd> self = weak.lock();
        if (!self || self->destroyed_) return;
        if (auto clicked = self->OnAdClicked) clicked();
    };
    screen_ = screen;
    // The game may let go of the ad while its screen is up; the service holds it meanwhile.
    sdk->HoldOnScreen(shared_from_this());

    sdk->Later(0.0, [weak] {
        // This reference keeps the ad alive through all three handlers, even if one of them drops
        // the last other one.
        std::shared_ptr<LocalInterstitialAd> self = weak.lock();
        std::shared_ptr<LocalAdsSdk> service = self ? self->sdk_.lock() : nullptr;
        if (!service) return;
        // Each handler may destroy the ad; what follows is then not raised.
        if (auto opened = self->OnAdFullScreenContentOpened; opened && !self->destroyed_) opened();
        if (auto impression = self->OnAdImpressionRecorded; impression && !self->destroyed_) {
            impression();
        }
        if (auto paid = self->OnAdPaid; paid && !self->destroyed_) {
            paid(AdValue{0, service->config().currencyCode});
        }
    });
}

void LocalInterstitialAd::Closed() {
    // ReleaseOnScreen may let go of the last other reference, and members are still used after it.
    std::shared_ptr<LocalInterstitialAd> keep = shared_from_this();
    screen_.Reset();
    if (std::shared_ptr<LocalAdsSdk> sdk = sdk_.lock()) sdk->ReleaseOnScreen(this);
    if (destroyed_) return;
    if (auto closed = OnAdFullScreenContentClosed) closed();
}

void LocalInterstitialAd::Destroy() {
    std::shared_ptr<LocalInterstitialAd> keep = shared_from_this();
    // Set before anything is torn down, so events already waiting in Later find it and stay
    // silent.
    destroyed_ = true;
    OnAdPaid = nullptr;
    OnAdImpressionRecorded = nullptr;
    OnAdClicked = nullptr;
    OnAdFullScreenContentOpened = nullptr;
    OnAdFullScreenContentClosed = nullptr;
    OnAdFullScreenContentFailed = nullptr;
    if (HouseInterstitialScreen* screen = screen_.get()) {
        // With onClosed cleared, Closed does not run, so the service's hold is released below and
        // no closed event is raised.
        screen->onClosed = nullptr;
        screen->Close();
    }
    screen_.Reset();
    if (std::shared_ptr<LocalAdsSdk> sdk = sdk_.lock()) sdk->ReleaseOnScreen(this);
}

}  // namespace game
