#pragma once

#include "game/managers/GameManager.h"
#include "game/ui/BaseView.h"

namespace game {

// The coin-shortage popup, opened whenever a coin purchase fails for want of coins. It holds
// the game in POP_UP while open and gives back the state it replaced when closed.
class MoreCoinView : public BaseView {
public:
    GAME_STATE lastState = GAME_STATE::IN_HOME;

    using BaseView::ShowView;
    void InitView() override {}
    void ShowView() override;
    // Also the close button's handler.
    void HideView() override;

protected:
    void Start() override {}
    void Update() override {}
};

}  // namespace game
