#include <gtest/gtest.h>

#include "frontends/common/SvgHeader.h"

namespace frontend {
namespace {

TEST(SvgHeaderTest, ReadsTheViewBoxAndTheSliceBorders) {
    const auto pill = SvgHeader::Parse(
        "<?xml version=\"1.0\"?>\n<!-- <svg is in a comment too> -->\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"200\" "
        "viewBox=\"0 0 200 100\" data-slice=\"50 0 50 0\">\n<rect/></svg>");
    ASSERT_TRUE(pill);
    EXPECT_EQ(pill->viewWidth, 200);
    EXPECT_EQ(pill->viewHeight, 100);
    EXPECT_EQ(pill->left, 50);
    EXPECT_EQ(pill->right, 50);
    EXPECT_EQ(pill->top, 0);
    EXPECT_TRUE(pill->sliced());
    EXPECT_FLOAT_EQ(pill->aspect(), 2.0f);

    struct Case {
        const char* text;
        bool parses;
        float width, height;
        bool sliced;
    };
    const Case cases[] = {
        {"<svg width='64' height='32'></svg>", true, 64, 32, false},
        {"<svg viewBox='0,0,10,20' data-slice='1 1 1 1'/>", true, 10, 20, true},
        // Borders that do not leave a middle are ignored, and so are negative ones.
        {"<svg viewBox='0 0 10 20' data-slice='5 0 5 0'/>", true, 10, 20, false},
        {"<svg viewBox='0 0 10 20' data-slice='-1 0 1 0'/>", true, 10, 20, false},
        {"<svg viewBox='0 0 10 20' data-slice='1 2 3'/>", true, 10, 20, false},
        {"<svgfoo viewBox='0 0 10 20'/>", false, 0, 0, false},
        {"<svg viewBox='0 0 0 20'/>", false, 0, 0, false},
        // A size beyond a float, or not a number, is no size to draw at.
        {"<svg viewBox='0 0 1e39 20'/>", false, 0, 0, false},
        {"<svg viewBox='0 0 10 inf'/>", false, 0, 0, false},
        {"<svg width='nan' height='20'/>", false, 0, 0, false},
        {"<svg viewBox='0 0 1e39 20' width='10' height='20'/>", true, 10, 20, false},
        {"not svg at all", false, 0, 0, false},
    };
    for (const Case& c : cases) {
        const auto h = SvgHeader::Parse(c.text);
        ASSERT_EQ(h.has_value(), c.parses) << c.text;
        if (!h) continue;
        EXPECT_EQ(h->viewWidth, c.width) << c.text;
        EXPECT_EQ(h->viewHeight, c.height) << c.text;
        EXPECT_EQ(h->sliced(), c.sliced) << c.text;
    }
}

TEST(SvgHeaderTest, ASlicedPillKeepsRoundEndsAtAnyWidth) {
    SvgHeader pill;
    pill.viewWidth = 200;
    pill.viewHeight = 100;
    pill.left = pill.right = 50;
    // 600 x 180 pixels: raster at the target height, caps of half the height each.
    const auto wide = pill.LayoutFor(600, 180, 0.5f);
    EXPECT_EQ(wide.rasterWidth, 360);
    EXPECT_EQ(wide.rasterHeight, 180);
    ASSERT_EQ(wide.patches.size(), 3u);
    EXPECT_FLOAT_EQ(wide.patches[0].target.w, 90);
    EXPECT_FLOAT_EQ(wide.patches[1].target.x, 90);
    EXPECT_FLOAT_EQ(wide.patches[1].target.w, 420);
    EXPECT_FLOAT_EQ(wide.patches[1].source.w, 180);
    EXPECT_FLOAT_EQ(wide.patches[2].target.x, 510);
    EXPECT_FLOAT_EQ(wide.patches[2].source.x, 270);
    // Square: two caps make a circle, nothing in between.
    const auto square = pill.LayoutFor(144, 144, 0.5f);
    ASSERT_EQ(square.patches.size(), 2u);
    EXPECT_FLOAT_EQ(square.patches[0].target.w + square.patches[1].target.w, 144);
    // Narrower than tall: the caps shrink to fit the width.
    const auto narrow = pill.LayoutFor(50, 100, 0.5f);
    EXPECT_EQ(narrow.rasterHeight, 50);
    EXPECT_FLOAT_EQ(narrow.patches[0].target.w, 25);
}

TEST(SvgHeaderTest, APanelKeepsItsCornersAtTheCanvasScale) {
    SvgHeader panel;
    panel.viewWidth = panel.viewHeight = 120;
    panel.left = panel.top = panel.right = panel.bottom = 40;
    const auto layout = panel.LayoutFor(450, 650, 0.5f);
    EXPECT_EQ(layout.rasterWidth, 60);
    ASSERT_EQ(layout.patches.size(), 9u);
    EXPECT_FLOAT_EQ(layout.patches[0].target.w, 20);  // a corner: 40 units at half a pixel each
    EXPECT_FLOAT_EQ(layout.patches[4].target.w, 410);
    EXPECT_FLOAT_EQ(layout.patches[4].target.h, 610);
    EXPECT_FLOAT_EQ(layout.patches[8].target.x + layout.patches[8].target.w, 450);
    // Too small for its corners: they shrink together.
    const auto tiny = panel.LayoutFor(40, 400, 1.0f);
    EXPECT_FLOAT_EQ(tiny.patches[0].target.w, 20);
    // Unsliced: one patch, the raster at the target size.
    const auto plain = SvgHeader{100, 100, 0, 0, 0, 0}.LayoutFor(33.4f, 20.0f, 1.0f);
    EXPECT_EQ(plain.rasterWidth, 33);
    ASSERT_EQ(plain.patches.size(), 1u);
    EXPECT_FLOAT_EQ(plain.patches[0].target.w, 33.4f);
    const SvgHeader square{100, 100};
    EXPECT_TRUE(square.LayoutFor(0, 10, 1).patches.empty());
}

}  // namespace
}  // namespace frontend
