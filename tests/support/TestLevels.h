#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "game/configs/LevelData.h"

namespace clearway::testing {

// A small level record for a test: size, move budget and pieces; every other list stays empty.
inline game::LevelData MakeLevel(int32_t width, int32_t height, int32_t moves,
                                 std::vector<game::TileComponent> tiles = {},
                                 std::vector<game::NodeComponent> saws = {},
                                 std::vector<game::RotatorComponent> rotators = {}) {
    game::LevelData level;
    level.sizeWidth = width;
    level.sizeHeight = height;
    level.moves = moves;
    level.tiles = std::move(tiles);
    level.saws = std::move(saws);
    level.rotators = std::move(rotators);
    return level;
}

}  // namespace clearway::testing
