/*
 * Checks which cells the bomb and hammer boosters break, and in which order. Each bomb case draws
 * a small board as text, turns the expected cells into indices through the board's own grid, and
 * compares them with the target list. The order counts: the neighbours above, below, left and
 * right come first, and the bombed tile is last.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string_view>
#include <vector>

#include "TestBoard.h"
#include "game/rules/BoosterTargets.h"

namespace game::rules {
namespace {

using testing::TestBoard;

std::vector<int32_t> Cells(const BoosterTargets& t) {
    // Only the first count entries of the cells are meaningful, so the rest is cut off before
    // comparing.
    return std::vector<int32_t>(t.cells.begin(), t.cells.begin() + t.count);
}

struct BombCase {
    const char* name;
    std::vector<std::string_view> rows;
    Cell bombed;
    std::vector<Cell> broken;  // in breaking order, the bombed tile last
};

// GoogleTest finds this overload by the argument's type and shows the case name in place of a raw
// dump of the struct.
void PrintTo(const BombCase& c, std::ostream* os) {
    *os << c.name;
}

class BombTargetsTest : public ::testing::TestWithParam<BombCase> {};

TEST_P(BombTargetsTest, BreaksTheFourNeighboursThenTheTile) {
    const BombCase& c = GetParam();
    const TestBoard board(c.rows);
    std::vector<int32_t> expected;
    for (Cell cell : c.broken) expected.push_back(board.grid.CellIndex(cell));
    EXPECT_EQ(Cells(BombTargets(board.grid, board.grid.CellIndex(c.bombed), board)), expected);
}

// The names become parts of test names, so they must be unique and made of letters and digits. In
// the last-column case the bombed cell has index 5, and index 6 is the tile at (0, 2), which must
// stay.
INSTANTIATE_TEST_SUITE_P(
    Boards, BombTargetsTest,
    ::testing::Values(
        BombCase{"AllFourInOrder",
                 {". ^ .", "> > <", ". v ."},
                 {1, 1},
                 {{1, 0}, {1, 2}, {0, 1}, {2, 1}, {1, 1}}},
        BombCase{
            "DiagonalsSawsAndRotatorsUntouched", {"^ S ^", "R > S", "^ . ^"}, {1, 1}, {{1, 1}}},
        // The first tile of the next row follows the last column by index, but is no neighbour.
        BombCase{"LastColumnDoesNotReachTheNextRow",
                 {". . ^", ". > >", "^ . v"},
                 {2, 1},
                 {{2, 0}, {2, 2}, {1, 1}, {2, 1}}},
        BombCase{"FirstColumnDoesNotReachThePreviousRow",
                 {"^ . >", "> > .", "^ . ."},
                 {0, 1},
                 {{0, 0}, {0, 2}, {1, 1}, {0, 1}}},
        BombCase{
            "BottomRightCorner", {"^ > .", "> > ^", "^ > v"}, {2, 2}, {{2, 1}, {1, 2}, {2, 2}}},
        BombCase{"Alone", {". . .", ". ^ .", ". . ."}, {1, 1}, {{1, 1}}}),
    [](const ::testing::TestParamInfo<BombCase>& tc) { return std::string(tc.param.name); });

TEST(HammerTargetsTest, BreaksOnlyTheChosenTile) {
    // The given index comes back alone, without a board being consulted.
    EXPECT_EQ(Cells(HammerTargets(4)), (std::vector<int32_t>{4}));
}

}  // namespace
}  // namespace game::rules
