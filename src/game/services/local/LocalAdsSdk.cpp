/*
 * Simulates an ad service by putting each answer on the host's timer. Initialize, RunOnMainThread
 * and the loads all go through Later, which drops the work if the service has gone. Banners and
 * interstitials draw on the same card rotation, response counter and error rules. Delays are read
 * when a step is requested, while error texts are read when it finishes, so a change made through
 * config() in between still decides the result.
 */
#include "game/services/local/LocalAdsSdk.h"

#include <utility>

#include "game/services/local/LocalBannerView.h"
#include "game/services/local/LocalInterstitialAd.h"

namespace game {

LocalAdsSdk::LocalAdsSdk(engine::Ref<LocalServiceHost> host, LocalAdsConfig config,
                         LocalUiLook look)
    : host_(std::move(host)), config_(std::move(config)), look_(std::move(look)) {
    // This id stands in the response description when no cards are configured.
    plainCard_.id = "plain";
}

void LocalAdsSdk::Later(double seconds, std::function<void()> fn) {
    LocalServiceHost* host = host_.get();
    if (!host) return;
    // Callers capture a bare `this` in `fn`, which holds only because the lock below keeps the
    // service alive during the call. The service must be owned by a shared_ptr; otherwise the weak
    // pointer is empty and `fn` never runs.
    std::weak_ptr<LocalAdsSdk> weak = weak_from_this();
    host->After(seconds, [weak, fn = std::move(fn)] {
        if (std::shared_ptr<LocalAdsSdk> self = weak.lock()) fn();
    });
}

void LocalAdsSdk::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
    ++initializeRequests_;
    waiting_.push_back(std::move(onComplete));
    // A start is already under way, and its completion answers everyone in waiting_, this caller
    // included.
    if (initializing_) return;
    // The first caller starts the service; a caller after start-up hears at the next frame.
    initializing_ = !initialized_;
    Later(initialized_ ? 0.0 : config_.startDelay, [this] {
        initializing_ = false;
        // A start that failed leaves the service down: the next Initialize tries again.
        initialized_ = config_.startError.empty();
        if (initialized_) ++starts_;
        InitializationStatus status;
        status.adapters[kAdapterName] = {config_.startError.empty(),
                                         config_.startError.empty() ? "Ready" : config_.startError};
        std::vector<std::function<void(const InitializationStatus&)>> callers;
        // The list is emptied before the calls, so a callback that calls Initialize again adds to
        // a fresh list and does not disturb this loop.
        callers.swap(waiting_);
        for (auto& caller : callers) {
            if (caller) caller(status);
        }
    });
}

void LocalAdsSdk::RunOnMainThread(std::function<void()> action) {
    Later(0.0, std::move(action));
}

std::shared_ptr<BannerView> LocalAdsSdk::CreateBannerView(const std::string& adUnitId,
                                                          AdSize /*size*/, AdPosition position) {
    return std::make_shared<LocalBannerView>(weak_from_this(), adUnitId, position);
}

void LocalAdsSdk::LoadInterstitialAd(
    const std::string& adUnitId, const AdRequest& request,
    std::function<void(std::shared_ptr<InterstitialAd>, std::optional<AdError>)> onLoaded) {
    ++interstitialLoads_;
    CountRequest(request);
    lastInterstitialUnit_ = adUnitId;
    Later(config_.interstitialLoadDelay, [this, adUnitId, onLoaded = std::move(onLoaded)] {
        // Without a callback the load uses up no card, no response number and no pending empty
        // result.
        if (!onLoaded) return;
        // Tested before the errors and cleared at once, so it affects one load even when that load
        // was set to fail.
        if (deliverEmptyLoadResult) {
            deliverEmptyLoadResult = false;
            onLoaded(nullptr, std::nullopt);
            return;
        }
        if (std::optional<AdError> error = LoadError(config_.interstitialLoadError)) {
            onLoaded(nullptr, std::move(error));
            return;
        }
        const HouseAdCard& card = NextCard();
        onLoaded(
            std::make_shared<LocalInterstitialAd>(weak_from_this(), card, Describe(card, adUnitId)),
            std::nullopt);
    });
}

void LocalAdsSdk::CountRequest(const AdRequest& request) {
    ++(request.personalized ? personalizedRequests_ : nonPersonalizedRequests_);
    // Such a request is counted here, not refused; LoadError looks only at the error texts.
    if (!initialized_) ++requestsBeforeStart_;
}

const HouseAdCard& LocalAdsSdk::NextCard() {
    if (config_.cards.empty()) return plainCard_;
    // The counter keeps growing and the remainder picks the card: with three cards the order is 0,
    // 1, 2, 0. Taking it on each call keeps the index in range if the list changes size. The
    // reference points into the configuration, so it must not be kept across a change of the
    // cards.
    const HouseAdCard& card = config_.cards[nextCard_ % config_.cards.size()];
    ++nextCard_;
    return card;
}

std::optional<AdError> LocalAdsSdk::LoadError(const std::string& configured) const {
    // A start error outranks the load's own text and carries code 0 instead of kNoFillCode.
    if (!config_.startError.empty()) return AdError{0, config_.startError};
    if (!configured.empty()) return AdError{kNoFillCode, configured};
    return std::nullopt;
}

void LocalAdsSdk::HoldOnScreen(std::shared_ptr<InterstitialAd> ad) {
    onScreen_.push_back(std::move(ad));
}

void LocalAdsSdk::ReleaseOnScreen(const InterstitialAd* ad) {
    // Matched by address; the ad is destroyed here if this was its last owner.
    std::erase_if(onScreen_,
                  [ad](const std::shared_ptr<InterstitialAd>& held) { return held.get() == ad; });
}

std::string LocalAdsSdk::Describe(const HouseAdCard& card, const std::string& adUnitId) {
    // Counted up before use, so the first plain card without a unit gives "house-ad-1 plain for
    // default unit".
    return "house-ad-" + std::to_string(++responses_) + " " + card.id + " for " +
           (adUnitId.empty() ? std::string("default unit") : adUnitId);
}

}  // namespace game
