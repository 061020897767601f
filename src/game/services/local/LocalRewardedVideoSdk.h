#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/services/RewardedVideoSdk.h"
#include "game/services/local/HouseAdCard.h"
#include "game/services/local/LocalRewardedConfig.h"
#include "game/services/local/LocalServiceHost.h"
#include "game/services/local/LocalUiLook.h"

namespace game {

class RewardedVideoScreen;

// The rewarded-video service of our own: each video is one of this game's house cards played
// full screen for the configured countdown, with a close button throughout. Loads complete on
// later frames after the configured delay; the configuration can make loads or shows fail.
class LocalRewardedVideoSdk : public RewardedVideoSdk,
                              public std::enable_shared_from_this<LocalRewardedVideoSdk> {
public:
    static constexpr int kNoFillCode = 3;

    LocalRewardedVideoSdk(engine::Ref<LocalServiceHost> host, LocalRewardedConfig config,
                          LocalUiLook look);

    void Load(const std::string& adUnitId, const AdRequest& request,
              std::function<void(std::shared_ptr<RewardedVideo>, std::optional<AdError>)> onLoaded)
        override;

    // Behaviour can be changed while running, to make the next step fail.
    LocalRewardedConfig& config() { return config_; }
    const LocalUiLook& look() const { return look_; }
    LocalServiceHost* host() const { return host_.get(); }

    // What the service has been asked, for tests.
    int loads() const { return loads_; }
    int personalizedLoads() const { return personalizedLoads_; }
    int nonPersonalizedLoads() const { return nonPersonalizedLoads_; }
    int shows() const { return shows_; }
    int rewardsEarned() const { return rewardsEarned_; }
    // The video on screen, or null.
    RewardedVideoScreen* screen() const { return screen_.get(); }

    // Runs `fn` on a later frame while both the host and this service exist.
    void Later(double seconds, std::function<void()> fn);
    void CountShow(RewardedVideoScreen* screen);
    void CountReward() { ++rewardsEarned_; }

private:
    const HouseAdCard& NextCard();

    engine::Ref<LocalServiceHost> host_;
    LocalRewardedConfig config_;
    LocalUiLook look_;
    HouseAdCard plainCard_;
    engine::Ref<RewardedVideoScreen> screen_;
    size_t nextCard_ = 0;
    int loads_ = 0;
    int personalizedLoads_ = 0;
    int nonPersonalizedLoads_ = 0;
    int shows_ = 0;
    int rewardsEarned_ = 0;
};

}  // namespace game
