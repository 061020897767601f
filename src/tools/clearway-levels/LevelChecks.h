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

/// What makes a level unfit to ship, short of what the solver finds: first whatever
/// `game::LevelLimits::Fault` refuses (every reader's test of a playable level, so a level file
/// read at all passes it), then the rules for the shipped set beyond playing: a board of at most
/// kMaxShippedSide cells a side, no rotator with an unpaired last arm value (the game ignores it;
/// in a shipped file it is a slip), and at least one move. Empty when fit.
std::vector<std::string> LevelProblems(const game::LevelData& level);

/// "x,y" for a cell of `grid`.
std::string CellText(const game::rules::Grid& grid, int32_t cell);
/// The taps as "x,y x,y ...".
std::string TapsText(const game::rules::Grid& grid, const std::vector<int32_t>& taps);

}  // namespace levels
