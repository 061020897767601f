#pragma once

#include <cstdint>
#include <vector>

#include "game/configs/NodeComponent.h"
#include "game/configs/RotatorComponent.h"
#include "game/configs/TileComponent.h"

namespace game {

/// Everything known about one level before it is played. Read-only while playing: the board
/// generator copies the counters out of it, so a replay starts again from the record.
///
/// `walls`, `bombs`, `locks`, `offsetX` and `offsetY` are part of the stored layout only; nothing
/// fills or reads them. `solution` is kept for the level tools.
struct LevelData {
    int32_t sizeWidth = 0;
    int32_t sizeHeight = 0;
    std::vector<NodeComponent> solution;
    std::vector<TileComponent> tiles;
    std::vector<NodeComponent> saws;
    std::vector<NodeComponent> walls;
    std::vector<NodeComponent> bombs;
    std::vector<TileComponent> locks;
    std::vector<RotatorComponent> rotators;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    int32_t moves = 0;

    friend bool operator==(const LevelData&, const LevelData&) = default;
};

}  // namespace game
