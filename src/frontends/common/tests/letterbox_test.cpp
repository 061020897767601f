#include "frontends/common/Letterbox.h"

#include <gtest/gtest.h>

namespace frontend {
namespace {

TEST(LetterboxTest, TheLargestCentredPortraitRectangleFitsAndTallScreensAreUsedWhole) {
    struct Case {
        int w, h;
        Letterbox::Viewport expected;
    };
    const Case cases[] = {
        {540, 960, {0, 0, 540, 960}},     // exactly 9:16
        {1080, 960, {270, 0, 540, 960}},  // too wide: bars left and right
        {540, 1200, {0, 0, 540, 1200}},   // a tall phone (9:20) is used whole
        {390, 844, {0, 0, 390, 844}},
        {540, 1400, {0, 40, 540, 1320}},   // taller than 9:22: bars above and below
        {1081, 1921, {0, 0, 1081, 1921}},  // a pixel off either way stays whole
        {1, 1, {0, 0, 1, 1}},
        {0, 960, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const Letterbox::Viewport v = Letterbox::Fit(c.w, c.h);
        EXPECT_EQ(v, c.expected) << c.w << "x" << c.h << " gave " << v.x << "," << v.y << " "
                                 << v.width << "x" << v.height;
        EXPECT_LE(v.x + v.width, c.w);
        EXPECT_LE(v.y + v.height, c.h);
    }
}

TEST(LetterboxTest, PointerPointsBecomeViewportPixelsOnAHighDpiWindow) {
    // A 600 x 400-point window drawn at twice the pixels: the viewport is 450 x 800 pixels,
    // 375 pixels in from the left.
    const Letterbox box({600, 400}, {1200, 800});
    EXPECT_EQ(box.viewport(), (Letterbox::Viewport{375, 0, 450, 800}));
    EXPECT_EQ(box.pixelRatio(), (engine::Vec2{2, 2}));
    EXPECT_EQ(box.viewportSize(), (engine::Vec2{450, 800}));
    EXPECT_EQ(box.WindowToViewport({300, 200}), (engine::Vec2{225, 400}));  // the centre
    EXPECT_EQ(box.WindowToViewport({187.5f, 0}), (engine::Vec2{0, 0}));
    // In the side bars: outside the viewport, so nothing is hit there.
    EXPECT_LT(box.WindowToViewport({10, 200}).x, 0.0f);
    EXPECT_GT(box.WindowToViewport({590, 200}).x, 450.0f);
    // Touch positions come normalised to the window.
    EXPECT_EQ(box.NormalizedToViewport({0.5f, 0.5f}), (engine::Vec2{225, 400}));
}

}  // namespace
}  // namespace frontend
