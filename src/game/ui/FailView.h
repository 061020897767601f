#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/ui/BaseView.h"

namespace game {

// The out-of-moves popup: buy more moves with coins, watch an advertisement for some (not
// connected yet: that button only clicks), or give up and restart the level.
class FailView : public BaseView {
public:
    engine::Ref<engine::GameObject> vfx;

    // Coins for the move purchase, and the moves it and the advertisement reward add.
    static constexpr int32_t kMovesPrice = 250;
    static constexpr int32_t kBoughtMoves = 10;
    static constexpr int32_t kRewardedMoves = 5;

    using BaseView::ShowView;
    void InitView() override {}
    // The effect shows from the show until the hide begins.
    void ShowView() override;
    void HideView() override;

    // Button handlers.
    void Lose();
    void AddMovesByCoins();
    void AddMovesByAds();
    // The rewarded-advertisement request; no service is connected, so it only clicks.
    void ShowRewardAds();
    // What a completed rewarded advertisement would grant; nothing calls it yet.
    void EarnReward();

protected:
    void Start() override {}
    void Update() override {}
};

}  // namespace game
