#pragma once

#include "game/managers/GameManager.h"
#include "game/ui/BaseView.h"

namespace game {

// The coin-shortage popup. For now it shows and hides through the base transitions only; the
// state it holds while open comes with the store screens.
class MoreCoinView : public BaseView {
public:
    GAME_STATE lastState = GAME_STATE::IN_HOME;

    void InitView() override {}

protected:
    void Start() override {}
    void Update() override {}
};

}  // namespace game
