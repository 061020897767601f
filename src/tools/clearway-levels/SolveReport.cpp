/*
 * Wording shared by the commands that run the solver, so that they report search effort and limits
 * alike.
 */
#include "SolveReport.h"

#include <cstdio>
#include <string>

namespace levels {

std::string StatesLine(size_t states, double seconds) {
    char text[160];
    // A clock that shows no time passed gives a rate of 0 instead of a division by zero.
    const double rate = seconds > 0 ? static_cast<double>(states) / seconds : 0.0;
    std::snprintf(text, sizeof text, "states explored: %zu in %.3f s (%.0f states/s)", states,
                  seconds, rate);
    return text;
}

std::string BoundMet(game::rules::LevelSolver::Bound bound, size_t maxStates, size_t maxBytes) {
    if (bound == game::rules::LevelSolver::Bound::kMemory) {
        // The shift by 20 turns bytes into whole MiB, rounding down: 1073741824 bytes prints as
        // 1024.
        return "the memory bound of " + std::to_string(maxBytes >> 20) + " MiB";
    }
    return "the state bound of " + std::to_string(maxStates) + " (raise --max-states)";
}

}  // namespace levels
