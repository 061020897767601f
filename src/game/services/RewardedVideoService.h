#pragma once

#include <functional>

namespace game {

// A video the player chooses to watch for a reward.
class RewardedVideoService {
public:
    virtual ~RewardedVideoService() = default;

    // Whether one is ready to show now.
    virtual bool IsReady() const = 0;
    // Shows the ready one; `closed` runs once when it is gone again, with whether the player
    // earned the reward. False, and `closed` never runs, when nothing could be shown (the
    // service tells the player itself).
    virtual bool Show(std::function<void(bool earned)> closed) = 0;
    // Whether a video this service showed is on screen now (shown, `closed` not yet run).
    virtual bool IsShowing() const = 0;
};

}  // namespace game
