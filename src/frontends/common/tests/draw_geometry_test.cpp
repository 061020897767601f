#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIDrawItem.h"
#include "frontends/common/DrawGeometry.h"

namespace frontend {
namespace {

using engine::Color;
using engine::Vec2;

void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what << " x";
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what << " y";
}

TEST(DrawGeometryTest, RasterSizesRoundUpToAShortLadder) {
    struct Case {
        float pixels;
        int expected;
    };
    const Case cases[] = {
        {0.0f, 1},
        {-5.0f, 1},
        {std::numeric_limits<float>::quiet_NaN(), 1},
        {0.3f, 1},
        {16.0f, 16},
        {16.005f, 16},  // a hair over a whole pixel is not rounded up
        {16.2f, 17},
        {31.0f, 31},
        {32.0f, 32},
        {33.0f, 34},
        {100.0f, 100},
        {101.0f, 104},
        {1e7f, kMaxRaster},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QuantizeSize(c.pixels), c.expected) << c.pixels;
    }
    // Never smaller than the size, at most one step (1/16 of an octave) above it, never shrinking
    // as the size grows: a wobbling size lands on few rasters and is never drawn upscaled.
    int last = 0;
    for (float p = 1.0f; p < 5000.0f; p += 0.37f) {
        const int q = QuantizeSize(p);
        EXPECT_GE(q, last) << p;
        EXPECT_LE(q, kMaxRaster) << p;
        if (p <= kMaxRaster) {
            EXPECT_GE(static_cast<float>(q), p - 0.01f) << p;
            EXPECT_LE(static_cast<float>(q), std::ceil(p) * (1.0f + 1.0f / 16.0f)) << p;
        }
        last = q;
    }
}

// A half-size screen under the 1080 x 1920 reference canvas: half a screen pixel a canvas unit,
// canvas y up, screen y down.
TEST(DrawGeometryTest, CanvasFrameMapsTheTurnedRectangleOntoScreenPixels) {
    engine::Engine eng;
    eng.SetScreenSize({540, 960});
    auto* canvas = eng.scene().CreateObject("Canvas")->AddComponent<engine::Canvas>();
    const engine::Rect rect(100, 200, 300, 50);
    const Vec2 pivot = rect.center();
    const float scale = canvas->ScaleFactor();
    ASSERT_FLOAT_EQ(scale, 0.5f);
    const Vec2 size{rect.width * scale, rect.height * scale};
    auto screen = [](float x, float y) { return Vec2{x * 0.5f, (1920.0f - y) * 0.5f}; };

    // Upright: the top-left corner in screen pixels, local axes along the screen's.
    const Frame upright = CanvasFrame(*canvas, rect, pivot, 0.0f);
    ExpectNear(upright.At(0, 0), screen(100, 250), "upright top left");
    ExpectNear(upright.At(size.x, size.y), screen(400, 200), "upright bottom right");

    // A quarter turn counter-clockwise about the centre (250, 225): the rectangle's top-left
    // corner goes to (225, 75) and its bottom-right to (275, 375) on the canvas, and its top edge
    // now runs up the screen.
    const Frame turned = CanvasFrame(*canvas, rect, pivot, 90.0f);
    ExpectNear(turned.At(0, 0), screen(225, 75), "turned top left");
    ExpectNear(turned.At(size.x, 0), screen(225, 375), "turned top right");
    ExpectNear(turned.At(size.x, size.y), screen(275, 375), "turned bottom right");
    ExpectNear(turned.ux, {0, -1}, "turned right axis");
}

TEST(DrawGeometryTest, ClipAreaKeepsOnlyThePartInsideTheTarget) {
    struct Case {
        LocalRect clip;
        LocalRect expected;
        bool empty;
    };
    const Vec2 size{100, 40};
    const Case cases[] = {
        {{0, 0, 100, 40}, {0, 0, 100, 40}, false},       // the whole target
        {{-20, -10, 200, 100}, {0, 0, 100, 40}, false},  // larger on every side
        {{25, 30, 50, 20}, {25, 30, 50, 10}, false},     // over the bottom edge
        {{-10, 0, 30, 40}, {0, 0, 20, 40}, false},       // over the left edge
        {{120, 0, 10, 40}, {}, true},                    // right of the target
        {{0, 10, 100, 0}, {}, true},                     // no height (an empty fill)
    };
    for (const Case& c : cases) {
        const LocalRect a = ClipArea(size, c.clip);
        if (c.empty) {
            EXPECT_TRUE(a.w <= 0 || a.h <= 0) << c.clip.x << "," << c.clip.y;
            continue;
        }
        EXPECT_FLOAT_EQ(a.x, c.expected.x);
        EXPECT_FLOAT_EQ(a.y, c.expected.y);
        EXPECT_FLOAT_EQ(a.w, c.expected.w);
        EXPECT_FLOAT_EQ(a.h, c.expected.h);
    }
}

TEST(DrawGeometryTest, APatchIsCutToTheVisibleArea) {
    const SvgHeader::Patch patch{{0, 0, 8, 8}, {10, 10, 20, 20}};
    PatchPart part;
    ASSERT_TRUE(ClipToPatch(patch, {0, 15, 100, 100}, part));
    EXPECT_FLOAT_EQ(part.x0, 10);
    EXPECT_FLOAT_EQ(part.y0, 15);
    EXPECT_FLOAT_EQ(part.x1, 30);
    EXPECT_FLOAT_EQ(part.y1, 30);
    EXPECT_FLOAT_EQ(part.rect().h, 15);

    EXPECT_FALSE(ClipToPatch(patch, {30, 0, 10, 100}, part)) << "touching at an edge only";
    EXPECT_FALSE(ClipToPatch(patch, {0, 0, 5, 5}, part)) << "apart";
    EXPECT_FALSE(ClipToPatch({{0, 0, 8, 8}, {10, 10, 0, 20}}, {0, 0, 100, 100}, part))
        << "a patch of no width";
}

TEST(DrawGeometryTest, SpriteLayoutStretchesOneRasterUnlessTheFileIsSliced) {
    SvgHeader plain;
    plain.viewWidth = 64;
    plain.viewHeight = 32;
    const SvgHeader::Layout one = SpriteLayout(plain, {100.5f, 33}, 2.0f);
    EXPECT_EQ(one.rasterWidth, QuantizeSize(100.5f));
    EXPECT_EQ(one.rasterHeight, QuantizeSize(33));
    ASSERT_EQ(one.patches.size(), 1u);
    // The whole raster over the whole target, whatever the rounding added.
    EXPECT_FLOAT_EQ(one.patches[0].source.w, static_cast<float>(one.rasterWidth));
    EXPECT_FLOAT_EQ(one.patches[0].source.h, static_cast<float>(one.rasterHeight));
    EXPECT_FLOAT_EQ(one.patches[0].target.w, 100.5f);
    EXPECT_FLOAT_EQ(one.patches[0].target.h, 33.0f);

    SvgHeader pill = plain;
    pill.left = pill.right = 16;
    const SvgHeader::Layout sliced = SpriteLayout(pill, {300, 40}, 1.0f);
    const SvgHeader::Layout own = pill.LayoutFor(300, 40, 1.0f);
    EXPECT_GT(sliced.patches.size(), 1u);
    EXPECT_EQ(sliced.rasterWidth, own.rasterWidth);
    EXPECT_EQ(sliced.rasterHeight, own.rasterHeight);
    EXPECT_EQ(sliced.patches.size(), own.patches.size());
}

TEST(DrawGeometryTest, FitAspectCentresTheSpriteAlongTheFramesAxes) {
    // A square sprite in a wide target: centred sideways, along the frame's right axis.
    Frame upright;
    upright.origin = {10, 20};
    Vec2 size{200, 100};
    FitAspect(1.0f, upright, size);
    ExpectNear(upright.origin, {60, 20}, "upright origin");
    ExpectNear(size, {100, 100}, "upright size");

    // A wide sprite in a tall target on a frame turned a quarter: the margin runs along the
    // frame's down axis, which points left on screen.
    Frame turned;
    turned.origin = {500, 500};
    turned.ux = {0, -1};
    turned.uy = {-1, 0};
    Vec2 tall{100, 300};
    FitAspect(2.0f, turned, tall);
    ExpectNear(tall, {100, 50}, "turned size");
    ExpectNear(turned.origin, {375, 500}, "turned origin");
}

TEST(DrawGeometryTest, FillsBecomeClipsWithYDown) {
    engine::Engine eng;
    auto* image = eng.scene().CreateObject("Bar")->AddComponent<engine::Image>();
    image->SetFillAmount(0.25f);
    const Vec2 size{200, 80};
    struct Case {
        engine::FillMethod method;
        int origin;
        LocalRect expected;
    };
    const Case cases[] = {
        {engine::FillMethod::Horizontal, 0, {0, 0, 50, 80}},    // from the left
        {engine::FillMethod::Horizontal, 1, {150, 0, 50, 80}},  // from the right
        {engine::FillMethod::Vertical, 0, {0, 60, 200, 20}},    // from the bottom
        {engine::FillMethod::Vertical, 1, {0, 0, 200, 20}},     // from the top
    };
    for (const Case& c : cases) {
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        const LocalRect clip = FillClip(*image, size);
        EXPECT_FLOAT_EQ(clip.x, c.expected.x) << static_cast<int>(c.method) << "/" << c.origin;
        EXPECT_FLOAT_EQ(clip.y, c.expected.y) << static_cast<int>(c.method) << "/" << c.origin;
        EXPECT_FLOAT_EQ(clip.w, c.expected.w) << static_cast<int>(c.method) << "/" << c.origin;
        EXPECT_FLOAT_EQ(clip.h, c.expected.h) << static_cast<int>(c.method) << "/" << c.origin;
    }
}

TEST(DrawGeometryTest, UiItemsArePlacedInScreenPixelsUnlessNothingShows) {
    engine::Engine eng;
    eng.SetScreenSize({540, 960});
    auto* canvas = eng.scene().CreateObject("Canvas")->AddComponent<engine::Canvas>();
    auto* image = eng.scene().CreateObject("Panel")->AddComponent<engine::Image>();
    image->color = {1, 1, 1, 0.8f};
    engine::UIDrawItem item;
    item.graphic = image;
    item.image = image;
    item.canvas = canvas;
    item.drawRect = engine::Rect(100, 200, 300, 50);
    item.pivot = item.drawRect.center();
    item.alpha = 0.5f;

    ItemPlacement placed;
    ASSERT_TRUE(PlaceUiItem(item, placed));
    EXPECT_FLOAT_EQ(placed.scale, 0.5f);
    ExpectNear(placed.size, {150, 25}, "size in screen pixels");
    ExpectNear(placed.frame.origin, {50, 835}, "top-left corner");
    EXPECT_FLOAT_EQ(placed.color.a, 0.4f) << "the canvas-group alpha is multiplied in";

    item.alpha = 0.0f;
    EXPECT_FALSE(PlaceUiItem(item, placed)) << "a hidden group";
    item.alpha = 1.0f;
    eng.SetScreenSize({0, 0});
    EXPECT_FALSE(PlaceUiItem(item, placed)) << "no screen";
    eng.SetScreenSize({540, 960});
    item.canvas = nullptr;
    EXPECT_FALSE(PlaceUiItem(item, placed)) << "no canvas";
}

TEST(DrawGeometryTest, PlaceImageFitsTintsAndClipsInTheFittedSize) {
    engine::Engine eng;
    engine::GameObject* obj = eng.scene().CreateObject("Meter");
    auto* image = obj->AddComponent<engine::Image>();
    auto* button = obj->AddComponent<engine::Button>();
    button->targetGraphic = image;
    button->interactable = false;
    image->sprite = "meter";
    image->preserveAspect = true;
    image->fillMethod = engine::FillMethod::Vertical;
    image->SetFillAmount(0.5f);
    SvgHeader square;
    square.viewWidth = square.viewHeight = 10;
    Frame frame;
    frame.origin = {0, 100};

    // The fill's clip is cut from the fitted square, not from the wide target.
    const ImagePlacement at = PlaceImage(*image, frame, {300, 100}, {1, 0, 0, 1}, &square);
    EXPECT_FALSE(at.radial);
    ExpectNear(at.frame.origin, {100, 100}, "fitted origin");
    ExpectNear(at.size, {100, 100}, "fitted size");
    EXPECT_FLOAT_EQ(at.clip.y, 50);
    EXPECT_FLOAT_EQ(at.clip.h, 50);
    EXPECT_EQ(at.color, (Color{0.78f, 0, 0, 0.5f})) << "tinted as a disabled button";

    // No header (the sprite is missing): stretched over the whole target.
    image->fillMethod = engine::FillMethod::None;
    const ImagePlacement stretched = PlaceImage(*image, frame, {300, 100}, {1, 1, 1, 1}, nullptr);
    ExpectNear(stretched.size, {300, 100}, "stretched size");
    EXPECT_FLOAT_EQ(stretched.clip.w, 300);

    image->fillMethod = engine::FillMethod::Radial360;
    EXPECT_TRUE(PlaceImage(*image, frame, {300, 100}, {1, 1, 1, 1}, &square).radial);
}

TEST(DrawGeometryTest, RadialRimRunsAlongTheEdgeFromItsOrigin) {
    const Vec2 size{100, 50};
    struct Case {
        float amount;
        int origin;
        bool clockwise;
        Vec2 first, last;
    };
    const Case cases[] = {
        {0.25f, 0, true, {50, 50}, {0, 25}},     // bottom, a quarter clockwise ends on the left
        {0.25f, 0, false, {50, 50}, {100, 25}},  // the other way ends on the right
        {0.5f, 1, true, {100, 25}, {0, 25}},     // right, half way round
        {0.25f, -2, true, {50, 0}, {100, 25}},   // origins wrap: -2 is the top
        {3.0f, 3, true, {0, 25}, {0, 25}},       // more than a turn draws one full turn
    };
    for (const Case& c : cases) {
        const std::vector<Vec2> rim = RadialRim(size, c.amount, c.origin, c.clockwise);
        ASSERT_GE(rim.size(), 3u);
        ExpectNear(rim.front(), c.first, "first");
        ExpectNear(rim.back(), c.last, "last");
        for (const Vec2& p : rim) {
            const bool onEdge = std::abs(p.x) < 1e-3f || std::abs(p.x - size.x) < 1e-3f ||
                                std::abs(p.y) < 1e-3f || std::abs(p.y - size.y) < 1e-3f;
            EXPECT_TRUE(onEdge) << p.x << "," << p.y;
        }
    }
}

TEST(DrawGeometryTest, WorldQuadsAndTextFrames) {
    WorldDrawList::Quad quad;
    quad.corners = {Vec2{10, 10}, {50, 10}, {50, 30}, {10, 30}};
    quad.pixelSize = {40, 20};
    Frame f;
    ASSERT_TRUE(QuadFrame(quad, f));
    ExpectNear(f.At(40, 0), quad.corners[1], "right corner");
    ExpectNear(f.At(40, 20), quad.corners[2], "far corner");
    quad.pixelSize = {40, 0.2f};
    EXPECT_FALSE(QuadFrame(quad, f)) << "too thin to draw";

    Frame text;
    text.origin = {10.4f, 20.6f};
    ExpectNear(SnapUpright(text).origin, {10, 21}, "upright text on whole pixels");
    text.ux = {0.6f, 0.8f};
    text.uy = {-0.8f, 0.6f};
    ExpectNear(SnapUpright(text).origin, {10.4f, 20.6f}, "turned text stays put");
}

TEST(DrawGeometryTest, ButtonsTintOnlyTheirOwnTargetGraphic) {
    engine::Engine eng;
    engine::GameObject* obj = eng.scene().CreateObject("Button");
    auto* image = obj->AddComponent<engine::Image>();
    auto* button = obj->AddComponent<engine::Button>();
    auto* loose = eng.scene().CreateObject("Picture")->AddComponent<engine::Image>();

    EXPECT_EQ(ButtonTint(image), Color::White()) << "not yet the button's target";
    button->targetGraphic = image;
    EXPECT_EQ(ButtonTint(image), Color::White()) << "idle";
    button->interactable = false;
    EXPECT_EQ(ButtonTint(image), (Color{0.78f, 0.78f, 0.78f, 0.5f})) << "not interactable";
    EXPECT_EQ(ButtonTint(loose), Color::White()) << "an image with no button";

    const Color grey = PlaceholderColor({1, 1, 1, 0.5f});
    EXPECT_FLOAT_EQ(grey.a, 0.425f);
    EXPECT_FLOAT_EQ(grey.r, kPlaceholderGrey.r);
}

}  // namespace
}  // namespace frontend
