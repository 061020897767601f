#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "TestBoard.h"
#include "game/rules/MoveBook.h"

namespace game::rules {
namespace {

using testing::TestBoard;

// The test board as a writable board: it moves piece ids between cells, as the scene moves
// objects, and keeps the ids it lifted.
class TestBooking {
public:
    explicit TestBooking(TestBoard& board) : board_(board) {}
    void Lift(size_t i, const PieceMove& move) {
        std::vector<int32_t>& ids = move.kind == PieceKind::kTile ? board_.tile : board_.saw;
        lifted_.at(i) = ids[static_cast<size_t>(move.from)];
        ids[static_cast<size_t>(move.from)] = 0;
    }
    void Land(size_t i, const PieceMove& move) {
        if (move.removed) return;
        std::vector<int32_t>& ids = move.kind == PieceKind::kTile ? board_.tile : board_.saw;
        ids[static_cast<size_t>(move.to)] = lifted_.at(i);
    }

private:
    TestBoard& board_;
    std::array<int32_t, 16> lifted_{};
};
static_assert(CellBooking<TestBooking>);

struct SlideCase {
    const char* name;
    std::vector<std::string_view> rows;
    Cell tile;
    SlideOutcome outcome;
    size_t moves;  // 0 or 1
    Cell to;       // where the move goes; {-1, -1} for off the board
    bool removed;
};

class BookSlideTest : public ::testing::TestWithParam<SlideCase> {};

TEST_P(BookSlideTest, ListsTheTilesMove) {
    const SlideCase& c = GetParam();
    TestBoard board(c.rows);
    const int32_t origin = board.grid.CellIndex(c.tile);
    const SlideBooking booking =
        BookSlide(board.grid, origin, board.tileDirection[static_cast<size_t>(origin)], board);
    EXPECT_EQ(booking.scan.outcome, c.outcome);
    ASSERT_EQ(booking.moves.size(), c.moves);
    if (c.moves == 0) return;
    const PieceMove& move = booking.moves[0];
    EXPECT_EQ(move.kind, PieceKind::kTile);
    EXPECT_EQ(move.from, origin);
    EXPECT_EQ(move.to, c.to.x < 0 ? kNoCell : board.grid.CellIndex(c.to));
    EXPECT_EQ(move.removed, c.removed);
    EXPECT_FALSE(move.turned);
    EXPECT_FALSE(move.cutOnArrival);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, BookSlideTest,
    ::testing::Values(
        SlideCase{"Blocked", {"> <"}, {0, 0}, SlideOutcome::kNoMove, 0, {}, false},
        SlideCase{"Stops", {"> . <"}, {0, 0}, SlideOutcome::kStop, 1, {1, 0}, false},
        SlideCase{"IntoASaw", {"> . S ."}, {0, 0}, SlideOutcome::kSawCut, 1, {2, 0}, true},
        SlideCase{"OffTheBoard", {"> . ."}, {0, 0}, SlideOutcome::kOffBoard, 1, {-1, -1}, true}),
    [](const ::testing::TestParamInfo<SlideCase>& param) { return std::string(param.param.name); });

TEST(BookTurnListTest, EverySawIsFollowedByTheTileItCutsAndTilesOnForeignSawsAreRemoved) {
    // Rotator at (2, 2): up tile at node 1, left saw at node 2 (node 1 empty), right saw at
    // node 1 and tile at node 2. A quarter turn: the up tile goes onto its own saw's cell (no
    // cut), both saws land on free tiles (cut where they stand), the right tile lands on the free
    // saw at (2, 4) and dies there on arrival.
    TestBoard board{". . > . .", ". . ^ S .", "S . R S ^", ". . < . .", ". . S . ."};
    const int32_t r = board.FirstRotator();
    const std::vector<CarriedPiece> pieces = board.Carry(r, {0, 1, 1, 2, 3, 2});
    ASSERT_EQ(GetRotateStep(board.grid, r, pieces, board).step, 1);
    const PieceMoves moves = BookTurn(board.grid, r, pieces, 1, board);

    struct Expect {
        PieceKind kind;
        Cell from, to;
        bool removed, cut, victim;
    };
    const Expect expected[] = {
        {PieceKind::kTile, {2, 1}, {3, 2}, false, false, false},
        {PieceKind::kSaw, {0, 2}, {2, 0}, false, false, false},
        {PieceKind::kTile, {2, 0}, {2, 0}, true, false, true},
        {PieceKind::kSaw, {3, 2}, {2, 3}, false, false, false},
        {PieceKind::kTile, {2, 3}, {2, 3}, true, false, true},
        {PieceKind::kTile, {4, 2}, {2, 4}, true, true, false},
    };
    ASSERT_EQ(moves.size(), std::size(expected));
    for (size_t m = 0; m < moves.size(); ++m) {
        SCOPED_TRACE("move " + std::to_string(m));
        const PieceMove& move = moves[m];
        EXPECT_EQ(move.kind, expected[m].kind);
        EXPECT_EQ(move.from, board.grid.CellIndex(expected[m].from));
        EXPECT_EQ(move.to, board.grid.CellIndex(expected[m].to));
        EXPECT_EQ(move.removed, expected[m].removed);
        EXPECT_EQ(move.cutOnArrival, expected[m].cut);
        EXPECT_EQ(move.Victim(), expected[m].victim);
        EXPECT_EQ(move.turned, !expected[m].victim);
        // A carried piece names its entry among `pieces`, empty ones counted.
        if (!move.Victim()) {
            EXPECT_EQ(pieces[static_cast<size_t>(move.piece)].cell, move.from);
        }
    }
}

TEST(ApplyMovesTest, PiecesOfOneTurnTradeCellsWithoutLosingEachOther) {
    // A half turn swaps the up and down tiles, and the left and right saws.
    TestBoard board{". ^ .", "S R S", ". v ."};
    const int32_t r = board.FirstRotator();
    const std::vector<CarriedPiece> pieces = board.Carry(r, {0, 1, 1, 1, 2, 1, 3, 1});
    const int32_t up = board.tile[board.At(1, 0)];
    const int32_t down = board.tile[board.At(1, 2)];
    const int32_t left = board.saw[board.At(0, 1)];
    const int32_t right = board.saw[board.At(2, 1)];
    ASSERT_TRUE(CanRotateHand(board.grid, r, pieces, 2, board).accepted);
    const PieceMoves moves = BookTurn(board.grid, r, pieces, 2, board);
    ASSERT_EQ(moves.size(), 4u);

    TestBooking booking(board);
    ApplyMoves(moves, booking);
    EXPECT_EQ(board.tile[board.At(1, 0)], down);
    EXPECT_EQ(board.tile[board.At(1, 2)], up);
    EXPECT_EQ(board.saw[board.At(0, 1)], right);
    EXPECT_EQ(board.saw[board.At(2, 1)], left);
}

}  // namespace
}  // namespace game::rules
