#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/loop/Timers.h"
#include "game/services/RetryBackoff.h"
#include "game/services/RewardedVideo.h"
#include "game/services/RewardedVideoSdk.h"

namespace game {

// Keeps one rewarded video ready for the game's reward buttons (the win popup's multiplied
// claim, the out-of-moves popup's extra moves, a skin's unlock, the free-coins claim). Loading
// starts once the consent flow has handled consent, carries the player's answer, is tried again
// after a back-off (2, 4, 8 ... 64 s) when it fails, and follows every shown video. A reward is
// paid when the player closes a video that played to its end, once per video; a video closed
// early pays nothing and says so, and with no video ready a short notice says so and nothing is
// spent. Lives for the whole run; a second copy removes itself at creation.
class RewardedVideoControl : public engine::Component {
public:
    static constexpr const char* kNoVideoText = "No video right now";
    static constexpr const char* kClosedEarlyText = "Closed early: no reward";

    static engine::Ref<RewardedVideoControl> instance;

    // Wired by content.
    std::shared_ptr<RewardedVideoSdk> rewardedSdk;
    std::string adUnitId;
    // Puts a short notice on screen; the game's text, the service's look.
    std::function<void(const std::string&)> showNotice;

    // The video ready to show, or null.
    std::shared_ptr<RewardedVideo> rewardedVideo;

    void LoadRewardedVideo();
    // Whether a video is ready to show now.
    bool IsRewardedVideoReady() const;
    // Shows the ready video; `onReward` runs when the player has earned it. False, with the
    // notice, when no video is ready or one is already on screen.
    bool ShowRewardedVideo(std::function<void()> onReward);
    // The same, with `closed` told once the video is gone whether it earned the reward (false
    // too when it failed to show).
    bool PlayRewardedVideo(std::function<void(bool earned)> closed);
    // Whether a video is on screen now.
    bool showing() const { return static_cast<bool>(onScreen_); }
    const RetryBackoff& loadBackoff() const { return loadBackoff_; }

protected:
    void Awake() override;
    void Start() override;

private:
    void Notice(const std::string& text);
    void Closed(bool earned);

    // A changed consent answer: the video held was asked for under the old one.
    void ReloadUnderNewAnswer();

    RetryBackoff loadBackoff_;
    engine::TimerHandle retry_;
    // Counts the answers: a load asked for under an earlier one is dropped when it arrives.
    int answerEpoch_ = 0;
    bool started_ = false;
    bool loading_ = false;
    std::shared_ptr<RewardedVideo> onScreen_;
    std::function<void(bool)> onClosed_;
};

}  // namespace game
