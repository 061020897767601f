#pragma once

#include <cstdint>
#include <string>

namespace engine {

// Decimal text of a 64-bit integer, for storing values (such as DateTime ticks) that do not fit
// the 32-bit ints of Settings.
std::string Int64ToString(int64_t value);

// Reads the whole of `text` as a decimal int64: an optional '-', then one or more digits, nothing
// else (no '+', no spaces). Returns false, leaving `*out` alone, on anything else or on a value
// out of range.
bool ParseInt64(const std::string& text, int64_t* out);

}  // namespace engine
