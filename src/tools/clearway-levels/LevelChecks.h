#pragma once

#include <string>
#include <vector>

#include "game/configs/LevelData.h"
#include "game/rules/Grid.h"

namespace levels {

/// Longest side a shipped board may have. A tile leaving the board flies the cells ahead plus 8
/// at 0.1 s a cell; up to 12 cells a side every flight ends before the 2 s out-of-moves wait, so
/// a last tap that clears the board always wins (the value board's outcome) and never races it.
inline constexpr int32_t kMaxShippedSide = 12;

/// What makes a level file unfit to ship, even where the game would play it somehow: a board
/// outside 1 .. kMaxShippedSide cells a side, pieces off the grid or sharing a cell (a tile, a saw
/// or a rotator, two of a kind), directions outside 0 .. 3, rotator arms that are odd, repeated,
/// shorter than one cell or longer than the board, no tile at all, or no move. Empty when fit.
std::vector<std::string> LevelProblems(const game::LevelData& level);

/// "x,y" for a cell of `grid`.
std::string CellText(const game::rules::Grid& grid, int32_t cell);
/// The taps as "x,y x,y ...".
std::string TapsText(const game::rules::Grid& grid, const std::vector<int32_t>& taps);

}  // namespace levels
