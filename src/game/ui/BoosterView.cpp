/*
 * Shows the hint for an armed booster on top of BaseView's fades, and on Disarm returns the game
 * to play and swaps this view for the in-game display.
 */
#include "game/ui/BoosterView.h"

#include "game/managers/AudioManager.h"
#include "game/managers/GameManager.h"
#include "game/ui/GameView.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {
void SetActive(engine::GameObject* obj, bool active) {
    if (obj) obj->SetActive(active);
}
}  // namespace

void BoosterView::ShowView(BoosterType type) {
    // This emits onOpening before it returns, so its listeners run before the hints below are
    // switched.
    BaseView::ShowView();
    const bool bomb = type == BoosterType::BOMB;
    SetActive(bombTxt, bomb);
    SetActive(hammerTxt, !bomb);
}

void BoosterView::HideView() {
    AudioManager::PlayClick();
    BaseView::HideView();
    // The hints go off at once, while the group's fade-out is still running.
    SetActive(bombTxt, false);
    SetActive(hammerTxt, false);
}

void BoosterView::Disarm() {
    GameManager* gm = GameManager::instance;
    if (!gm) return;
    if (gm->currentGameState != GAME_STATE::HAMMER_BOOSTER &&
        gm->currentGameState != GAME_STATE::BOMB_BOOSTER) {
        return;
    }
    gm->SetGameState(GAME_STATE::IN_GAME);
    HideView();
    UIManager* ui = gm->uiManager;
    if (ui && ui->gameView) ui->gameView->ShowView();
}

}  // namespace game
