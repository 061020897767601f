/*
 * Checks the arithmetic that maps a board onto a flat list of cells. Indices, steps and turns are
 * compared with values worked out by hand on small grids, with most weight on the borders, where a
 * plain index offset would land on a wrong cell. The last test covers the way from a cell to its
 * place in the scene.
 */
#include <gtest/gtest.h>

#include "game/rules/Direction.h"
#include "game/rules/Grid.h"

namespace game::rules {
namespace {

TEST(GridTest, NumbersCellsRowByRowFromTheTop) {
    const Grid grid{3, 2};
    EXPECT_EQ(grid.CellCount(), 6);
    EXPECT_EQ(grid.CellIndex(2, 0), 2);
    EXPECT_EQ(grid.CellIndex(0, 1), 3);
    // With a width of 3, index 4 is 1 * 3 + 1, so column 1 of row 1. One step up subtracts the
    // width and gives 1.
    EXPECT_EQ(grid.PosX(4), 1);
    EXPECT_EQ(grid.PosY(4), 1);
    EXPECT_EQ(grid.Neighbor(4, kUp), 1);
    EXPECT_EQ(grid.StepOffset(kUp), -3);
    EXPECT_EQ(grid.StepOffset(kLeft), -1);
    EXPECT_EQ(grid.StepOffset(kDown), 3);
    EXPECT_EQ(grid.StepOffset(kRight), 1);
    // A code that is not a direction yields no movement.
    EXPECT_EQ(grid.StepOffset(4), 0);
}

TEST(GridTest, ClockwiseQuarterTurnsGoBackwardsThroughTheCodes) {
    struct Case {
        int32_t d, steps, expected;
    };
    // Steps may exceed a full circle or be negative: four turns lead back to the start, and -1
    // turns kUp the other way, to kLeft.
    for (const Case& c : {Case{kUp, 1, kRight}, Case{kLeft, 1, kUp}, Case{kDown, 1, kLeft},
                          Case{kRight, 1, kDown}, Case{kUp, 2, kDown}, Case{kLeft, 3, kDown},
                          Case{kRight, 4, kRight}, Case{kUp, -1, kLeft}}) {
        EXPECT_EQ(TurnClockwise(c.d, c.steps), c.expected) << c.d << " by " << c.steps;
    }
    // Leaving out the step count must mean one quarter turn.
    for (int32_t d = 0; d < 4; ++d) EXPECT_EQ(TurnClockwise(d), TurnClockwise(d, 1));
}

// Index arithmetic alone would run into the next row or past the list; the border tests must not.
TEST(GridTest, StepsStopAtTheBorderWithoutRowWrap) {
    const Grid grid{3, 2};
    struct Case {
        int32_t cell, d, distance, expected;
    };
    for (const Case& c : {
             Case{2, kRight, 1, kNoCell},  // end of row 0; index 3 is the next row's start
             Case{3, kLeft, 1, kNoCell},   // start of row 1; index 2 is the previous row's end
             Case{1, kUp, 1, kNoCell}, Case{4, kDown, 1, kNoCell},  // index 7 is past the list
             Case{0, kRight, 2, 2}, Case{0, kRight, 3, kNoCell}, Case{5, kUp, 1, 2},
             Case{5, kLeft, 2, 3}, Case{0, 7, 1, kNoCell},  // not a direction
         }) {
        // The whole distance has to fit: from cell 0 two steps right reach index 2, the last
        // column, while three give kNoCell.
        EXPECT_EQ(grid.CellAt(c.cell, c.d, c.distance), c.expected)
            << "cell " << c.cell << " dir " << c.d << " distance " << c.distance;
    }
}

TEST(GridTest, CellsAheadCountsToTheEdgeInEachDirection) {
    const Grid grid{6, 4};
    const int32_t cell = grid.CellIndex(1, 2);
    // The cell itself is not counted. At (1, 2) on a 6 x 4 grid, two rows lie above and one below,
    // one column to the left and four to the right.
    EXPECT_EQ(grid.CellsAhead(cell, kUp), 2);
    EXPECT_EQ(grid.CellsAhead(cell, kLeft), 1);
    EXPECT_EQ(grid.CellsAhead(cell, kDown), 1);
    EXPECT_EQ(grid.CellsAhead(cell, kRight), 4);
}

TEST(GridTest, CellCentresAreLaidOutAroundTheOrigin) {
    const Grid grid{4, 2};
    struct Case {
        Cell cell;
        float x, y;
    };
    for (const Case& c :
         {Case{{0, 0}, -1.5f, 0.5f}, Case{{3, 1}, 1.5f, -0.5f}, Case{{4, 1}, 2.5f, -0.5f}}) {
        const Point2 p = grid.CellCentre(c.cell, 1.0f);
        EXPECT_FLOAT_EQ(p.x, c.x) << c.cell.x << "," << c.cell.y;
        EXPECT_FLOAT_EQ(p.y, c.y) << c.cell.x << "," << c.cell.y;
    }
    // The second argument is the cell size and scales the position: -1.5 times 2 is -3.
    EXPECT_FLOAT_EQ(grid.CellCentre({0, 0}, 2.0f).x, -3.0f);
}

}  // namespace
}  // namespace game::rules
