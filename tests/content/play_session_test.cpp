// The headless driver, on the real scene: presses by name, taps through the camera, the board at
// rest and read back.
#include <gtest/gtest.h>

#include <string>

#include "content/PlaySession.h"
#include "game/configs/LevelData.h"
#include "game/managers/GameManager.h"
#include "game/rules/Direction.h"
#include "game/ui/GameView.h"
#include "game/ui/UIManager.h"
#include "support/GameHarness.h"
#include "support/TestLevels.h"

namespace content {
namespace {

using clearway::testing::GameHarness;
using clearway::testing::MakeLevel;
namespace rules = game::rules;

GameHarness::Options Levels(std::vector<game::LevelData> levels) {
    GameHarness::Options options;
    options.levels = std::move(levels);
    // Past the first level, so no tutorial hand covers the board.
    options.storedInts = {{"InitData", 1}, {"LevelIndex", 1}};
    return options;
}

// From start-up through the home screen's Play button to the first board, settled.
void StartOnTheBoard(GameHarness& h) {
    PlaySession& play = h.play();
    std::string error;
    ASSERT_TRUE(play.Start(10.0, &error)) << error;
    ASSERT_EQ(play.Press("HomePlayButton"), "");
    ASSERT_TRUE(play.RunUntil([&] { return h.ui().gameView->isShow; }, 2.0));
    ASSERT_TRUE(play.Settle(5.0));
}

TEST(PlaySessionTest, PressesActOnlyOnAButtonAPlayerCouldPress) {
    const game::LevelData level = MakeLevel(3, 1, 5, {{0, 0, rules::kRight}});
    GameHarness h(Levels({level, level}));
    PlaySession& play = h.play();
    std::string error;
    ASSERT_TRUE(play.Start(10.0, &error)) << error;

    struct Case {
        const char* name;
        const char* refusal;
    };
    const Case cases[] = {
        {"NoSuchButton", "missing"}, {"WinClaimButton", "hidden"},  // the win popup is not up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(play.PressRefusal(c.name), c.refusal);
        EXPECT_EQ(play.Press(c.name), c.refusal);
        EXPECT_EQ(h.log().Count(std::string("press ") + c.name + " refused: " + c.refusal), 1u);
        EXPECT_EQ(play.State(), game::GAME_STATE::IN_HOME);
    }

    EXPECT_EQ(play.Press("HomePlayButton"), "");
    ASSERT_TRUE(play.RunUntil([&] { return h.ui().gameView->isShow; }, 2.0));
    EXPECT_EQ(play.StateName(), "IN_GAME");
    // The home screen has gone: its button no longer takes presses.
    EXPECT_NE(play.PressRefusal("HomePlayButton"), "");
}

TEST(PlaySessionTest, AtRestWaitsForATileLeavingTheBoardWhileTheBoardIsAlreadyStill) {
    // Two tiles: the one tapped flies off, the other keeps the level going.
    const game::LevelData level = MakeLevel(4, 2, 5, {{0, 0, rules::kRight}, {3, 1, rules::kUp}});
    GameHarness h(Levels({level, level}));
    PlaySession& play = h.play();
    ASSERT_NO_FATAL_FAILURE(StartOnTheBoard(h));

    play.TapCell(0, 0);
    EXPECT_FALSE(play.AtRest());
    // The cell lets the tile go at once; until its flight ends and it is counted the board is
    // still but not at rest.
    ASSERT_TRUE(play.RunUntil([&] { return play.BoardStill(); }, 5.0));
    EXPECT_FALSE(play.AtRest());
    ASSERT_TRUE(play.Settle(5.0));

    const BoardSnapshot board = play.Snapshot();
    EXPECT_EQ(board.state, game::GAME_STATE::IN_GAME);
    EXPECT_EQ(board.moves, 4);
    EXPECT_EQ(board.remainBlocks, 1);
    ASSERT_EQ(board.tiles.size(), 1u);
    EXPECT_EQ(board.tiles[0].x, 3);
    EXPECT_EQ(board.tiles[0].y, 1);
    EXPECT_EQ(board.tiles[0].direction, rules::kUp);
}

TEST(PlaySessionTest, SnapshotFollowsARotatorsTurnAndWhatItCarries) {
    // A rotator at the centre of 3 x 3 with one arm pointing down over a tile.
    game::RotatorComponent rotator;
    rotator.posX = 1;
    rotator.posY = 1;
    rotator.hands = {rules::kDown, 1};
    const game::LevelData level =
        MakeLevel(3, 3, 5, {{1, 2, rules::kUp}, {0, 0, rules::kUp}}, {{2, 0}}, {rotator});
    GameHarness h(Levels({level, level}));
    PlaySession& play = h.play();
    ASSERT_NO_FATAL_FAILURE(StartOnTheBoard(h));

    play.TapCell(1, 1);
    ASSERT_TRUE(play.Settle(5.0));
    const BoardSnapshot board = play.Snapshot();
    ASSERT_EQ(board.rotators.size(), 1u);
    const BoardSnapshot::Rotator& r = board.rotators[0];
    EXPECT_EQ(r.turns, 1);
    ASSERT_EQ(r.arms.size(), 1u);
    // Down, a quarter turn clockwise, points left, and takes its tile from below to the left.
    EXPECT_EQ(r.arms[0].direction, rules::kLeft);
    EXPECT_EQ(r.arms[0].pieces, std::vector<std::string>{"tile"});
    ASSERT_EQ(board.tiles.size(), 2u);
    // Board order: (0, 0) before (0, 1).
    EXPECT_EQ(board.tiles[0].x, 0);
    EXPECT_EQ(board.tiles[0].y, 0);
    EXPECT_FALSE(board.tiles[0].carried);
    EXPECT_EQ(board.tiles[1].x, 0);
    EXPECT_EQ(board.tiles[1].y, 1);
    EXPECT_TRUE(board.tiles[1].carried);
    ASSERT_EQ(board.saws.size(), 1u);
    EXPECT_FALSE(board.saws[0].carried);
    EXPECT_EQ(board.moves, 4);
}

}  // namespace
}  // namespace content
