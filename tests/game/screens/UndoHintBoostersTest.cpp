// The undo and hint buttons of the in-game display: their states by level and stock, the store's
// packs, what a press takes back or marks and what it spends, the presses refused, and the first
// stock a new or an older store gets.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "PlayScreens.h"
#include "content/GameConfig.h"
#include "engine/core/GameObject.h"
#include "engine/io/MemorySettings.h"
#include "engine/ui/Text.h"
#include "game/items/TileHolder.h"
#include "game/managers/BoardController.h"
#include "game/ui/BoosterButton.h"
#include "game/ui/BoosterView.h"
#include "game/ui/GameView.h"
#include "game/ui/MoreBoosterView.h"
#include "game/ui/MoreCoinView.h"
#include "game/ui/WinView.h"

namespace {

using clearway::testing::GameHarness;
using clearway::testing::MakeLevel;
using clearway::testing::PlayScreens;
using game::GAME_STATE;
using ButtonState = game::BoosterButton::BOOSTER_STATE;
using Pack = game::MoreBoosterView::POPUP_TYPE;

// The undo is there from the sixth level (index 5), the hint from the eleventh (index 10).
constexpr int32_t kUndoLevel = 5;
constexpr int32_t kHintLevel = 10;

// Every level: two tiles facing right in the middle row of a 3 x 3 board, two moves. The right
// one must go first: the left one tapped first only bumps into it, and the level is lost.
GameHarness::Options TwoInARow() {
    GameHarness::Options options;
    // Twelve copies give level indices 0 to 11, so index 10, where the hint opens, exists and any
    // level a test picks has the same board.
    for (int i = 0; i < 12; ++i) {
        options.levels.push_back(MakeLevel(3, 3, 2, {{0, 1, 3}, {1, 1, 3}}));
    }
    return options;
}

// Cells are numbered row by row, y * 3 + x on this board: (0, 1) is 1 * 3 + 0 = 3 and (1, 1) is 1
// * 3 + 1 = 4.
constexpr int32_t kLeftCell = 3;   // (0, 1)
constexpr int32_t kRightCell = 4;  // (1, 1)

// Runs the tests on a started game that owns three of each booster and 1000 coins. The helpers
// reach the views through the harness each time, and the tests compare three places that must
// agree: the manager's count, the stored count and the text on the button.
class UndoHintBoosters : public ::testing::Test {
protected:
    // Options() is static because it runs here, before any member of the fixture exists.
    UndoHintBoosters() : p(Options()) {}

    static GameHarness::Options Options() {
        GameHarness::Options options = TwoInARow();
        // The Undo and Hint keys are present, so the game keeps these counts at its start instead
        // of handing out a first stock. The last test of this file covers that rule.
        options.storedInts = {{"InitData", 1}, {"Coin", 1000}, {"Undo", 3}, {"Hint", 3}};
        return options;
    }

    game::GameView& view() { return *p.h.ui().gameView; }
    game::MoreBoosterView& store() { return *p.h.ui().moreBoosterView; }
    game::rules::BoardSession& session() { return p.h.session(); }
    // Writes each count to the manager and to the settings, so the two agree before a test
    // compares them. It does not touch the buttons: callers start or replay a level afterwards,
    // and only then read a button's state.
    void SetStock(int32_t undos, int32_t hints) {
        p.gm().currentUndoBooster = undos;
        p.gm().currentHintBooster = hints;
        p.h.settings().SetInt("Undo", undos);
        p.h.settings().SetInt("Hint", hints);
    }
    // Returns whether the click reached the button, taken before the clock moves on. The 0.1 s
    // lets the views run some frames, so what the press changed can be read next.
    bool Press(const std::string& button) {
        const bool reached = p.Click(button);
        p.h.Seconds(0.1);
        return reached;
    }
    // The assertion needs a void function, and a failure leaves only this helper: the calling test
    // is marked failed but runs on.
    void TapAndSettle(int x, int y) {
        p.h.TapCell(x, y);
        ASSERT_TRUE(p.h.play().Settle(3.0));
    }
    const engine::GameObject& marker() { return *view().hintMarker; }
    // An empty string stands for no notice on screen, so text left in the label by an earlier
    // notice is not taken for a current one.
    std::string Notice() { return view().NoticeShown() ? view().noticeTxt->text : ""; }

    PlayScreens p;
};

// Each case sets the stock, enters the level, reads the button, presses it, and then goes home so
// the next case enters its level afresh.
TEST_F(UndoHintBoosters, ButtonsLockByLevelOfferTheStoreWhenNoneIsOwnedAndShowTheCount) {
    struct Case {
        const char* button;
        int32_t level;
        int32_t stock;
        ButtonState state;
    };
    // The level counts before the stock: with three owned, the undo is still locked at index 4 and
    // the hint at index 9. From the opening level on, a stock of 0 offers the store and anything
    // above shows the count.
    const Case cases[] = {
        {"UndoBooster", kUndoLevel - 1, 3, ButtonState::LOCK},
        {"UndoBooster", kUndoLevel, 0, ButtonState::ADD},
        {"UndoBooster", kUndoLevel, 2, ButtonState::UNLOCK},
        {"HintBooster", kUndoLevel, 3, ButtonState::LOCK},
        {"HintBooster", kHintLevel - 1, 3, ButtonState::LOCK},
        {"HintBooster", kHintLevel, 0, ButtonState::ADD},
        {"HintBooster", kHintLevel, 1, ButtonState::UNLOCK},
    };
    for (const Case& c : cases) {
        const bool undo = std::string(c.button) == "UndoBooster";
        SCOPED_TRACE(std::string(c.button) + " on level index " + std::to_string(c.level) +
                     " with " + std::to_string(c.stock));
        SetStock(c.stock, c.stock);
        p.h.PlayLevel(c.level);
        game::BoosterButton& button = undo ? *view().undoBtn : *view().hintBtn;
        EXPECT_EQ(button.currentState, c.state);
        // Exactly one of the three parts, lock, plus sign object or count, is active in each
        // state, so a part left on from the previous case fails here.
        EXPECT_EQ(button.lockObj->activeSelf(), c.state == ButtonState::LOCK);
        EXPECT_EQ(button.addObj->activeSelf(), c.state == ButtonState::ADD);
        EXPECT_EQ(button.countTxt->gameObject()->activeSelf(), c.state == ButtonState::UNLOCK);
        if (c.state == ButtonState::UNLOCK) {
            EXPECT_EQ(button.countTxt->text, std::to_string(c.stock));
        }

        // The press must reach the button even when it is locked; that nothing follows is decided
        // behind the click, not by the click missing.
        ASSERT_TRUE(Press(c.button));
        p.h.Seconds(0.2);
        // Locked: nothing; none owned: the store for this booster; owned: a use, which on the
        // untouched board is refused (undo) or shown (hint).
        EXPECT_EQ(store().isShow, c.state == ButtonState::ADD);
        if (c.state == ButtonState::ADD) {
            EXPECT_EQ(store().currentType, undo ? Pack::UNDO : Pack::HINT);
            EXPECT_EQ(store().boosterTitle->text, undo ? "UNDO" : "HINT");
            EXPECT_EQ(store().priceTxt->text, undo ? "150" : "250");
            EXPECT_EQ(store().moreBoosterValue->text, "3");
            EXPECT_EQ(p.state(), GAME_STATE::POP_UP);
            store().HideView();
        }
        // Only an unlocked hint leaves a marked cell. The board is untouched then, so the cell is
        // the right tile's, 4; the other cases must leave kNoCell.
        EXPECT_EQ(view().HintCell(),
                  !undo && c.state == ButtonState::UNLOCK ? kRightCell : game::rules::kNoCell);
        p.gm().BackToHome();
        view().HideView();
        p.h.Seconds(0.3);
    }
}

// Starts each case with none owned, so the button opens the store, then buys and compares the
// manager, the settings, the coins and the button.
TEST_F(UndoHintBoosters, TheStoreSellsPacksOfThreeForTheirPriceOrSendsToTheShortage) {
    struct Case {
        Pack pack;
        int32_t coins;
        bool bought;
    };
    // The exact price is enough, and one coin less is not: 150 buys the undos and leaves 0, while
    // 149 stays 149. The 200 coins would pay for an undo pack but not for hints, so the price has
    // to follow the pack shown.
    const Case cases[] = {
        {Pack::UNDO, 150, true},
        {Pack::UNDO, 149, false},
        {Pack::HINT, 250, true},
        {Pack::HINT, 200, false},
    };
    for (const Case& c : cases) {
        const bool undo = c.pack == Pack::UNDO;
        SCOPED_TRACE(std::string(undo ? "undo" : "hint") + " with " + std::to_string(c.coins));
        SetStock(0, 0);
        p.gm().currentCoin = c.coins;
        p.h.settings().SetInt("Coin", c.coins);
        // At index 10 both boosters are open, so one level serves both packs.
        p.h.PlayLevel(kHintLevel);
        ASSERT_TRUE(Press(undo ? "UndoBooster" : "HintBooster"));
        p.h.Seconds(0.2);
        ASSERT_TRUE(store().isShow);
        ASSERT_TRUE(Press("MoreBoosterBuyButton"));
        p.h.Seconds(0.3);
        game::BoosterButton& button = undo ? *view().undoBtn : *view().hintBtn;
        const int32_t owned = undo ? p.gm().currentUndoBooster : p.gm().currentHintBooster;
        const int32_t price = undo ? 150 : 250;
        EXPECT_EQ(owned, c.bought ? 3 : 0);
        EXPECT_EQ(p.h.settings().GetInt(undo ? "Undo" : "Hint"), owned);
        EXPECT_EQ(p.gm().currentCoin, c.bought ? c.coins - price : c.coins);
        EXPECT_EQ(button.currentState, c.bought ? ButtonState::UNLOCK : ButtonState::ADD);
        if (c.bought) {
            EXPECT_EQ(button.countTxt->text, "3");
        }
        // A refused purchase opens the coin popup in place of the sale. It is closed here because
        // the state is expected to be back at IN_GAME below, whichever way the case went.
        EXPECT_EQ(p.h.ui().moreCoinView->isShow, !c.bought);
        if (!c.bought) p.h.ui().moreCoinView->HideView();
        p.h.Seconds(0.2);
        EXPECT_EQ(p.state(), GAME_STATE::IN_GAME);
        p.gm().BackToHome();
        view().HideView();
        p.h.Seconds(0.3);
    }
}

TEST_F(UndoHintBoosters, AnUndoTakesBackTheLastTapAndSpendsOneDownToTheLevelStart) {
    p.h.PlayLevel(kHintLevel);
    // Held by value, so it keeps the starting position while the session moves on and can be
    // compared after each undo.
    const game::rules::ValueBoard start = session().position();
    TapAndSettle(1, 1);
    // The right tile has a free way out, so this tap takes the moves from 2 to 1 and the tiles
    // from 2 to 1. Both must come back with the undo.
    ASSERT_EQ(session().moves(), 1);
    ASSERT_EQ(session().tilesLeft(), 1);

    ASSERT_TRUE(Press("UndoBooster"));
    // The undo plays out over several frames; the board has to come to rest before its cell and
    // tile are read.
    ASSERT_TRUE(p.h.play().Settle(2.0));
    EXPECT_TRUE(session().position() == start);
    EXPECT_EQ(view().movesTxt->text, "2 Moves");
    ASSERT_NE(p.h.Cell(1, 1), nullptr);
    EXPECT_TRUE(p.h.Cell(1, 1)->tile);
    EXPECT_EQ(p.gm().currentUndoBooster, 2);
    EXPECT_EQ(p.h.settings().GetInt("Undo"), 2);
    EXPECT_EQ(view().undoBtn->countTxt->text, "2");
    EXPECT_EQ(Notice(), "");

    // At the start there is nothing to take back: said, and nothing spent.
    ASSERT_TRUE(Press("UndoBooster"));
    EXPECT_EQ(Notice(), game::GameView::kNothingToUndoText);
    EXPECT_EQ(p.gm().currentUndoBooster, 2);
    EXPECT_TRUE(session().position() == start);
    p.h.Seconds(game::GameView::kNoticeSeconds + 0.1);
    EXPECT_EQ(Notice(), "");

    // The last undo leaves the button offering the store.
    SetStock(1, 3);
    // Replaying after the stock change puts both tiles back and starts from a single undo, so the
    // press below spends the last one.
    p.gm().Replay();
    TapAndSettle(1, 1);
    ASSERT_TRUE(Press("UndoBooster"));
    ASSERT_TRUE(p.h.play().Settle(2.0));
    EXPECT_EQ(p.gm().currentUndoBooster, 0);
    EXPECT_EQ(view().undoBtn->currentState, ButtonState::ADD);
    EXPECT_TRUE(session().position() == start);
}

// The three hints are spent one by one, 3 to 2 to 1 to 0, and each marker is removed in a
// different way: by the tap it names, by another button and by a tap on an empty cell.
TEST_F(UndoHintBoosters, AHintMarksTheTapThatKeepsTheLevelWinnableUntilTheNextTapOrPress) {
    p.h.PlayLevel(kHintLevel);
    ASSERT_TRUE(Press("HintBooster"));
    ASSERT_EQ(view().HintCell(), kRightCell);
    EXPECT_TRUE(marker().activeSelf());
    // The marker must lie over the tile's cell in x and y; its depth is left out of the
    // comparison.
    const engine::Vec3 at = marker().transform().position();
    const engine::Vec3 cell = p.h.Cell(1, 1)->transform().position();
    EXPECT_FLOAT_EQ(at.x, cell.x);
    EXPECT_FLOAT_EQ(at.y, cell.y);
    // The hint is paid for when it is shown, before the player has followed it.
    EXPECT_EQ(p.gm().currentHintBooster, 2);
    EXPECT_EQ(p.h.settings().GetInt("Hint"), 2);
    EXPECT_EQ(view().hintBtn->countTxt->text, "2");
    // It pulses while it waits.
    const float scale = marker().transform().localScale().x;
    p.h.Seconds(0.25);
    EXPECT_NE(marker().transform().localScale().x, scale);
    EXPECT_EQ(view().HintCell(), kRightCell);

    // The tap it names takes it away; the next hint names the other tile.
    p.h.TapCell(1, 1);
    // Read before the board settles: the marker goes with the tap itself and does not wait for the
    // tile to leave.
    EXPECT_EQ(view().HintCell(), game::rules::kNoCell);
    EXPECT_FALSE(marker().activeSelf());
    ASSERT_TRUE(p.h.play().Settle(3.0));
    ASSERT_TRUE(Press("HintBooster"));
    EXPECT_EQ(view().HintCell(), kLeftCell);
    EXPECT_EQ(p.gm().currentHintBooster, 1);

    // So does a press of another button, here an undo, which changes the position.
    ASSERT_TRUE(Press("UndoBooster"));
    EXPECT_EQ(view().HintCell(), game::rules::kNoCell);
    EXPECT_FALSE(marker().activeSelf());
    ASSERT_TRUE(p.h.play().Settle(2.0));

    // And a tap that misses every piece.
    ASSERT_TRUE(Press("HintBooster"));
    // The undo has put the right tile back, so the hint names cell 4 again and not the left tile
    // it named before.
    ASSERT_EQ(view().HintCell(), kRightCell);
    // No tile stands on (2, 2). The marker is gone all the same, and the hint spent on it is not
    // given back.
    p.h.TapCell(2, 2);
    EXPECT_EQ(view().HintCell(), game::rules::kNoCell);
    EXPECT_EQ(p.gm().currentHintBooster, 0);
    EXPECT_EQ(view().hintBtn->currentState, ButtonState::ADD);
}

TEST_F(UndoHintBoosters, ALostBoardGetsNoHintButTheWaysOnAndSpendsNothing) {
    p.h.PlayLevel(kHintLevel);
    // The left tile first: it only bumps, and one move cannot clear two tiles.
    TapAndSettle(0, 1);
    // The bump costs a move although no tile leaves: one move is left for two tiles, so no order
    // of taps can clear the board.
    ASSERT_EQ(session().moves(), 1);
    ASSERT_TRUE(Press("HintBooster"));
    EXPECT_EQ(view().HintCell(), game::rules::kNoCell);
    EXPECT_FALSE(marker().activeSelf());
    const std::string notice = Notice();
    // Searching backwards from position 0 can only match at the very start, so this checks that
    // the notice begins with the fixed text. The loop below then looks for the ways on anywhere in
    // it.
    EXPECT_EQ(notice.rfind(game::GameView::kNoWayThroughText, 0), 0u) << notice;
    for (const char* way : {"Undo", "Replay", "moves"}) {
        EXPECT_NE(notice.find(way), std::string::npos) << way << " in " << notice;
    }
    EXPECT_EQ(p.gm().currentHintBooster, 3);
    EXPECT_EQ(p.h.settings().GetInt("Hint"), 3);

    // The undo named there leads back to a winnable board, and the hint finds its way.
    ASSERT_TRUE(Press("UndoBooster"));
    ASSERT_TRUE(p.h.play().Settle(2.0));
    ASSERT_TRUE(Press("HintBooster"));
    EXPECT_EQ(view().HintCell(), kRightCell);
}

// Each pass builds its own game, because the switch is part of the configuration handed over at
// construction.
TEST(LostBoard, ABoardProvedLostWithMovesLeftTurnsTheMovesCoralWithANoticeUnlessSwitchedOff) {
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "switched on" : "switched off");
        GameHarness::Options options = TwoInARow();
        options.storedInts = {{"InitData", 1}, {"Undo", 3}};
        content::GameConfig config = content::GameConfig::LoadDefault();
        config.showLostBoard = shown;
        options.config = config;
        PlayScreens p(options);
        game::GameView& view = *p.h.ui().gameView;
        // Taken before the level starts, as the colour the move count must keep when switched off
        // and return to after the undo.
        const engine::Color white = view.movesColor;
        p.h.PlayLevel(kUndoLevel);
        EXPECT_FALSE(view.BoardLost());

        // The left tile first: it bumps, and one move cannot clear two tiles.
        p.h.TapCell(0, 1);
        ASSERT_TRUE(p.h.play().Settle(3.0));
        // The check for a lost board comes only after a delay, so the test waits slightly longer
        // than that before reading the result, here and after each later change.
        p.h.Seconds(game::GameView::kLostCheckDelay + 0.1);
        EXPECT_EQ(view.BoardLost(), shown);
        EXPECT_TRUE(view.movesTxt->color == (shown ? view.lostMovesColor : white));
        EXPECT_EQ(view.NoticeShown() ? view.noticeTxt->text : "",
                  shown ? game::GameView::kLostBoardText : "");
        // Nothing else of the level changes: it goes on, with its one move.
        EXPECT_EQ(p.state(), GAME_STATE::IN_GAME);
        EXPECT_EQ(p.h.session().moves(), 1);

        // The undo brings back a board that can be won.
        ASSERT_TRUE(p.Click("UndoBooster"));
        ASSERT_TRUE(p.h.play().Settle(2.0));
        p.h.Seconds(game::GameView::kLostCheckDelay + 0.1);
        EXPECT_FALSE(view.BoardLost());
        EXPECT_TRUE(view.movesTxt->color == white);

        // The right order keeps it winnable all the way; the last move spent is the
        // out-of-moves flow's, not this.
        p.h.TapCell(1, 1);
        ASSERT_TRUE(p.h.play().Settle(3.0));
        p.h.Seconds(game::GameView::kLostCheckDelay + 0.1);
        EXPECT_FALSE(view.BoardLost());
        // One tile still stands, so with no moves left the level cannot be cleared, and yet
        // BoardLost() must stay false.
        p.h.session().SetMoves(0);
        ASSERT_TRUE(p.h.play().Settle(1.0));
        p.h.Seconds(game::GameView::kLostCheckDelay + 0.1);
        EXPECT_FALSE(view.BoardLost());
    }
}

// Brings a fresh game into each of four situations, then calls both handlers directly and checks
// that the stocks, the position and the marker stay as they were.
TEST(UndoHintRefusals, PressesDuringTheWinTheOutOfMovesPopupOrABoosterSpendNothing) {
    enum class When { Won, OutOfMoves, HammerArmed, Fading };
    for (const When when : {When::Won, When::OutOfMoves, When::HammerArmed, When::Fading}) {
        SCOPED_TRACE(static_cast<int>(when));
        GameHarness::Options options = TwoInARow();
        options.storedInts = {{"InitData", 1}, {"Hammer", 3}, {"Undo", 3}, {"Hint", 3}};
        PlayScreens p(options);
        game::GameView& view = *p.h.ui().gameView;
        game::rules::BoardSession& session = p.h.session();
        // Hands the result back instead of asserting inside, so a board that fails to settle ends
        // the test at the caller's ASSERT_TRUE.
        const auto tap = [&](int x, int y) {
            p.h.TapCell(x, y);
            return p.h.play().Settle(3.0);
        };
        p.h.PlayLevel(kHintLevel);
        // One move is made first in every case, so there is something to take back and a refused
        // undo cannot be put down to an untouched board.
        ASSERT_TRUE(tap(1, 1));
        switch (when) {
            case When::Won:
                ASSERT_TRUE(tap(0, 1));
                ASSERT_TRUE(
                    p.h.RunUntil([&] { return p.state() == GAME_STATE::LEVEL_CLEAR; }, 3.0));
                break;
            case When::OutOfMoves:
                ASSERT_TRUE(p.RunOut());
                break;
            case When::HammerArmed:
                ASSERT_TRUE(p.Click("HammerBooster"));
                ASSERT_EQ(p.state(), GAME_STATE::HAMMER_BOOSTER);
                break;
            case When::Fading:
                ASSERT_TRUE(p.Click("UndoBooster"));
                // The board is deliberately not settled after this press: the undo must still be
                // running when the handlers are called.
                ASSERT_TRUE(p.h.boardController().Undoing());
                break;
        }
        // Read after the switch, because the Fading case has already spent an undo of its own,
        // going from 3 to 2. The hints are untouched in all four cases, so they are compared with
        // a plain 3.
        const int32_t undos = p.gm().currentUndoBooster;
        const game::rules::ValueBoard before = session.position();
        // The buttons are covered or hidden then; their handlers are called as a stray press
        // would reach them.
        view.ShowUndoBooster();
        view.ShowHintBooster();
        EXPECT_EQ(p.gm().currentUndoBooster, undos);
        EXPECT_EQ(p.gm().currentHintBooster, 3);
        EXPECT_TRUE(session.position() == before);
        EXPECT_EQ(view.HintCell(), game::rules::kNoCell);
    }
}

// Runs two games in a row on one store: the first shows what is handed out, the second that it is
// not handed out again.
TEST(UndoHintFirstStock, ANewStoreAndAnOlderOneGetThreeOfEachOnceAndKeepWhatTheyHave) {
    struct Case {
        const char* name;
        std::map<std::string, int32_t> stored;
        int32_t undos;
        int32_t hints;
    };
    // What counts is whether the key is there, not its value: a stored 0 stays 0, while a missing
    // key becomes 3. The two keys are judged separately, so the last store keeps its 1 undo and
    // gets 3 hints.
    const Case cases[] = {
        {"a new player", {}, 3, 3},
        {"a store from before the undo and the hint",
         {{"InitData", 1}, {"Coin", 40}, {"Hammer", 0}, {"Bomb", 5}, {"LevelIndex", 30}},
         3,
         3},
        {"a store with some spent", {{"InitData", 1}, {"Undo", 0}, {"Hint", 2}}, 0, 2},
        {"a store that had the undo only", {{"InitData", 1}, {"Undo", 1}}, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Shared, so the stored values outlive the first game, which ends with the inner block
        // before the second one starts.
        auto store = std::make_shared<engine::MemorySettings>();
        for (const auto& [key, value] : c.stored) store->SetInt(key, value);
        {
            GameHarness::Options options = TwoInARow();
            options.store = store;
            GameHarness h(options);
            h.StartGame();
            EXPECT_EQ(h.gameManager().currentUndoBooster, c.undos);
            EXPECT_EQ(h.gameManager().currentHintBooster, c.hints);
            EXPECT_EQ(store->GetInt("Undo"), c.undos);
            EXPECT_EQ(store->GetInt("Hint"), c.hints);
            // Nothing else of the store changes.
            for (const auto& [key, value] : c.stored) EXPECT_EQ(store->GetInt(key), value) << key;
            // Spends one of each, so a second handout would show up as a 3 where a lower count is
            // expected.
            h.gameManager().SubUndo();
            h.gameManager().SubHint();
        }
        // The next start gives nothing again: the counts go on from what was spent.
        GameHarness::Options options = TwoInARow();
        options.store = store;
        GameHarness again(options);
        again.StartGame();
        // Spending stops at zero: counts of 3 and 1 go on as 2 and 0, and the stored 0 stays 0
        // instead of becoming -1.
        EXPECT_EQ(again.gameManager().currentUndoBooster, std::max(0, c.undos - 1));
        EXPECT_EQ(again.gameManager().currentHintBooster, std::max(0, c.hints - 1));
    }
}

}  // namespace
