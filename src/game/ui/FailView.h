#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/ui/BaseView.h"

namespace game {

// The out-of-moves popup: buy more moves with coins, watch a rewarded video for some, or give up
// and restart the level.
class FailView : public BaseView {
public:
    engine::Ref<engine::GameObject> vfx;

    // Coins for the move purchase, and the moves it and the advertisement reward add.
    static constexpr int32_t kMovesPrice = 250;
    static constexpr int32_t kBoughtMoves = 10;
    static constexpr int32_t kRewardedMoves = 5;

    using BaseView::ShowView;
    void InitView() override {}
    // Opens over the level in LEVEL_FAIL; the effect shows from the show until the hide begins.
    void ShowView() override;
    void HideView() override;

    // Button handlers.
    void Lose();
    void AddMovesByCoins();
    void AddMovesByAds();
    // Asks for a rewarded video; its reward is EarnReward.
    void ShowRewardAds();
    // The watched video's reward: the extra moves, and play resumes.
    void EarnReward();

protected:
    void Start() override {}
    void Update() override {}

private:
    // Off screen but still open: the coin-shortage popup goes over it, and closing that popup
    // brings this one back.
    void StepAside();
};

}  // namespace game
