#include "game/ui/GameView.h"

#include <string>

#include "engine/core/Saturating.h"
#include "game/managers/AudioManager.h"
#include "game/managers/BoardController.h"
#include "game/managers/GameManager.h"
#include "game/ui/BoosterButton.h"
#include "game/ui/BoosterView.h"
#include "game/ui/MoreBoosterView.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {
// The first level index at which each booster can be used.
constexpr int32_t kHammerFirstLevel = 2;
constexpr int32_t kBombFirstLevel = 3;

// What a booster's click handler needs to know about its booster.
struct BoosterKind {
    MoreBoosterView::POPUP_TYPE pack;
    BoosterView::BoosterType hint;
    GAME_STATE armed;
    int32_t GameManager::*owned;
    void (GameManager::*spend)();
};

constexpr BoosterKind kHammer{MoreBoosterView::POPUP_TYPE::HAMMER, BoosterView::BoosterType::HAMMER,
                              GAME_STATE::HAMMER_BOOSTER, &GameManager::currentHammerBooster,
                              &GameManager::SubHammer};
constexpr BoosterKind kBomb{MoreBoosterView::POPUP_TYPE::BOMB, BoosterView::BoosterType::BOMB,
                            GAME_STATE::BOMB_BOOSTER, &GameManager::currentBombBooster,
                            &GameManager::SubBomb};

std::string MovesText(int32_t moves) {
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

void ClickBooster(GameView* view, BoosterButton* button, const BoosterKind& kind) {
    GameManager* gm = GameManager::instance;
    // Once the last tile has left, a booster has nothing to act on, and no store may open over
    // the win on its way: the buttons take no press.
    if (gm && gm->LevelWon()) return;
    AudioManager::PlayClick();
    if (!gm || !button) return;
    UIManager* ui = gm->uiManager;
    switch (button->currentState) {
        case BoosterButton::BOOSTER_STATE::ADD:
            if (MoreBoosterView* store = ui ? ui->moreBoosterView.get() : nullptr) {
                store->currentType = kind.pack;
                store->ShowView();
            }
            return;
        case BoosterButton::BOOSTER_STATE::UNLOCK: {
            // A booster acts only on a level being played, not on one failed. It costs no move,
            // so it acts with the moves out too, until the out-of-moves popup opens; that check
            // waits for the booster and then decides on what it left.
            if (gm->currentGameState != GAME_STATE::IN_GAME || !gm->boardController) return;
            // Spent here, when it is armed, not when it hits a tile.
            view->HideView();
            if (BoosterView* hint = ui ? ui->boosterView.get() : nullptr) hint->ShowView(kind.hint);
            gm->SetGameState(kind.armed);
            (gm->*kind.spend)();
            if (gm->*kind.owned == 0) button->SetAdd();
            return;
        }
        case BoosterButton::BOOSTER_STATE::LOCK:
            return;
    }
}
}  // namespace

void GameView::Awake() {
    if (BoardController* board = boardController) {
        board->session.onMovesChanged.Connect(this,
                                              [this](int32_t moves) { UpdateMovesTxt(moves); });
    }
}

void GameView::InitView() {
    GameManager* gm = GameManager::instance;
    if (!gm) return;
    if (gm->levelIndex == 0 && tutObj) tutObj->SetActive(true);
    if (movesTxt) {
        movesTxt->text = MovesText(gm->boardController ? gm->boardController->session.moves() : 0);
    }
    if (levelTxt) levelTxt->text = std::to_string(engine::SaturatingAdd(gm->levelIndex, 1));
    InitBooster(hammerBtn, gm->levelIndex, kHammerFirstLevel, gm->currentHammerBooster);
    InitBooster(bombBtn, gm->levelIndex, kBombFirstLevel, gm->currentBombBooster);
}

void GameView::UpdateMovesTxt(int32_t moves) {
    if (movesTxt) movesTxt->text = MovesText(moves);
}

void GameView::HideTut() {
    GameManager* gm = GameManager::instance;
    if (gm && gm->levelIndex == 0 && tutObj) tutObj->SetActive(false);
}

void GameView::BackToHome() {
    // A won level is left through its popup's claim.
    if (GameManager* gm = GameManager::instance; gm && gm->LevelWon()) return;
    AudioManager::PlayClick();
    HideView();
    if (GameManager* gm = GameManager::instance) gm->BackToHome();
}

void GameView::Replay() {
    if (GameManager* gm = GameManager::instance; gm && gm->LevelWon()) return;
    AudioManager::PlayClick();
    if (GameManager* gm = GameManager::instance) gm->Replay();
}

void GameView::ShowHammerBooster() {
    ClickBooster(this, hammerBtn, kHammer);
}

void GameView::ShowBoomBooster() {
    ClickBooster(this, bombBtn, kBomb);
}

}  // namespace game
