#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/configs/LevelData.h"
#include "game/rules/BoardNotation.h"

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

// A level written in the board notation, top row first; `hands` gives each rotator's record in
// cell order. A picture the notation refuses fails the test.
inline game::LevelData BoardLevel(const std::vector<std::string_view>& rows,
                                  const std::vector<std::vector<int32_t>>& hands = {},
                                  int32_t moves = 30) {
    game::LevelData level;
    std::string error;
    EXPECT_TRUE(game::rules::ParseLevel(rows, hands, moves, &level, &error)) << error;
    return level;
}

}  // namespace clearway::testing
