#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "game/configs/LevelData.h"

namespace game {

/// What the readers of levels refuse before a board is built from one.
class LevelLimits {
public:
    /// Longest side of a level's board, in cells. A rotator's four arms then reach at most
    /// 4 x 31 = 124 cells, which keeps what each rotator still carries within the value board's
    /// 128-bit set per rotator and its entry numbers within a byte.
    static constexpr int32_t kMaxBoardSide = 32;
    /// Most entries in one list of a level (tiles, saws, rotators, arms, solution steps).
    static constexpr size_t kMaxLevelEntries = 4096;

    /// The limits every reader holds to (the catalogue too): a side outside 1 ..
    /// `kMaxBoardSide`, or a list longer than `kMaxLevelEntries`. Empty when within them, else the
    /// first fault, e.g. "the board is 0 x 5; each side must be 1 to 32".
    static std::string LimitFault(const LevelData& level);
    /// For a level file, which is a level to play: the limits, then no tile at all, a tile, saw
    /// or rotator off the grid, or two pieces of one kind in one cell. (The board builder skips
    /// entries off the grid, which the catalogue may hold.)
    static std::string Fault(const LevelData& level);
};

}  // namespace game
