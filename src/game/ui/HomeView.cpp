/*
 * Fills the home screen's two labels from the game manager and turns button presses into a click
 * sound followed by an action. Play goes to the game manager, while the other buttons open a view
 * held by the UI manager it points to. With no game manager, or with the view unset, the press
 * still clicks but nothing opens.
 */
#include "game/ui/HomeView.h"

#include <optional>
#include <string>

#include "engine/core/Saturating.h"
#include "game/managers/AudioManager.h"
#include "game/managers/GameManager.h"
#include "game/ui/DailyGiftView.h"
#include "game/ui/DailyView.h"
#include "game/ui/MoreGamesView.h"
#include "game/ui/RateUsView.h"
#include "game/ui/SettingView.h"
#include "game/ui/SkinView.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {
UIManager* Registry() {
    GameManager* gm = GameManager::instance;
    return gm ? static_cast<UIManager*>(gm->uiManager) : nullptr;
}

// Taking a member pointer rather than the view itself lets a handler name the field before the UI
// manager is known to exist; the field is read only after the null check.
template <class View>
void Open(engine::Ref<View> UIManager::*field) {
    UIManager* ui = Registry();
    if (!ui) return;
    if (View* view = ui->*field) view->ShowView();
}
}  // namespace

void HomeView::InitView() {
    GameManager* gm = GameManager::instance;
    // The index is shown one higher, so levelIndex 4 reads as 5.
    if (levelTxt && gm) levelTxt->text = std::to_string(engine::SaturatingAdd(gm->levelIndex, 1));
    if (playTxt && gm) {
        const std::optional<int32_t> level = gm->ContinueLevel();
        playTxt->text = level ? "Continue level " + std::to_string(*level) : "PLAY";
    }
}

void HomeView::PlayGame() {
    AudioManager::PlayClick();
    if (GameManager* gm = GameManager::instance) gm->PlayGame();
}

void HomeView::OpenSkin() {
    AudioManager::PlayClick();
    Open(&UIManager::skinView);
}

void HomeView::OpenDaily() {
    AudioManager::PlayClick();
    Open(&UIManager::dailyGiftView);
}

void HomeView::OpenDailyPuzzle() {
    AudioManager::PlayClick();
    Open(&UIManager::dailyView);
}

void HomeView::OpenSetting() {
    AudioManager::PlayClick();
    Open(&UIManager::settingView);
}

void HomeView::OpenMoreGames() {
    AudioManager::PlayClick();
    Open(&UIManager::moreGamesView);
}

void HomeView::OpenRateUs() {
    AudioManager::PlayClick();
    Open(&UIManager::rateUsView);
}

}  // namespace game
