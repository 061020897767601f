/*
 * Serves rewarded videos made from the configured house cards. A load is counted as soon as it is
 * asked for, then waits in the host's timers, and the card or the error is picked only when that
 * wait ends. A change to loadError or the cards during the wait therefore still affects it.
 */
#include "game/services/local/LocalRewardedVideoSdk.h"

#include <utility>

#include "game/services/local/LocalRewardedVideo.h"
#include "game/services/local/RewardedVideoScreen.h"

namespace game {

LocalRewardedVideoSdk::LocalRewardedVideoSdk(engine::Ref<LocalServiceHost> host,
                                             LocalRewardedConfig config, LocalUiLook look)
    : host_(std::move(host)), config_(std::move(config)), look_(std::move(look)) {
    plainCard_.id = "plain";
}

void LocalRewardedVideoSdk::Later(double seconds, std::function<void()> fn) {
    LocalServiceHost* host = host_.get();
    if (!host) return;
    // The wait holds the service weakly, so pending work does not keep it alive. Load's callback
    // captures a raw this, which is sound because fn runs only while the locked pointer holds the
    // service.
    std::weak_ptr<LocalRewardedVideoSdk> weak = weak_from_this();
    host->After(seconds, [weak, fn = std::move(fn)] {
        if (std::shared_ptr<LocalRewardedVideoSdk> self = weak.lock()) fn();
    });
}

void LocalRewardedVideoSdk::Load(
    const std::string& /*adUnitId*/, const AdRequest& request,
    std::function<void(std::shared_ptr<RewardedVideo>, std::optional<AdError>)> onLoaded) {
    ++loads_;
    ++(request.personalized ? personalizedLoads_ : nonPersonalizedLoads_);
    Later(config_.loadDelay, [this, onLoaded = std::move(onLoaded)] {
        if (!onLoaded) return;
        if (!config_.loadError.empty()) {
            onLoaded(nullptr, AdError{kNoFillCode, config_.loadError});
            return;
        }
        onLoaded(std::make_shared<LocalRewardedVideo>(weak_from_this(), NextCard()), std::nullopt);
    });
}

void LocalRewardedVideoSdk::CountShow(RewardedVideoScreen* screen) {
    ++shows_;
    screen_ = screen;
}

const HouseAdCard& LocalRewardedVideoSdk::NextCard() {
    if (config_.cards.empty()) return plainCard_;
    // The counter keeps growing and wraps at use: with 3 cards, successive loads get cards 0, 1,
    // 2, 0.
    const HouseAdCard& card = config_.cards[nextCard_ % config_.cards.size()];
    ++nextCard_;
    return card;
}

}  // namespace game
