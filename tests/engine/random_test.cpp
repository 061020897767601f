#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <vector>

using engine::Random;

namespace {

// What is drawn from a seed must be the same on every compiler and in the browser build: these
// figures were taken once and must never change, or every board drawn from a seed changes.
TEST(Random, ASeedDrawsTheSameNumbersEverywhere) {
    // splitmix64's first output from a zero state, a published figure.
    EXPECT_EQ(Random::Mix(0), 0xE220A8397B1DCDAFull);
    Random a(2027);
    Random b(2027);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.Next(), b.Next());
    Random pinned(1);
    const std::vector<uint64_t> first{pinned.Next(), pinned.Next(), pinned.Next()};
    EXPECT_EQ(first, (std::vector<uint64_t>{0xB3F2AF6D0FC710C5ull, 0x853B559647364CEAull,
                                            0x92F89756082A4514ull}));
    Random other(2);
    EXPECT_NE(Random(1).Next(), other.Next());
}

TEST(Random, RangesRealsAndShufflesStayInsideAndReachEveryValue) {
    struct Case {
        int32_t lo, hi;
    };
    for (const Case c : {Case{0, 0}, Case{0, 1}, Case{-3, 3}, Case{5, 12}, Case{-1, 0}}) {
        Random rng(77);
        std::vector<int32_t> seen(static_cast<size_t>(c.hi - c.lo + 1), 0);
        for (int i = 0; i < 2000; ++i) {
            const int32_t v = rng.Range(c.lo, c.hi);
            ASSERT_GE(v, c.lo);
            ASSERT_LE(v, c.hi);
            ++seen[static_cast<size_t>(v - c.lo)];
        }
        for (const int32_t count : seen) EXPECT_GT(count, 0) << c.lo << ".." << c.hi;
    }
    Random wide(5);
    for (int i = 0; i < 1000; ++i) {
        const int32_t v = wide.Range(INT32_MIN, INT32_MAX);
        (void)v;  // the whole range: no overflow (the sanitizer build checks)
        const double r = wide.Real();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
    }
    EXPECT_FALSE(wide.Chance(0.0));
    EXPECT_TRUE(wide.Chance(1.0));
    EXPECT_EQ(wide.Below(1), 0u);

    // A shuffle is a permutation, the same for the same seed, and moves things.
    std::vector<int> items(20);
    std::iota(items.begin(), items.end(), 0);
    std::vector<int> once = items;
    std::vector<int> again = items;
    Random s1(9);
    Random s2(9);
    s1.Shuffle(once);
    s2.Shuffle(again);
    EXPECT_EQ(once, again);
    EXPECT_NE(once, items);
    std::sort(once.begin(), once.end());
    EXPECT_EQ(once, items);
}

}  // namespace
