/*
 * Shows and hides the rating popup, and hands the address it is given to the application after the
 * click sound.
 */
#include "game/ui/RateUsView.h"

#include "engine/loop/Engine.h"
#include "game/managers/AudioManager.h"

namespace game {

void RateUsView::ShowView() {
    BaseView::ShowView();
    InitView();
}

void RateUsView::HideView() {
    BaseView::HideView();
    AudioManager::PlayClick();
}

void RateUsView::OpenUrl(const std::string& App) {
    AudioManager::PlayClick();
    engine().application().OpenURL(App);
}

}  // namespace game
