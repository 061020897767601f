#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/managers/GameManager.h"
#include "game/ui/BaseView.h"

namespace game {

// The free-coins popup: the claim button while the free-ads timer has a claim, otherwise the
// countdown to the next one. Reached only through buttons bound in content, and not in the view
// registry. While open it holds the game in POP_UP.
class ShopView : public BaseView {
public:
    engine::Ref<engine::Text> freeAdsTimerTxt;
    engine::Ref<engine::GameObject> getBtn;
    engine::Ref<engine::GameObject> timerTxt;
    // Coins one claim pays, wired from the configuration.
    int32_t rewardCoins = 100;

    void InitView() override {}
    using BaseView::ShowView;
    // Opens over the screen in POP_UP; the offer and the countdown are drawn once at once, then
    // follow the timer's notifications.
    void ShowView() override;
    void HideView() override;

    // Claim button when a claim is available, countdown block otherwise.
    void UpdateFreeAdsTxt();
    // The countdown text from the timer.
    void UpdateFreeAdsTimerTxt();
    // The claim button: a rewarded video, when the timer has a claim to give.
    void FreeCoin();
    // The watched video's reward: one claim taken from the timer, and its coins paid.
    void EarnReward();

protected:
    void Start() override {}
    void Update() override {}
};

}  // namespace game
