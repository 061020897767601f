/*
 * Plays a value board through its public calls and checks what each tap leaves behind. Boards come
 * from text rows or from hand-made level records, pass through ValueBoard::FromLevel, are tapped
 * by cell index, and are compared with an expected picture, the moves left and the tile count. The
 * table cases state one settled tap each. The later tests cover a finished level, equality and
 * hashing of boards, and seeded random play. Tests that need the state before a tap copy the board
 * first, because Tap changes it in place.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "game/configs/LevelData.h"
#include "game/rules/ValueBoard.h"
#include "support/TestLevels.h"

namespace game::rules {
namespace {

using Kind = TapResult::Kind;
using clearway::testing::BoardLevel;

// Each inner vector of `hands` is one rotator's flat list of direction and length pairs: {0, 2, 3,
// 1, 1, 5} is up 2, right 1, left 5. A build error is reported without stopping the test, since a
// fatal ASSERT can't be used in a function that returns a value.
ValueBoard BoardFromRows(const std::vector<std::string_view>& rows,
                         const std::vector<std::vector<int32_t>>& hands = {}, int32_t moves = 9) {
    std::string error;
    ValueBoard board = ValueBoard::FromLevel(BoardLevel(rows, hands, moves), &error);
    EXPECT_EQ(error, "");
    return board;
}

// Ends every row with a newline, the last one too. The result is compared with ToText as a plain
// string, so cells must be separated by exactly one space.
std::string Picture(const std::vector<std::string_view>& rows) {
    std::string out;
    for (std::string_view row : rows) out += std::string(row) + "\n";
    return out;
}

// ---- building from a level record --------------------------------------------------------

TEST(ValueBoardFromLevel, PlacesThePiecesAndAssemblesRotatorsWithGappedHands) {
    // The up hand has an empty node 1 and a tile at node 2; the right hand carries a saw; the
    // left hand is longer than the board and stops at its edge.
    const ValueBoard board = BoardFromRows({". > . .",   //
                                            ". . . .",   //
                                            ". R S .",   //
                                            "^ . . ."},  //
                                           {{0, 2, 3, 1, 1, 5}}, 6);
    // The star marks a carried tile and the lowercase s a carried saw. The rotator stands at (1,
    // 2), so node 2 of its up hand is (1, 0), where the tile is picked up.
    EXPECT_EQ(board.ToText(), Picture({". >* . .",  //
                                       ". . . .",   //
                                       ". R s .",   //
                                       "^ . . ."}));
    EXPECT_EQ(board.moves(), 6);
    // Tiles alone are counted, here one carried and one free; the saw adds nothing.
    EXPECT_EQ(board.remainBlocks(), 2);
    ASSERT_EQ(board.RotatorCount(), 1);
    const auto& entries = board.Rotator(0).entries;
    // Entries follow the direction number, not the order of the record: right (3) is listed before
    // left (1), yet the left entry comes at index 2. The size check is fatal because the lines
    // below index up to 3.
    ASSERT_EQ(entries.size(), 4u);  // up: 2 nodes, left: 1 node (edge), right: 1 node
    EXPECT_EQ(entries[0].piece, PieceKind::kNone);
    EXPECT_EQ(entries[1].piece, PieceKind::kTile);
    EXPECT_EQ(entries[1].node, 2);
    EXPECT_EQ(entries[2].hand, kLeft);
    EXPECT_EQ(entries[2].piece, PieceKind::kNone);
    EXPECT_EQ(entries[3].piece, PieceKind::kSaw);
    const int32_t rotatorCell = board.grid().CellIndex(1, 2);
    EXPECT_EQ(board.TileCarrier(board.grid().CellIndex(1, 0)), rotatorCell);
    EXPECT_EQ(board.SawCarrier(board.grid().CellIndex(2, 2)), rotatorCell);
    // No hand reaches this corner tile, so it has no carrier.
    EXPECT_EQ(board.TileCarrier(board.grid().CellIndex(0, 3)), kNoCell);
    EXPECT_EQ(board.CheckConsistency(), "");
}

TEST(ValueBoardFromLevel, EarlierRotatorInCellOrderTakesASharedPiece) {
    // Both rotators reach the tile between them; the one in the lower cell index collects it.
    const ValueBoard board = BoardFromRows({"R > R"}, {{3, 1}, {1, 1}});
    EXPECT_EQ(board.TileCarrier(1), 0);
    // The rotator that came too late still has an entry for the node; it just holds no piece.
    EXPECT_EQ(board.CarriedPieces(1)[0].kind, PieceKind::kNone);
}

TEST(ValueBoardFromLevel, EntriesOffTheGridAreLeftOutAndOddRecordsAreReadAsTheGameReadsThem) {
    LevelData level = BoardLevel({". .", ". ."});
    level.tiles = {{0, 0, 0}, {5, 0, 0}, {1, 1, 9}};  // off the grid; a direction outside 0..3
    level.saws = {{-1, 0}};
    level.rotators = {{7, 7, {0, 1}, 0}};
    const ValueBoard board = ValueBoard::FromLevel(level);
    EXPECT_EQ(board.ToText(), Picture({"^ .", ". ?"}));
    // Of three tile records the one at (5, 0) is dropped. The one with direction 9 stays on the
    // board as "?" and still counts.
    EXPECT_EQ(board.remainBlocks(), 2);
    EXPECT_EQ(board.RotatorCount(), 0);
    // The tile with no direction never slides, but the tap is a move.
    ValueBoard played = board;
    // Cell 3 is (1, 1) on a board two wide: 1 * 2 + 1.
    EXPECT_EQ(played.Tap(3).kind, Kind::kTile);
    EXPECT_EQ(played.moves(), level.moves - 1);
    // SamePosition leaves the move count out, so it holds although the tap cost a move.
    EXPECT_TRUE(played.SamePosition(board));
}

TEST(ValueBoardFromLevel, TooLargeABoardIsAnError) {
    LevelData level;
    // Only the width breaks the limit, by one; the height is well within it.
    level.sizeWidth = ValueBoard::kMaxSide + 1;
    level.sizeHeight = 2;
    std::string error;
    const ValueBoard board = ValueBoard::FromLevel(level, &error);
    EXPECT_NE(error.find("larger than"), std::string::npos) << error;
    // On failure the caller gets an empty grid, not a cut-down board.
    EXPECT_EQ(board.grid().CellCount(), 0);
}

// ---- taps -----------------------------------------------------------------------------------

struct TapCase {
    const char* name;
    std::vector<std::string_view> rows;
    // An empty list goes with a board without rotators, while {{}} is one rotator that has no
    // hands.
    std::vector<std::vector<int32_t>> hands;
    Cell tap;
    Kind kind;
    std::vector<std::string_view> after;  // ToText of the settled board
    int32_t movesSpent;
    int32_t removed;
    // Quarter turns clockwise that were made, 0 for a refused turn. With an up arm in the bottom
    // right corner of a 2x2 board, one turn (right) and two turns (down) leave the grid, so it
    // takes three and ends on the left.
    int32_t step;  // rotators only
};

// GoogleTest finds this by argument lookup and prints the case's name in place of the struct's raw
// bytes.
void PrintTo(const TapCase& c, std::ostream* os) {
    *os << c.name;
}

class ValueBoardTapTest : public ::testing::TestWithParam<TapCase> {};

TEST_P(ValueBoardTapTest, SettlesTheTap) {
    const TapCase& c = GetParam();
    // Kept untouched as the reference for the differences below and as the argument of Apply.
    const ValueBoard before = BoardFromRows(c.rows, c.hands);
    ValueBoard board = before;
    const TapResult result = board.Tap(board.grid().CellIndex(c.tap));
    EXPECT_EQ(result.kind, c.kind);
    EXPECT_EQ(board.ToText(), Picture(c.after));
    EXPECT_EQ(before.moves() - board.moves(), c.movesSpent);
    EXPECT_EQ(before.remainBlocks() - board.remainBlocks(), c.removed);
    EXPECT_EQ(result.removed, c.removed);
    EXPECT_EQ(result.step, c.step);
    // The running counter has to agree with the board's own count of tiles, whichever way a tile
    // was removed.
    EXPECT_EQ(board.remainBlocks(), board.TileCount());
    EXPECT_EQ(board.CheckConsistency(), "");
    // Apply is the same tap on a copy, and leaves its argument alone.
    EXPECT_EQ(Apply(before, c.tap), board);
    // A board built anew from the rows can't have been touched by Tap or Apply, so this would show
    // state shared between copies.
    EXPECT_EQ(before, BoardFromRows(c.rows, c.hands));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Tiles, ValueBoardTapTest, ::testing::Values(
    TapCase{"FliesOffAFreeLine",
            {". > .", ". ^ ."}, {}, {1, 0}, Kind::kTile,
            {". . .", ". ^ ."}, 1, 1, 0},
    TapCase{"StopsInFrontOfATile",
            {"v . .", ". . .", ". . .", "> . ."}, {}, {0, 0}, Kind::kTile,
            {". . .", ". . .", "v . .", "> . ."}, 1, 0, 0},
    TapCase{"BlockedTileSpendsAMove",
            {"^ .", "^ ."}, {}, {0, 1}, Kind::kTile,
            {"^ .", "^ ."}, 1, 0, 0},
    TapCase{"SawCutsAtTheFirstSawOfTheFreeRun",
            {"> . S . ^"}, {}, {0, 0}, Kind::kTile,
            {". . S . ^"}, 1, 1, 0},
    TapCase{"SawBehindATileIsNotReached",
            {"> ^ S"}, {}, {0, 0}, Kind::kTile,
            {"> ^ S"}, 1, 0, 0},
    TapCase{"RotatorShieldsTheSawInItsCell",
            {"> . RS"}, {{}}, {0, 0}, Kind::kTile,
            {". > RS"}, 1, 0, 0},
    TapCase{"EmptyArmCellsDoNotStopATile",
            {"> . .", ". R .", ". . ."}, {{0, 1, 2, 1}}, {0, 0}, Kind::kTile,
            {". . .", ". R .", ". . ."}, 1, 1, 0},
    TapCase{"CarriedTileThatSlidesLeavesItsHand",
            {"< R"}, {{1, 1}}, {0, 0}, Kind::kTile,
            {". R"}, 1, 1, 0},
    TapCase{"TapOnASawOrAnEmptyCellIsFree",
            {"S ^"}, {}, {0, 0}, Kind::kNothing,
            {"S ^"}, 0, 0, 0}));
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(Rotators, ValueBoardTapTest, ::testing::Values(
    TapCase{"QuarterTurnClockwiseMovesEveryPiece",
            {". ^ .", "S R .", ". . ."}, {{0, 1, 1, 1}}, {1, 1}, Kind::kRotator,
            {". s .", ". R ^*", ". . ."}, 1, 0, 1},
    TapCase{"BlockedQuarterTurnTakesAHalfTurn",
            {". ^ .", ". R <", ". . ."}, {{0, 1}}, {1, 1}, Kind::kRotator,
            {". . .", ". R <", ". ^* ."}, 1, 0, 2},
    TapCase{"RefusedTurnSpendsAMoveAndMovesNothing",
            {". ^ .", "< R >", ". v ."}, {{0, 1}}, {1, 1}, Kind::kRotator,
            {". ^* .", "< R >", ". v ."}, 1, 0, 0},
    TapCase{"OffTheGridIsRefused",
            {". ^", ". R"}, {{0, 1}}, {1, 1}, Kind::kRotator,
            {". .", "^* R"}, 1, 0, 3},
    TapCase{"CarriedTileLandingOnAFreeSawDies",
            {"^ .", "R S"}, {{0, 1}}, {0, 1}, Kind::kRotator,
            {". .", "R S"}, 1, 1, 1},
    TapCase{"CarriedSawCutsAFreeTileAtOnce",
            {"S .", "R ^"}, {{0, 1}}, {0, 1}, Kind::kRotator,
            {". .", "R s"}, 1, 1, 1},
    TapCase{"CarriedSawSparesItsOwnTiles",
            {". S .", ". R >", ". . ."}, {{0, 1, 3, 1}}, {1, 1}, Kind::kRotator,
            {". . .", ". R s", ". >* ."}, 1, 0, 1},
    TapCase{"CarriedSawMayNotLandOnAnotherSaw",
            {". S .", ". R S", "^ . ."}, {{0, 1}}, {1, 1}, Kind::kRotator,
            {". . .", ". R S", "^ s ."}, 1, 0, 2},
    TapCase{"TileDisregardsASawOfItsOwnRotator",
            {". ^ .", ". R S", ". . ."}, {{0, 1, 3, 1}}, {1, 1}, Kind::kRotator,
            {". . .", ". R ^*", ". s ."}, 1, 0, 1},
    TapCase{"AnotherRotatorsTileBlocksTheTurn",
            {". ^ R", ". R <", ". . ."}, {{2, 1}, {0, 1}}, {1, 1}, Kind::kRotator,
            {". . R", ". R <*", ". ^* ."}, 1, 0, 2}));
// clang-format on

TEST(ValueBoardTap, ReleasedTileNoLongerRestrictsItsRotator) {
    // The carried tile on the right arm blocks a quarter turn only while it is carried.
    ValueBoard board = BoardFromRows({". . .", ". R >", ". ^ ."}, {{3, 1}});
    // A quarter turn would bring the tile down onto the free one at (1, 2); the half turn to the
    // left is clear.
    EXPECT_EQ(board.Tap(board.grid().CellIndex(1, 1)).step, 2);
    // Built again because the first tap has already swung the arm away.
    board = BoardFromRows({". . .", ". R >", ". ^ ."}, {{3, 1}});
    board.Tap(board.grid().CellIndex(2, 1));  // slides away off the board
    EXPECT_EQ(board.Tap(board.grid().CellIndex(1, 1)).step, 1);
}

TEST(ValueBoardTap, NothingHappensOnceTheLevelIsOver) {
    ValueBoard won = BoardFromRows({"^ ."}, {}, 3);
    won.Tap(0);
    ASSERT_TRUE(won.Won());
    // The winning tap is paid for like any other: 3 - 1.
    EXPECT_EQ(won.moves(), 2);
    std::vector<int32_t> taps;
    won.TapCells(&taps);
    EXPECT_TRUE(taps.empty());

    ValueBoard failed = BoardFromRows({"^ .", "^ ."}, {}, 1);
    EXPECT_EQ(failed.Tap(2).kind, Kind::kTile);  // blocked, the last move
    EXPECT_TRUE(failed.Failed());
    const ValueBoard before = failed;
    // Cell 0 could fly off the top, but no moves are left. The answer is kIgnored, distinct from
    // the kNothing given for a saw or an empty cell.
    EXPECT_EQ(failed.Tap(0).kind, Kind::kIgnored);
    EXPECT_EQ(failed, before);
}

// ---- identity ---------------------------------------------------------------------------

// Asking whether a tap removes a tile gives what playing it would: tiles
// that fly off or into a saw, one stopped short, one blocked, a rotator whose saw turns onto a
// tile and one whose turn removes nothing.
TEST(ValueBoardTap, TapRemovesTellsWhatTheTapWouldDoWithoutPlayingIt) {
    const ValueBoard board = BoardFromRows({"> . S . .",   //
                                            "^ > ^ . R",   //
                                            ". R S . .",   //
                                            ". v . . <"},  //
                                           {{1, 1}, {3, 1}});
    const Grid& g = board.grid();
    std::vector<int32_t> cells;
    board.TapCells(&cells);
    // Six tiles and two rotators; the saws are no taps.
    ASSERT_EQ(cells.size(), 8u);
    // Shared by all eight calls, so no answer may depend on what an earlier call left in it.
    ValueBoard scratch;
    std::vector<int32_t> removing;
    for (const int32_t cell : cells) {
        // Every cell is played on a fresh copy, or one tap would change the board for the next.
        ValueBoard played = board;
        const bool removes = board.TapRemoves(cell, &scratch);
        EXPECT_EQ(removes, played.Tap(cell).removed > 0) << "cell " << cell << "\n"
                                                         << board.ToText();
        if (removes) removing.push_back(cell);
    }
    // In index order: (0, 0) and (2, 1) run into the saw at (2, 0), the rotator at (1, 2) turns
    // its saw down onto (1, 3), and the tile at (1, 3) flies off the bottom edge.
    EXPECT_EQ(removing, (std::vector<int32_t>{g.CellIndex(0, 0), g.CellIndex(2, 1),
                                              g.CellIndex(1, 2), g.CellIndex(1, 3)}))
        << board.ToText();
}

TEST(ValueBoardIdentity, SamePositionByAnotherRouteHashesAlike) {
    const ValueBoard start = BoardFromRows({"^ . >", ". v ."}, {}, 5);
    // The tiles in cells 0 and 2 both fly off without meeting, so either order ends with one tile
    // and 3 moves.
    const ValueBoard a = Apply(Apply(start, 0), 2);
    const ValueBoard b = Apply(Apply(start, 2), 0);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.Hash(), b.Hash());
    EXPECT_NE(a, start);
    EXPECT_NE(a.PositionHash(), start.PositionHash());
    // A wasted move changes the board but not the position.
    const ValueBoard wasted = Apply(BoardFromRows({"^ .", "^ ."}), 2);
    // The tile in cell 2 is blocked by the one above it: moves drop from 9 to 8 and nothing else
    // differs.
    EXPECT_TRUE(wasted.SamePosition(BoardFromRows({"^ .", "^ ."})));
    EXPECT_EQ(wasted.PositionHash(), BoardFromRows({"^ .", "^ ."}).PositionHash());
    EXPECT_NE(wasted, BoardFromRows({"^ .", "^ ."}));
}

TEST(ValueBoardIdentity, EveryArmPositionIsItsOwnPosition) {
    // Four quarter turns bring the arm and its saw back; the position equals the start again.
    ValueBoard board = BoardFromRows({". S .", ". R .", "^ . ."}, {{0, 1}}, 9);
    const ValueBoard start = board;
    std::unordered_set<size_t> seen;
    for (int i = 0; i < 4; ++i) {
        // Recorded before the tap, so the four entries are the start and the first three turns;
        // the return to the start is checked separately.
        seen.insert(board.PositionHash());
        board.Tap(4);
    }
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_TRUE(board.SamePosition(start));
}

// ---- random play ------------------------------------------------------------------------

// Random boards with every kind of piece, played with random taps: the bookkeeping stays
// consistent, tiles are only ever counted once, and moves fall by one for every tap on a piece.
TEST(ValueBoardRandomPlay, StaysConsistent) {
    // The standard fixes this generator's output, and plain remainders are used instead of
    // distributions, so every run plays the same boards. An extra draw anywhere shifts all that
    // follows.
    std::mt19937 rng(20240501);
    for (int round = 0; round < 400; ++round) {
        LevelData level;
        // Sides run from 2 to 7.
        level.sizeWidth = 2 + static_cast<int32_t>(rng() % 6);
        level.sizeHeight = 2 + static_cast<int32_t>(rng() % 6);
        level.moves = 40;
        for (int32_t y = 0; y < level.sizeHeight; ++y) {
            for (int32_t x = 0; x < level.sizeWidth; ++x) {
                // 0 to 3 gives a tile, 4 a saw, 5 a rotator and 6 to 9 an empty cell, so no cell
                // starts with two pieces.
                const uint32_t roll = rng() % 10;
                if (roll < 4) level.tiles.push_back({x, y, static_cast<int32_t>(rng() % 4)});
                if (roll == 4) level.saws.push_back({x, y});
                if (roll == 5) {
                    RotatorComponent r{x, y, {}, 0};
                    for (int32_t d = 0; d < 4; ++d) {
                        if (rng() % 2) {
                            r.hands.push_back(d);
                            // Lengths of 1 to 3 may reach past the edge or into another rotator's
                            // arm, which the build has to sort out.
                            r.hands.push_back(1 + static_cast<int32_t>(rng() % 3));
                        }
                    }
                    level.rotators.push_back(r);
                }
            }
        }
        ValueBoard board = ValueBoard::FromLevel(level);
        ASSERT_EQ(board.CheckConsistency(), "") << board.ToText();
        std::vector<int32_t> taps;
        for (int tap = 0; tap < 40 && !board.Over(); ++tap) {
            // The vector is reused, so TapCells must replace its contents: a stale cell may be
            // empty by now and would fail the kNothing check.
            board.TapCells(&taps);
            // An unfinished level always offers a tap. Being fatal, this also keeps the remainder
            // below from dividing by zero.
            ASSERT_FALSE(taps.empty());
            const int32_t cell = taps[rng() % taps.size()];
            const ValueBoard before = board;
            const TapResult result = board.Tap(cell);
            // Random boards have no name, so failures below print the board before the tap and the
            // tapped cell.
            SCOPED_TRACE(before.ToText() + "tap " + std::to_string(cell));
            ASSERT_NE(result.kind, Kind::kNothing);
            EXPECT_EQ(board.moves(), before.moves() - 1);
            EXPECT_EQ(board.remainBlocks(), before.remainBlocks() - result.removed);
            EXPECT_EQ(board.remainBlocks(), board.TileCount());
            ASSERT_EQ(board.CheckConsistency(), "") << board.ToText();
            // `changed` speaks of the position, not the moves: a blocked tile costs a move and
            // reports false.
            EXPECT_EQ(result.changed, !board.SamePosition(before));
            // The search's bound on the taps still needed never falls by more than the tap.
            EXPECT_LE(before.LowerBoundTaps(), board.LowerBoundTaps() + 1);
            // The bound must be zero on a won board and above zero while a tile is left.
            EXPECT_EQ(board.LowerBoundTaps() == 0, board.Won());
        }
    }
}

}  // namespace
}  // namespace game::rules
