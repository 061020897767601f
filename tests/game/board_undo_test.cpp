// Undo: the board session keeps the level's actions and takes them back one by one; the scene
// follows it by cross-fading to the earlier position, and a booster taken back returns to the
// wallet.

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "content/PlaySession.h"
#include "content/SoundCatalogue.h"
#include "engine/render/SpriteRenderer.h"
#include "game/BoardPlay.h"
#include "game/SettledBoard.h"
#include "game/SnapshotText.h"
#include "game/managers/LevelParser.h"
#include "game/rules/BoardSession.h"
#include "game/rules/ValueBoard.h"

namespace clearway::testing {
namespace {

using game::GAME_STATE;
using game::rules::BoardOutcome;
using game::rules::BoardSession;
using game::rules::UndoResult;
using game::rules::ValueBoard;
using Refusal = game::BoardController::UndoRefusal;
namespace sounds = content::sounds;

// ---- the session alone ---------------------------------------------------------------------

class UndoAlone : public ::testing::Test {
public:
    void Load(const std::vector<std::string_view>& rows,
              const std::vector<std::vector<int32_t>>& hands = {}, int32_t moves = 30) {
        session.onMovesChanged.Connect(nullptr, [this](int32_t m) { moves_.push_back(m); });
        session.onTilesLeftChanged.Connect(nullptr, [this](int32_t t) { tiles_.push_back(t); });
        session.onSettled.Connect(nullptr, [this](BoardOutcome o) { settled_.push_back(o); });
        session.Load(ValueBoard::FromLevel(BoardLevel(rows, hands, moves)));
    }
    int32_t CellAt(int x, int y) const { return session.position().grid().CellIndex(x, y); }
    void ClearHeard() {
        moves_.clear();
        tiles_.clear();
        settled_.clear();
    }

    BoardSession session;
    std::vector<int32_t> moves_;
    std::vector<int32_t> tiles_;
    std::vector<BoardOutcome> settled_;
};

// Taps that cost a move and boosters that broke tiles are taken back latest first, each to the
// exact position before it (moves included), each announced and settled, down to the start.
TEST_F(UndoAlone, TakesBackEachActionToThePositionBeforeIt) {
    Load({"> . S .", "^ v < .", ". R . ^", ". . . ."}, {{0, 1, 2, 1}}, 9);
    struct Action {
        const char* what;
        int x, y;
        UndoResult undone;
    };
    const Action actions[] = {
        {"tap", 0, 0, UndoResult::kTap},        // slides into the saw
        {"tap", 1, 2, UndoResult::kTap},        // the rotator turns, carrying a tile
        {"hammer", 2, 2, UndoResult::kHammer},  // the carried tile
        {"tap", 2, 1, UndoResult::kTap},
        {"tap", 1, 1, UndoResult::kTap},  // blocked: a move all the same
        {"bomb", 0, 1, UndoResult::kBomb},
        {"tap", 3, 2, UndoResult::kTap},  // flies off the top
    };
    std::vector<ValueBoard> before;
    for (const Action& a : actions) {
        before.push_back(session.position());
        const std::string what = a.what;
        if (what == "tap") {
            session.Tap(CellAt(a.x, a.y));
        } else if (what == "hammer") {
            ASSERT_EQ(session.Hammer(CellAt(a.x, a.y)).count, 1);
        } else {
            ASSERT_GT(session.Bomb(CellAt(a.x, a.y)).count, 0);
        }
        ASSERT_FALSE(session.position() == before.back()) << a.what << " " << a.x << "," << a.y;
    }
    ASSERT_EQ(session.HistorySize(), std::size(actions));

    for (size_t i = std::size(actions); i-- > 0;) {
        SCOPED_TRACE(i);
        ClearHeard();
        EXPECT_EQ(session.Undo(), actions[i].undone);
        EXPECT_TRUE(session.position() == before[i]) << session.position().ToText() << "\n"
                                                     << before[i].ToText();
        EXPECT_EQ(session.position().CheckConsistency(), "");
        EXPECT_EQ(moves_, std::vector<int32_t>{before[i].moves()});
        EXPECT_EQ(tiles_, std::vector<int32_t>{before[i].remainBlocks()});
        EXPECT_EQ(settled_, std::vector<BoardOutcome>{BoardOutcome::kPlaying});
    }
    ClearHeard();
    EXPECT_EQ(session.Undo(), UndoResult::kNothingToUndo);
    EXPECT_TRUE(moves_.empty() && tiles_.empty() && settled_.empty());
}

// What changed nothing is not an action: a tap on an empty cell, a tap with no moves left, a
// booster that broke nothing. Moves set from outside (bought) stay when an action is taken back.
TEST_F(UndoAlone, KeepsOnlyWhatChangedThePosition) {
    Load({"^ S", ". ^"}, {}, 1);
    session.Tap(CellAt(0, 1));     // empty
    session.Hammer(CellAt(1, 0));  // a saw
    EXPECT_EQ(session.HistorySize(), 0u);
    session.Tap(CellAt(0, 0));  // the last move
    session.Tap(CellAt(1, 1));  // ignored: no moves
    EXPECT_EQ(session.HistorySize(), 1u);
    session.SetMoves(5);
    session.Tap(CellAt(1, 1));
    EXPECT_EQ(session.moves(), 4);
    EXPECT_EQ(session.Undo(), UndoResult::kTap);
    EXPECT_EQ(session.moves(), 5);
    EXPECT_EQ(session.Undo(), UndoResult::kTap);
    EXPECT_EQ(session.moves(), 6);  // the move spent before the purchase comes back too
    EXPECT_EQ(session.tilesLeft(), 2);
    EXPECT_EQ(session.HistorySize(), 0u);
}

// An undo waits for a settled board; its own motion can be handed to a view, and the board then
// settles when the view ends it. Loading a level forgets the earlier one's actions.
TEST_F(UndoAlone, WaitsForASettledBoardAndCanBeShownByAView) {
    Load({"^ .", ". ^"}, {}, 5);
    session.Tap(CellAt(0, 0));
    BoardSession::MotionTicket flight = session.BeginMotion(BoardSession::Motion::kLeaving);
    EXPECT_EQ(session.Undo(), UndoResult::kNotSettled);
    EXPECT_EQ(session.tilesLeft(), 1);
    session.EndMotion(flight);

    ClearHeard();
    BoardSession::MotionTicket showing;
    EXPECT_EQ(session.Undo(&showing), UndoResult::kTap);
    EXPECT_EQ(session.tilesLeft(), 2);
    EXPECT_TRUE(showing.Live());
    EXPECT_FALSE(session.Settled());
    EXPECT_TRUE(settled_.empty());
    session.EndMotion(showing);
    EXPECT_EQ(settled_, std::vector<BoardOutcome>{BoardOutcome::kPlaying});

    session.Tap(CellAt(1, 1));
    session.Load(ValueBoard::FromLevel(BoardLevel({"^ ."})));
    EXPECT_EQ(session.HistorySize(), 0u);
    EXPECT_EQ(session.Undo(), UndoResult::kNothingToUndo);
}

// ---- through the scene ---------------------------------------------------------------------

using clearway::testing::Describe;

using clearway::testing::ShippedLevel;

enum class Use { kTap, kHammer, kBomb };
struct Act {
    Use use;
    int x, y;
};

// Where the level stands: the session's position, the scene's picture of it and the wallet.
struct Standing {
    ValueBoard position;
    std::string scene;
    int32_t hammers = 0;
    int32_t bombs = 0;
};

Standing StandingOf(BoardPlay& play) {
    const game::GameManager& gm = play.h.gameManager();
    return {play.h.session().position(), Describe(play.h.play().Snapshot()),
            gm.currentHammerBooster, gm.currentBombBooster};
}

void Perform(BoardPlay& play, const Act& act) {
    switch (act.use) {
        case Use::kTap:
            play.Tap(act.x, act.y);
            break;
        case Use::kHammer:
            play.ArmHammer();
            play.Tap(act.x, act.y);
            break;
        case Use::kBomb:
            play.ArmBomb();
            play.Tap(act.x, act.y);
            break;
    }
    ASSERT_TRUE(play.h.RunUntil([&] { return play.State() == GAME_STATE::IN_GAME; }, 3.0));
    ASSERT_TRUE(SettleBoard(play.h));
}

// Each undo brings back exactly the position, counters, scene and stock before the action it
// takes back, one after the other down to the level's start; then there is nothing to undo.
TEST(UndoInTheScene, EachUndoGivesBackTheEarlierPositionSceneAndStock) {
    struct Case {
        std::string name;
        game::LevelData level;
        std::vector<Act> acts;
    };
    std::vector<Case> cases = {
        {"a slide and a flight",
         BoardLevel({". . . .", "> . . <", "^ . . ."}),
         {{Use::kTap, 0, 1}, {Use::kTap, 0, 2}}},
        {"a saw cut", BoardLevel({"> . S .", "^ . . ."}), {{Use::kTap, 0, 0}}},
        {"rotator turns carrying tiles and saws",
         BoardLevel({". ^ . .", "< R > .", ". S . .", ". . . ^"}, {{0, 1, 1, 1, 2, 1, 3, 1}}),
         {{Use::kTap, 2, 1}, {Use::kTap, 1, 1}, {Use::kTap, 1, 1}, {Use::kTap, 3, 3}}},
        {"a hammer and a bomb",
         BoardLevel({"< v . .", "^ < . .", ". . ^ .", ". . . ^"}),
         {{Use::kHammer, 0, 0}, {Use::kTap, 2, 2}, {Use::kBomb, 1, 1}}},
    };
    Case shipped{"shipped level 31", ShippedLevel(31), {}};
    for (size_t i = 0; i < 8 && i < shipped.level.solution.size(); ++i) {
        const game::NodeComponent& step = shipped.level.solution[i];
        shipped.acts.push_back({Use::kTap, step.posX, step.posY});
    }
    cases.push_back(shipped);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardPlay play(c.level);
        game::BoardController& board = play.h.boardController();
        std::vector<Standing> before;
        for (const Act& act : c.acts) {
            before.push_back(StandingOf(play));
            Perform(play, act);
            ASSERT_EQ(play.State(), GAME_STATE::IN_GAME);
            EXPECT_NE(StandingOf(play).scene, before.back().scene);
        }
        for (size_t i = before.size(); i-- > 0;) {
            SCOPED_TRACE("undo back to before action " + std::to_string(i));
            ASSERT_EQ(board.Undo(), Refusal::kNone);
            ASSERT_TRUE(SettleBoard(play.h));
            const Standing now = StandingOf(play);
            EXPECT_TRUE(now.position == before[i].position) << now.position.ToText() << "\n"
                                                            << before[i].position.ToText();
            EXPECT_EQ(now.scene, before[i].scene);
            EXPECT_EQ(now.hammers, before[i].hammers);
            EXPECT_EQ(now.bombs, before[i].bombs);
            EXPECT_EQ(play.LiveTiles(), static_cast<size_t>(before[i].position.remainBlocks()));
        }
        EXPECT_TRUE(play.h.session().position() == ValueBoard::FromLevel(c.level));
        EXPECT_EQ(board.Undo(), Refusal::kNothingToUndo);
    }
}

// The booster given back is stored, and play goes on from the earlier position.
TEST(UndoInTheScene, ABoosterTakenBackIsStoredAndPlayGoesOn) {
    BoardPlay play(BoardLevel({"< v .", "^ < .", ". . ^"}));
    game::GameManager& gm = play.h.gameManager();
    const int32_t hammers = gm.currentHammerBooster;
    Perform(play, {Use::kHammer, 0, 0});
    EXPECT_EQ(gm.currentHammerBooster, hammers - 1);
    ASSERT_EQ(play.h.boardController().Undo(), Refusal::kNone);
    ASSERT_TRUE(SettleBoard(play.h));
    EXPECT_EQ(gm.currentHammerBooster, hammers);
    EXPECT_EQ(play.h.settings().GetInt("Hammer"), hammers);

    const int32_t bombs = gm.currentBombBooster;
    Perform(play, {Use::kBomb, 1, 1});
    ASSERT_EQ(play.h.boardController().Undo(), Refusal::kNone);
    ASSERT_TRUE(SettleBoard(play.h));
    EXPECT_EQ(gm.currentBombBooster, bombs);
    EXPECT_EQ(play.h.settings().GetInt("Bomb"), bombs);

    // The rebuilt tiles take taps: the board is played to the end.
    for (const Act& tap : {Act{Use::kTap, 2, 2}, Act{Use::kTap, 0, 0}, Act{Use::kTap, 0, 1},
                           Act{Use::kTap, 1, 1}, Act{Use::kTap, 1, 0}}) {
        play.Tap(tap.x, tap.y);
        ASSERT_TRUE(SettleBoard(play.h));
    }
    EXPECT_EQ(play.Remain(), 0);
    EXPECT_EQ(play.State(), GAME_STATE::LEVEL_CLEAR);
}

// The board cross-fades for a quarter of a second, takes no taps meanwhile and settles at the
// end; the undo sounds and feels like a tap.
TEST(UndoInTheScene, CrossFadesTakingNoTapsAndSoundsLikeATap) {
    BoardPlay play(BoardLevel({"> . . .", ". . . ^"}));
    game::BoardController& board = play.h.boardController();
    const std::string before = Describe(play.h.play().Snapshot());
    play.Tap(0, 0);
    ASSERT_TRUE(SettleBoard(play.h));
    play.ClearRecords();

    ASSERT_EQ(board.Undo(), Refusal::kNone);
    EXPECT_EQ(play.Haptics(engine::HapticPreset::LightImpact), 1u);
    EXPECT_EQ(play.Clips(), std::vector<std::string>{sounds::ComboClip(1)});
    EXPECT_TRUE(board.Undoing());
    EXPECT_FALSE(play.h.session().Settled());
    EXPECT_EQ(board.Undo(), Refusal::kNotAtRest);
    play.Frames(3);
    // Half-way, the earlier board shows through: its pictures are faded in part.
    const auto pictures =
        play.Tile(0, 0)->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>();
    ASSERT_FALSE(pictures.empty());
    EXPECT_GT(pictures.front()->color.a, 0.0f);
    EXPECT_LT(pictures.front()->color.a, 1.0f);
    play.Tap(3, 1);  // not taken
    EXPECT_EQ(play.Moves(), 30);
    EXPECT_EQ(play.Remain(), 2);

    const int frames = play.FramesUntil([&] { return play.h.session().Settled(); });
    EXPECT_GT(frames, 0);
    EXPECT_LE(frames + 4, 16);  // 0.25 s at 60 frames a second, and a frame to end
    EXPECT_FALSE(board.Undoing());
    play.Frames(2);
    EXPECT_EQ(pictures.front()->color.a, 1.0f);
    EXPECT_EQ(Describe(play.h.play().Snapshot()), before);
    EXPECT_EQ(play.h.engine().scene().CountLive<game::TileHolder>(), 8u);
    play.Tap(3, 1);
    ASSERT_TRUE(SettleBoard(play.h));
    EXPECT_EQ(play.Remain(), 1);
}

// Replaying the level during the cross-fade leaves neither board's leftovers: the level starts
// afresh, with nothing to undo.
TEST(UndoInTheScene, ReplayDuringTheFadeStartsAfresh) {
    BoardPlay play(BoardLevel({"> . . .", ". . . ^"}));
    play.Tap(3, 1);
    ASSERT_TRUE(SettleBoard(play.h));
    ASSERT_EQ(play.h.boardController().Undo(), Refusal::kNone);
    play.Frames(3);
    play.h.gameManager().Replay();
    ASSERT_TRUE(SettleBoard(play.h));
    EXPECT_FALSE(play.h.boardController().Undoing());
    EXPECT_EQ(play.h.engine().scene().CountLive<game::TileHolder>(), 8u);
    EXPECT_EQ(play.LiveTiles(), 2u);
    EXPECT_EQ(play.h.session().HistorySize(), 0u);
    play.Tap(0, 0);
    ASSERT_TRUE(SettleBoard(play.h));
    EXPECT_EQ(play.Remain(), 1);
}

// Refused, and nothing spent or changed: nothing to undo, a booster armed or working, the board
// not at rest, the out-of-moves popup, the win, another popup.
TEST(UndoInTheScene, RefusesWhenItMustNot) {
    {
        BoardPlay play(BoardLevel({"> . . .", ". . . ^", "^ . . ."}));
        game::BoardController& board = play.h.boardController();
        EXPECT_EQ(board.Undo(), Refusal::kNothingToUndo);
        play.Tap(0, 0);
        EXPECT_EQ(board.Undo(), Refusal::kNotAtRest);  // still sliding
        ASSERT_TRUE(SettleBoard(play.h));

        game::GameManager& gm = play.h.gameManager();
        const int32_t hammers = gm.currentHammerBooster;
        play.ArmHammer();
        EXPECT_EQ(board.Undo(), Refusal::kBooster);
        play.Tap(3, 1);
        EXPECT_EQ(play.State(), GAME_STATE::BOOSTER_WORKING);
        EXPECT_EQ(board.Undo(), Refusal::kBooster);
        ASSERT_TRUE(play.h.RunUntil([&] { return play.State() == GAME_STATE::IN_GAME; }, 3.0));
        EXPECT_EQ(gm.currentHammerBooster, hammers - 1);

        gm.SetGameState(GAME_STATE::POP_UP);
        EXPECT_EQ(board.Undo(), Refusal::kPopup);
        gm.SetGameState(GAME_STATE::IN_GAME);
        EXPECT_EQ(play.h.session().HistorySize(), 2u);
    }
    {
        BoardPlay play(BoardLevel({"^ .", ". ^"}, {}, 1));
        play.Tap(0, 0);
        ASSERT_TRUE(SettleBoard(play.h));
        play.h.Seconds(2.5);
        ASSERT_EQ(play.State(), GAME_STATE::LEVEL_FAIL);
        EXPECT_EQ(play.h.boardController().Undo(), Refusal::kOutOfMoves);
        EXPECT_EQ(play.Moves(), 0);
    }
    {
        BoardPlay play(BoardLevel({"^ ."}));
        play.Tap(0, 0);
        ASSERT_TRUE(SettleBoard(play.h));
        ASSERT_EQ(play.State(), GAME_STATE::LEVEL_CLEAR);
        EXPECT_EQ(play.h.boardController().Undo(), Refusal::kWon);
        EXPECT_EQ(play.Remain(), 0);
    }
}

// An undo during the out-of-moves wait gives the move back and ends the wait: the popup does
// not open, and running out again waits the whole time afresh.
TEST(UndoInTheScene, MovesGivenBackLeaveNoOutOfMovesWaitBehind) {
    BoardPlay play(BoardLevel({"^ .", ". ^"}, {}, 1));
    play.Tap(0, 0);
    ASSERT_TRUE(SettleBoard(play.h));
    play.h.Seconds(0.5);
    ASSERT_EQ(play.h.boardController().Undo(), Refusal::kNone);
    ASSERT_TRUE(SettleBoard(play.h));
    EXPECT_EQ(play.Moves(), 1);
    play.Tap(1, 1);
    ASSERT_TRUE(SettleBoard(play.h));
    play.h.Seconds(1.0);  // the first wait is over by now; the second is not
    EXPECT_EQ(play.State(), GAME_STATE::IN_GAME);
    play.h.Seconds(1.2);
    EXPECT_EQ(play.State(), GAME_STATE::LEVEL_FAIL);
}

}  // namespace
}  // namespace clearway::testing
