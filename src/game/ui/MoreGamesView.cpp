/*
 * Shows and hides the links popup and passes the link it is given to the application to open.
 */
#include "game/ui/MoreGamesView.h"

#include "engine/io/Log.h"
#include "engine/loop/Engine.h"
#include "game/managers/AudioManager.h"

namespace game {

void MoreGamesView::ShowView() {
    BaseView::ShowView();
    // InitView is empty in this class, so this matters only to an override.
    InitView();
}

void MoreGamesView::HideView() {
    engine::Log::Info("Clicked");
    BaseView::HideView();
    AudioManager::PlayClick();
}

void MoreGamesView::OpenURL(const std::string& AppLink) {
    AudioManager::PlayClick();
    engine().application().OpenURL(AppLink);
}

}  // namespace game
