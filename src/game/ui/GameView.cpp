#include "game/ui/GameView.h"

#include <string>

#include "game/managers/AudioManager.h"
#include "game/managers/BoardGenerator.h"
#include "game/managers/GameManager.h"
#include "game/ui/BoosterButton.h"

namespace game {

namespace {
// The first level index at which each booster can be used.
constexpr int32_t kHammerFirstLevel = 2;
constexpr int32_t kBombFirstLevel = 3;

std::string MovesText() {
    GameManager* gm = GameManager::instance;
    const int32_t moves = gm && gm->boardGenerator ? gm->boardGenerator->moves : 0;
    return std::to_string(moves) + " Moves";
}

void InitBooster(BoosterButton* button, int32_t levelIndex, int32_t firstLevel, int32_t owned) {
    if (!button) return;
    if (levelIndex < firstLevel) {
        button->SetLock();
    } else if (owned < 1) {
        button->SetAdd();
    } else {
        button->SetUnLock();
    }
}
}  // namespace

void GameView::InitView() {
    GameManager* gm = GameManager::instance;
    if (!gm) return;
    if (gm->levelIndex == 0 && tutObj) tutObj->SetActive(true);
    if (movesTxt) movesTxt->text = MovesText();
    if (levelTxt) levelTxt->text = std::to_string(gm->levelIndex + 1);
    InitBooster(hammerBtn, gm->levelIndex, kHammerFirstLevel, gm->currentHammerBooster);
    InitBooster(bombBtn, gm->levelIndex, kBombFirstLevel, gm->currentBombBooster);
}

void GameView::UpdateMovesTxt() {
    if (movesTxt) movesTxt->text = MovesText();
}

void GameView::HideTut() {
    GameManager* gm = GameManager::instance;
    if (gm && gm->levelIndex == 0 && tutObj) tutObj->SetActive(false);
}

void GameView::BackToHome() {
    AudioManager::PlayClick();
    HideView();
    if (GameManager* gm = GameManager::instance) gm->BackToHome();
}

void GameView::Replay() {
    AudioManager::PlayClick();
    if (GameManager* gm = GameManager::instance) gm->Replay();
}

}  // namespace game
