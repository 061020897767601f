/*
 * Adds a bomb or hammer hint to the base view's fade, and a click sound on hiding.
 */
#include "game/ui/BoosterView.h"

#include "game/managers/AudioManager.h"

namespace game {

namespace {
void SetActive(engine::GameObject* obj, bool active) {
    if (obj) obj->SetActive(active);
}
}  // namespace

void BoosterView::ShowView(BoosterType type) {
    BaseView::ShowView();
    const bool bomb = type == BoosterType::BOMB;
    SetActive(bombTxt, bomb);
    SetActive(hammerTxt, !bomb);
}

void BoosterView::HideView() {
    AudioManager::PlayClick();
    BaseView::HideView();
    // The base call only starts the fade, so the hints go off at once instead of fading with it.
    SetActive(bombTxt, false);
    SetActive(hammerTxt, false);
}

}  // namespace game
