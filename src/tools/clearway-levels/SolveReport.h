#pragma once

#include <cstddef>
#include <string>

namespace levels {

/// "states explored: N in S s (R states/s)".
std::string StatesLine(size_t states, double seconds);

}  // namespace levels
