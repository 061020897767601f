/*
 * Runs the win popup from reveal to payout. InitView settles coinReward and the texts, ShowView
 * fades the parts in and ends with the interstitial, and Update keeps multiCoin on the zone under
 * the needle. Both claim buttons end in Claim: the normal one with coinReward, the other, after a
 * video, with coinReward times rewardMultiplier.
 */
#include "game/ui/WinView.h"

#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Saturating.h"
#include "engine/io/Settings.h"
#include "engine/loop/Engine.h"
#include "engine/render/ParticleEffect.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSequence.h"
#include "game/managers/AudioManager.h"
#include "game/managers/GameManager.h"
#include "game/managers/ReduceMotion.h"
#include "game/services/GameServices.h"
#include "game/services/WinInterstitialPolicy.h"
#include "game/ui/DailyView.h"
#include "game/ui/GameView.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {

// The reveal after the popup's own fade: each group fades in when the one before has.
struct RevealStep {
    // A pointer to member, so one constant table serves whichever WinView runs the reveal.
    engine::Ref<engine::CanvasGroup> WinView::*group;
    float delay;
    float duration;
};

constexpr RevealStep kReveal[] = {
    {&WinView::finalTxt, 2.0f, 0.25f},    {&WinView::levelReward, 0.0f, 0.25f},
    {&WinView::bonusBar, 0.0f, 0.25f},    {&WinView::doubleGetBtn, 0.0f, 0.5f},
    {&WinView::normalGetBtn, 0.0f, 0.5f},
};

// A part of the reveal takes presses only once it has faded in: a claim button still
// transparent does nothing.
void Conceal(engine::CanvasGroup* group) {
    if (!group) return;
    group->alpha = 0.0f;
    group->interactable = false;
}

}  // namespace

int32_t WinView::RewardFor(int32_t levelIndex) {
    // Integer division raises the reward every ten indices: 9 gives 5, 10 gives 10 and 25 gives
    // 15.
    return (levelIndex / 10) * 5 + 5;
}

int32_t WinView::MultiplierAt(float needleX) {
    // Distance from the centre in zone widths, the same on both sides: an x of -100 gives 2.0 and
    // pays 3, 200 gives 4.0 and pays 2, and 250 gives 5.0, which is already off the bar.
    const float r = std::fabs(needleX) / kZoneWidth;
    if (r < 1.0f) return 5;
    if (r < 3.0f) return 3;
    if (r < 5.0f) return 2;
    return 0;
}

void WinView::Awake() {
    if (!rwPicker) return;
    // Kept before the sweep moves the needle, so a restart begins from the wired place and not
    // from wherever the last sweep stopped.
    needleStartX_ = rwPicker->transform().localPosition().x;
    StartSweep();
}

void WinView::StartSweep() {
    if (!rwPicker) return;
    // A sweep still running would go on moving the needle, against the new sweep or away from the
    // still position.
    sweep_.Kill();
    engine::Transform& needle = rwPicker->transform();
    engine::Vec3 at = needle.localPosition();
    at.x = needleStartX_;
    if (ReduceMotion::On()) {
        at.x = kStillNeedleX;
        needle.SetLocalPosition(at);
        return;
    }
    needle.SetLocalPosition(at);
    sweep_ = engine::tween::LocalMoveX(rwPicker->gameObject(), needleStartX_ + kSweepWidth,
                                       kSweepSeconds)
                 .SetEase(engine::Ease::Linear)
                 .SetLoops(-1, engine::LoopType::Yoyo);
}

void WinView::Update() {
    if (!rwPicker) return;
    // A result of 0 fails this test, so off the bar multiCoin keeps the last zone's value.
    if (const int32_t multiplier = MultiplierAt(rwPicker->transform().localPosition().x)) {
        multiCoin = multiplier;
    }
    if (multiRewardTxt)
        multiRewardTxt->text = std::to_string(engine::SaturatingMul(coinReward, multiCoin));
}

void WinView::InitView() {
    if (AudioManager* audio = AudioManager::instance; audio && audio->winSound) {
        audio->winSound->Play();
    }
    // A claim paid through the video left the needle standing.
    if (!sweep_.IsActive() || ReduceMotion::On()) StartSweep();
    GameManager* gm = GameManager::instance;
    // The reward booked with the win, that of the level just cleared.
    coinReward = gm ? gm->winReward : RewardFor(0);
    // A daily puzzle's coins were paid with its win, once per date, and take no multiplier.
    const bool daily = gm && gm->PlayingDaily();
    if (daily) {
        const DailyWin& booked = gm->DailyWinBooked();
        // A daily win that was not paid leaves 0 here, so the claim that follows adds no coins.
        coinReward = booked.paid ? gm->dailyReward : 0;
        if (dailyStreakTxt) dailyStreakTxt->text = DailyView::StreakText(booked.streak);
        if (dailyNoteTxt) {
            dailyNoteTxt->text = booked.paid ? DailyView::BestText(booked.best) : kDailyUnpaidText;
        }
    }
    if (titleTxt) titleTxt->text = daily ? kDailyTitle : kLevelTitle;
    if (dailyObj) dailyObj->SetActive(daily);
    if (multiplierObj) multiplierObj->SetActive(!daily);
    // With this button off, a daily win leaves only the normal claim.
    if (doubleGetBtn) doubleGetBtn->gameObject()->SetActive(!daily);
    if (engine::GameObject* effect = winVfx) {
        effect->SetActive(true);
        // The celebration is a burst: it starts again every time the effect comes on.
        for (auto* burst : effect->GetComponentsInChildren<engine::ParticleEffect>()) burst->Play();
    }
    if (resultRewardTxt) resultRewardTxt->text = "+" + std::to_string(coinReward);
    if (normalRewardTxt) normalRewardTxt->text = std::to_string(coinReward);
    if (multiRewardTxt)
        multiRewardTxt->text = std::to_string(engine::SaturatingMul(coinReward, multiCoin));
}

void WinView::ShowView() {
    BaseView::ShowView();
    // Every part is concealed before the first step runs; otherwise the later groups could be seen
    // and pressed before their turn.
    for (const RevealStep& step : kReveal) Conceal(this->*step.group);

    engine::TweenSequence reveal(this);
    // With all groups present the fades end at 2.25, 2.5, 2.75, 3.25 and 3.75 seconds, and then
    // EndReveal runs.
    for (const RevealStep& step : kReveal) {
        // A missing group does not hold up the rest of the reveal.
        reveal
            .Append([this, step] {
                return engine::tween::Fade((this->*step.group).get(), 1.0f, step.duration)
                    .SetEase(engine::Ease::Linear)
                    .SetDelay(step.delay);
            })
            .AppendCallback([this, step] {
                if (engine::CanvasGroup* shown = this->*step.group) shown->interactable = true;
            });
    }
    reveal.OnComplete([this] { EndReveal(); }).Play();
}

void WinView::EndReveal() {
    const ServicePorts* services = GameServices::Ports();
    if (!services) return;
    // Null from Pick means no interstitial after this win.
    if (InterstitialService* ads = WinInterstitialPolicy::Pick(*services, GameManager::count)) {
        ads->Show(nullptr);
    }
}

void WinView::HideView() {
    if (winVfx) winVfx->SetActive(false);
    BaseView::HideView();
}

void WinView::BackToHome() {
    AudioManager::PlayClick();
    Claim(coinReward);
}

void WinView::MultiCoin() {
    ShowRewardAds();
}

void WinView::ShowRewardAds() {
    AudioManager::PlayClick();
    const ServicePorts* services = GameServices::Ports();
    RewardedVideoService* videos = services ? services->rewardedVideo.get() : nullptr;
    if (!videos) return;
    // Read before Show, because Update goes on changing multiCoin as the needle moves.
    const int32_t multiplier = multiCoin;
    engine::Ref<WinView> self(this);
    if (videos->Show([self](bool earned) {
            WinView* view = self;
            if (!view) return;
            if (earned) {
                view->EarnReward();
            } else {
                // Without a reward the popup stays open, so the needle stopped for the video is
                // set going again.
                view->StartSweep();
            }
        })) {
        // The needle stays on what the press read while the video plays.
        rewardMultiplier = multiplier;
        // Reached only when Show returns true; otherwise the sweep simply carries on.
        sweep_.Kill();
    }
}

void WinView::EarnReward() {
    AudioManager::PlayClick();
    // The product saturates, so a very large one stops at the int32_t limit instead of
    // overflowing.
    Claim(engine::SaturatingMul(coinReward, rewardMultiplier));
}

void WinView::Claim(int32_t coins) {
    GameManager* gm = GameManager::instance;
    UIManager* ui = gm ? gm->uiManager.get() : nullptr;
    // The views are hidden before the payout and the return home. Without a GameManager this popup
    // still closes, but nothing is paid.
    if (GameView* game = ui ? ui->gameView.get() : nullptr) game->HideView();
    HideView();
    if (!gm) return;
    gm->ClaimWin(coins);
    gm->BackToHome();
}

}  // namespace game
