// What a level must hold to to be played: the first fault, worded for the log line that names it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/configs/LevelLimits.h"
#include "support/TestLevels.h"

namespace game {
namespace {

using clearway::testing::MakeLevel;

// Fault gives an empty string for a level that can be played, and otherwise the message of one
// fault. The whole message is compared, so a change of wording or of the order of checks has to be
// made here as well.
TEST(LevelLimits, TheFirstFaultOfALevelIsNamedWithItsPieceAndCell) {
    struct Case {
        const char* name;
        LevelData level;
        std::string fault;
    };
    LevelData manyTiles = MakeLevel(3, 3, 5, {{0, 0, 0}});
    // One tile is there already; resizing to 4096 + 1 adds equal entries up to 4097, the number
    // the message gives.
    manyTiles.tiles.resize(LevelLimits::kMaxLevelEntries + 1);
    LevelData longArms = MakeLevel(3, 3, 5, {{0, 0, 0}}, {}, {{1, 1, {}, 0}});
    // The limit holds for the arm values of a single rotator too, and the message names its cell.
    longArms.rotators[0].hands.resize(LevelLimits::kMaxLevelEntries + 1);
    // Both helpers take the level by value, so the shared level they start from stays unchanged
    // for the other cases.
    const auto withSolution = [](LevelData level, std::vector<NodeComponent> steps) {
        level.solution = std::move(steps);
        return level;
    };
    const auto withOffsets = [](LevelData level, float x, float y) {
        level.offsetX = x;
        level.offsetY = y;
        return level;
    };
    // The base for the solution and offset cases. Its rotator stands in the middle of a 3 x 3
    // board, where an arm of length 1 stays on the board whichever way it points.
    const LevelData fits = MakeLevel(3, 3, 5, {{0, 0, 0}}, {{1, 1}}, {{1, 1, {0, 1}, 0}});
    const float inf = std::numeric_limits<float>::infinity();
    // Arm values are read in pairs of direction and length, so {3, 1, 2} is one arm and a spare
    // value. {2, 2} from row 1 reaches row 3, one past the last row. The arm of 2147483647 would
    // overflow a 32-bit sum with its column, so its reach must be judged without such a sum.
    // Solution steps are counted from 1: (3, 1) is the second entry, hence step 2. Comparisons
    // with NaN are false, so a check asking only whether an offset is too small or too large would
    // let it pass.
    const Case cases[] = {
        {"Fits", fits, ""},
        {"NoMovesIsABudgetOfNone", MakeLevel(3, 3, 0, {{0, 0, 0}}), ""},
        {"AnOddLastArmValueIsIgnored", MakeLevel(3, 3, 5, {{0, 0, 0}}, {}, {{1, 1, {3, 1, 2}, 0}}),
         ""},
        {"ASawMaySitInARotatorsCell", MakeLevel(3, 3, 5, {{0, 0, 0}}, {{1, 1}}, {{1, 1, {}, 0}}),
         ""},
        {"OffsetsWithinRange", withOffsets(fits, -1.0e6f, 0.25f), ""},
        {"NoSide", MakeLevel(0, 5, 5, {{0, 0, 0}}),
         "the board is 0 x 5; each side must be 1 to 32"},
        {"TooWide", MakeLevel(33, 2, 5, {{0, 0, 0}}),
         "the board is 33 x 2; each side must be 1 to 32"},
        {"TooManyTiles", manyTiles, "4097 tiles, over the limit of 4096"},
        {"TooManyArmValues", longArms,
         "the rotator at (1, 1) has 4097 arm values, over the limit of 4096"},
        {"NegativeMoves", MakeLevel(3, 3, -1, {{0, 0, 0}}),
         "the level has -1 moves; a budget is 0 or more"},
        {"NoTile", MakeLevel(3, 3, 5, {}, {{1, 1}}), "the level has no tile"},
        // An entry off the grid builds nothing, so it is no tile either.
        {"OnlyATileOffTheBoard", MakeLevel(3, 3, 5, {{3, 0, 1}}), "the level has no tile"},
        {"TileDirection", MakeLevel(3, 3, 5, {{0, 0, 0}, {1, 0, 7}}),
         "the tile at (1, 0) has direction 7, not 0 to 3"},
        {"NegativeTileDirection", MakeLevel(3, 3, 5, {{0, 0, -1}}),
         "the tile at (0, 0) has direction -1, not 0 to 3"},
        {"TwoSawsInACell", MakeLevel(3, 3, 5, {{0, 0, 0}}, {{2, 2}, {2, 2}}),
         "the saw at (2, 2) shares its cell with another saw"},
        {"ASawOnATile", MakeLevel(3, 3, 5, {{0, 0, 0}}, {{0, 0}}),
         "the saw at (0, 0) shares its cell with a tile"},
        {"ARotatorUnderATile", MakeLevel(3, 3, 5, {{1, 1, 0}}, {}, {{1, 1, {}, 0}}),
         "the rotator at (1, 1) shares its cell with a tile"},
        {"TwoRotatorsInACell",
         MakeLevel(3, 3, 5, {{0, 0, 0}}, {}, {{1, 2, {}, 0}, {1, 2, {0, 1}, 0}}),
         "the rotator at (1, 2) shares its cell with another rotator"},
        // Tiles are checked before saws, whatever comes first in the file.
        {"TilesFirst", MakeLevel(3, 3, 5, {{0, 0, 0}, {0, 0, 1}}, {{9, 9}}),
         "the tile at (0, 0) shares its cell with another tile"},
        {"ArmDirection", MakeLevel(3, 3, 5, {{0, 0, 0}}, {}, {{1, 1, {4, 1}, 0}}),
         "the rotator at (1, 1) has an arm with direction 4, not 0 to 3"},
        {"ArmOfNoLength", MakeLevel(3, 3, 5, {{0, 0, 0}}, {}, {{1, 1, {2, 0}, 0}}),
         "the rotator at (1, 1) has an arm of length 0; an arm is at least one cell long"},
        {"ArmOfNegativeLength", MakeLevel(3, 3, 5, {{0, 0, 0}}, {}, {{1, 1, {2, -5}, 0}}),
         "the rotator at (1, 1) has an arm of length -5; an arm is at least one cell long"},
        // Left from the first column would wrap into the row above in a flat cell list.
        {"ArmPastTheLeftEdge", MakeLevel(3, 3, 5, {{2, 2, 0}}, {}, {{0, 1, {1, 1}, 0}}),
         "the rotator at (0, 1) has an arm that reaches past the board"},
        {"ArmPastTheBottom", MakeLevel(3, 3, 5, {{0, 0, 0}}, {}, {{1, 1, {2, 2}, 0}}),
         "the rotator at (1, 1) has an arm that reaches past the board"},
        {"HugeArm", MakeLevel(3, 3, 5, {{0, 0, 0}}, {}, {{1, 1, {3, 2147483647}, 0}}),
         "the rotator at (1, 1) has an arm that reaches past the board"},
        {"ArmTwice", MakeLevel(3, 3, 5, {{0, 0, 0}}, {}, {{1, 1, {0, 1, 0, 1}, 0}}),
         "the rotator at (1, 1) names direction 0 twice"},
        {"SolutionOffTheBoard", withSolution(fits, {{0, 0}, {3, 1}}),
         "solution step 2 at (3, 1) lies off the board"},
        {"NegativeSolutionStep", withSolution(fits, {{0, -1}}),
         "solution step 1 at (0, -1) lies off the board"},
        {"InfiniteOffset", withOffsets(fits, inf, 0.0f),
         "offsetX is inf, not a number from -1e+06 to 1e+06"},
        {"OffsetOutOfRange", withOffsets(fits, 0.0f, -2.0e6f),
         "offsetY is -2e+06, not a number from -1e+06 to 1e+06"},
        {"NotANumberOffset", withOffsets(fits, std::nanf(""), 0.0f),
         "offsetX is nan, not a number from -1e+06 to 1e+06"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LevelLimits::Fault(c.level), c.fault);
    }
}

// An entry off the grid is no fault: the board build ignores it. Each one is named once, and
// nothing else about it is looked at.
TEST(LevelLimits, EntriesOffTheGridAreIgnoredAndEachNamedOnce) {
    // Columns and rows run from 0 to 2, so (3, 0), (-1, 2) and (1, 5) are outside. The tile and
    // the rotator among them also carry a bad direction, and the arm a bad length; on the board
    // these would be faults. The third tile repeats the cell of the first.
    const LevelData level =
        MakeLevel(3, 3, 5, {{0, 0, 0}, {3, 0, 7}, {0, 0, 1}}, {{-1, 2}}, {{1, 5, {9, -1}, 0}});
    // The shared cell is a fault, and then nothing is named.
    std::vector<std::string> ignored;
    // The tile at (3, 0) stands before the repeated one in the list, yet it must not be reported:
    // the names are given only for a level without a fault.
    EXPECT_EQ(LevelLimits::Fault(level, &ignored),
              "the tile at (0, 0) shares its cell with another tile");
    EXPECT_TRUE(ignored.empty());

    LevelData playable = level;
    // Takes away the repeated tile at (0, 0). The first one stays, so the level still has a tile
    // on the board and can be played.
    playable.tiles.pop_back();
    EXPECT_EQ(LevelLimits::Fault(playable, &ignored), "");
    // The order is tiles, saws, rotators. Comparing the whole list also shows that no entry is
    // named twice and that the bad directions and the bad length add no line.
    EXPECT_EQ(ignored, (std::vector<std::string>{
                           "the tile at (3, 0) lies off the board; ignored",
                           "the saw at (-1, 2) lies off the board; ignored",
                           "the rotator at (1, 5) lies off the board; ignored",
                       }));
}

}  // namespace
}  // namespace game
