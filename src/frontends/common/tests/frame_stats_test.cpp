#include <gtest/gtest.h>

#include "frontends/common/FrameStats.h"

namespace frontend {
namespace {

TEST(FrameStatsTest, PercentilesAreNearestRank) {
    FrameStats stats;
    EXPECT_EQ(stats.Median(), 0.0);
    EXPECT_EQ(stats.Percentile(99), 0.0);
    // 1..100 in a scrambled order.
    for (int i = 0; i < 100; ++i) stats.Add((i * 37) % 100 + 1);
    EXPECT_EQ(stats.Median(), 50.0);
    EXPECT_EQ(stats.Percentile(99), 99.0);
    EXPECT_EQ(stats.Percentile(100), 100.0);
    EXPECT_EQ(stats.Percentile(0), 1.0);
    EXPECT_EQ(stats.Percentile(150), 100.0);

    // One slow frame in a hundred shows at p99 only when there are more than a hundred frames.
    FrameStats spiky;
    for (int i = 0; i < 199; ++i) spiky.Add(2.0);
    spiky.Add(40.0);
    EXPECT_EQ(spiky.Median(), 2.0);
    EXPECT_EQ(spiky.Percentile(99), 2.0);
    spiky.Add(40.0);
    spiky.Add(40.0);
    EXPECT_EQ(spiky.Percentile(99), 40.0);
    EXPECT_EQ(spiky.Summary(), "median 2.000 ms, p99 40.000 ms (202 frames)");
}

}  // namespace
}  // namespace frontend
