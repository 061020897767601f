// What a level must hold to to be played: the first fault, worded for the log line that names it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/configs/LevelLimits.h"
#include "support/TestLevels.h"

namespace game {
namespace {

using clearway::testing::MakeLevel;

TEST(LevelLimits, TheFirstFaultOfALevelIsNamedWithItsPieceAndCell) {
    struct Case {
        const char* name;
        LevelData level;
        std::string fault;
    };
    LevelData manyTiles = MakeLevel(3, 3, 5, {{0, 0, 0}});
    manyTiles.tiles.resize(LevelLimits::kMaxLevelEntries + 1);
    LevelData longArms = MakeLevel(3, 3, 5, {{0, 0, 0}}, {}, {{1, 1, {}, 0}});
    longArms.rotators[0].hands.resize(LevelLimits::kMaxLevelEntries + 1);
    const Case cases[] = {
        {"Fits", MakeLevel(3, 3, 5, {{0, 0, 0}}, {{1, 1}}, {{1, 1, {0, 1}, 0}}), ""},
        {"ASawMaySitInARotatorsOrATilesCell",
         MakeLevel(3, 3, 5, {{1, 1, 0}}, {{1, 1}}, {{1, 1, {}, 0}}), ""},
        {"NoSide", MakeLevel(0, 5, 5, {{0, 0, 0}}),
         "the board is 0 x 5; each side must be 1 to 32"},
        {"TooWide", MakeLevel(33, 2, 5, {{0, 0, 0}}),
         "the board is 33 x 2; each side must be 1 to 32"},
        {"TooManyTiles", manyTiles, "4097 tiles, over the limit of 4096"},
        {"TooManyArmValues", longArms,
         "the rotator at (1, 1) has 4097 arm values, over the limit of 4096"},
        {"NoTile", MakeLevel(3, 3, 5, {}, {{1, 1}}), "the level has no tile"},
        {"TileOffTheBoard", MakeLevel(3, 3, 5, {{0, 0, 0}, {3, 0, 1}}),
         "the tile at (3, 0) lies off the board"},
        {"TwoSawsInACell", MakeLevel(3, 3, 5, {{0, 0, 0}}, {{2, 2}, {2, 2}}),
         "the saw at (2, 2) shares its cell with another saw"},
        {"RotatorOffTheBoard", MakeLevel(3, 3, 5, {{0, 0, 0}}, {}, {{-1, 0, {}, 0}}),
         "the rotator at (-1, 0) lies off the board"},
        {"TwoRotatorsInACell",
         MakeLevel(3, 3, 5, {{0, 0, 0}}, {}, {{1, 2, {}, 0}, {1, 2, {0, 1}, 0}}),
         "the rotator at (1, 2) shares its cell with another rotator"},
        // Tiles are checked before saws, whatever comes first in the file.
        {"TilesFirst", MakeLevel(3, 3, 5, {{0, 0, 0}, {0, 0, 1}}, {{9, 9}}),
         "the tile at (0, 0) shares its cell with another tile"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LevelLimits::Fault(c.level), c.fault);
    }
}

}  // namespace
}  // namespace game
