// The board session: the live level as one model. Alone it books taps and booster hits and
// announces the counters and the settled outcome; with the scene attached the pieces only show
// what it booked, and the scene can be rebuilt from any position it reaches.

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "content/PlaySession.h"
#include "game/BoardPlay.h"
#include "game/SettledBoard.h"
#include "game/SnapshotText.h"
#include "game/managers/LevelParser.h"
#include "game/rules/BoardSession.h"
#include "game/rules/ValueBoard.h"

namespace clearway::testing {
namespace {

using game::rules::BoardOutcome;
using game::rules::BoardSession;
using game::rules::TapResult;
using game::rules::ValueBoard;

// What a session announced, in order.
struct Heard {
    std::vector<int32_t> moves;
    std::vector<int32_t> tiles;
    std::vector<BoardOutcome> settled;
};

class SessionAlone : public ::testing::Test {
public:
    void Load(const std::vector<std::string_view>& rows,
              const std::vector<std::vector<int32_t>>& hands = {}, int32_t moves = 30) {
        session.onMovesChanged.Connect(nullptr, [this](int32_t m) { heard.moves.push_back(m); });
        session.onTilesLeftChanged.Connect(nullptr,
                                           [this](int32_t t) { heard.tiles.push_back(t); });
        session.onSettled.Connect(nullptr, [this](BoardOutcome o) { heard.settled.push_back(o); });
        session.Load(ValueBoard::FromLevel(BoardLevel(rows, hands, moves)));
    }
    int32_t CellAt(int x, int y) const { return session.position().grid().CellIndex(x, y); }

    BoardSession session;
    Heard heard;
};

TEST_F(SessionAlone, LoadingAnnouncesBothCounters) {
    Load({"^ .", ". <"}, {}, 7);
    EXPECT_EQ(heard.moves, std::vector<int32_t>{7});
    EXPECT_EQ(heard.tiles, std::vector<int32_t>{2});
    EXPECT_TRUE(heard.settled.empty());
    EXPECT_EQ(session.outcome(), BoardOutcome::kPlaying);
}

// With no view a booking settles before the call returns; each tap on a piece costs a move,
// removals are counted at booking, and a tap on nothing changes nothing.
TEST_F(SessionAlone, TapsAreBookedCountedAndSettleAtOnce) {
    Load({"> < . .", ". . . .", ". . ^ ^"}, {}, 3);
    struct Step {
        int x, y;
        TapResult::Kind kind;
        int32_t moves, tiles;
        BoardOutcome outcome;
    };
    const Step steps[] = {
        {1, 1, TapResult::Kind::kNothing, 3, 4, BoardOutcome::kPlaying},  // an empty cell
        {0, 0, TapResult::Kind::kTile, 2, 4, BoardOutcome::kPlaying},     // blocked: no move
        {2, 2, TapResult::Kind::kTile, 1, 3, BoardOutcome::kPlaying},     // flies off the top
        {3, 2, TapResult::Kind::kTile, 0, 2, BoardOutcome::kOutOfMoves},  // and another
        {0, 0, TapResult::Kind::kIgnored, 0, 2, BoardOutcome::kOutOfMoves},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.x) + "," + std::to_string(s.y));
        const size_t settledBefore = heard.settled.size();
        const game::rules::SessionTap tap = session.Tap(CellAt(s.x, s.y));
        EXPECT_EQ(tap.result.kind, s.kind);
        EXPECT_EQ(session.moves(), s.moves);
        EXPECT_EQ(session.tilesLeft(), s.tiles);
        ASSERT_EQ(heard.settled.size(), settledBefore + 1);
        EXPECT_EQ(heard.settled.back(), s.outcome);
        EXPECT_TRUE(session.Settled());
    }
    EXPECT_EQ(heard.moves, (std::vector<int32_t>{3, 2, 1, 0}));
    EXPECT_EQ(heard.tiles, (std::vector<int32_t>{4, 3, 2}));
}

// A tap on a tile carries its scan and moves; one on a rotator its step choice and the carried
// pieces the moves name.
TEST_F(SessionAlone, ATapCarriesWhatAViewNeedsToShowIt) {
    Load({". ^ .", "> R S", ". . ."}, {{0, 1}});
    const game::rules::SessionTap slide = session.Tap(CellAt(0, 1));
    EXPECT_EQ(slide.scan.outcome, game::rules::SlideOutcome::kNoMove);  // the rotator shields
    EXPECT_TRUE(slide.scan.bounceAtTap);
    EXPECT_TRUE(slide.moves.empty());

    const game::rules::SessionTap turn = session.Tap(CellAt(1, 1));
    EXPECT_EQ(turn.result.kind, TapResult::Kind::kRotator);
    EXPECT_EQ(turn.choice.step, 1);
    ASSERT_EQ(turn.pieces.size(), 1u);
    EXPECT_EQ(turn.pieces[0].cell, CellAt(1, 0));
    ASSERT_EQ(turn.moves.size(), 1u);
    EXPECT_EQ(turn.moves[0].to, CellAt(2, 1));
    EXPECT_TRUE(turn.moves[0].cutOnArrival);  // onto the free saw
    EXPECT_EQ(session.tilesLeft(), 1);
}

// A view brackets a booking with its animations' motions: the booking settles when the last
// one ends, and motions of a board left behind end silently.
TEST_F(SessionAlone, ABookingSettlesWhenTheLastMotionEnds) {
    Load({"^ ."}, {}, 5);
    BoardSession::MotionTicket showing = session.BeginMotion(BoardSession::Motion::kOnBoard);
    session.Tap(CellAt(0, 0));
    BoardSession::MotionTicket flight = session.BeginMotion(BoardSession::Motion::kLeaving);
    session.EndMotion(showing);
    EXPECT_TRUE(heard.settled.empty());
    EXPECT_TRUE(session.Still());  // only a tile on its way out
    EXPECT_FALSE(session.Settled());
    session.EndMotion(flight);
    EXPECT_EQ(heard.settled, std::vector<BoardOutcome>{BoardOutcome::kWon});
    session.EndMotion(flight);  // a ticket ends once
    EXPECT_EQ(heard.settled.size(), 1u);

    BoardSession::MotionTicket stale = session.BeginMotion(BoardSession::Motion::kOnBoard);
    session.Leave();
    EXPECT_TRUE(session.Settled());
    session.EndMotion(stale);
    EXPECT_EQ(heard.settled.size(), 1u);
    EXPECT_EQ(session.tilesLeft(), 0);  // leaving keeps the counters
}

// The boosters break tiles at booking, spend no move, and leave saws and rotators alone.
TEST_F(SessionAlone, BoostersBreakTilesAtBooking) {
    Load({". ^ .", "> v S", "< R ."}, {{1, 1}}, 4);
    EXPECT_EQ(session.Hammer(CellAt(2, 1)).count, 0);  // a saw: nothing broken
    EXPECT_EQ(session.Hammer(CellAt(1, 0)).count, 1);
    const game::rules::BoosterTargets bombed = session.Bomb(CellAt(1, 1));
    ASSERT_EQ(bombed.count, 2);  // the left neighbour, then the bombed tile itself
    EXPECT_EQ(bombed.cells[0], CellAt(0, 1));
    EXPECT_EQ(bombed.cells[1], CellAt(1, 1));
    EXPECT_EQ(session.tilesLeft(), 1);
    EXPECT_EQ(session.moves(), 4);
    EXPECT_EQ(heard.tiles, (std::vector<int32_t>{4, 3, 1}));
    EXPECT_EQ(session.position().CheckConsistency(), "");
    // The last one, carried on the rotator's arm, leaves its hand when broken.
    EXPECT_EQ(session.Hammer(CellAt(0, 2)).count, 1);
    EXPECT_EQ(session.outcome(), BoardOutcome::kWon);
    EXPECT_EQ(session.position().CheckConsistency(), "");
}

// ---- the scene as the session's view ------------------------------------------------------

// The pieces report their motions: a slide keeps the board from being still until the tile rests
// again (the frame its tap area comes back), a flight off the board only keeps the booking from
// settling, until the tile is gone.
TEST(SessionView, ThePiecesTellTheSessionWhenTheyAreAtRest) {
    BoardPlay play(BoardLevel({". . . .", "> . . <", "^ . . ."}));
    const BoardSession& session = play.h.session();
    const engine::Ref<game::TileElement> slider = play.Tile(0, 1);
    play.Tap(0, 1);  // slides two cells: 12 frames
    int frames = 0;
    for (; !session.Still() && frames < 60; ++frames) {
        EXPECT_FALSE(BoardPlay::TapArea(slider));
        play.Frames(1);
    }
    EXPECT_EQ(frames, 12);
    EXPECT_TRUE(BoardPlay::TapArea(slider));
    EXPECT_TRUE(session.Settled());

    const engine::Ref<game::TileElement> flier = play.Tile(0, 2);
    play.Tap(0, 2);  // flies off the top
    EXPECT_TRUE(session.Still());
    EXPECT_FALSE(session.Settled());
    const int gone = play.FramesUntil([&] { return session.Settled(); });
    EXPECT_GT(gone, 0);
    EXPECT_FALSE(flier);
}

// ---- the session alone against the scene -------------------------------------------------

using clearway::testing::ShippedLevel;

struct Line {
    std::string name;
    game::LevelData level;
    std::vector<game::rules::Cell> taps;
};

struct Result {
    BoardOutcome outcome = BoardOutcome::kPlaying;
    int32_t moves = 0;
    int32_t tiles = 0;
};

BoardOutcome OutcomeOf(game::GAME_STATE state) {
    switch (state) {
        case game::GAME_STATE::LEVEL_CLEAR:
            return BoardOutcome::kWon;
        case game::GAME_STATE::LEVEL_FAIL:
            return BoardOutcome::kOutOfMoves;
        default:
            return BoardOutcome::kPlaying;
    }
}

Result PlayAlone(const Line& line) {
    BoardSession session;
    session.Load(ValueBoard::FromLevel(line.level));
    for (const game::rules::Cell& tap : line.taps) {
        session.Tap(session.position().grid().CellIndex(tap.x, tap.y));
    }
    return {session.outcome(), session.moves(), session.tilesLeft()};
}

Result PlayThroughTheScene(const Line& line) {
    BoardPlay play(line.level);
    for (const game::rules::Cell& tap : line.taps) {
        play.Tap(tap.x, tap.y);
        EXPECT_TRUE(SettleBoard(play.h));
    }
    play.h.Seconds(2.5);  // the out-of-moves wait
    return {OutcomeOf(play.State()), play.Moves(), play.Remain()};
}

std::vector<Line> Lines() {
    std::vector<Line> lines;
    for (const int32_t n : {1, 12, 30, 60, 120}) {
        Line line{"shipped level " + std::to_string(n), ShippedLevel(n), {}};
        for (const game::NodeComponent& step : line.level.solution) {
            line.taps.push_back({step.posX, step.posY});
        }
        lines.push_back(line);
    }
    // A line that loses: the shipped solution of level 30 without its last tap, with the budget
    // cut to what it spends.
    Line losing = lines[2];
    losing.name = "a losing line";
    losing.taps.pop_back();
    losing.level.moves = static_cast<int32_t>(losing.taps.size());
    lines.push_back(losing);
    // Refused turns, blocked tiles and a carried saw's cut, until the moves run out.
    lines.push_back({"blocked taps and turns",
                     BoardLevel({"> < .", "^ R S", ". ^ ."}, {{0, 1, 2, 1}}, 5),
                     {{0, 0}, {1, 1}, {1, 1}, {1, 0}, {1, 1}}});
    return lines;
}

TEST(SessionWithoutAScene, EndsWhereTheScenePlayedThroughTheHarnessEnds) {
    for (const Line& line : Lines()) {
        SCOPED_TRACE(line.name);
        const Result alone = PlayAlone(line);
        const Result scene = PlayThroughTheScene(line);
        EXPECT_EQ(alone.outcome, scene.outcome);
        EXPECT_EQ(alone.moves, scene.moves);
        EXPECT_EQ(alone.tiles, scene.tiles);
    }
    // The lines cover each outcome.
    EXPECT_EQ(PlayAlone(Lines()[0]).outcome, BoardOutcome::kWon);
    EXPECT_EQ(PlayAlone(Lines()[5]).outcome, BoardOutcome::kOutOfMoves);
}

// ---- rebuilding the scene from a position ------------------------------------------------

using clearway::testing::Describe;

// Tapped part of the way, the board rebuilt from the session's position reads as the board
// before the rebuild, and play goes on from it to the same end.
TEST(SessionRebuild, TheSceneRebuiltFromThePositionEqualsTheBoardItReplaces) {
    struct Case {
        std::string name;
        game::LevelData level;
        std::vector<game::rules::Cell> taps;
        size_t tapsBefore;
    };
    std::vector<Case> cases;
    for (const int32_t n : {30, 120}) {
        Case c{"shipped level " + std::to_string(n), ShippedLevel(n), {}, 0};
        for (const game::NodeComponent& step : c.level.solution)
            c.taps.push_back({step.posX, step.posY});
        c.tapsBefore = c.taps.size() / 2;
        cases.push_back(c);
    }
    // A rotator turned twice that has let one tile go and still carries a saw and a tile.
    cases.push_back(
        {"a turned rotator",
         BoardLevel({". ^ . .", "< R > .", ". S . .", ". . . ^"}, {{0, 1, 1, 1, 2, 1, 3, 1}}),
         {{2, 1}, {1, 1}, {1, 1}, {3, 3}},
         3});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardPlay play(c.level);
        for (size_t i = 0; i < c.tapsBefore; ++i) {
            play.Tap(c.taps[i].x, c.taps[i].y);
            ASSERT_TRUE(SettleBoard(play.h));
        }
        const std::string before = Describe(play.h.play().Snapshot());

        play.h.gameManager().CleanBoard();
        play.h.Frames(1);
        ASSERT_TRUE(play.h.boardGenerator().BuildBoard(play.h.session().position()));
        play.h.Frames(1);
        EXPECT_EQ(Describe(play.h.play().Snapshot()), before);

        for (size_t i = c.tapsBefore; i < c.taps.size(); ++i) {
            play.Tap(c.taps[i].x, c.taps[i].y);
            ASSERT_TRUE(SettleBoard(play.h));
        }
        play.h.Frames(3);
        BoardSession alone;
        alone.Load(ValueBoard::FromLevel(c.level));
        for (const game::rules::Cell& tap : c.taps)
            alone.Tap(alone.position().grid().CellIndex(tap.x, tap.y));
        EXPECT_TRUE(alone.position() == play.h.session().position())
            << alone.position().ToText() << "\n"
            << play.h.session().position().ToText();
    }
}

}  // namespace
}  // namespace clearway::testing
