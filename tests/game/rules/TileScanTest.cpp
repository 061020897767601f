#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "TestBoard.h"
#include "game/rules/TileScan.h"

namespace game::rules {
namespace {

using testing::TestBoard;

struct ScanCase {
    const char* name;
    std::vector<std::string_view> rows;
    Cell origin;  // the tapped tile; it slides the way its arrow points
    SlideOutcome outcome;
    int32_t distance;
    Cell destination;  // ignored unless the outcome is a stop or a cut
    bool bounceAtTap;
    int32_t sawDistance;  // 0: no saw on the line, `nextSaw` keeps its value
    std::string log;
};

void PrintTo(const ScanCase& c, std::ostream* os) {
    *os << c.name;
}

constexpr Cell kNone{-1, -1};

class TileScanTest : public ::testing::TestWithParam<ScanCase> {};

TEST_P(TileScanTest, DecidesTheSlide) {
    const ScanCase& c = GetParam();
    const TestBoard board(c.rows);
    const int32_t origin = board.grid.CellIndex(c.origin);
    const int32_t direction = board.tileDirection[origin];
    ASSERT_GE(direction, 0) << "the origin holds no tile";

    const TileScan scan = FindNearestCell(board.grid, origin, direction, board);

    EXPECT_EQ(scan.outcome, c.outcome);
    EXPECT_EQ(scan.distance, c.distance);
    const bool lands = c.outcome == SlideOutcome::kStop || c.outcome == SlideOutcome::kSawCut;
    EXPECT_EQ(scan.destination, lands ? board.grid.CellIndex(c.destination) : kNoCell);
    EXPECT_EQ(scan.bounceAtTap, c.bounceAtTap);
    EXPECT_EQ(scan.sawDistance, c.sawDistance);
    if (c.sawDistance == 0) {
        EXPECT_EQ(scan.sawCell, kNoCell);
    } else {
        EXPECT_EQ(scan.sawCell, board.grid.CellAt(origin, direction, c.sawDistance));
        EXPECT_TRUE(board.HasSaw(scan.sawCell));
    }
    EXPECT_EQ(TileScanLogLine(scan), c.log);
    EXPECT_EQ(scan.LeavesCell(), c.outcome != SlideOutcome::kNoMove);
}

using O = SlideOutcome;

INSTANTIATE_TEST_SUITE_P(
    Lines, TileScanTest,
    ::testing::Values(
        // The edge and flights off the board: away = n + 8.
        ScanCase{"TopRowFacingUpFliesEight", {"^ ."}, {0, 0}, O::kOffBoard, 8, kNone, false, 0, ""},
        ScanCase{"FreeRowOfSixFliesTwelve",
                 {". > . . . ."},
                 {1, 0},
                 O::kOffBoard,
                 12,
                 kNone,
                 false,
                 0,
                 ""},
        ScanCase{"FreeColumnDownFliesOff",
                 {"v", ".", "."},
                 {0, 0},
                 O::kOffBoard,
                 10,
                 kNone,
                 false,
                 0,
                 ""},
        // A row never wraps: the last column facing right is on the edge although the next cell
        // index (the next row's start) holds a saw; likewise the first column facing left.
        ScanCase{"LastColumnDoesNotSeeNextRow",
                 {". . >", "S . ."},
                 {2, 0},
                 O::kOffBoard,
                 8,
                 kNone,
                 false,
                 0,
                 ""},
        ScanCase{"FirstColumnDoesNotSeePreviousRow",
                 {". . >", "< . ."},
                 {0, 1},
                 O::kOffBoard,
                 8,
                 kNone,
                 false,
                 0,
                 ""},

        // Blocked at once and stops in front of tiles.
        ScanCase{"BlockedFacingUpLogsNoMove",
                 {"^", "^"},
                 {0, 1},
                 O::kNoMove,
                 0,
                 kNone,
                 false,
                 0,
                 "NO MOVE"},
        ScanCase{
            "BlockedFacingRightLogsNothing", {"> > ."}, {0, 0}, O::kNoMove, 0, kNone, false, 0, ""},
        ScanCase{"DownThreeFreeThenTile",
                 {"v", ".", ".", ".", "^"},
                 {0, 0},
                 O::kStop,
                 3,
                 {0, 3},
                 false,
                 0,
                 "Find Cell Down Distance : 3"},
        ScanCase{"UpTwoFreeThenTile",
                 {"<", ".", ".", "^"},
                 {0, 3},
                 O::kStop,
                 2,
                 {0, 1},
                 false,
                 0,
                 "Find Cell Up Distance : 2"},
        ScanCase{"LeftStopLogsNothing", {". > . <"}, {3, 0}, O::kStop, 1, {2, 0}, false, 0, ""},

        // Saws: the first saw on the whole line becomes nextSaw; it cuts only within the run.
        ScanCase{
            "SawAtTwoTileAtFourCuts", {"> . S . > ."}, {0, 0}, O::kSawCut, 2, {2, 0}, false, 2, ""},
        ScanCase{"TileAtTwoSawAtThreeStopsUncut",
                 {"> . > S"},
                 {0, 0},
                 O::kStop,
                 1,
                 {1, 0},
                 false,
                 3,
                 ""},
        ScanCase{"SawOnTheLastCellCutsInsteadOfFlight",
                 {"> . . S"},
                 {0, 0},
                 O::kSawCut,
                 3,
                 {3, 0},
                 false,
                 3,
                 ""},
        ScanCase{"SawRightAheadCuts", {"S", "^"}, {0, 1}, O::kSawCut, 1, {0, 0}, false, 1, ""},
        ScanCase{"SawUnderANeighbourTileIsNotReached",
                 {"> >S ."},
                 {0, 0},
                 O::kNoMove,
                 0,
                 kNone,
                 false,
                 1,
                 ""},

        // Rotators shield: the tile stops in front of the first rotator within its run.
        ScanCase{"RotatorAtTwoSawAtFourStops",
                 {"> . R . S ."},
                 {0, 0},
                 O::kStop,
                 1,
                 {1, 0},
                 true,
                 4,
                 ""},
        ScanCase{"SawAtTwoRotatorAtFourCutsWithBounce",
                 {"> . S . R ."},
                 {0, 0},
                 O::kSawCut,
                 2,
                 {2, 0},
                 true,
                 2,
                 ""},
        ScanCase{
            "RotatorRightInFrontIsNoMove", {"> R ."}, {0, 0}, O::kNoMove, 0, kNone, true, 0, ""},
        ScanCase{
            "RotatorOnTheSawsCellShields", {"> . RS ."}, {0, 0}, O::kStop, 1, {1, 0}, true, 2, ""},
        ScanCase{"RotatorBehindATileChangesNothing",
                 {"> . > R"},
                 {0, 0},
                 O::kStop,
                 1,
                 {1, 0},
                 false,
                 0,
                 ""},
        ScanCase{"RotatorOnTheLastCellStopsAFlight",
                 {"v", ".", "R"},
                 {0, 0},
                 O::kStop,
                 1,
                 {0, 1},
                 true,
                 0,
                 "Find Cell Down Distance : 1"}),
    [](const ::testing::TestParamInfo<ScanCase>& tc) { return std::string(tc.param.name); });

TEST(TileScanTest, NonDirectionRunsNoScan) {
    const TestBoard board{". S ."};
    const TileScan scan = FindNearestCell(board.grid, 0, 4, board);
    EXPECT_EQ(scan.outcome, SlideOutcome::kNoMove);
    EXPECT_EQ(scan.sawCell, kNoCell);
    EXPECT_FALSE(scan.bounceAtTap);
    EXPECT_EQ(TileScanLogLine(scan), "");
}

// A flight off the board ends eight cells beyond the last cell on that side, from anywhere on
// the line: y + 8 up, x + 8 left, H - y + 7 down, W - x + 7 right.
TEST(TileScanTest, OffBoardFlightEndsEightCellsPastTheEdge) {
    const Grid grid{6, 4};
    const int32_t origin = grid.CellIndex(1, 2);
    EXPECT_EQ(OffBoardFlightDistance(grid, origin, kUp), 2 + 8);
    EXPECT_EQ(OffBoardFlightDistance(grid, origin, kLeft), 1 + 8);
    EXPECT_EQ(OffBoardFlightDistance(grid, origin, kDown), 4 - 2 + 7);
    EXPECT_EQ(OffBoardFlightDistance(grid, origin, kRight), 6 - 1 + 7);
    EXPECT_EQ(OffBoardFlightDistance(grid, grid.CellIndex(0, 0), kUp), 8);
    // The scan hands out the same distance for a free run and for a tile on the edge.
    const TestBoard board{". . . .", "> . . .", ". . . ^"};
    EXPECT_EQ(FindNearestCell(board.grid, board.grid.CellIndex(0, 1), kRight, board).distance,
              3 + 8);
    EXPECT_EQ(FindNearestCell(board.grid, board.grid.CellIndex(3, 2), kRight, board).distance, 8);
}

}  // namespace
}  // namespace game::rules
