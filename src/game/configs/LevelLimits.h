#pragma once

#include <string>

#include "game/configs/LevelData.h"

namespace game {

/// What the readers of levels refuse before a board is built from one.
class LevelLimits {
public:
    /// The limits every reader holds to (the catalogue too): a side outside 1 ..
    /// `engine::InputLimits::kMaxBoardSide`, or a list longer than
    /// `engine::InputLimits::kMaxLevelEntries`. Empty when within them, else the first fault,
    /// e.g. "the board is 0 x 5; each side must be 1 to 32".
    static std::string LimitFault(const LevelData& level);
    /// For a level file, which is a level to play: the limits, then no tile at all, a tile, saw
    /// or rotator off the grid, or two pieces of one kind in one cell. (The board builder skips
    /// entries off the grid, which the catalogue may hold.)
    static std::string Fault(const LevelData& level);
};

}  // namespace game
