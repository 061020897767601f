// Several fingers on the board: each touch-down is a tap, in the order the fingers went down;
// buttons stay with the finger that pressed them.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "game/managers/GameManager.h"
#include "support/GameHarness.h"
#include "support/TestLevels.h"

namespace {

using clearway::testing::BoardLevel;
using clearway::testing::GameHarness;

// Two tiles side by side, both pointing right: the right one leaves at once, the left one only
// once the right one has gone (before that its tap bumps and costs a move).
GameHarness::Options TwoTiles() {
    GameHarness::Options options;
    options.levels = {BoardLevel({"> > ."}, {}, 5)};
    return options;
}

TEST(Touch, EveryFingerOnTheBoardIsATapInTouchDownOrder) {
    struct Case {
        std::string name;
        std::function<void(GameHarness&)> fingers;
        int tilesLeft;
        int movesLeft;
    };
    const std::vector<Case> cases = {
        {"two fingers in one frame, the blocked tile first",
         [](GameHarness& h) {
             h.engine().input().PointerPressed(h.CellScreenPoint(0, 0));
             h.engine().input().TouchPressed(h.CellScreenPoint(1, 0));
             h.Frames(1);
         },
         1, 3},
        {"two fingers in one frame, the free tile first",
         [](GameHarness& h) {
             h.engine().input().PointerPressed(h.CellScreenPoint(1, 0));
             h.engine().input().TouchPressed(h.CellScreenPoint(0, 0));
             h.Frames(1);
         },
         0, 3},
        {"a second finger while the first is held",
         [](GameHarness& h) {
             h.engine().input().PointerPressed(h.CellScreenPoint(1, 0));
             h.Frames(3);
             h.engine().input().TouchPressed(h.CellScreenPoint(0, 0));
             h.Frames(1);
             h.engine().input().PointerReleased(h.CellScreenPoint(1, 0));
             h.Frames(1);
         },
         0, 3},
        {"a second finger tapping twice",
         [](GameHarness& h) {
             h.engine().input().PointerPressed(h.CellScreenPoint(2, 0));
             h.Frames(1);
             h.engine().input().TouchPressed(h.CellScreenPoint(0, 0));
             h.Frames(1);
             h.engine().input().TouchPressed(h.CellScreenPoint(1, 0));
             h.Frames(1);
         },
         1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness h(TwoTiles());
        h.StartGame();
        h.PlayLevel(0);
        c.fingers(h);
        h.Seconds(0.1);
        EXPECT_EQ(h.session().tilesLeft(), c.tilesLeft);
        EXPECT_EQ(h.session().moves(), c.movesLeft);
    }
}

// A second finger on a button neither presses it nor taps the board through it; the first
// finger's press and release still click.
TEST(Touch, OtherFingersNeverPressButtons) {
    GameHarness h(TwoTiles());
    h.StartGame();
    h.PlayLevel(0);
    const engine::Vec2 replay = h.ButtonScreenPoint(h.FindButton("GameReplayButton"));
    h.engine().input().PointerPressed(replay);
    h.Frames(1);
    h.engine().input().TouchPressed(h.CellScreenPoint(0, 0));
    h.Frames(1);
    EXPECT_EQ(h.session().moves(), 4) << "the second finger's tap, booked at once";
    h.engine().input().PointerReleased(replay);
    h.Seconds(1.0);
    EXPECT_EQ(h.session().moves(), 5) << "the button pressed by the first finger replays";
    EXPECT_EQ(h.session().tilesLeft(), 2);

    h.engine().input().PointerPressed(h.CellScreenPoint(1, 0));
    h.Frames(1);
    h.engine().input().TouchPressed(replay);
    h.Frames(2);
    h.engine().input().PointerReleased(h.CellScreenPoint(1, 0));
    h.Seconds(0.5);
    EXPECT_EQ(h.session().moves(), 4) << "no replay, and only the first finger's tap";
    EXPECT_EQ(h.session().tilesLeft(), 1);
}

}  // namespace
