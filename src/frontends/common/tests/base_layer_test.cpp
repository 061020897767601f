#include <gtest/gtest.h>

#include <vector>

#include "frontends/common/BaseLayer.h"

namespace frontend {
namespace {

// A frame of `n` items, keys 1..n, with the key of each item in `changed` made new.
std::vector<DrawnItem> Frame(size_t n, std::vector<size_t> changed = {}, uint64_t version = 1) {
    std::vector<DrawnItem> items;
    for (size_t k = 0; k < n; ++k) items.push_back({k + 1, {0, 0, 10, 10}});
    for (size_t k : changed) items[k].key = 1000 * version + k;
    return items;
}

// Runs frames where item `moving` (and everything listed) changes every frame, until the kept
// picture is made; returns the frame count it took and its plan.
struct Settled {
    int frames = 0;
    BaseLayer::Plan plan;
};
Settled Settle(BaseLayer& base, size_t n, size_t moving, int limit = 50) {
    Settled out;
    for (uint64_t v = 1; out.frames < limit; ++v) {
        ++out.frames;
        out.plan = base.Next(Frame(n, {moving}, v), Frame(n, {moving}, v + 1), true);
        if (out.plan.items > 0) return out;
    }
    return out;
}

TEST(BaseLayerTest, TheHeadIsKeptOnceItHasSettledThenCopiedUntilItChanges) {
    BaseLayer base;
    const Settled settled = Settle(base, 40, 20);
    EXPECT_EQ(settled.frames, BaseLayer::kSettleFrames);
    EXPECT_EQ(settled.plan.items, 20u);
    EXPECT_TRUE(settled.plan.rebuild);

    // Changes after the head leave it as it is, drawn no more.
    for (size_t changed : {20u, 39u, 25u}) {
        const BaseLayer::Plan plan = base.Next(Frame(40), Frame(40, {changed}), true);
        EXPECT_EQ(plan.items, 20u) << changed;
        EXPECT_FALSE(plan.rebuild) << changed;
    }
    // A frame drawing more items after the head keeps it too.
    EXPECT_EQ(base.Next(Frame(40), Frame(45), true).items, 20u);

    // A change inside it drops it at once; the shorter head settles again before it is kept.
    EXPECT_EQ(base.Next(Frame(40), Frame(40, {12}), true).items, 0u);
    EXPECT_EQ(base.items(), 0u);
    // (The frame that dropped it was the first of those.)
    const Settled again = Settle(base, 40, 12);
    EXPECT_EQ(again.frames, BaseLayer::kSettleFrames - 1);
    EXPECT_EQ(again.plan.items, 12u);
    EXPECT_TRUE(again.plan.rebuild);
}

TEST(BaseLayerTest, WhatIsNeverKept) {
    struct Case {
        const char* what;
        size_t items, moving;
    };
    const Case cases[] = {
        {"a head shorter than the least worth keeping", 40, BaseLayer::kMinItems - 1},
        {"a list changing from its first item", 40, 0},
    };
    for (const Case& c : cases) {
        BaseLayer base;
        EXPECT_EQ(Settle(base, c.items, c.moving).plan.items, 0u) << c.what;
    }

    // A new canvas drops a kept picture, and nothing is kept while canvases keep changing.
    BaseLayer base;
    ASSERT_GT(Settle(base, 40, 20).plan.items, 0u);
    EXPECT_EQ(base.Next(Frame(40), Frame(40, {30}), false).items, 0u);
    for (int k = 0; k < 3 * BaseLayer::kSettleFrames; ++k) {
        EXPECT_EQ(base.Next(Frame(40), Frame(40, {30}), false).items, 0u);
    }
}

TEST(BaseLayerTest, TheKeptHeadIsTheShortestOfTheFramesItSettledOver) {
    BaseLayer base;
    // The first change moves between items 15 and 11: only the first 11 stayed the same
    // throughout.
    const size_t firsts[] = {15, 11, 14, 13, 15, 12};
    BaseLayer::Plan plan;
    for (size_t k = 0; k < std::size(firsts); ++k) {
        plan = base.Next(Frame(40, {}, k), Frame(40, {firsts[k]}, k + 1), true);
    }
    EXPECT_EQ(plan.items, 11u);
    EXPECT_TRUE(plan.rebuild);

    // A change shorter than the least worth keeping restarts the settling.
    BaseLayer restarted;
    for (int k = 0; k < BaseLayer::kSettleFrames - 1; ++k) {
        EXPECT_EQ(restarted.Next(Frame(40), Frame(40, {30}), true).items, 0u);
    }
    EXPECT_EQ(restarted.Next(Frame(40), Frame(40, {2}), true).items, 0u);
    EXPECT_EQ(restarted.Next(Frame(40), Frame(40, {30}), true).items, 0u);
}

}  // namespace
}  // namespace frontend
