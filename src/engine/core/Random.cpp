#include "engine/core/Random.h"

namespace engine {

namespace {

constexpr uint64_t RotateLeft(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

uint64_t Random::Mix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

Random::Random(uint64_t seed) {
    // The first four splitmix64 outputs from the seed: never all zero, a state xoshiro could
    // not leave.
    for (uint64_t& word : s_) {
        word = Mix(seed);
        seed += 0x9E3779B97F4A7C15ull;
    }
}

uint64_t Random::Next() {
    const uint64_t result = RotateLeft(s_[1] * 5, 7) * 9;
    const uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = RotateLeft(s_[3], 45);
    return result;
}

uint64_t Random::Below(uint64_t n) {
    if (n <= 1) return 0;
    // Draws past the last whole multiple of n are drawn again, so no value is favoured.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % n;
    uint64_t x = Next();
    while (x >= limit) x = Next();
    return x % n;
}

int32_t Random::Range(int32_t lo, int32_t hi) {
    if (hi <= lo) return lo;
    const auto span = static_cast<uint64_t>(int64_t{hi} - int64_t{lo}) + 1;
    return static_cast<int32_t>(int64_t{lo} + static_cast<int64_t>(Below(span)));
}

double Random::Real() {
    return static_cast<double>(Next() >> 11) * 0x1.0p-53;
}

}  // namespace engine
