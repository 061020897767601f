#pragma once

#include <cstdint>
#include <limits>

namespace engine {

// 32-bit counter arithmetic that stops at the ends of the range instead of wrapping: stored
// counters come from outside and may already sit at a limit.
constexpr int32_t SaturatingAdd(int32_t a, int32_t b) {
    const int64_t sum = int64_t{a} + int64_t{b};
    if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(sum);
}

constexpr int32_t SaturatingSub(int32_t a, int32_t b) {
    const int64_t difference = int64_t{a} - int64_t{b};
    if (difference > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (difference < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(difference);
}

constexpr int32_t SaturatingMul(int32_t a, int32_t b) {
    const int64_t product = int64_t{a} * int64_t{b};
    if (product > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (product < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(product);
}

}  // namespace engine
