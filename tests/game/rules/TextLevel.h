#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "game/configs/LevelData.h"

namespace game::rules::testing {

// A level written as rows of space-separated cells, top row first: "." empty, "^ < v >" tiles,
// "S" a saw, "R" a rotator, combined for a cell holding several ("RS", ">S"). `hands` gives each
// rotator's record in cell order.
inline LevelData LevelFromRows(const std::vector<std::string_view>& rows,
                               const std::vector<std::vector<int32_t>>& hands = {},
                               int32_t moves = 9) {
    LevelData level;
    level.moves = moves;
    level.sizeHeight = static_cast<int32_t>(rows.size());
    size_t rotator = 0;
    for (int32_t y = 0; y < level.sizeHeight; ++y) {
        std::istringstream in{std::string(rows[static_cast<size_t>(y)])};
        int32_t x = 0;
        for (std::string token; in >> token; ++x) {
            for (char ch : token) {
                const size_t d = std::string_view("^<v>").find(ch);
                if (d != std::string_view::npos) {
                    level.tiles.push_back({x, y, static_cast<int32_t>(d)});
                } else if (ch == 'S') {
                    level.saws.push_back({x, y});
                } else if (ch == 'R') {
                    RotatorComponent r{x, y, {}, 0};
                    if (rotator < hands.size()) r.hands = hands[rotator];
                    ++rotator;
                    level.rotators.push_back(r);
                } else {
                    EXPECT_EQ(ch, '.') << "unknown cell character";
                }
            }
        }
        level.sizeWidth = x;
    }
    return level;
}

}  // namespace game::rules::testing
