/*
 * Plays one rewarded video and reports its opening, reward, closing or failure. Show keeps the
 * reward callback in onEarned_ until the screen reports finished, and Finished hands it out at
 * most once; closing or destroying first discards it. The screen's callbacks and the delayed
 * events hold the video weakly, so whoever shows it must keep it alive, or its destructor takes
 * the screen down.
 */
#include "game/services/local/LocalRewardedVideo.h"

#include <utility>

#include "game/services/local/LocalRewardedVideoSdk.h"

namespace game {

namespace {
constexpr int kShowErrorCode = 1;
}  // namespace

LocalRewardedVideo::LocalRewardedVideo(std::weak_ptr<LocalRewardedVideoSdk> sdk, HouseAdCard card)
    : sdk_(std::move(sdk)), card_(std::move(card)) {}

LocalRewardedVideo::~LocalRewardedVideo() {
    RemoveScreen();
}

void LocalRewardedVideo::RemoveScreen() {
    if (RewardedVideoScreen* screen = screen_.get()) {
        // Both callbacks go first, so that taking the screen down raises neither a reward nor a
        // closed event.
        screen->onClosed = nullptr;
        screen->onFinished = nullptr;
        screen->Close();
    }
    screen_.Reset();
}

void LocalRewardedVideo::Fail(std::string message) {
    std::shared_ptr<LocalRewardedVideoSdk> sdk = sdk_.lock();
    if (!sdk) return;
    std::weak_ptr<LocalRewardedVideo> weak = weak_from_this();
    // Delivered through Later, so the caller of Show has returned before it hears of the failure.
    sdk->Later(0.0, [weak, message = std::move(message)] {
        std::shared_ptr<LocalRewardedVideo> self = weak.lock();
        if (!self || self->destroyed_) return;
        if (auto failed = self->OnAdFullScreenContentFailed)
            failed(AdError{kShowErrorCode, message});
    });
}

void LocalRewardedVideo::Show(std::function<void(const Reward&)> onUserEarnedReward) {
    std::shared_ptr<LocalRewardedVideoSdk> sdk = sdk_.lock();
    if (!sdk || destroyed_) return;
    if (shown_) return Fail("The video has already been shown.");
    if (!sdk->config().showError.empty()) return Fail(sdk->config().showError);
    LocalServiceHost* host = sdk->host();
    if (!host) return Fail("The rewarded-video service is not running.");

    // Refused shows return above this, so a configured error does not use the video up.
    shown_ = true;
    onEarned_ = std::move(onUserEarnedReward);
    RewardedVideoScreen* screen = RewardedVideoScreen::Build(
        host->scene(), host->gameObject(), card_, sdk->look(), sdk->config().countdown);
    std::weak_ptr<LocalRewardedVideo> weak = weak_from_this();
    screen->onFinished = [weak] {
        if (std::shared_ptr<LocalRewardedVideo> self = weak.lock()) self->Finished();
    };
    screen->onClosed = [weak] {
        if (std::shared_ptr<LocalRewardedVideo> self = weak.lock()) self->Closed();
    };
    screen_ = screen;
    // The service is given the screen, not the video, so this adds no owner to the video.
    sdk->CountShow(screen);
    sdk->Later(0.0, [weak] {
        std::shared_ptr<LocalRewardedVideo> self = weak.lock();
        if (!self || self->destroyed_) return;
        if (auto opened = self->OnAdFullScreenContentOpened) opened();
    });
}

void LocalRewardedVideo::Finished() {
    // Moved out and then emptied explicitly, since a moved-from std::function is not guaranteed to
    // be empty. A second finish finds nothing to call.
    std::function<void(const Reward&)> earned = std::move(onEarned_);
    onEarned_ = nullptr;
    if (destroyed_ || !earned) return;
    // Counted only when there is a callback to receive the reward.
    if (std::shared_ptr<LocalRewardedVideoSdk> sdk = sdk_.lock()) sdk->CountReward();
    earned(Reward{"reward", 1});
}

void LocalRewardedVideo::Closed() {
    // The closed handler may drop the last reference to the video; this one lasts until the method
    // ends.
    std::shared_ptr<LocalRewardedVideo> keep = shared_from_this();
    screen_.Reset();
    // Closing before the finish forfeits the reward; after it, this is already empty.
    onEarned_ = nullptr;
    if (destroyed_) return;
    if (auto closed = OnAdFullScreenContentClosed) closed();
}

void LocalRewardedVideo::Destroy() {
    std::shared_ptr<LocalRewardedVideo> keep = shared_from_this();
    // Set first, so a waiting opened or failed event sees it and is not raised.
    destroyed_ = true;
    OnAdFullScreenContentOpened = nullptr;
    OnAdFullScreenContentClosed = nullptr;
    OnAdFullScreenContentFailed = nullptr;
    onEarned_ = nullptr;
    RemoveScreen();
}

}  // namespace game
