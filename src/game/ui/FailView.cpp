/*
 * Runs the choices offered when the moves run out. ShowView opens the popup through GameManager,
 * and HideView both clears the screen and closes the popup there, while StepAside only clears the
 * screen. A purchase or an earned video adds moves to the board's session, hides the popup and
 * then resumes the game, in that order, so play goes on with the moves already in place. Lose
 * hides the popup and replays the level.
 */
#include "game/ui/FailView.h"

#include "engine/core/Saturating.h"
#include "game/managers/AudioManager.h"
#include "game/managers/BoardController.h"
#include "game/managers/GameManager.h"
#include "game/services/GameServices.h"
#include "game/ui/MoreCoinView.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {
void AddMoves(int32_t moves) {
    GameManager* gm = GameManager::instance;
    if (BoardController* board = gm ? gm->boardController.get() : nullptr) {
        // A sum past the int32_t range stays at its limit instead of overflowing.
        board->session.SetMoves(engine::SaturatingAdd(board->session.moves(), moves));
    }
}
}  // namespace

void FailView::ShowView() {
    BaseView::ShowView();
    if (vfx) vfx->SetActive(true);
    if (GameManager* gm = GameManager::instance) gm->OpenPopup(this, GAME_STATE::LEVEL_FAIL);
}

void FailView::HideView() {
    StepAside();
    if (GameManager* gm = GameManager::instance) gm->ClosePopup(this);
}

void FailView::StepAside() {
    BaseView::HideView();
    if (vfx) vfx->SetActive(false);
}

void FailView::Lose() {
    AudioManager::PlayClick();
    HideView();
    if (GameManager* gm = GameManager::instance) gm->Replay();
}

void FailView::AddMovesByCoins() {
    AudioManager::PlayClick();
    GameManager* gm = GameManager::instance;
    if (!gm) return;
    // A balance of exactly 250 is enough; 249 goes to the shortage popup.
    if (gm->currentCoin < kMovesPrice) {
        // Nothing is spent: the shortage popup goes over this one and gives it back on close.
        StepAside();
        UIManager* ui = gm->uiManager;
        if (MoreCoinView* shortage = ui ? ui->moreCoinView.get() : nullptr) shortage->ShowView();
        return;
    }
    gm->SubCoin(kMovesPrice);
    AddMoves(kBoughtMoves);
    HideView();
    gm->ResumeGame();
}

void FailView::AddMovesByAds() {
    AudioManager::PlayClick();
    ShowRewardAds();
}

void FailView::ShowRewardAds() {
    AudioManager::PlayClick();
    const ServicePorts* services = GameServices::Ports();
    RewardedVideoService* videos = services ? services->rewardedVideo.get() : nullptr;
    if (!videos) return;
    // The callback can run after this view is gone, so it holds a ref it can test instead of
    // `this`. An unearned video leaves the popup open.
    engine::Ref<FailView> self(this);
    videos->Show([self](bool earned) {
        if (FailView* view = self; view && earned) view->EarnReward();
    });
}

void FailView::EarnReward() {
    AddMoves(kRewardedMoves);
    HideView();
    if (GameManager* gm = GameManager::instance) gm->ResumeGame();
}

}  // namespace game
