#include "game/ui/GameView.h"

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Saturating.h"
#include "engine/input/Input.h"
#include "engine/loop/Engine.h"
#include "engine/tween/Tween.h"
#include "game/items/TileHolder.h"
#include "game/managers/AudioManager.h"
#include "game/managers/BoardController.h"
#include "game/managers/BoardGenerator.h"
#include "game/managers/GameManager.h"
#include "game/managers/ReduceMotion.h"
#include "game/rules/Hint.h"
#include "game/rules/HintSearch.h"
#include "game/services/GameServices.h"
#include "game/ui/BoosterButton.h"
#include "game/ui/BoosterView.h"
#include "game/ui/MoreBoosterView.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {
// The first level index at which each booster can be used.
constexpr int32_t kHammerFirstLevel = 2;
// Level indexes count from 0 and the display adds 1, so the hammer opens on the level shown as 3
// and the bomb on the one shown as 4.
constexpr int32_t kBombFirstLevel = 3;

// What a booster's click handler needs to know about its booster.
struct BoosterKind {
    MoreBoosterView::POPUP_TYPE pack;
    BoosterView::BoosterType hint;
    GAME_STATE armed;
    int32_t firstLevel;
};

constexpr BoosterKind kHammer{MoreBoosterView::POPUP_TYPE::HAMMER, BoosterView::BoosterType::HAMMER,
                              GAME_STATE::HAMMER_BOOSTER, kHammerFirstLevel};
constexpr BoosterKind kBomb{MoreBoosterView::POPUP_TYPE::BOMB, BoosterView::BoosterType::BOMB,
                            GAME_STATE::BOMB_BOOSTER, kBombFirstLevel};

// A locked booster's answer to a press, with the level as the player counts it.
std::string OpensAtText(int32_t firstLevel) {
    return "Opens at level " + std::to_string(engine::SaturatingAdd(firstLevel, 1));
}

std::string MovesText(int32_t moves) {
    return std::to_string(moves) + (moves == 1 ? " Move" : " Moves");
}

// The lock is tested first: with firstLevel 2, level index 1 stays locked even when 3 are owned.
// At index 2, owning 0 gives the add state and owning 1 unlocks.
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

void OpenStore(MoreBoosterView::POPUP_TYPE pack) {
    GameManager* gm = GameManager::instance;
    UIManager* ui = gm ? gm->uiManager.get() : nullptr;
    if (MoreBoosterView* store = ui ? ui->moreBoosterView.get() : nullptr) {
        store->currentType = pack;
        store->ShowView();
    }
}

// A booster used on the level being played, reported with the level number the player sees.
void ReportUse(const char* event) {
    const GameManager* gm = GameManager::instance;
    const ServicePorts* ports = GameServices::Ports();
    if (!gm || !ports || !ports->analytics) return;
    ports->analytics->EventWithParameters(event,
                                          {{"level", engine::SaturatingAdd(gm->levelIndex, 1)}});
}

void ClickBooster(GameView* view, BoosterButton* button, const BoosterKind& kind) {
    GameManager* gm = GameManager::instance;
    // Once the last tile has left, a booster has nothing to act on, and no store may open over
    // the win on its way: the buttons take no press.
    if (gm && gm->LevelWon()) return;
    AudioManager::PlayClick();
    view->ClearHint();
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
            // Spent by the board when it breaks a tile, not here: an armed booster can still be
            // put back.
            view->HideView();
            if (BoosterView* hint = ui ? ui->boosterView.get() : nullptr) hint->ShowView(kind.hint);
            gm->SetGameState(kind.armed);
            return;
        }
        case BoosterButton::BOOSTER_STATE::LOCK:
            view->ShowNotice(OpensAtText(kind.firstLevel));
            return;
    }
}
}  // namespace

void GameView::Awake() {
    if (!hintSearch) hintSearch = std::make_shared<rules::ImmediateHintSearch>();
    if (BoardController* board = boardController) {
        // A move spent or given back changes the position a hint was found for.
        board->session.onMovesChanged.Connect(this, [this](int32_t moves) {
            UpdateMovesTxt(moves);
            ClearHint();
        });
        board->session.onSettled.Connect(this, [this](rules::BoardOutcome) {
            if (!showLostBoard) return;
            lostCheck_.Cancel();
            lostCheck_ = engine::Delay(this, kLostCheckDelay, [this] { CheckLostBoard(); });
        });
    }
    // A hint is for the board at rest in play: leaving the level, or its end, takes it away.
    if (GameManager* gm = GameManager::instance) {
        gm->onGameStateChanged.Connect(this, [this](GAME_STATE state) {
            if (state != GAME_STATE::IN_GAME) ClearHint();
        });
    }
}

void GameView::InitView() {
    GameManager* gm = GameManager::instance;
    if (!gm) return;
    // The first level's hint; the daily board is no first level.
    if (gm->levelIndex == 0 && tutObj) tutObj->SetActive(!gm->PlayingDaily());
    if (movesTxt) {
        movesTxt->text = MovesText(gm->boardController ? gm->boardController->session.moves() : 0);
    }
    if (levelTxt) {
        levelTxt->text = gm->PlayingDaily()
                             ? std::string(kDailyLabel)
                             : std::to_string(engine::SaturatingAdd(gm->levelIndex, 1));
    }
    InitBooster(hammerBtn, gm->levelIndex, kHammerFirstLevel, gm->currentHammerBooster);
    InitBooster(bombBtn, gm->levelIndex, kBombFirstLevel, gm->currentBombBooster);
    InitBooster(undoBtn, gm->levelIndex, undoFirstLevel, gm->currentUndoBooster);
    InitBooster(hintBtn, gm->levelIndex, hintFirstLevel, gm->currentHintBooster);
    ClearHint();
    HideNotice();
    lostCheck_.Cancel();
    SetBoardLost(false);
}

void GameView::CheckLostBoard() {
    if (!showLostBoard) return;
    const GameManager* gm = GameManager::instance;
    const BoardController* board = boardController;
    if (!gm || !board) return;
    const rules::BoardSession& session = board->session;
    // With no move left the out-of-moves flow speaks; a level ended or left needs no verdict.
    if (gm->currentGameState != GAME_STATE::IN_GAME || board->Undoing() || session.moves() <= 0 ||
        session.outcome() != rules::BoardOutcome::kPlaying) {
        SetBoardLost(false);
        return;
    }
    // A tap booked meanwhile is still moving: its own settle checks again.
    if (!session.Settled()) return;
    rules::HintLimits limits;
    limits.maxStates = kLostCheckStates;
    const bool lost =
        rules::FindHint(session.position(), limits).status == rules::HintStatus::kNoWayThrough;
    if (lost && !boardLost_) ShowNotice(kLostBoardText);
    SetBoardLost(lost);
}

void GameView::SetBoardLost(bool lost) {
    boardLost_ = lost;
    if (movesTxt) movesTxt->color = lost ? lostMovesColor : movesColor;
}

void GameView::Update() {
    // The next tap anywhere, on the board or on a button, takes the hint away, or drops the
    // search for it: the board stays playable while it runs.
    if ((hintCell_ >= 0 || hintSearching_) && !hintJustShown_ && !engine().input().Taps().empty()) {
        ClearHint();
    }
    hintJustShown_ = false;
    if (hintSearching_) TakeHintAnswer();
}

void GameView::ShowUndoBooster() {
    AudioManager::PlayClick();
    ClearHint();
    GameManager* gm = GameManager::instance;
    BoardController* board = boardController;
    if (!gm || !undoBtn || !board) return;
    switch (undoBtn->currentState) {
        case BoosterButton::BOOSTER_STATE::ADD:
            OpenStore(MoreBoosterView::POPUP_TYPE::UNDO);
            return;
        case BoosterButton::BOOSTER_STATE::LOCK:
            ShowNotice(OpensAtText(undoFirstLevel));
            return;
        case BoosterButton::BOOSTER_STATE::UNLOCK:
            break;
    }
    switch (board->Undo()) {
        case BoardController::UndoRefusal::kNone:
            gm->SubUndo();
            if (gm->currentUndoBooster == 0) undoBtn->SetAdd();
            ReportUse("undo_used");
            return;
        case BoardController::UndoRefusal::kNothingToUndo:
            ShowNotice(kNothingToUndoText);
            return;
        default:
            // The win, a popup, a booster or a board still moving: the press does nothing.
            return;
    }
}

void GameView::ShowHintBooster() {
    AudioManager::PlayClick();
    ClearHint();
    GameManager* gm = GameManager::instance;
    const BoardController* board = boardController;
    if (!gm || !hintBtn || !board) return;
    switch (hintBtn->currentState) {
        case BoosterButton::BOOSTER_STATE::ADD:
            OpenStore(MoreBoosterView::POPUP_TYPE::HINT);
            return;
        case BoosterButton::BOOSTER_STATE::LOCK:
            ShowNotice(OpensAtText(hintFirstLevel));
            return;
        case BoosterButton::BOOSTER_STATE::UNLOCK:
            break;
    }
    // Only a board at rest in play has a position to search from.
    if (gm->currentGameState != GAME_STATE::IN_GAME || board->Undoing() ||
        !board->session.Settled()) {
        return;
    }
    if (!hintSearch) return;
    hintSearching_ = true;
    // The press that asked is not the tap that drops the search.
    hintJustShown_ = true;
    const BoardGenerator* generator = gm->boardGenerator;
    hintSearch->Request(board->session.position(),
                        generator ? generator->currentLevelData.get() : nullptr);
    // A search that answers at once shows its ring within the press.
    TakeHintAnswer();
    if (!hintSearching_ || !hintBtn) return;
    thinkingPulse_.Kill();
    // Under Reduce motion the button stands swollen while the search looks, without pulsing.
    if (ReduceMotion::On()) {
        hintBtn->gameObject()->transform().SetLocalScale(
            {kHintThinkingScale, kHintThinkingScale, 1.0f});
        return;
    }
    thinkingPulse_ =
        engine::tween::Scale(hintBtn->gameObject(), kHintThinkingScale, kHintThinkingSeconds * 0.5f)
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo);
}

void GameView::TakeHintAnswer() {
    if (!hintSearch) return;
    const std::optional<rules::HintResult> answer = hintSearch->Poll();
    if (!answer) return;
    StopThinking();
    GameManager* gm = GameManager::instance;
    if (!gm || !hintBtn) return;
    const rules::HintResult& hint = *answer;
    switch (hint.status) {
        case rules::HintStatus::kTap:
            ShowHint(hint.cell);
            gm->SubHint();
            if (gm->currentHintBooster == 0) hintBtn->SetAdd();
            ReportUse("hint_used");
            return;
        case rules::HintStatus::kNoWayThrough:
            ShowNotice(std::string(kNoWayThroughText) + ". " + kWaysOnText);
            return;
        case rules::HintStatus::kGaveUp:
            ShowNotice(kNoHintText);
            return;
        case rules::HintStatus::kWon:
            return;
    }
}

void GameView::StopThinking() {
    hintSearching_ = false;
    thinkingPulse_.Kill();
    if (BoosterButton* button = hintBtn) {
        button->gameObject()->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    }
}

void GameView::ShowHint(int32_t cell) {
    hintCell_ = cell;
    hintJustShown_ = true;
    engine::GameObject* marker = hintMarker;
    const BoardController* board = boardController;
    const TileHolder* holder = board ? board->sceneBoard.Cell(cell) : nullptr;
    if (!marker || !holder) return;
    marker->transform().SetPosition(holder->transform().position());
    marker->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    marker->SetActive(true);
    hintPulse_.Kill();
    // Under Reduce motion the ring stands still.
    if (ReduceMotion::On()) return;
    hintPulse_ = engine::tween::Scale(marker, 1.15f, kHintPulseSeconds * 0.5f)
                     .SetEase(engine::Ease::InOutSine)
                     .SetLoops(-1, engine::LoopType::Yoyo);
}

void GameView::ClearHint() {
    if (hintSearching_) {
        if (hintSearch) hintSearch->Cancel();
        StopThinking();
    }
    hintCell_ = -1;
    hintJustShown_ = false;
    hintPulse_.Kill();
    if (engine::GameObject* marker = hintMarker) marker->SetActive(false);
}

void GameView::ShowNotice(const std::string& text) {
    if (noticeTxt) noticeTxt->text = text;
    if (engine::GameObject* notice = noticeObj) notice->SetActive(true);
    noticeTimer_.Cancel();
    noticeTimer_ = engine::Delay(this, kNoticeSeconds, [this] { HideNotice(); });
}

void GameView::HideNotice() {
    noticeTimer_.Cancel();
    if (engine::GameObject* notice = noticeObj) notice->SetActive(false);
}

bool GameView::NoticeShown() const {
    const engine::GameObject* notice = noticeObj;
    return notice && notice->activeSelf();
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
    ClearHint();
    HideNotice();
    HideView();
    if (GameManager* gm = GameManager::instance) gm->BackToHome();
}

void GameView::Replay() {
    if (GameManager* gm = GameManager::instance; gm && gm->LevelWon()) return;
    AudioManager::PlayClick();
    ClearHint();
    if (GameManager* gm = GameManager::instance) gm->Replay();
}

void GameView::ShowHammerBooster() {
    ClickBooster(this, hammerBtn, kHammer);
}

void GameView::ShowBoomBooster() {
    ClickBooster(this, bombBtn, kBomb);
}

}  // namespace game
