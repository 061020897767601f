#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/BaseView.h"

namespace game {

// The win popup: the level's coin reward, a multiplier bar whose needle sweeps back and forth,
// and two claim buttons, revealed one after another; a part takes presses once it has faded in.
// At the end of the reveal it asks for an interstitial. The level advance is booked by the game
// controller with the win.
class WinView : public BaseView {
public:
    engine::Ref<engine::GameObject> winVfx;
    engine::Ref<engine::CanvasGroup> finalTxt;
    engine::Ref<engine::CanvasGroup> levelReward;
    engine::Ref<engine::CanvasGroup> bonusBar;
    engine::Ref<engine::CanvasGroup> doubleGetBtn;
    engine::Ref<engine::CanvasGroup> normalGetBtn;
    engine::Ref<engine::Text> resultRewardTxt;
    engine::Ref<engine::Text> normalRewardTxt;
    engine::Ref<engine::Text> multiRewardTxt;
    // The title, and what stands in the multiplier's place after a daily puzzle: the streak and
    // a line under it (the best streak, or why nothing was paid).
    engine::Ref<engine::Text> titleTxt;
    engine::Ref<engine::GameObject> dailyObj;
    // The multiplier bar itself, in the bonus group with `dailyObj`.
    engine::Ref<engine::GameObject> multiplierObj;
    engine::Ref<engine::Text> dailyStreakTxt;
    engine::Ref<engine::Text> dailyNoteTxt;
    int32_t coinReward = 0;
    int32_t multiCoin = 0;
    // The multiplier under the needle when the player started the video for the multiplied
    // claim: what its reward pays, however the needle moves meanwhile.
    int32_t rewardMultiplier = 0;
    engine::Ref<engine::RectTransform> rwPicker;

    // The needle sweeps this far to the right of where it starts, and back, once a second each
    // way; the zones are this many units wide from the bar's centre.
    static constexpr float kSweepWidth = 500.0f;
    static constexpr float kSweepSeconds = 1.0f;
    static constexpr float kZoneWidth = 50.0f;
    // Under Reduce motion the needle stands still in the middle of the left x3 zone. The sweep
    // spends a fifth of its time on x5 and two fifths each on x3 and x2, so a press at any moment
    // pays x3 on average: standing on x3 the needle neither costs the player nor gives them more.
    static constexpr float kStillNeedleX = -2.0f * kZoneWidth;
    static constexpr const char* kLevelTitle = "LEVEL CLEAR";
    static constexpr const char* kDailyTitle = "DAILY SOLVED";
    static constexpr const char* kDailyUnpaidText = "Already won: no coins this time";

    // The level's coin reward: 5 for levels 1 to 10, 10 for 11 to 20, and so on.
    static int32_t RewardFor(int32_t levelIndex);
    // The multiplier for a needle at local x, or 0 outside the bar (the caller keeps the last).
    static int32_t MultiplierAt(float needleX);

    using BaseView::ShowView;
    // Win sound, reward texts, celebration on.
    void InitView() override;
    // The base fade, then the staged reveal and, at its end, the interstitial.
    void ShowView() override;
    void HideView() override;

    // The normal claim: pays the reward and returns home.
    void BackToHome();
    // The multiplied claim goes through a rewarded video.
    void MultiCoin();
    void ShowRewardAds();
    // The watched video's reward: the multiplied claim, then home.
    void EarnReward();

protected:
    // The needle starts sweeping when the popup is created; it stands still only while the
    // video for the multiplied claim plays, on the multiplier it pays.
    void Awake() override;
    void Start() override {}
    // Reads the multiplier under the needle, shown or not.
    void Update() override;

private:
    void StartSweep();
    void Claim(int32_t coins);
    void EndReveal();

    engine::TweenHandle sweep_;
    float needleStartX_ = 0.0f;
};

}  // namespace game
