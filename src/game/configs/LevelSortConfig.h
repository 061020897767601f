#pragma once

#include <vector>

#include "game/configs/LevelData.h"

namespace game {

/// The level catalogue: entry i is played at `GameManager::levelIndex` i, in this order.
struct LevelSortConfig {
    std::vector<LevelData> levelDataList;

    friend bool operator==(const LevelSortConfig&, const LevelSortConfig&) = default;
};

}  // namespace game
