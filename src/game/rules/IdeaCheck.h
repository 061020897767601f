#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/configs/LevelData.h"
#include "game/rules/LevelIdea.h"
#include "game/rules/LevelSolver.h"

namespace game::rules {

/// Whether `level` shows `idea` along `line` (cells tapped, in order, a line that clears it):
/// the tap the idea is about really comes on that line, and where the idea says a tap must
/// not come first (saws used late), the solver proves that tap loses. `*why` says what is
/// missing when it does not.
bool IdeaShows(const game::LevelData& level, LevelIdea idea, const std::vector<int32_t>& line,
               const LevelSolver::Limits& limits, std::string* why);

}  // namespace game::rules
