#pragma once

#include <array>
#include <cstdint>

#include "game/rules/CellOccupancy.h"
#include "game/rules/Direction.h"
#include "game/rules/Grid.h"

namespace game::rules {

/// The cells whose tiles a booster breaks, in breaking order.
struct BoosterTargets {
    std::array<int32_t, 5> cells{};
    int32_t count = 0;
};

/// The hammer breaks the chosen tile alone: its own cell.
inline BoosterTargets HammerTargets(int32_t cell) {
    BoosterTargets targets;
    targets.cells[targets.count++] = cell;
    return targets;
}

/// The bomb breaks the tiles in the four cells beside the bombed one, in the order up, down,
/// left, right, and then the bombed tile itself, last. A neighbour must lie on the grid by row and
/// column (a bomb in the last column never reaches the first cell of the next row) and must hold
/// a tile; diagonal cells, saws and rotators are never touched. The bombed cell is always listed,
/// since the bombed tile is the one tapped.
template <CellOccupancy Board>
BoosterTargets BombTargets(const Grid& grid, int32_t cell, const Board& board) {
    BoosterTargets targets;
    for (const int32_t d : {kUp, kDown, kLeft, kRight}) {
        const int32_t neighbor = grid.Neighbor(cell, d);
        if (neighbor != kNoCell && board.HasTile(neighbor))
            targets.cells[targets.count++] = neighbor;
    }
    targets.cells[targets.count++] = cell;
    return targets;
}

}  // namespace game::rules
