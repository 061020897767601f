#include <gtest/gtest.h>

#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "TestBoard.h"
#include "game/rules/RotatorTurn.h"

namespace game::rules {
namespace {

using testing::TestBoard;
using Lines = std::vector<std::string>;

// The destinations of the quarter turn written as the index arithmetic of the game's own table
// (cur the piece's cell, n its node, W the width); the rules compute them by column and row.
TEST(TurnDestinationTest, MatchesTheIndexTableInsideTheGrid) {
    const Grid grid{7, 7};
    const int32_t W = grid.width;
    const int32_t r = grid.CellIndex(3, 3);
    struct Row {
        int32_t d;
        int32_t dest[3][2];  // per step: (dx, dy) factor of n, so dest = cur + n*dx + n*dy*W
        int32_t via[2];
        int32_t newDir[3];
    };
    const Row table[] = {
        {kUp, {{1, 1}, {0, 2}, {-1, 1}}, {1, 1}, {3, 2, 1}},
        {kLeft, {{1, -1}, {2, 0}, {1, 1}}, {1, -1}, {0, 3, 2}},
        {kDown, {{-1, -1}, {0, -2}, {1, -1}}, {-1, -1}, {1, 0, 3}},
        {kRight, {{-1, 1}, {-2, 0}, {-1, -1}}, {-1, 1}, {2, 1, 0}},
    };
    for (const Row& row : table) {
        for (int32_t n = 1; n <= 3; ++n) {
            const int32_t cur = r + n * grid.StepOffset(row.d);
            const CarriedPiece piece{PieceKind::kTile, cur, row.d, row.d, n};
            for (int32_t s = 1; s <= 3; ++s) {
                const TurnLanding landing = TurnDestination(grid, piece, s);
                SCOPED_TRACE("arm " + std::to_string(row.d) + " node " + std::to_string(n) +
                             " step " + std::to_string(s));
                const auto& f = row.dest[s - 1];
                EXPECT_EQ(landing.destination, cur + n * f[0] + n * f[1] * W);
                EXPECT_EQ(landing.newDirection, row.newDir[s - 1]);
                const int32_t via =
                    s == 2 ? cur + n * row.via[0] + n * row.via[1] * W : landing.destination;
                EXPECT_EQ(landing.viaCell, via);
            }
        }
    }
}

TEST(TurnDestinationTest, HalfTurnGlidesThroughAPositionThatMayLieOffTheGrid) {
    // Rotator at (0, 1) of a one-column board: the up piece reaches the down cell by a half turn,
    // passing the position right of the rotator, which is off the grid.
    const Grid grid{1, 3};
    const CarriedPiece piece{PieceKind::kTile, 0, kUp, kUp, 1};
    const TurnLanding landing = TurnDestination(grid, piece, 2);
    EXPECT_EQ(landing.destination, 2);
    EXPECT_EQ(landing.via, (Cell{1, 1}));
    EXPECT_EQ(landing.viaCell, kNoCell);
}

struct StepCase {
    const char* name;
    std::vector<std::string_view> rows;
    std::vector<int32_t> hands;  // of the first rotator in index order
    int32_t step;
    Lines log;
    std::vector<TurnRefusal> reasons;  // of the refused steps, in order
};

void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.name;
}

class RotateStepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(RotateStepTest, ChoosesTheSmallestAcceptedStep) {
    const StepCase& c = GetParam();
    TestBoard board(c.rows);
    const int32_t r = board.FirstRotator();
    // Every other rotator, in index order, takes one hand of length 1 to the left.
    for (int32_t cell = r + 1; cell < board.grid.CellCount(); ++cell) {
        if (board.rotator[cell]) board.Carry(cell, {kLeft, 1});
    }
    const std::vector<CarriedPiece> pieces = board.Carry(r, c.hands);

    const RotateStepChoice choice = GetRotateStep(board.grid, r, pieces, board);

    EXPECT_EQ(choice.step, c.step);
    EXPECT_EQ(RotateLogLines(choice), c.log);
    ASSERT_EQ(choice.refusalCount, static_cast<int32_t>(c.reasons.size()));
    for (int32_t i = 0; i < choice.refusalCount; ++i) {
        EXPECT_EQ(choice.refusals[i].step, i + 1);
        EXPECT_EQ(choice.refusals[i].reason, c.reasons[i]) << "step " << i + 1;
    }
}

using R = TurnRefusal;
const char* const kUp00 = "CAN NOT ROTATE AT  HAND 0  NODE 0";

INSTANTIATE_TEST_SUITE_P(
    Boards, RotateStepTest,
    ::testing::Values(
        StepCase{
            "CarryingNothingTurnsAQuarter", {". . .", ". R .", ". . ."}, {}, 1, {"ROT STEP 1"}, {}},
        StepCase{"OnlySawsTurnAQuarter",
                 {". S .", "> R S", ". ^ ."},
                 {0, 1, 3, 1},
                 1,
                 {"ROT STEP 1"},
                 {}},
        // The free tile blocks the quarter turn; the half turn glides through its cell untested.
        StepCase{"FreeTileBlocksTheQuarterSoItTurnsHalf",
                 {". > .", "< R .", ". . ."},
                 {1, 1},
                 2,
                 {"CAN NOT ROTATE AT  HAND 1  NODE 0", "ROT STEP 2"},
                 {R::kTileInTheWay}},
        StepCase{"BlockedForOneAndTwoTurnsThreeQuarters",
                 {". ^ .", ". R <", ". ^ ."},
                 {0, 1},
                 3,
                 {kUp00, kUp00, "ROT STEP 3"},
                 {R::kTileInTheWay, R::kTileInTheWay}},
        StepCase{"BlockedEverywhereRefuses",
                 {". ^ .", "> R <", ". ^ ."},
                 {0, 1},
                 0,
                 {kUp00, kUp00, kUp00, "CAN NOT ROTATE"},
                 {R::kTileInTheWay, R::kTileInTheWay, R::kTileInTheWay}},
        StepCase{"OwnTileInTheDestinationMovesAway",
                 {". ^ .", ". R <", ". . ."},
                 {0, 1, 3, 1},
                 1,
                 {"ROT STEP 1"},
                 {}},
        StepCase{"AnotherRotatorsTileBlocks",
                 {". ^ . .", ". R < R", ". . . ."},
                 {0, 1},
                 2,
                 {kUp00, "ROT STEP 2"},
                 {R::kTileInTheWay}},
        StepCase{"SawInTheDestinationAcceptsATile",
                 {". ^ .", ". R S", ". . ."},
                 {0, 1},
                 1,
                 {"ROT STEP 1"},
                 {}},
        // Index arithmetic would take the piece from (2, 0) to cell 6, the next row's start,
        // which is empty; by column it would leave the grid, so the quarter turn is refused.
        StepCase{"TileMayNotLeaveTheGridByColumn",
                 {". . ^", ". . R", ". . ."},
                 {0, 1},
                 2,
                 {kUp00, "ROT STEP 2"},
                 {R::kOffGrid}},
        StepCase{"SawMayNotLeaveTheGridEither",
                 {". . S", ". . R", ". . ."},
                 {0, 1},
                 2,
                 {kUp00, "ROT STEP 2"},
                 {R::kOffGrid}},
        StepCase{"CornerRotatorTurnsWithinTheGrid",
                 {"R .", "v ."},
                 {2, 1},
                 3,
                 {"CAN NOT ROTATE AT  HAND 2  NODE 0", "CAN NOT ROTATE AT  HAND 2  NODE 0",
                  "ROT STEP 3"},
                 {R::kOffGrid, R::kOffGrid}},
        StepCase{"SawMayNotLandOnAFreeSaw",
                 {". . .", ". R S", ". S ."},
                 {3, 1},
                 2,
                 {"CAN NOT ROTATE AT  HAND 3  NODE 0", "ROT STEP 2"},
                 {R::kSawOnSaw}},
        StepCase{"SawMayNotLandOnAnotherRotatorsSaw",
                 {". . . .", ". R S .", ". S R ."},
                 {3, 1},
                 2,
                 {"CAN NOT ROTATE AT  HAND 3  NODE 0", "ROT STEP 2"},
                 {R::kSawOnSaw}},
        StepCase{"SawMayLandOnItsOwnRotatorsSaw",
                 {". S .", ". R S", ". . ."},
                 {0, 1, 3, 1},
                 1,
                 {"ROT STEP 1"},
                 {}},
        StepCase{"SawIgnoresTiles", {". . .", ". R S", ". > ."}, {3, 1}, 1, {"ROT STEP 1"}, {}},
        // Node 1 of the down hand has room every time; node 2 (entry 1) is the one named.
        StepCase{"RefusalNamesTheFirstRefusingPiece",
                 {". . ^ . .", ". . . . .", "> . R . <", ". . v . .", ". . v . ."},
                 {2, 2},
                 0,
                 {"CAN NOT ROTATE AT  HAND 2  NODE 1", "CAN NOT ROTATE AT  HAND 2  NODE 1",
                  "CAN NOT ROTATE AT  HAND 2  NODE 1", "CAN NOT ROTATE"},
                 {R::kTileInTheWay, R::kTileInTheWay, R::kTileInTheWay}},
        // A gapped hand keeps node 2 at entry 1; the test moves it two cells and names entry 1.
        StepCase{"GappedHandTestsTheRealNode",
                 {". . ^ . .", ". . . . .", "> . R . <", ". . . . .", ". . ^ . ."},
                 {0, 2},
                 0,
                 {"CAN NOT ROTATE AT  HAND 0  NODE 1", "CAN NOT ROTATE AT  HAND 0  NODE 1",
                  "CAN NOT ROTATE AT  HAND 0  NODE 1", "CAN NOT ROTATE"},
                 {R::kTileInTheWay, R::kTileInTheWay, R::kTileInTheWay}}),
    [](const ::testing::TestParamInfo<StepCase>& tc) { return std::string(tc.param.name); });

TEST(RotateStepTest, ReleasedTileNoLongerRestricts) {
    TestBoard board{". ^ .", "> R <", ". ^ ."};
    const int32_t r = board.FirstRotator();
    std::vector<CarriedPiece> pieces = board.Carry(r, {0, 1});
    ASSERT_EQ(GetRotateStep(board.grid, r, pieces, board).step, 0);
    pieces[0].kind = PieceKind::kNone;  // the tile slid away; its entry stays, empty
    EXPECT_EQ(GetRotateStep(board.grid, r, pieces, board).step, 1);
}

// --- Booking the moves ---------------------------------------------------------------------

// Books one accepted turn the way the scene does, piece by piece against the live board, and
// checks that every answer equals the plan made against the board before the turn. Returns the
// plan; `pieces` are updated to their new cells and arm directions.
RotatorTurnPlan TurnLive(TestBoard& board, int32_t r, std::vector<CarriedPiece>& pieces) {
    const RotatorTurnPlan plan = PlanRotatorTurn(board.grid, r, pieces, board);
    const int32_t step = plan.choice.step;
    if (step == 0) return plan;
    std::vector<int32_t> ids;
    for (const CarriedPiece& p : pieces) {
        ids.push_back(p.kind == PieceKind::kTile  ? board.tile[p.cell]
                      : p.kind == PieceKind::kSaw ? board.saw[p.cell]
                                                  : 0);
    }
    size_t move = 0;
    for (size_t i = 0; i < pieces.size(); ++i) {
        CarriedPiece& p = pieces[i];
        if (p.kind == PieceKind::kNone) continue;
        const PieceTurn live = PlanPieceTurn(board.grid, r, p, step, board);
        const PieceTurn& planned = plan.moves.at(move++);
        EXPECT_EQ(live.from, planned.from);
        EXPECT_EQ(live.landing.destination, planned.landing.destination);
        EXPECT_EQ(live.cutOnArrival, planned.cutOnArrival) << "piece " << i;
        EXPECT_EQ(live.killsTile, planned.killsTile) << "piece " << i;
        const int32_t to = live.landing.destination;
        if (p.kind == PieceKind::kTile) {
            if (board.tile[p.cell] == ids[i]) board.tile[p.cell] = 0;
            board.tile[to] = ids[i];
            board.tileCarrier[to] = r;
        } else {
            if (board.saw[p.cell] == ids[i]) board.saw[p.cell] = 0;
            if (live.killsTile) board.tile[to] = 0;
            board.saw[to] = ids[i];
            board.sawCarrier[to] = r;
        }
        p.cell = to;
        p.directionInRotator = live.landing.newDirection;
    }
    EXPECT_EQ(move, plan.moves.size());
    // Tiles that land on a saw die on arrival.
    for (const PieceTurn& m : plan.moves) {
        if (m.cutOnArrival) board.tile[m.landing.destination] = 0;
    }
    return plan;
}

TEST(BookTurnTest, SawsCutOtherTilesAtOnceAndTilesDieOnForeignSaws) {
    // Rotator at (2, 2) with an up tile at node 1, a left saw at node 2 (node 1 empty) and on the
    // right a saw at node 1 and a tile at node 2. A quarter turn sends the up tile onto the right
    // saw's cell (its own saw, which moves away: no cut), the left saw onto the free tile at
    // (2, 0), the right saw onto the free tile at (2, 3) (both cut at once), and the right tile
    // onto the free saw at (2, 4), where it dies on arrival. The free saw at (3, 1) stays.
    TestBoard board{
        ". . > . .", ". . ^ S .", "S . R S ^", ". . < . .", ". . S . .",
    };
    const int32_t r = board.FirstRotator();
    std::vector<CarriedPiece> pieces = board.Carry(r, {0, 1, 1, 2, 3, 2});
    const RotatorTurnPlan plan = TurnLive(board, r, pieces);
    ASSERT_EQ(plan.choice.step, 1);

    struct Expect {
        PieceKind kind;
        Cell from, to;
        bool cut, kills;
    };
    const Expect expected[] = {
        {PieceKind::kTile, {2, 1}, {3, 2}, false, false},
        {PieceKind::kSaw, {0, 2}, {2, 0}, false, true},
        {PieceKind::kSaw, {3, 2}, {2, 3}, false, true},
        {PieceKind::kTile, {4, 2}, {2, 4}, true, false},
    };
    ASSERT_EQ(plan.moves.size(), std::size(expected));
    for (size_t m = 0; m < plan.moves.size(); ++m) {
        SCOPED_TRACE("move " + std::to_string(m));
        const PieceTurn& move = plan.moves[m];
        EXPECT_EQ(move.kind, expected[m].kind);
        EXPECT_EQ(move.from, board.grid.CellIndex(expected[m].from));
        EXPECT_EQ(move.landing.destination, board.grid.CellIndex(expected[m].to));
        EXPECT_EQ(move.cutOnArrival, expected[m].cut);
        EXPECT_EQ(move.killsTile, expected[m].kills);
    }

    // The settled board: one tile left, at (3, 2); saws at (2, 0), (3, 1), (2, 3) and (2, 4).
    const TestBoard settled{
        ". . S . .", ". . . S .", ". . R ^ .", ". . S . .", ". . S . .",
    };
    for (int32_t c = 0; c < board.grid.CellCount(); ++c) {
        EXPECT_EQ(board.tile[c] != 0, settled.tile[c] != 0) << "tile at cell " << c;
        EXPECT_EQ(board.saw[c] != 0, settled.saw[c] != 0) << "saw at cell " << c;
    }
}

TEST(BookTurnTest, SawLandingOnItsOwnTileThatHasNotMovedYetSparesIt) {
    // The up saw is booked first, onto the cell of the right tile that is still to move.
    TestBoard board{". S .", ". R >", ". . ."};
    const int32_t r = board.FirstRotator();
    std::vector<CarriedPiece> pieces = board.Carry(r, {0, 1, 3, 1});
    const RotatorTurnPlan plan = TurnLive(board, r, pieces);
    ASSERT_EQ(plan.choice.step, 1);
    ASSERT_EQ(plan.moves.size(), 2u);
    EXPECT_FALSE(plan.moves[0].killsTile);
    EXPECT_NE(board.saw[board.At(2, 1)], 0);
    EXPECT_EQ(board.tile[board.At(2, 1)], 0);  // the tile left; the saw's booking stays
    EXPECT_NE(board.tile[board.At(1, 2)], 0);
}

TEST(BookTurnTest, TileLandingOnAFreeSawIsCutOnArrival) {
    TestBoard board{". ^ .", ". R S", ". . ."};
    const int32_t r = board.FirstRotator();
    std::vector<CarriedPiece> pieces = board.Carry(r, {0, 1});
    const RotatorTurnPlan plan = TurnLive(board, r, pieces);
    ASSERT_EQ(plan.choice.step, 1);
    ASSERT_EQ(plan.moves.size(), 1u);
    EXPECT_TRUE(plan.moves[0].cutOnArrival);
    EXPECT_EQ(plan.moves[0].landing.destination, board.At(2, 1));
    EXPECT_EQ(board.tile[board.At(2, 1)], 0);
    EXPECT_NE(board.saw[board.At(2, 1)], 0);
}

TEST(BookTurnTest, SawSparesItsOwnTilesAndCutsAnotherRotatorsTile) {
    // Rotator A at (1, 1): right saw at node 1, up tile at node 1. Rotator B at (1, 3) carries the
    // tile at (1, 2) on its up hand. A's quarter turn: the up tile goes right onto the saw's cell
    // (own saw, moving away), the saw goes down onto B's tile and cuts it.
    TestBoard board{
        ". ^ .",
        ". R S",
        ". ^ .",
        ". R .",
    };
    const int32_t a = board.At(1, 1);
    const int32_t b = board.At(1, 3);
    std::vector<CarriedPiece> pieces = board.Carry(a, {0, 1, 3, 1});
    board.Carry(b, {0, 1});
    ASSERT_EQ(board.TileCarrier(board.At(1, 2)), b);
    const RotatorTurnPlan plan = TurnLive(board, a, pieces);
    ASSERT_EQ(plan.choice.step, 1);
    ASSERT_EQ(plan.moves.size(), 2u);
    EXPECT_FALSE(plan.moves[0].cutOnArrival);  // the tile disregards its own rotator's saw
    EXPECT_TRUE(plan.moves[1].killsTile);
    EXPECT_NE(board.tile[board.At(2, 1)], 0);
    EXPECT_NE(board.saw[board.At(1, 2)], 0);
    EXPECT_EQ(board.tile[board.At(1, 2)], 0);
}

TEST(BookTurnTest, ArmKeepsDistancesAndOrderThroughEveryTurn) {
    TestBoard board{
        ". . . . .", ". . . . .", ". . R ^ S", ". . . . .", ". . . . .",
    };
    const int32_t r = board.FirstRotator();
    std::vector<CarriedPiece> pieces = board.Carry(r, {3, 2});
    const std::vector<CarriedPiece> start = pieces;
    // Quarter turns only: nothing blocks, so each tap turns once clockwise; four make a round.
    for (int32_t turn = 1; turn <= 4; ++turn) {
        ASSERT_EQ(TurnLive(board, r, pieces).choice.step, 1) << "turn " << turn;
        const int32_t arm = TurnClockwise(kRight, turn);
        EXPECT_EQ(pieces[0].cell, board.grid.CellAt(r, arm, 1)) << "turn " << turn;
        EXPECT_EQ(pieces[1].cell, board.grid.CellAt(r, arm, 2)) << "turn " << turn;
        EXPECT_EQ(pieces[0].directionInRotator, arm);
        EXPECT_NE(board.tile[pieces[0].cell], 0);
        EXPECT_NE(board.saw[pieces[1].cell], 0);
    }
    EXPECT_EQ(pieces[0].cell, start[0].cell);
    EXPECT_EQ(pieces[1].cell, start[1].cell);
}

// The arm animation of each step: a half turn sweeps twice as far for twice as long, three
// quarters go the short way round as one quarter counter-clockwise.
TEST(ArmTurnTest, AngleDurationAndLastLogLineOfEachStep) {
    struct Row {
        int32_t step;
        float degrees;
        float seconds;
        const char* line;
    };
    const Row rows[] = {{0, 0.0f, 0.0f, "CAN NOT ROTATE"},
                        {1, -90.0f, 0.125f, "ROT STEP 1"},
                        {2, -180.0f, 0.25f, "ROT STEP 2"},
                        {3, 90.0f, 0.125f, "ROT STEP 3"},
                        {4, 0.0f, 0.0f, "ROT STEP 4"}};
    for (const Row& row : rows) {
        EXPECT_FLOAT_EQ(ArmTurnDegrees(row.step), row.degrees) << row.step;
        EXPECT_FLOAT_EQ(ArmTurnSeconds(row.step), row.seconds) << row.step;
        EXPECT_EQ(RotateResultLogLine(row.step), row.line) << row.step;
    }
    EXPECT_FLOAT_EQ(kGlideSeconds, 0.125f);
}

}  // namespace
}  // namespace game::rules
