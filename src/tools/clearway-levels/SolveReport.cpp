/*
 * Formats the line on search effort that solve and verify print.
 */
#include "SolveReport.h"

#include <cstdio>

namespace levels {

std::string StatesLine(size_t states, double seconds) {
    char text[160];
    // A duration of zero gives rate 0 instead of a division by zero.
    const double rate = seconds > 0 ? static_cast<double>(states) / seconds : 0.0;
    std::snprintf(text, sizeof text, "states explored: %zu in %.3f s (%.0f states/s)", states,
                  seconds, rate);
    return text;
}

}  // namespace levels
