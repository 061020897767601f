#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "game/configs/LevelData.h"
#include "game/managers/LevelParser.h"
#include "game/rules/ValueBoard.h"

namespace bench_support {

// The shipped levels as value boards, in level order, up to the first missing file.
inline std::vector<game::rules::ValueBoard> ShippedBoards() {
    std::vector<game::rules::ValueBoard> boards;
    for (int32_t n = 1; n <= game::LevelParser::kMaxLevelFiles; ++n) {
        const std::string path =
            std::string(CLEARWAY_SOURCE_DIR) + "/" + game::LevelParser::LevelFilePath(n);
        if (!std::filesystem::exists(path)) break;
        game::LevelData level;
        std::string error;
        if (game::LevelParser::ReadLevelFile(path, &level, &error)) {
            boards.push_back(game::rules::ValueBoard::FromLevel(level));
        }
    }
    return boards;
}

}  // namespace bench_support
