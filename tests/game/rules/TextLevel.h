#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/configs/LevelData.h"
#include "game/rules/BoardNotation.h"

namespace game::rules::testing {

// A level written in the board notation, top row first. `hands` gives each rotator's record in
// cell order.
inline LevelData LevelFromRows(const std::vector<std::string_view>& rows,
                               const std::vector<std::vector<int32_t>>& hands = {},
                               int32_t moves = 9) {
    LevelData level;
    std::string error;
    EXPECT_TRUE(ParseLevel(rows, hands, moves, &level, &error)) << error;
    return level;
}

}  // namespace game::rules::testing
