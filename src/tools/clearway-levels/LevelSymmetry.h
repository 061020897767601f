#pragma once

#include <string>

#include "game/configs/LevelData.h"

namespace levels {

/// The level turned a quarter clockwise (`quarterTurns` times) and then, when `mirror`, flipped
/// left to right: cells, tile directions and rotator arms move with the picture. The solution
/// and the budget are kept as they are.
game::LevelData TransformLevel(const game::LevelData& level, int quarterTurns, bool mirror);

/// A text naming the board's picture alone (size, tiles, saws, rotators and their arms, in a
/// fixed order), the same for all eight turned and mirrored versions of one board and different
/// for different boards.
std::string CanonicalBoardKey(const game::LevelData& level);

}  // namespace levels
