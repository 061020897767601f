#include "game/ui/MoreCoinView.h"

#include "game/managers/AudioManager.h"

namespace game {

void MoreCoinView::ShowView() {
    AudioManager::PlayClick();
    BaseView::ShowView();
    if (GameManager* gm = GameManager::instance) {
        lastState = gm->currentGameState;
        gm->currentGameState = GAME_STATE::POP_UP;
    }
}

void MoreCoinView::HideView() {
    AudioManager::PlayClick();
    BaseView::HideView();
    if (GameManager* gm = GameManager::instance) gm->currentGameState = lastState;
}

}  // namespace game
