#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

/// A small random source whose every draw is fixed by its seed alone: xoshiro256** seeded
/// through splitmix64, with its own integer range, real and shuffle. The standard library's
/// distributions and shuffle differ between implementations; these give the same numbers on
/// every compiler and in the browser build, so whatever is drawn from a seed (a board, say) is
/// the same everywhere.
class Random {
public:
    explicit Random(uint64_t seed);

    /// The next 64 random bits.
    uint64_t Next();
    /// A number in 0 .. n-1, every one equally likely (n > 0).
    uint64_t Below(uint64_t n);
    /// A number in lo .. hi, both included (lo <= hi).
    int32_t Range(int32_t lo, int32_t hi);
    /// A real in [0, 1): 53 random bits, exact in every IEEE double.
    double Real();
    /// True with probability `p` (a real draw below it; exact, so the same everywhere).
    bool Chance(double p) { return Real() < p; }

    /// Fisher-Yates with our own draw.
    template <class T>
    void Shuffle(std::vector<T>& items) {
        for (size_t i = items.size(); i > 1; --i) {
            std::swap(items[i - 1], items[static_cast<size_t>(Below(i))]);
        }
    }

    /// splitmix64's step: the mix used to seed the state, also a good mix of one seed into
    /// another.
    static uint64_t Mix(uint64_t x);

private:
    uint64_t s_[4];
};

}  // namespace engine
