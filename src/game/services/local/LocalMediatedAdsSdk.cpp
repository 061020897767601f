/*
 * Simulates a mediating ad service that keeps a loading and ready state for each ad unit. Callers
 * register handlers, start the service, load a unit and show it once ready; start, load and hidden
 * events arrive through Later(), which drops them if the service has gone. Handler lists are
 * copied before they are called, so a handler may register another without upsetting the loop. The
 * service must be owned by a shared_ptr for its weak references to work.
 */
#include "game/services/local/LocalMediatedAdsSdk.h"

#include <utility>

namespace game {

LocalMediatedAdsSdk::LocalMediatedAdsSdk(engine::Ref<LocalServiceHost> host,
                                         LocalMediationConfig config, LocalUiLook look)
    : host_(std::move(host)), config_(std::move(config)), look_(std::move(look)) {
    plainCard_.id = "plain";
}

void LocalMediatedAdsSdk::Later(double seconds, std::function<void()> fn) {
    LocalServiceHost* host = host_.get();
    if (!host) return;
    std::weak_ptr<LocalMediatedAdsSdk> weak = weak_from_this();
    host->After(seconds, [weak, fn = std::move(fn)] {
        // Holding the service for the length of the call is what lets callers pass functions that
        // capture a bare this.
        if (std::shared_ptr<LocalMediatedAdsSdk> self = weak.lock()) fn();
    });
}

void LocalMediatedAdsSdk::AddSdkInitializedHandler(
    std::function<void(const SdkConfiguration&)> handler) {
    initializedHandlers_.push_back(std::move(handler));
}

void LocalMediatedAdsSdk::SetSdkKey(const std::string& sdkKey) {
    sdkKey_ = sdkKey;
}

void LocalMediatedAdsSdk::InitializeSdk() {
    ++initializeRequests_;
    // Requests are counted even when ignored. A start under way or already done is not repeated.
    if (starting_ || started_) return;
    starting_ = true;
    // The key and consent are noted now, not when the delay ends, so values set during the wait do
    // not alter what is reported about the start.
    keySetBeforeStart_ = !sdkKey_.empty();
    consentAtStart_ = hasUserConsent_;
    Later(config_.startDelay, [this] {
        // Both flags are settled before the handlers run, so a handler told of a failure can call
        // InitializeSdk() again straight away.
        starting_ = false;
        // A failed start is reported too, and leaves the service down for another try.
        started_ = config_.startError.empty();
        SdkConfiguration configuration;
        configuration.isSuccessfullyInitialized = started_;
        configuration.countryCode = "ZZ";
        // Handlers added while this runs wait for a start that has already happened.
        const auto handlers = initializedHandlers_;
        for (const auto& handler : handlers) {
            if (handler) handler(configuration);
        }
    });
}

void LocalMediatedAdsSdk::AddInterstitialLoadedHandler(
    std::function<void(const std::string&)> handler) {
    loadedHandlers_.push_back(std::move(handler));
}

void LocalMediatedAdsSdk::AddInterstitialLoadFailedHandler(
    std::function<void(const std::string&, const std::string&)> handler) {
    loadFailedHandlers_.push_back(std::move(handler));
}

void LocalMediatedAdsSdk::AddInterstitialHiddenHandler(
    std::function<void(const std::string&)> handler) {
    hiddenHandlers_.push_back(std::move(handler));
}

void LocalMediatedAdsSdk::LoadInterstitial(const std::string& adUnitId) {
    ++loadRequests_;
    Unit& unit = units_[adUnitId];
    // Checked after the request is counted, so loadRequests() includes ignored calls while the
    // personalized and non-personalized counts do not.
    if (!started_ || unit.loading || unit.ready) return;
    unit.loading = true;
    ++(hasUserConsent_ ? personalizedLoads_ : nonPersonalizedLoads_);
    const int generation = unit.generation;
    Later(config_.interstitialLoadDelay, [this, adUnitId, generation] {
        Unit& loaded = units_[adUnitId];
        // With generation 0 at the request, a discard makes it 1, and this load then returns
        // without touching the flags, which may by now belong to a newer load.
        if (loaded.generation != generation) return;
        // Cleared before the handlers run, so a failure handler can ask for the same unit again at
        // once.
        loaded.loading = false;
        loaded.ready = config_.interstitialLoadError.empty();
        if (loaded.ready) {
            const auto handlers = loadedHandlers_;
            for (const auto& handler : handlers) {
                if (handler) handler(adUnitId);
            }
            return;
        }
        // Copied so that the handlers all get the same text, even if one of them changes the
        // configuration.
        const std::string error = config_.interstitialLoadError;
        const auto handlers = loadFailedHandlers_;
        for (const auto& handler : handlers) {
            if (handler) handler(adUnitId, error);
        }
    });
}

void LocalMediatedAdsSdk::DiscardInterstitial(const std::string& adUnitId) {
    Unit& unit = units_[adUnitId];
    unit.loading = false;
    unit.ready = false;
    // The pending callback cannot be cancelled, so raising the number makes it stale. A new load
    // may start immediately with the new number.
    ++unit.generation;
}

bool LocalMediatedAdsSdk::IsInterstitialReady(const std::string& adUnitId) const {
    auto it = units_.find(adUnitId);
    return it != units_.end() && it->second.ready;
}

void LocalMediatedAdsSdk::ShowInterstitial(const std::string& adUnitId) {
    LocalServiceHost* host = host_.get();
    auto it = units_.find(adUnitId);
    if (!host || it == units_.end() || !it->second.ready) return;
    // A loaded ad is used up by showing it, so the unit can load its next one while this one is on
    // screen.
    it->second.ready = false;
    ++shows_;
    screen_ = HouseInterstitialScreen::Build(host->scene(), host->gameObject(), NextCard(), look_,
                                             config_.closeDelay);
    std::weak_ptr<LocalMediatedAdsSdk> weak = weak_from_this();
    // The screen holds the service weakly, so an open ad does not keep it alive.
    screen_->onClosed = [weak, adUnitId] {
        std::shared_ptr<LocalMediatedAdsSdk> self = weak.lock();
        if (!self) return;
        // Raised on the next frame, as the service raises all its events.
        self->Later(0.0, [self = self.get(), adUnitId] {
            const auto handlers = self->hiddenHandlers_;
            for (const auto& handler : handlers) {
                if (handler) handler(adUnitId);
            }
        });
    };
}

const HouseAdCard& LocalMediatedAdsSdk::NextCard() {
    if (config_.cards.empty()) return plainCard_;
    // Cards are served in turn and wrap round: with 3 cards, a counter of 4 gives 4 % 3 = 1, the
    // second card. The remainder is taken at each call, so the list may change size between calls.
    // With no cards, the plain one is used and the counter stays put.
    const HouseAdCard& card = config_.cards[nextCard_ % config_.cards.size()];
    ++nextCard_;
    return card;
}

}  // namespace game
