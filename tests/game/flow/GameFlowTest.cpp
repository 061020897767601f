// Starting, replaying, resuming and leaving a level; moves, the out-of-moves check and the tile
// count that decides a win, as the board session keeps them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "game/items/TileElement.h"
#include "game/items/TileHolder.h"
#include "game/managers/BoardController.h"
#include "game/managers/BoardGenerator.h"
#include "game/managers/GameManager.h"
#include "game/ui/FailView.h"
#include "game/ui/GameView.h"
#include "game/ui/HomeView.h"
#include "game/ui/UIManager.h"
#include "game/ui/WinView.h"
#include "support/GameHarness.h"
#include "support/TestLevels.h"

namespace {

using clearway::testing::GameHarness;
using clearway::testing::MakeLevel;
using game::GAME_STATE;

// Level 0: 3 x 2 with two tiles and 4 moves, each flying off when tapped; level 1: one tile and a
// single move; level 2: two tiles and a single move (a tap on (0, 0) sends one off and leaves the
// other).
GameHarness::Options Levels() {
    // The levels are small on purpose. Level 0 leaves room to count moves and tiles, level 1 is
    // won by a single tile, and level 2 runs out of moves while tiles are still left.
    GameHarness::Options options;
    options.levels = {
        MakeLevel(3, 2, 4, {{0, 0, 3}, {2, 1, 1}}),
        MakeLevel(2, 2, 1, {{1, 1, 0}}),
        MakeLevel(2, 2, 1, {{0, 0, 2}, {1, 0, 2}}),
    };
    return options;
}

class GameFlow : public ::testing::Test {
public:
    GameFlow() : h(Levels()) { h.StartGame(); }

    game::GameManager& gm() { return h.gameManager(); }
    game::rules::BoardSession& session() { return h.session(); }
    size_t LiveCells() { return h.engine().scene().CountLive<game::TileHolder>(); }
    size_t LiveTiles() { return h.engine().scene().CountLive<game::TileElement>(); }
    bool FailShown() { return h.ui().failView->isShow; }

    GameHarness h;
};

TEST_F(GameFlow, PlayGameBuildsTheLevelAndSwapsHomeForTheGameView) {
    h.PlayLevel(0);
    EXPECT_EQ(gm().currentGameState, GAME_STATE::IN_GAME);
    EXPECT_FALSE(h.ui().homeView->isShow);
    EXPECT_TRUE(h.ui().gameView->isShow);
    EXPECT_EQ(h.boardController().tileHolderList.size(), 6u);
    EXPECT_EQ(session().moves(), 4);
    EXPECT_EQ(session().tilesLeft(), 2);
    EXPECT_EQ(h.ui().gameView->movesTxt->text, "4 Moves");
    EXPECT_EQ(h.ui().gameView->levelTxt->text, "1");
    // The first level shows the tutorial hint; a tap on the board hides it.
    EXPECT_TRUE(h.ui().gameView->tutObj->activeSelf());
    h.ui().gameView->HideTut();
    EXPECT_FALSE(h.ui().gameView->tutObj->activeSelf());
}

TEST_F(GameFlow, TutorialHintOnlyOnTheFirstLevel) {
    h.PlayLevel(1);
    EXPECT_FALSE(h.ui().gameView->tutObj->activeSelf());
    EXPECT_EQ(h.ui().gameView->levelTxt->text, "2");
}

// A tap on a tile costs a move whether or not it moves; once the moves are out, taps do nothing.
TEST(GameFlowMoves, TapsCountDownAndNeverBelowZero) {
    GameHarness::Options options;
    options.levels = {MakeLevel(3, 1, 3, {{0, 0, 3}, {1, 0, 1}})};  // two tiles facing each other
    GameHarness h(options);
    h.StartGame();
    h.PlayLevel(0);
    h.TapCell(0, 0);
    EXPECT_EQ(h.session().moves(), 2);
    EXPECT_EQ(h.ui().gameView->movesTxt->text, "2 Moves");
    h.Seconds(0.1);
    h.TapCell(1, 0);
    EXPECT_EQ(h.session().moves(), 1);
    EXPECT_EQ(h.ui().gameView->movesTxt->text, "1 Move");
    for (int i = 0; i < 5; ++i) {
        h.TapCell(i % 2, 0);
        h.Seconds(0.1);
    }
    EXPECT_EQ(h.session().moves(), 0);
    EXPECT_EQ(h.session().tilesLeft(), 2);
    EXPECT_EQ(h.ui().gameView->movesTxt->text, "0 Moves");
}

TEST_F(GameFlow, ReplayRebuildsTheSameLevelWithItsFullBudget) {
    h.PlayLevel(0);
    session().SetMoves(2);
    std::vector<engine::Ref<game::TileHolder>> oldCells = h.boardController().tileHolderList;
    engine::Ref<game::TileElement> oldTile = oldCells[0]->tile;
    ASSERT_TRUE(oldTile);

    ASSERT_TRUE(h.ClickButton(h.FindButton("GameReplayButton")));
    EXPECT_EQ(gm().currentGameState, GAME_STATE::IN_GAME);
    EXPECT_EQ(gm().levelIndex, 0);
    EXPECT_EQ(session().moves(), 4);
    EXPECT_EQ(session().tilesLeft(), 2);
    EXPECT_EQ(h.ui().gameView->movesTxt->text, "4 Moves");
    for (const auto& cell : oldCells) EXPECT_FALSE(cell);
    EXPECT_FALSE(oldTile);
    EXPECT_EQ(LiveCells(), 6u);
    EXPECT_EQ(LiveTiles(), 2u);
    ASSERT_EQ(h.boardController().tileHolderList.size(), 6u);
    EXPECT_EQ(h.Cell(0, 0)->tile->currentDirection, 3);
    EXPECT_TRUE(h.ui().gameView->isShow);
}

TEST_F(GameFlow, CleanBoardLeavesNothingAndAnEmptyList) {
    h.PlayLevel(0);
    gm().CleanBoard();
    h.Frames(1);
    EXPECT_TRUE(h.boardController().tileHolderList.empty());
    EXPECT_EQ(LiveCells(), 0u);
    EXPECT_EQ(LiveTiles(), 0u);
    // The counters are left for the next build to reset.
    EXPECT_EQ(session().moves(), 4);
    EXPECT_EQ(session().tilesLeft(), 2);
}

TEST_F(GameFlow, HomeButtonClearsTheBoardAndShowsHome) {
    h.PlayLevel(0);
    ASSERT_TRUE(h.ClickButton(h.FindButton("GameHomeButton")));
    h.Seconds(0.2);
    EXPECT_EQ(gm().currentGameState, GAME_STATE::IN_HOME);
    EXPECT_TRUE(h.boardController().tileHolderList.empty());
    EXPECT_EQ(LiveCells(), 0u);
    EXPECT_TRUE(h.ui().homeView->isShow);
    EXPECT_FALSE(h.ui().gameView->isShow);
    // The home play button starts the same level again.
    ASSERT_TRUE(h.ClickButton(h.FindButton("HomePlayButton")));
    EXPECT_EQ(gm().currentGameState, GAME_STATE::IN_GAME);
    EXPECT_EQ(LiveCells(), 6u);
}

// The game view's two buttons work in whatever state they are visible in.
TEST_F(GameFlow, ReplayAndHomeButtonsFromEveryPlayingState) {
    struct Case {
        GAME_STATE from;
        const char* button;
        GAME_STATE to;
        size_t cells;
    };
    const Case cases[] = {
        {GAME_STATE::IN_GAME, "GameReplayButton", GAME_STATE::IN_GAME, 6},
        {GAME_STATE::LEVEL_FAIL, "GameReplayButton", GAME_STATE::IN_GAME, 6},
        {GAME_STATE::BOOSTER_WORKING, "GameReplayButton", GAME_STATE::IN_GAME, 6},
        {GAME_STATE::IN_GAME, "GameHomeButton", GAME_STATE::IN_HOME, 0},
        {GAME_STATE::LEVEL_FAIL, "GameHomeButton", GAME_STATE::IN_HOME, 0},
        {GAME_STATE::HAMMER_BOOSTER, "GameHomeButton", GAME_STATE::IN_HOME, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " from state " +
                     std::to_string(static_cast<int>(c.from)));
        h.PlayLevel(0);
        gm().SetGameState(c.from);
        ASSERT_TRUE(h.ClickButton(h.FindButton(c.button)));
        h.Frames(1);
        EXPECT_EQ(gm().currentGameState, c.to);
        EXPECT_EQ(LiveCells(), c.cells);
        if (c.to == GAME_STATE::IN_GAME) {
            EXPECT_EQ(session().moves(), 4);
            // Back home for the next case.
            ASSERT_TRUE(h.ClickButton(h.FindButton("GameHomeButton")));
        }
        h.Seconds(0.2);
    }
}

TEST_F(GameFlow, OutOfMovesPopupExactlyTwoSecondsAfterTheLastMove) {
    h.PlayLevel(2);
    h.TapCell(0, 0);
    ASSERT_EQ(session().moves(), 0);
    h.Frames(119);
    EXPECT_EQ(gm().currentGameState, GAME_STATE::IN_GAME);
    h.Frames(1);
    EXPECT_EQ(gm().currentGameState, GAME_STATE::LEVEL_FAIL);
    h.Seconds(0.2);
    EXPECT_TRUE(FailShown());
}

// A level whose budget is 0 is out of moves from the start, with nothing to wait for: the popup
// opens with the level, whether it is the first level of the run, follows a level won with
// moves to spare, or is replayed from the popup.
TEST(GameFlowMoves, ALevelBegunWithoutMovesIsLostAtOnce) {
    GameHarness::Options options;
    options.levels = {MakeLevel(2, 1, 0, {{0, 0, 1}}), MakeLevel(2, 1, 3, {{0, 0, 1}})};
    GameHarness h(options);
    h.StartGame();
    const auto failsAtOnce = [&h](const char* when) {
        SCOPED_TRACE(when);
        ASSERT_EQ(h.session().moves(), 0);
        EXPECT_EQ(h.gameManager().currentGameState, GAME_STATE::LEVEL_FAIL);
        h.Seconds(0.1);
        EXPECT_TRUE(h.ui().failView->isShow);
        // Its wait does not open it a second time.
        h.Seconds(2.5);
        EXPECT_EQ(h.gameManager().currentGameState, GAME_STATE::LEVEL_FAIL);
        EXPECT_TRUE(h.ui().failView->isShow);
        EXPECT_EQ(h.gameManager().popups().size(), 1u);
    };
    h.PlayLevel(0);
    failsAtOnce("first level of the run");
    h.gameManager().Replay();
    failsAtOnce("replayed");

    h.ui().failView->HideView();
    h.gameManager().BackToHome();
    h.Seconds(0.2);
    h.PlayLevel(1);
    h.TapCell(0, 0);
    ASSERT_TRUE(h.RunUntil(
        [&h] { return h.gameManager().currentGameState == GAME_STATE::LEVEL_CLEAR; }, 3.0));
    h.ui().winView->HideView();
    h.gameManager().BackToHome();
    h.Seconds(0.2);
    h.PlayLevel(0);
    failsAtOnce("after a level won with moves to spare");
}

TEST_F(GameFlow, ResumeAfterBuyingMovesKeepsTheBoard) {
    h.PlayLevel(2);
    h.TapCell(0, 0);
    h.Seconds(2.0);
    ASSERT_EQ(gm().currentGameState, GAME_STATE::LEVEL_FAIL);
    game::TileHolder* cell = h.Cell(1, 0);
    engine::Ref<game::TileElement> tile = cell->tile;

    session().SetMoves(session().moves() + 10);
    gm().ResumeGame();
    EXPECT_EQ(gm().currentGameState, GAME_STATE::IN_GAME);
    EXPECT_EQ(h.ui().gameView->movesTxt->text, "10 Moves");
    EXPECT_EQ(h.Cell(1, 0), cell);
    EXPECT_TRUE(tile);
    EXPECT_EQ(session().tilesLeft(), 1);

    // Running out again opens the popup again.
    session().SetMoves(0);
    h.Seconds(2.0);
    EXPECT_EQ(gm().currentGameState, GAME_STATE::LEVEL_FAIL);
}

// What the check finds when its wait ends decides; leaving the level drops it.
TEST_F(GameFlow, OutOfMovesCheckShowsNothingWhenTheLevelChangedDuringTheWait) {
    struct Case {
        const char* name;
        void (*during)(GameFlow&);
        GAME_STATE expected;
    };
    const Case cases[] = {
        {"won by a hammer on the last tile",
         [](GameFlow& f) {
             game::BoardController& board = f.h.boardController();
             board.currentBoosterTile = f.h.Cell(1, 0)->tile;
             f.gm().SetGameState(GAME_STATE::BOOSTER_WORKING);
             board.ProcessingHammer();
         },
         GAME_STATE::LEVEL_CLEAR},
        {"moves refilled", [](GameFlow& f) { f.session().SetMoves(5); }, GAME_STATE::IN_GAME},
        {"replayed", [](GameFlow& f) { f.gm().Replay(); }, GAME_STATE::IN_GAME},
        {"went home", [](GameFlow& f) { f.gm().BackToHome(); }, GAME_STATE::IN_HOME},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        h.PlayLevel(2);
        h.TapCell(0, 0);
        h.Seconds(1.0);
        c.during(*this);
        h.Seconds(1.5);
        EXPECT_EQ(gm().currentGameState, c.expected);
        EXPECT_FALSE(FailShown());
        // Leave as a player would: a won level through its popup, which hides it.
        h.ui().winView->HideView();
        gm().BackToHome();
        h.Seconds(0.2);
    }
}

TEST_F(GameFlow, ReplayDuringTheWaitStillLetsTheNextRunOutBeChecked) {
    h.PlayLevel(2);
    h.TapCell(0, 0);
    h.Seconds(1.0);
    gm().Replay();
    EXPECT_EQ(session().moves(), 1);
    h.TapCell(0, 0);
    h.Seconds(1.5);
    EXPECT_EQ(gm().currentGameState, GAME_STATE::IN_GAME);
    h.Seconds(0.5);
    EXPECT_EQ(gm().currentGameState, GAME_STATE::LEVEL_FAIL);
}

// Tiles are counted when their move is booked; the win comes when the last one's flight ends.
TEST_F(GameFlow, LastTileWinsAndEveryWinCounts) {
    EXPECT_EQ(game::GameManager::count, 0);
    h.PlayLevel(0);
    h.TapCell(0, 0);
    EXPECT_EQ(session().tilesLeft(), 1);
    EXPECT_EQ(gm().currentGameState, GAME_STATE::IN_GAME);
    h.TapCell(2, 1);
    EXPECT_EQ(session().tilesLeft(), 0);
    EXPECT_EQ(gm().currentGameState, GAME_STATE::IN_GAME);
    ASSERT_TRUE(h.RunUntil([&] { return gm().currentGameState == GAME_STATE::LEVEL_CLEAR; }, 2.0));
    EXPECT_EQ(game::GameManager::count, 1);
    h.Seconds(0.2);
    EXPECT_TRUE(h.ui().winView->isShow);
    // The game view stays under the win popup.
    EXPECT_TRUE(h.ui().gameView->isShow);

    h.ui().winView->BackToHome();  // the claim button: pays and leaves
    h.Seconds(0.2);
    h.PlayLevel(1);
    h.TapCell(1, 1);
    h.Seconds(1.0);
    EXPECT_EQ(game::GameManager::count, 2);
}

// The pieces count nothing: a tile the scene destroys without a booking changes no count.
TEST_F(GameFlow, TilesDestroyedWhileFailedDoNotCount) {
    h.PlayLevel(2);
    h.TapCell(0, 0);
    h.Seconds(2.0);
    ASSERT_EQ(gm().currentGameState, GAME_STATE::LEVEL_FAIL);
    h.Cell(1, 0)->tile->BreakTile();
    h.Frames(1);
    EXPECT_EQ(session().tilesLeft(), 1);
    EXPECT_EQ(gm().currentGameState, GAME_STATE::LEVEL_FAIL);
    EXPECT_EQ(game::GameManager::count, 0);
}

// Past the last level play goes on from the first, while the number shown keeps growing.
TEST_F(GameFlow, LevelsWrapAfterTheLastOne) {
    h.PlayLevel(4);
    EXPECT_EQ(gm().levelIndex, 4);
    EXPECT_EQ(h.ui().gameView->levelTxt->text, "5");
    EXPECT_EQ(session().moves(), 1);
    EXPECT_EQ(session().tilesLeft(), 1);
    EXPECT_EQ(h.boardController().tileHolderList.size(), 4u);
}

}  // namespace
