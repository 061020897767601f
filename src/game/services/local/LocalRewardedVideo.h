#pragma once

#include <functional>
#include <memory>

#include "engine/core/Ref.h"
#include "game/services/RewardedVideo.h"
#include "game/services/local/HouseAdCard.h"
#include "game/services/local/RewardedVideoScreen.h"

namespace game {

class LocalRewardedVideoSdk;

// A loaded video of the local rewarded-video service. Show() puts it over the whole screen and
// reports opened on the next frame; when its countdown runs out the reward is earned; its close
// button reports closed, at any time. It can be shown once.
class LocalRewardedVideo : public RewardedVideo,
                           public std::enable_shared_from_this<LocalRewardedVideo> {
public:
    LocalRewardedVideo(std::weak_ptr<LocalRewardedVideoSdk> sdk, HouseAdCard card);
    ~LocalRewardedVideo() override;

    bool CanShowAd() const override { return !shown_ && !destroyed_; }
    void Show(std::function<void(const Reward&)> onUserEarnedReward) override;
    void Destroy() override;

    bool destroyed() const { return destroyed_; }

private:
    void Fail(std::string message);
    void Finished();
    void Closed();
    void RemoveScreen();

    std::weak_ptr<LocalRewardedVideoSdk> sdk_;
    HouseAdCard card_;
    engine::Ref<RewardedVideoScreen> screen_;
    std::function<void(const Reward&)> onEarned_;
    bool shown_ = false;
    bool destroyed_ = false;
};

}  // namespace game
