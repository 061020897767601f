#include "game/ui/MoreCoinView.h"

#include "game/managers/AudioManager.h"
#include "game/ui/FailView.h"
#include "game/ui/UIManager.h"

namespace game {

void MoreCoinView::ShowView() {
    AudioManager::PlayClick();
    // Shown again while open, it keeps the state of the screen beneath, not its own POP_UP.
    const bool wasOpen = IsOpen();
    BaseView::ShowView();
    if (GameManager* gm = GameManager::instance) {
        if (!wasOpen) lastState = gm->currentGameState;
        gm->SetGameState(GAME_STATE::POP_UP);
    }
}

void MoreCoinView::HideView() {
    AudioManager::PlayClick();
    const bool wasOpen = IsOpen();
    BaseView::HideView();
    GameManager* gm = GameManager::instance;
    // Something that ended play beneath it meanwhile (a win landing, leaving the level) has
    // set the state of the screen now beneath; that state stands.
    if (!gm || !wasOpen || gm->currentGameState != GAME_STATE::POP_UP) return;
    gm->SetGameState(lastState);
    // Opened from the out-of-moves popup, it hands back to that popup: a failed level without
    // it on screen could never buy moves again.
    UIManager* ui = gm->uiManager;
    FailView* fail = ui ? ui->failView.get() : nullptr;
    if (lastState == GAME_STATE::LEVEL_FAIL && fail && !fail->IsOpen()) fail->ShowView();
}

}  // namespace game
