#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontends/common/DirtyRegion.h"

namespace frontend {
namespace {

const PixelBox kCanvas{0, 0, 1000, 1000};

DrawnItem Item(uint64_t key, int x0, int y0, int x1, int y1) {
    return {key, {x0, y0, x1, y1}};
}

// Every item of `after` but the first (the background) lies wholly inside one box of `r`, and
// the boxes do not overlap.
void ExpectEveryChangeWhollyInsideBoxesApart(const DirtyRegion& r,
                                             const std::vector<DrawnItem>& after) {
    for (size_t i = 1; i < after.size(); ++i) {
        EXPECT_TRUE(r.Touches(after[i].box)) << i;
        bool inside = false;
        for (const PixelBox& b : r.boxes)
            inside = inside || b.Intersection(after[i].box) == after[i].box;
        EXPECT_TRUE(inside) << "change " << i << " not wholly covered";
    }
    for (size_t i = 0; i < r.boxes.size(); ++i) {
        for (size_t j = i + 1; j < r.boxes.size(); ++j)
            EXPECT_FALSE(r.boxes[i].Intersects(r.boxes[j]));
    }
}

TEST(DirtyRegionTest, OnlyTheBoxesOfItemsGoneOrNewAreDrawnAgain) {
    const DrawnItem back = Item(1, 0, 0, 1000, 1000);
    const DrawnItem a = Item(2, 10, 10, 20, 20), b = Item(3, 500, 500, 520, 520);
    const DrawnItem aMoved = Item(4, 30, 10, 40, 20), c = Item(5, 800, 800, 810, 810);
    struct Case {
        const char* what;
        std::vector<DrawnItem> before, after;
        std::vector<PixelBox> boxes;
    };
    const Case cases[] = {
        {"the same frame", {back, a, b}, {back, a, b}, {}},
        {"an item moved: where it was and where it is",
         {back, a, b},
         {back, aMoved, b},
         {{10, 10, 20, 20}, {30, 10, 40, 20}}},
        {"an item gone", {back, a, b}, {back, b}, {{10, 10, 20, 20}}},
        {"an item new, on top", {back, a, b}, {back, a, b, c}, {{800, 800, 810, 810}}},
        {"an item new, underneath", {back, a, b}, {back, c, a, b}, {{800, 800, 810, 810}}},
        // A copy of an item still there is still a change: it is drawn once more.
        {"a second copy", {back, a}, {back, a, a}, {{10, 10, 20, 20}}},
        {"a copy gone", {back, a, a}, {back, a}, {{10, 10, 20, 20}}},
        {"overlapping changes become one box",
         {back, Item(6, 0, 0, 10, 10)},
         {back, Item(7, 5, 5, 15, 15)},
         {{0, 0, 15, 15}}},
        {"boxes are held to the canvas",
         {back},
         {back, Item(8, -50, 990, 20, 1200)},
         {{0, 990, 20, 1000}}},
        {"an item wholly off the canvas changes nothing",
         {back},
         {back, Item(9, 2000, 0, 2010, 5)},
         {}},
    };
    for (const Case& c2 : cases) {
        const DirtyRegion r = DirtyRegion::Between(c2.before, c2.after, kCanvas);
        EXPECT_FALSE(r.full) << c2.what;
        EXPECT_EQ(r.boxes, c2.boxes) << c2.what;
        EXPECT_EQ(r.nothing(), c2.boxes.empty()) << c2.what;
    }
}

TEST(DirtyRegionTest, ReorderedItemsAChangedBackgroundOrMostOfTheCanvasDrawEverything) {
    const DrawnItem back = Item(1, 0, 0, 1000, 1000);
    const DrawnItem a = Item(2, 10, 10, 20, 20), b = Item(3, 15, 15, 25, 25);
    // The two overlap: swapped, their shared pixels show the other one.
    EXPECT_TRUE(DirtyRegion::Between({back, a, b}, {back, b, a}, kCanvas).full);
    EXPECT_TRUE(DirtyRegion::Between({back, a}, {Item(10, 0, 0, 1000, 1000), a}, kCanvas).full);
    EXPECT_TRUE(DirtyRegion::Between({back}, {back, Item(11, 0, 0, 1000, 700)}, kCanvas).full);
    EXPECT_FALSE(DirtyRegion::Between({back}, {back, Item(11, 0, 0, 1000, 500)}, kCanvas).full);
}

TEST(DirtyRegionTest, ManyChangesMergeIntoFewBoxesThatStillCoverThemAll) {
    std::vector<DrawnItem> before{Item(1, 0, 0, 1000, 1000)}, after = before;
    for (int i = 0; i < 20; ++i) {
        // Ten changes down the left edge, ten down the right.
        const int x = i % 2 ? 900 : 50, y = 40 * i;
        after.push_back(Item(100 + static_cast<uint64_t>(i), x, y, x + 20, y + 20));
    }
    const DirtyRegion r = DirtyRegion::Between(before, after, kCanvas, 4);
    ASSERT_FALSE(r.full);
    EXPECT_LE(r.boxes.size(), 4u);
    ExpectEveryChangeWhollyInsideBoxesApart(r, after);
    // Merging keeps the left and right columns apart: the middle of the canvas is not drawn.
    EXPECT_FALSE(r.Touches({400, 0, 600, 1000}));
}

TEST(DirtyRegionTest, ABurstOfManySmallChangesStaysWhereItIs) {
    // Three hundred sparks over the top quarter of the canvas, one change at the bottom.
    std::vector<DrawnItem> before{Item(1, 0, 0, 1000, 1000)}, after = before;
    for (int i = 0; i < 300; ++i) {
        const int x = (i * 37) % 980, y = (i * 53) % 230;
        after.push_back(Item(100 + static_cast<uint64_t>(i), x, y, x + 8, y + 8));
    }
    after.push_back(Item(9, 500, 900, 520, 920));
    const DirtyRegion r = DirtyRegion::Between(before, after, kCanvas, 16);
    ASSERT_FALSE(r.full);
    EXPECT_LE(r.boxes.size(), 16u);
    ExpectEveryChangeWhollyInsideBoxesApart(r, after);
    // The middle, with nothing changed, is left alone.
    EXPECT_FALSE(r.Touches({0, 300, 1000, 850}));
}

TEST(DirtyRegionTest, BoxesAroundShapesTakeEveryPixelTheyTouch) {
    EXPECT_EQ(PixelBox::Around(10.2f, 5.9f, 20.0f, 7.1f, 0), (PixelBox{10, 5, 20, 8}));
    EXPECT_EQ(PixelBox::Around(20.0f, 7.1f, 10.2f, 5.9f, 2), (PixelBox{8, 3, 22, 10}));
    EXPECT_EQ(PixelBox::Around(-3.5f, 0, -1.0f, 0, 0), (PixelBox{-4, 0, -1, 0}));
    EXPECT_TRUE(PixelBox::Around(-3.5f, 0, -1.0f, 0, 0).empty());
    // Stray coordinates give a huge box, not undefined arithmetic.
    const PixelBox huge = PixelBox::Around(-1e30f, 0, 1e30f, 1, 0);
    EXPECT_TRUE(huge.Intersects(kCanvas));
}

TEST(DirtyRegionTest, KeysTellApartWhatDrawsDifferently) {
    auto key = [](const std::vector<float>& v, const std::string& s) {
        KeyHash h;
        h.Add(v.data(), v.size() * sizeof(float));
        h.Add(s.data(), s.size());
        return h.value();
    };
    EXPECT_EQ(key({1, 2, 3}, "PLAY"), key({1, 2, 3}, "PLAY"));
    EXPECT_NE(key({1, 2, 3}, "PLAY"), key({1, 2, 3.0001f}, "PLAY"));
    EXPECT_NE(key({1, 2, 3}, "PLAY"), key({1, 2, 3}, "PLAY!"));
    EXPECT_NE(key({1, 2, 3}, ""), key({1, 3, 2}, ""));
}

}  // namespace
}  // namespace frontend
