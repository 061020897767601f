#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "game/services/AdError.h"

namespace game {

// A loaded rewarded video of the rewarded-video service; it can be shown once. The player earns
// the reward by watching to the end; the events are raised by the service on later frames.
class RewardedVideo {
public:
    struct Reward {
        std::string type;
        int32_t amount = 0;
    };

    virtual ~RewardedVideo() = default;

    virtual bool CanShowAd() const = 0;
    // Shows the video over everything. `onUserEarnedReward` runs at most once, when the video
    // has played to its end; a video closed before that earns nothing.
    virtual void Show(std::function<void(const Reward&)> onUserEarnedReward) = 0;
    // Releases the video; it raises no more events.
    virtual void Destroy() = 0;

    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void()> OnAdFullScreenContentClosed;
    std::function<void(const AdError&)> OnAdFullScreenContentFailed;
};

}  // namespace game
