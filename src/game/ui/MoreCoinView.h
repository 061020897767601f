#pragma once

#include "game/managers/GameManager.h"
#include "game/ui/BaseView.h"

namespace game {

// The coin-shortage popup, opened whenever a coin purchase fails for want of coins. It holds
// the game in POP_UP while open; closing it gives back what was beneath, the out-of-moves
// popup included when it was opened from there.
class MoreCoinView : public BaseView {
public:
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
