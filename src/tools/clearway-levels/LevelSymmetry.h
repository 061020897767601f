#pragma once

#include <string>

#include "game/configs/LevelData.h"

namespace levels {

/// A text naming the board's picture alone (its cells in the board notation, then the rotators'
/// arms), the same for all eight turned and mirrored versions of one board and different for
/// different boards. It is read off the value board the level builds, so entries the board
/// leaves out (off the grid, arm nodes past the edge) do not count.
std::string CanonicalBoardKey(const game::LevelData& level);

}  // namespace levels
