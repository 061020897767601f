#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/services/AdError.h"
#include "game/services/AdRequest.h"
#include "game/services/RewardedVideo.h"

namespace game {

// The rewarded-video service: videos the player chooses to watch for a reward. Completions run
// on later frames, never inside the call that caused them.
class RewardedVideoSdk {
public:
    virtual ~RewardedVideoSdk() = default;

    // `onLoaded` runs once, with the video or with an error.
    virtual void Load(
        const std::string& adUnitId, const AdRequest& request,
        std::function<void(std::shared_ptr<RewardedVideo>, std::optional<AdError>)> onLoaded) = 0;
};

}  // namespace game
