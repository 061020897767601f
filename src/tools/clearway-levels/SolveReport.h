#pragma once

#include <cstddef>
#include <string>

#include "game/rules/LevelSolver.h"

namespace levels {

/// "states explored: N in S s (R states/s)".
std::string StatesLine(size_t states, double seconds);

/// Which bound a search that gave up met, as the tools print it: "the state bound of N (raise
/// --max-states)" or "the memory bound of N MiB".
std::string BoundMet(game::rules::LevelSolver::Bound bound, size_t maxStates, size_t maxBytes);

}  // namespace levels
