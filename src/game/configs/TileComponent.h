#pragma once

#include <cstdint>

namespace game {

/// One tile of a level record: its cell and its direction code (0 up, 1 left, 2 down, 3 right).
struct TileComponent {
    int32_t posX = 0;
    int32_t posY = 0;
    int32_t tileValue = 0;

    friend bool operator==(const TileComponent&, const TileComponent&) = default;
};

}  // namespace game
