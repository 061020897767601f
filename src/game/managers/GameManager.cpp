#include "game/managers/GameManager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Saturating.h"
#include "engine/input/Input.h"
#include "engine/io/Log.h"
#include "engine/io/Settings.h"
#include "engine/loop/Engine.h"
#include "game/items/RotatorElement.h"
#include "game/items/SawElement.h"
#include "game/items/TileElement.h"
#include "game/items/TileHolder.h"
#include "game/managers/AudioManager.h"
#include "game/managers/BoardController.h"
#include "game/managers/BoardGenerator.h"
#include "game/managers/DataManager.h"
#include "game/managers/LevelResume.h"
#include "game/rules/BoardSession.h"
#include "game/ui/BaseView.h"
#include "game/ui/BoosterButton.h"
#include "game/ui/CurrencyView.h"
#include "game/ui/DailyGiftView.h"
#include "game/ui/FailView.h"
#include "game/ui/GameView.h"
#include "game/ui/HomeView.h"
#include "game/ui/SkinView.h"
#include "game/ui/UIManager.h"
#include "game/ui/WinView.h"

namespace game {

engine::Ref<GameManager> GameManager::instance;
int32_t GameManager::count = 0;

namespace {
constexpr double kOutOfMovesWait = 2.0;
constexpr double kCoinCreditWait = 0.75;
constexpr int32_t kDebugCoins = 200;

}  // namespace

void GameManager::Awake() {
    instance = this;
    engine().application().SetTargetFrameRate(60);
    if (BoardController* board = boardController) {
        // The position is stored first: a change is booked whole before it is announced.
        board->session.onMovesChanged.Connect(this, [this](int32_t moves) {
            StoreLevelInPlay();
            MovesChanged(moves);
        });
        board->session.onTilesLeftChanged.Connect(this, [this](int32_t tiles) {
            StoreLevelInPlay();
            TilesLeftChanged(tiles);
        });
        board->session.onSettled.Connect(this, [this](rules::BoardOutcome) { BoardSettled(); });
    }
}

void GameManager::Update() {
    if (engine().input().GetKeyDown(engine::KeyCode::G)) AddCoinIE(kDebugCoins);
}

void GameManager::LoadGame() {
    LoadGameData();
    ShowHome();
}

void GameManager::LoadGameData() {
    engine::Settings& settings = engine().settings();
    progressLoaded_ = true;
    if (isTestLevelMode) {
        levelIndex = levelTestIndex;
        currentBombBooster = 2;
        currentCoin = 50000;
        currentHammerBooster = 2;
        blockSkinIndex = settings.GetInt("BlockSkin");
        settings.SetInt("Coin", 50000);
        settings.SetInt("Hammer", 2);
        settings.SetInt("Bomb", 2);
        currentUndoBooster = 2;
        currentHintBooster = 2;
        settings.SetInts({{"Undo", 2}, {"Hint", 2}});
        return;
    }
    blockSkinIndex = settings.GetInt("BlockSkin");
    // A count below zero cannot have been stored by play; it reads as the nearest sound value.
    levelIndex = std::max(0, settings.GetInt("LevelIndex"));
    if (settings.GetInt("InitData") == 0) {
        currentBombBooster = 3;
        currentCoin = 100;
        currentHammerBooster = 3;
        // One write, so that a kill cannot keep "InitData" without the starter balances.
        settings.SetInts(
            {{"Coin", 100}, {"Shop0", 1}, {"InitData", 1}, {"Hammer", 3}, {"Bomb", 3}});
    }
    currentCoin = std::max(0, settings.GetInt("Coin"));
    currentHammerBooster = std::max(0, settings.GetInt("Hammer"));
    currentBombBooster = std::max(0, settings.GetInt("Bomb"));
    // A win whose popup was never claimed (the game was closed on it) pays its base reward now,
    // once: the balance and the cleared reward go to the store as one write.
    if (const int32_t unclaimed = settings.GetInt("WinReward"); unclaimed > 0) {
        currentCoin = engine::SaturatingAdd(currentCoin, unclaimed);
        settings.SetInts({{"Coin", currentCoin}, {"WinReward", 0}});
    }
    // A new player, and one whose store predates the undo and the hint, get their first stock;
    // the key, once written, says it has been given.
    std::vector<std::pair<std::string, int32_t>> firstStock;
    if (!settings.HasKey("Undo")) firstStock.emplace_back("Undo", std::max(0, firstUndoStock));
    if (!settings.HasKey("Hint")) firstStock.emplace_back("Hint", std::max(0, firstHintStock));
    if (!firstStock.empty()) settings.SetInts(firstStock);
    currentUndoBooster = std::max(0, settings.GetInt("Undo"));
    currentHintBooster = std::max(0, settings.GetInt("Hint"));
    continue_ = ReadLevelInPlay();
    continueIndex_ = levelIndex;
}

std::optional<int32_t> GameManager::ContinueLevel() const {
    if (!continue_ || continueIndex_ != levelIndex) return std::nullopt;
    return engine::SaturatingAdd(levelIndex, 1);
}

const LevelData* GameManager::LevelAt(int32_t index) const {
    const DataManager* data = dataManager;
    if (!data || !data->levelConfig || data->levelConfig->levelDataList.empty()) return nullptr;
    const auto& list = data->levelConfig->levelDataList;
    const auto length = static_cast<int32_t>(list.size());
    return &list[static_cast<size_t>(((index % length) + length) % length)];
}

const rules::ValueBoard* GameManager::LevelStart() {
    std::shared_ptr<const LevelData> level =
        boardGenerator ? boardGenerator->currentLevelData : nullptr;
    if (!level) return nullptr;
    if (startOf_ != level) {
        start_ = rules::ValueBoard::FromLevel(*level);
        startFingerprint_ = LevelResume::Fingerprint(start_);
        startOf_ = level;
    }
    return &start_;
}

std::optional<rules::ValueBoard> GameManager::ReadLevelInPlay() {
    engine::Settings& settings = engine().settings();
    if (!settings.HasKey(LevelResume::kKey)) return std::nullopt;
    const std::string record = settings.GetString(LevelResume::kKey);
    const LevelData* level = LevelAt(levelIndex);
    std::string why = "no level catalogue";
    std::optional<rules::ValueBoard> position;
    if (level) {
        const rules::ValueBoard start = rules::ValueBoard::FromLevel(*level);
        position = LevelResume::Read(record, levelIndex, start, &why);
    }
    if (!position) {
        engine::Log::Warning("The stored level in play is not continued: " + why);
        settings.DeleteKey(LevelResume::kKey);
    }
    return position;
}

void GameManager::StoreLevelInPlay() {
    // The daily board is not a level: the record of the player's own level stays as it is.
    if (daily_) return;
    if (isTestLevelMode || continuing_ || win_ != Win::kNone || !boardController) return;
    if (currentGameState == GAME_STATE::IN_HOME) return;
    const rules::BoardSession& session = boardController->session;
    const rules::ValueBoard* start = LevelStart();
    if (!start || session.position().grid().CellCount() != start->grid().CellCount()) return;
    // A level won is cleared with its win; one at its start has nothing to continue.
    if (session.tilesLeft() == 0) return;
    if (session.moves() == start->moves() && session.position().SamePosition(*start)) {
        ClearLevelInPlay();
        return;
    }
    const std::string record =
        LevelResume::Write(levelIndex, startFingerprint_, session.position());
    engine::Settings& settings = engine().settings();
    if (settings.GetString(LevelResume::kKey) != record) {
        settings.SetString(LevelResume::kKey, record);
    }
}

void GameManager::ClearLevelInPlay() {
    continue_.reset();
    engine::Settings& settings = engine().settings();
    if (settings.HasKey(LevelResume::kKey)) settings.DeleteKey(LevelResume::kKey);
}

void GameManager::SetGameState(GAME_STATE state) {
    if (state == currentGameState) return;
    currentGameState = state;
    onGameStateChanged.Emit(state);
    // A popup or booster that held the out-of-moves check back may just have gone.
    TryOutOfMoves();
}

void GameManager::ShowHome() {
    SetGameState(GAME_STATE::IN_HOME);
    if (!uiManager) return;
    if (uiManager->currencyView) uiManager->currencyView->RefreshView();
    if (HomeView* home = uiManager->homeView) {
        home->InitView();
        home->ShowView();
    }
    if (uiManager->skinView) uiManager->skinView->InitView();
    if (uiManager->dailyGiftView) uiManager->dailyGiftView->InitView();
}

void GameManager::PlayGame() {
    win_ = Win::kNone;
    daily_.reset();
    SetGameState(GAME_STATE::IN_GAME);
    if (uiManager && uiManager->homeView) uiManager->homeView->HideView();
    std::optional<rules::ValueBoard> resumed;
    if (ContinueLevel()) resumed = std::move(continue_);
    continue_.reset();
    continuing_ = resumed.has_value();
    if (boardGenerator) boardGenerator->GenBoard();
    continuing_ = false;
    // A stored level goes on from its stored position, built over the level's own board.
    const rules::ValueBoard* start = resumed ? LevelStart() : nullptr;
    if (start && boardController && resumed->grid().CellCount() == start->grid().CellCount()) {
        BoardController::DestroyCells(boardController->tileHolderList);
        boardController->session.Load(std::move(*resumed));
        boardGenerator->BuildBoard(boardController->session.position());
    }
    if (uiManager && uiManager->gameView) {
        uiManager->gameView->InitView();
        uiManager->gameView->ShowView();
    }
    FailIfBegunWithoutMoves();
}

void GameManager::PlayDaily(std::shared_ptr<const LevelData> level, int32_t date) {
    if (!level || !boardGenerator) return;
    win_ = Win::kNone;
    daily_ = std::move(level);
    dailyDate_ = date;
    dailyWin_ = DailyWin{};
    ClearPopups();
    CancelOutOfMovesChecks();
    SetGameState(GAME_STATE::IN_GAME);
    if (uiManager && uiManager->homeView) uiManager->homeView->HideView();
    boardGenerator->GenBoard(daily_);
    ShowGameView();
    FailIfBegunWithoutMoves();
}

void GameManager::FailIfBegunWithoutMoves() {
    // With no move to make there is nothing to wait for: the popup opens as the level does.
    const rules::BoardSession* session = boardController ? &boardController->session : nullptr;
    if (!session || session->moves() != 0 || session->tilesLeft() == 0) return;
    CancelOutOfMovesChecks();
    if (currentGameState == GAME_STATE::IN_GAME) ShowOutOfMoves();
}

void GameManager::MovesChanged(int32_t moves) {
    // Moves given back (an undo, moves bought) end a run-out: its wait must not fire later.
    if (moves > 0) {
        CancelOutOfMovesChecks();
        return;
    }
    // The last move spent, or a level begun without any, starts the wait; a wait already under
    // way for the same run-out is not started again.
    if (outOfMovesDue_) return;
    if (std::any_of(outOfMovesChecks_.begin(), outOfMovesChecks_.end(),
                    [](const engine::TimerHandle& h) { return h.Pending(); })) {
        return;
    }
    CheckOutOfMovesIE();
}

void GameManager::TilesLeftChanged(int32_t tiles) {
    // Only a removal booked by play wins: a level loaded (or left) is not won by its counters.
    // A level already decided, or left, is not won again.
    if (tiles != 0 || win_ != Win::kNone || !boardController) return;
    if (boardController->session.HistorySize() == 0) return;
    switch (currentGameState) {
        case GAME_STATE::IN_HOME:
        case GAME_STATE::LEVEL_CLEAR:
        case GAME_STATE::LEVEL_FAIL:
            return;
        default:
            BookWin();
    }
}

void GameManager::BookWin() {
    win_ = Win::kBooked;
    // A cleared board, daily or not, takes its turn in the interstitials' alternation.
    ++count;
    if (daily_) {
        BookDailyWin();
        CloseAllPopups();
        return;
    }
    winReward = WinView::RewardFor(levelIndex);
    // The advance and the reward go to the store as one write: a game closed before the claim,
    // even during the last flight, keeps the level won and pays the reward at its next start.
    levelIndex = engine::SaturatingAdd(levelIndex, 1);
    engine().settings().SetInts({{"LevelIndex", levelIndex}, {"WinReward", winReward}});
    // After the advance: a kill between the two leaves a record of the level before, which the
    // next start ignores.
    ClearLevelInPlay();
    CloseAllPopups();
}

void GameManager::BookDailyWin() {
    winReward = 0;
    DailyRecord record(engine().settings());
    // A date won already (or one before it) books nothing and pays nothing.
    if (!record.WinPays(dailyDate_)) {
        dailyWin_ = record.RecordWin(dailyDate_);
        return;
    }
    // A store not read yet leaves the date unwon rather than booking it without its coins.
    if (!WalletReady()) {
        dailyWin_ = DailyWin{false, record.StreakShown(dailyDate_), record.Best()};
        return;
    }
    // The date's record and the coins it pays are one write: a kill can neither pay the date
    // twice nor lose its coins.
    const int32_t balance = engine::SaturatingAdd(currentCoin, std::max(0, dailyReward));
    dailyWin_ = record.RecordWin(dailyDate_, {{"Coin", balance}});
    if (dailyWin_.paid) currentCoin = balance;
}

void GameManager::BoardSettled() {
    // The win popup comes once everything booked has been shown: the last tile's flight has
    // ended.
    if (win_ == Win::kBooked) {
        ShowWin();
        return;
    }
    TryOutOfMoves();
}

void GameManager::CheckOutOfMovesIE() {
    // After the wait, the check decides on the settled board: a last tile still flying off may
    // yet win the level. A store popup or a booster routine open at that moment is let finish,
    // so the out-of-moves popup never opens beneath another screen.
    auto handle = engine::Delay(this, kOutOfMovesWait, [this] {
        outOfMovesDue_ = true;
        TryOutOfMoves();
    });
    std::erase_if(outOfMovesChecks_, [](const engine::TimerHandle& h) { return !h.Pending(); });
    outOfMovesChecks_.push_back(handle);
}

bool GameManager::ReadyForOutOfMoves() const {
    switch (currentGameState) {
        case GAME_STATE::POP_UP:
        case GAME_STATE::BOOSTER_WORKING:
        case GAME_STATE::HAMMER_BOOSTER:
        case GAME_STATE::BOMB_BOOSTER:
            return false;
        default:
            return !boardController || boardController->session.Settled();
    }
}

void GameManager::TryOutOfMoves() {
    if (!outOfMovesDue_ || !ReadyForOutOfMoves()) return;
    outOfMovesDue_ = false;
    DecideOutOfMoves();
}

void GameManager::DecideOutOfMoves() {
    const rules::BoardSession* session = boardController ? &boardController->session : nullptr;
    if (currentGameState == GAME_STATE::IN_GAME && session && session->moves() == 0 &&
        session->tilesLeft() > 0) {
        ShowOutOfMoves();
    }
}

void GameManager::CancelOutOfMovesChecks() {
    for (const auto& handle : outOfMovesChecks_) handle.Cancel();
    outOfMovesChecks_.clear();
    outOfMovesDue_ = false;
}

void GameManager::ShowWin() {
    // The win is booked before its popup opens: a quick claim, a quick PLAY or closing the game
    // during the popup's reveal can neither lose it nor replay or skip a level.
    if (win_ == Win::kNone) BookWin();
    win_ = Win::kShown;
    CloseAllPopups();
    SetGameState(GAME_STATE::LEVEL_CLEAR);
    WinView* win = uiManager ? uiManager->winView.get() : nullptr;
    if (win) {
        win->InitView();
        win->ShowView();
    }
}

void GameManager::ShowOutOfMoves() {
    SetGameState(GAME_STATE::LEVEL_FAIL);
    if (uiManager && uiManager->failView) uiManager->failView->ShowView();
}

void GameManager::Replay() {
    PayUnclaimedWin();
    ClearPopups();
    CancelOutOfMovesChecks();
    SetGameState(GAME_STATE::IN_GAME);
    CleanBoard();
    if (daily_) {
        if (boardGenerator) boardGenerator->GenBoard(daily_);
    } else {
        ClearLevelInPlay();
        if (boardGenerator) boardGenerator->GenBoard();
    }
    ShowGameView();
    FailIfBegunWithoutMoves();
}

void GameManager::ResumeGame() {
    SetGameState(GAME_STATE::IN_GAME);
    ShowGameView();
}

void GameManager::ShowGameView() {
    GameView* view = uiManager ? uiManager->gameView.get() : nullptr;
    if (!view) return;
    view->InitView();
    // Play goes on on the game view, whatever hid it meanwhile (an armed booster's hint).
    if (!view->IsOpen()) view->ShowView();
}

void GameManager::BackToHome() {
    PayUnclaimedWin();
    ClearPopups();
    CancelOutOfMovesChecks();
    CleanBoard();
    if (!daily_) ClearLevelInPlay();
    daily_.reset();
    ShowHome();
}

void GameManager::CleanBoard() {
    win_ = Win::kNone;
    if (!boardController) return;
    // A booster routine still waiting belongs to the board being left, and so does every
    // motion its pieces still report.
    boardController->EndPendingRoutines();
    boardController->session.Leave();
    BoardController::DestroyCells(boardController->tileHolderList);
}

void GameManager::AddCoin(int32_t moreCoin) {
    AddCoinIE(moreCoin);
}

bool GameManager::WalletReady() {
    if (progressLoaded_) return true;
    if (!engine().settings().Loaded()) {
        engine::Log::Warning("Wallet change refused: the stored progress is not loaded yet");
        return false;
    }
    LoadGameData();
    return true;
}

void GameManager::AddCoinIE(int32_t moreCoin) {
    CreditCoins(moreCoin, false);
}

void GameManager::ClaimWin(int32_t coins) {
    // The daily's coins were stored with its win; the claim shows them arrive.
    if (daily_) {
        if (dailyWin_.paid) PlayCoinFlight();
        return;
    }
    winReward = 0;
    CreditCoins(coins, true);
}

void GameManager::PayUnclaimedWin() {
    if (win_ == Win::kNone || winReward <= 0) return;
    ClaimWin(winReward);
}

void GameManager::CloseAllPopups() {
    // Top first, as the player would close them, so each gives back the state beneath it.
    while (BaseView* top = popups_.Top()) {
        top->HideView();
        // A popup whose hide does not take it off the stack is taken off here.
        if (popups_.Top() == top) popups_.Remove(top);
    }
}

void GameManager::CreditCoins(int32_t moreCoin, bool claimsWin) {
    if (!WalletReady()) return;
    // The credit is held and stored at once, so closing the game during the flight loses
    // nothing; the counter and the coin sound wait for the coins to land.
    currentCoin = engine::SaturatingAdd(currentCoin, moreCoin);
    if (claimsWin) {
        engine().settings().SetInts({{"Coin", currentCoin}, {"WinReward", 0}});
    } else {
        engine().settings().SetInt("Coin", currentCoin);
    }
    PlayCoinFlight();
}

void GameManager::PlayCoinFlight() {
    if (uiManager && uiManager->currencyView) {
        uiManager->currencyView->SpawnCoin(engine::Vec3::Zero());
    }
    engine::Delay(this, kCoinCreditWait, [this] {
        if (AudioManager* audio = AudioManager::instance; audio && audio->coinSound) {
            audio->coinSound->Play();
        }
        if (uiManager && uiManager->currencyView) uiManager->currencyView->RefreshView();
    });
}

void GameManager::SubCoin(int32_t subCoin) {
    if (!WalletReady()) return;
    currentCoin = engine::SaturatingSub(currentCoin, subCoin);
    engine().settings().SetInt("Coin", currentCoin);
    if (uiManager && uiManager->currencyView) uiManager->currencyView->RefreshView();
}

void GameManager::AddHammer(int32_t moreHammer) {
    if (!WalletReady()) return;
    currentHammerBooster = engine::SaturatingAdd(currentHammerBooster, moreHammer);
    engine().settings().SetInt("Hammer", currentHammerBooster);
    if (uiManager && uiManager->gameView && uiManager->gameView->hammerBtn) {
        uiManager->gameView->hammerBtn->Refresh();
    }
}

void GameManager::SubHammer() {
    AddHammer(-1);
}

void GameManager::AddBomb(int32_t moreBomb) {
    if (!WalletReady()) return;
    currentBombBooster = engine::SaturatingAdd(currentBombBooster, moreBomb);
    engine().settings().SetInt("Bomb", currentBombBooster);
    if (uiManager && uiManager->gameView && uiManager->gameView->bombBtn) {
        uiManager->gameView->bombBtn->Refresh();
    }
}

void GameManager::SubBomb() {
    AddBomb(-1);
}

void GameManager::AddUndo(int32_t moreUndo) {
    if (!WalletReady()) return;
    currentUndoBooster = engine::SaturatingAdd(currentUndoBooster, moreUndo);
    engine().settings().SetInt("Undo", currentUndoBooster);
    if (uiManager && uiManager->gameView && uiManager->gameView->undoBtn) {
        uiManager->gameView->undoBtn->Refresh();
    }
}

void GameManager::SubUndo() {
    AddUndo(-1);
}

void GameManager::AddHint(int32_t moreHint) {
    if (!WalletReady()) return;
    currentHintBooster = engine::SaturatingAdd(currentHintBooster, moreHint);
    engine().settings().SetInt("Hint", currentHintBooster);
    if (uiManager && uiManager->gameView && uiManager->gameView->hintBtn) {
        uiManager->gameView->hintBtn->Refresh();
    }
}

void GameManager::SubHint() {
    AddHint(-1);
}

void GameManager::OpenPopup(BaseView* popup, GAME_STATE whileOpen) {
    if (!popups_.Push(popup, currentGameState, whileOpen)) return;
    SetGameState(whileOpen);
}

void GameManager::ClosePopup(BaseView* popup) {
    const auto removed = popups_.Remove(popup);
    if (!removed || !removed->wasTop || currentGameState != removed->whileOpen) return;
    SetGameState(removed->beneath);
    if (BaseView* beneath = popups_.Top(); beneath && !beneath->IsOpen()) beneath->ShowView();
}

}  // namespace game
