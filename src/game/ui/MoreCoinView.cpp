/*
 * Shows and hides the popup with a click each way, pairing OpenPopup with ClosePopup when a game
 * manager exists.
 */
#include "game/ui/MoreCoinView.h"

#include "game/managers/AudioManager.h"

namespace game {

void MoreCoinView::ShowView() {
    AudioManager::PlayClick();
    BaseView::ShowView();
    if (GameManager* gm = GameManager::instance) gm->OpenPopup(this);
}

void MoreCoinView::HideView() {
    AudioManager::PlayClick();
    BaseView::HideView();
    if (GameManager* gm = GameManager::instance) gm->ClosePopup(this);
}

}  // namespace game
