#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/loop/Timers.h"
#include "game/managers/DailyRecord.h"
#include "game/rules/ValueBoard.h"
#include "game/ui/PopupStack.h"

namespace game {

class FreeAdsTimer;
class DataManager;
class BoardGenerator;
class BoardController;
class UIManager;
struct LevelData;

// The controller's state. Also reachable as GameManager::GAME_STATE.
enum class GAME_STATE : int32_t {
    IN_HOME = 0,
    IN_GAME = 1,
    POP_UP = 2,
    BOMB_BOOSTER = 3,
    HAMMER_BOOSTER = 4,
    BOOSTER_WORKING = 5,
    LEVEL_CLEAR = 6,
    LEVEL_FAIL = 7,
};

class GameManager;

// The game state as everyone else sees it: read like a plain GAME_STATE (compared, switched on,
// copied), written only by GameManager, so every change goes through SetGameState and is
// announced.
class GameStateField {
public:
    GameStateField(const GameStateField&) = default;
    operator GAME_STATE() const { return value_; }
    explicit operator int32_t() const { return static_cast<int32_t>(value_); }

private:
    friend class GameManager;
    constexpr explicit GameStateField(GAME_STATE value) : value_(value) {}
    GameStateField& operator=(const GameStateField&) = default;
    GameStateField& operator=(GAME_STATE value) {
        value_ = value;
        return *this;
    }

    GAME_STATE value_;
};

// The one object that knows where the player is: home, playing, in a popup, aiming a booster or
// looking at a level's result. It builds and clears boards, shows the win and the out-of-moves
// popups when the board session settles on them, and holds the wallet (coins and boosters) with
// its stored keys.
class GameManager : public engine::Component {
public:
    using GAME_STATE = game::GAME_STATE;

    static engine::Ref<GameManager> instance;

    engine::Ref<FreeAdsTimer> freeAdsTimer;
    engine::Ref<DataManager> dataManager;
    engine::Ref<BoardGenerator> boardGenerator;
    engine::Ref<BoardController> boardController;
    engine::Ref<UIManager> uiManager;
    bool isTestLevelMode = false;
    int32_t levelTestIndex = 0;
    int32_t levelIndex = 0;
    int32_t blockSkinIndex = 0;
    int32_t currentCoin = 0;
    int32_t currentHammerBooster = 0;
    int32_t currentBombBooster = 0;
    int32_t currentUndoBooster = 0;
    int32_t currentHintBooster = 0;
    // The undos and hints a player starts with; content. A store written before these boosters
    // existed gets them once, at its next start.
    int32_t firstUndoStock = 0;
    int32_t firstHintStock = 0;
    // Read freely; changed only through SetGameState, so every change is announced.
    GameStateField currentGameState{GAME_STATE::IN_HOME};
    // Emitted with the new state whenever it differs from the old one.
    engine::Signal<GAME_STATE> onGameStateChanged;
    // Levels cleared since the process started; never stored.
    static int32_t count;
    // The base reward of the level won and not yet claimed. Stored under "WinReward" together
    // with the level's advance, so that a game closed before the claim pays it at the next start.
    int32_t winReward = 0;

    // Coins a daily puzzle pays on the first win of its date; content.
    int32_t dailyReward = 0;

    void SetGameState(GAME_STATE state);

    // Game flow.
    void LoadGame();
    void LoadGameData();
    void ShowHome();
    void PlayGame();
    void ShowWin();
    void ShowOutOfMoves();
    void Replay();
    void ResumeGame();
    void BackToHome();
    void CleanBoard();
    // The level on the board is won: the tap or booster that removes its last tile has been
    // booked (the level advanced, its reward stored), though its popup waits for the last
    // flight to end. A won level takes no more taps, boosters or store, and the game view's
    // replay and home buttons wait for the popup.
    bool LevelWon() const { return win_ != Win::kNone; }
    // The win popup's claim: pays `coins` (the base or the multiplied reward) in place of the
    // stored base reward, in one write.
    void ClaimWin(int32_t coins);
    // The level a run closed in the middle of, stored under "LevelInPlay" after every action
    // and read at start-up: its number (from 1) while the home screen offers to continue it,
    // which PLAY then does. Cleared by a win, a loss taken and leaving the level.
    std::optional<int32_t> ContinueLevel() const;
    // The daily puzzle: the board of calendar date `date` (yyyymmdd), played like a level with
    // its pieces, boosters and popups. Its win pays `dailyReward` once per date through the
    // daily record; the level index, the level in play and the level's win reward stay as they
    // were, so the player's own level waits for them at home.
    void PlayDaily(std::shared_ptr<const LevelData> level, int32_t date);
    bool PlayingDaily() const { return daily_ != nullptr; }
    // The date of the daily board on screen, 0 when none.
    int32_t DailyDate() const { return daily_ ? dailyDate_ : 0; }
    // What the daily board's win booked (nothing paid before the win).
    const DailyWin& DailyWinBooked() const { return dailyWin_; }
    // Starts the 2 s out-of-moves check; the board session's moves running out starts it.
    void CheckOutOfMovesIE();

    // Wallet. A change asked for before the stored progress is in (a key pressed during the
    // loading bar) first reads it, and is refused while the store has not loaded it: it would
    // act on a balance that is not the player's and be stored over the real one.
    void AddCoin(int32_t moreCoin);
    void SubCoin(int32_t subCoin);
    void AddHammer(int32_t moreHammer);
    void SubHammer();
    void AddBomb(int32_t moreBomb);
    void SubBomb();
    void AddUndo(int32_t moreUndo);
    void SubUndo();
    void AddHint(int32_t moreHint);
    void SubHint();
    // The timed coin credit: coin flight now, balance, sound and store 0.75 s later.
    void AddCoinIE(int32_t moreCoin);

    // Popups over the current screen. Opening one puts it on top with the state it replaces and
    // sets the state it holds; opening one already open changes nothing. Closing the top one
    // gives back the state beneath and shows again a popup beneath that stepped aside for it;
    // a state set meanwhile by something else (a win landing, leaving the level) stands.
    // Closing one from below the top, or one not open, leaves the state to the top one.
    void OpenPopup(BaseView* popup, GAME_STATE whileOpen = GAME_STATE::POP_UP);
    void ClosePopup(BaseView* popup);
    // Leaving the level or going home leaves no popup to come back to.
    void ClearPopups() { popups_.Clear(); }
    const PopupStack& popups() const { return popups_; }

protected:
    void Awake() override;
    void Update() override;

private:
    enum class Win : uint8_t { kNone, kBooked, kShown };

    // The session's last tile has been booked to leave.
    void TilesLeftChanged(int32_t tiles);
    void BookWin();
    // The daily board's share of the win: the record and the coins, in one write.
    void BookDailyWin();
    // The coins fly to the counter, which shows the balance once they land.
    void PlayCoinFlight();
    // Leaving a won level before its claim pays the base reward: the win is never thrown away.
    void PayUnclaimedWin();
    // Closes every popup open over the play screen: no store may stay over the win.
    void CloseAllPopups();
    // The credit of AddCoinIE; `claimsWin` clears the stored unclaimed reward in the same write.
    void CreditCoins(int32_t moreCoin, bool claimsWin);

    // True once the wallet holds the stored progress; reads it first when the store has it.
    bool WalletReady();
    // Drops the out-of-moves checks still waiting: leaving the level must not open the popup.
    void CancelOutOfMovesChecks();
    // Once its wait is over, the out-of-moves check decides only with no popup or booster in
    // the way and the board settled, and then opens the popup if the level is still being played
    // and lost. Until then it is due, and tried again whenever the board settles or the state
    // changes.
    bool ReadyForOutOfMoves() const;
    void TryOutOfMoves();
    void DecideOutOfMoves();
    // The board session's announcements.
    void MovesChanged(int32_t moves);
    void BoardSettled();
    // A level built without any move is lost from its start.
    void FailIfBegunWithoutMoves();
    // Refreshes the game view for the level now played and makes sure it is on screen.
    void ShowGameView();

    // The level in play: stored after each action, cleared once it is over or left.
    void StoreLevelInPlay();
    void ClearLevelInPlay();
    // The stored level in play when it fits the level `levelIndex` plays now; otherwise
    // nothing, said in one log line, and the record dropped.
    std::optional<rules::ValueBoard> ReadLevelInPlay();
    // The record of catalogue entry `levelIndex` (mod its length), null without a catalogue.
    const LevelData* LevelAt(int32_t index) const;
    // The first position of the level being played, built once per level.
    const rules::ValueBoard* LevelStart();

    Win win_ = Win::kNone;
    // The stored level the home screen offers to continue, and the level it is a position of.
    std::optional<rules::ValueBoard> continue_;
    int32_t continueIndex_ = 0;
    // A stored level being rebuilt: the build's own start position is not stored over it.
    bool continuing_ = false;
    // Held, so that a catalogue loaded anew cannot reuse its address for another record.
    std::shared_ptr<const LevelData> startOf_;
    rules::ValueBoard start_;
    std::string startFingerprint_;
    std::vector<engine::TimerHandle> outOfMovesChecks_;
    bool outOfMovesDue_ = false;

    // The daily board being played, and its date; null for a level.
    std::shared_ptr<const LevelData> daily_;
    int32_t dailyDate_ = 0;
    DailyWin dailyWin_;

    PopupStack popups_;
    bool progressLoaded_ = false;
};

}  // namespace game
