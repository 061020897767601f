/*
 * Checks where widgets land on a canvas, how the canvas maps to the screen, and what the UI system
 * then draws and hits. Most tests build a fresh UIWorld, lay out a few objects and compare
 * computed rects with numbers worked out by hand on its 1080 by 1920 canvas. Canvas coordinates
 * grow upwards from the bottom-left corner, while screen points and the fixture's placement
 * helpers measure down from the top, so an expected y is usually 1920 less the top offset less the
 * height. The later tests read the collected draw list, which carries each graphic's rect, alpha,
 * rotation and pivot, and check that hit testing agrees with it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "ui_fixture.h"

using namespace ui_test;

namespace {

// Each case applies one layout to a new widget directly under the canvas. The centred default
// shows the arithmetic: the anchors meet at (540, 960), and a 200 by 100 size about a centred
// pivot starts at 540 - 100 = 440 and 960 - 50 = 910.
TEST(UIRectTest, LayoutsUnderTheCanvas) {
    struct Case {
        const char* name;
        std::function<void(RectTransform&)> layout;
        // Bottom-left corner, then width and height, in canvas units.
        Rect expected;
    };
    const Case cases[] = {
        {"centred, the defaults",
         [](RectTransform& rt) {
             rt.sizeDelta = {200, 100};
         },
         {440, 910, 200, 100}},
        {"centred and moved",
         [](RectTransform& rt) {
             rt.sizeDelta = {200, 100};
             rt.SetAnchoredPosition({100, -50});
         },
         {540, 860, 200, 100}},
        {"stretched over the canvas",
         [](RectTransform& rt) {
             rt.SetAnchors({0, 0}, {1, 1});
             // The size delta is added to the span between the anchors, so it has to be zeroed for
             // an exact fit. Left at its default of 100 by 100, the widget would come out 1180
             // wide.
             rt.sizeDelta = {0, 0};
         },
         {0, 0, 1080, 1920}},
        {"stretched, less a negative size delta",
         [](RectTransform& rt) {
             rt.SetAnchors({0, 0}, {1, 1});
             // 1080 - 80 = 1000 wide and 1920 - 200 = 1720 high; the centred pivot splits the loss
             // evenly, which gives the 40 and 100 margins.
             rt.sizeDelta = {-80, -200};
         },
         {40, 100, 1000, 1720}},
        {"top-left corner, pivot top-left",
         [](RectTransform& rt) {
             // The arguments are anchor, offset, size and pivot. The pivot lands at (0 + 24, 1920
             // - 24) = (24, 1896), and as it is the widget's top-left corner, the rect starts 144
             // lower, at 1752.
             rt.Place({0, 1}, {24, -24}, {144, 144}, {0, 1});
         },
         {24, 1752, 144, 144}},
        {"bottom-right corner, pivot bottom-right",
         [](RectTransform& rt) {
             rt.Place({1, 0}, {-10, 10}, {100, 50}, {1, 0});
         },
         {970, 10, 100, 50}},
        {"top strip, pivot at its top",
         [](RectTransform& rt) {
             rt.SetAnchors({0, 1}, {1, 1});
             rt.pivot = {0.5f, 1};
             // With both anchors on the top edge the vertical span is zero, so 200 is the full
             // height, while -80 still trims the stretched width. The pivot at the top hangs the
             // strip down from 1920 to 1720.
             rt.sizeDelta = {-80, 200};
         },
         {40, 1720, 1000, 200}},
        {"middle half across, pivot on the left",
         [](RectTransform& rt) {
             // The anchors span 270 to 810 across, which is the width of 540. A pivot of 0 across
             // takes the left end of that span as its reference, so the offset of 10 starts the
             // rect at 280.
             rt.SetAnchors({0.25f, 0.5f}, {0.75f, 0.5f});
             rt.pivot = {0, 0.5f};
             rt.sizeDelta = {0, 100};
             rt.SetAnchoredPosition({10, 0});
         },
         {280, 910, 540, 100}},
        {"scaled 2 about a bottom-left pivot",
         [](RectTransform& rt) {
             rt.pivot = {0, 0};
             // The pivot stays at the canvas centre and the default 100 by 100 size doubles away
             // from it, up and to the right.
             rt.transform().SetLocalScale({2, 2, 1});
         },
         {540, 960, 200, 200}},
        {"scaled 0.5 about the centre",
         [](RectTransform& rt) {
             rt.sizeDelta = {200, 200};
             rt.transform().SetLocalScale({0.5f, 0.5f, 1});
         },
         {490, 910, 100, 100}},
        {"mirrored about a left pivot",
         [](RectTransform& rt) {
             rt.pivot = {0, 0.5f};
             // A negative scale flips the widget to the other side of its pivot at x = 540, so it
             // covers 440 to 540. The rect is still reported with a positive width.
             rt.transform().SetLocalScale({-1, 1, 1});
         },
         {440, 910, 100, 100}},
        {"size delta below zero collapses the width",
         [](RectTransform& rt) {
             // Both anchors sit on one point, so the width would be 0 - 50. It is held at 0
             // instead of turning into a negative rect.
             rt.sizeDelta = {-50, 100};
         },
         {540, 910, 0, 100}},
        {"board zone from the art guide",
         [](RectTransform& rt) { rt.SetTopLeft(40, 300, 1000, 1180); },
         {40, 440, 1000, 1180}},
        {"the same zone as margins",
         [](RectTransform& rt) { rt.Stretch(40, 300, 40, 440); },
         {40, 440, 1000, 1180}},
        {"margins with an off-centre pivot",
         [](RectTransform& rt) {
             // Margins have to give the same rect whatever the pivot is: 1080 - 40 - 40 = 1000
             // wide, 1920 - 300 - 440 = 1180 high, starting at (40, 440).
             rt.pivot = {0.2f, 0.9f};
             rt.Stretch(40, 300, 40, 440);
         },
         {40, 440, 1000, 1180}},
        {"Stretch() fills the parent",
         [](RectTransform& rt) {
             // Leaves anchors, offset and size set to something else first, so the case fails if
             // Stretch() does not reset them all.
             rt.SetTopLeft(1, 2, 3, 4);
             rt.Stretch();
         },
         {0, 0, 1080, 1920}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIWorld w;
        GameObject* obj = w.scene.CreateObject("Widget", w.canvas->gameObject());
        RectTransform* rt = RectTransform::Add(obj);
        c.layout(*rt);
        EXPECT_EQ(rt->GetCanvas(), w.canvas);
        ExpectRectNear(rt->GetCanvasRect(), c.expected);
    }
}

// Follows a panel, a badge in its corner and a fill inside the badge, to show that a child's
// offset and size are scaled by its ancestors while a widget's own scale leaves its pivot where it
// is.
TEST(UIRectTest, ChainCarriesPositionsAndScalesAboutEachPivot) {
    UIWorld w;
    GameObject* panel = w.scene.CreateObject("Panel", w.canvas->gameObject());
    RectTransform* panelRt = RectTransform::Add(panel);
    panelRt->sizeDelta = {400, 400};
    panel->transform().SetLocalScale({0.5f, 0.5f, 1});
    ExpectRectNear(panelRt->GetCanvasRect(), {440, 860, 200, 200});

    // Top-right corner of the panel, 10 units in: 10 units shrink to 5 under the panel's scale.
    GameObject* badge = w.scene.CreateObject("Badge", panel);
    RectTransform* badgeRt = RectTransform::Add(badge);
    // The scaled panel's top-right corner is at (640, 1060). The offset of -10 becomes -5, which
    // puts the badge's pivot at (635, 1055), and its 100 units become 50, so it starts at (585,
    // 1005).
    badgeRt->Place({1, 1}, {-10, -10}, {100, 100}, {1, 1});
    ExpectRectNear(badgeRt->GetCanvasRect(), {585, 1005, 50, 50});

    // Scaling the badge keeps its pivot (its top-right corner) in place.
    badge->transform().SetLocalScale({2, 2, 1});
    // The scales multiply: 100 * 0.5 * 2 = 100 units, measured back from the unmoved pivot at
    // (635, 1055).
    ExpectRectNear(badgeRt->GetCanvasRect(), {535, 955, 100, 100});

    GameObject* fill = w.scene.CreateObject("Fill", badge);
    RectTransform::Add(fill)->Stretch();
    ExpectRectNear(fill->GetComponent<RectTransform>()->GetCanvasRect(), {535, 955, 100, 100});

    // Moving the panel's local position, as a tween does, moves the whole subtree.
    panel->transform().SetLocalPosition({100, 0, 0});
    // The panel's position is in its parent's units, so its own scale of 0.5 does not shrink the
    // move: the panel and the fill both shift by the full 100.
    ExpectRectNear(panelRt->GetCanvasRect(), {540, 860, 200, 200});
    ExpectRectNear(fill->GetComponent<RectTransform>()->GetCanvasRect(), {635, 955, 100, 100});
}

// A rect needs an unbroken run of RectTransforms up to a canvas. One object here has a plain
// parent in between and the other has no canvas above it; both must report no canvas and an empty
// rect, and stay out of drawing and hit testing.
TEST(UIRectTest, BrokenChainHasNoRectAndIsNeitherDrawnNorHit) {
    UIWorld w;
    GameObject* plain = w.scene.CreateObject("Plain", w.canvas->gameObject());  // no RectTransform
    GameObject* orphan = w.scene.CreateObject("Orphan", plain);
    RectTransform::Add(orphan)->Stretch();
    orphan->AddComponent<Image>();
    GameObject* loose = w.scene.CreateObject("Loose");  // no canvas at all
    RectTransform::Add(loose)->Stretch();
    loose->AddComponent<Image>();

    for (GameObject* obj : {orphan, loose}) {
        SCOPED_TRACE(obj->name());
        auto* rt = obj->GetComponent<RectTransform>();
        EXPECT_EQ(rt->GetCanvas(), nullptr);
        EXPECT_EQ(rt->GetCanvasRect(), Rect{});
        EXPECT_EQ(obj->GetComponent<Image>()->GetCanvasRect(), Rect{});
    }
    EXPECT_TRUE(UISystem::CollectDrawList(w.scene).empty());
    EXPECT_EQ(w.engine.ui().HitTest({540, 960}), nullptr);
    EXPECT_EQ(w.engine.ui().HitTest({0, 0}), nullptr)
        << "an empty rect at the origin holds nothing";
}

TEST(UIRectTest, CanvasObjectCoversItsCanvasWhateverItsOwnLayout) {
    UIWorld w;
    RectTransform* rt = RectTransform::Add(w.canvas->gameObject());
    // Neither this placement nor the scale of 3 below may show in the result, because the canvas's
    // size comes from the screen mapping and not from its object's layout.
    rt->SetTopLeft(100, 100, 10, 10);
    w.canvas->gameObject()->transform().SetLocalScale({3, 3, 1});
    ExpectRectNear(rt->GetCanvasRect(), {0, 0, 1080, 1920});

    // A canvas inside another canvas's tree owns what is below it, at its own resolution.
    GameObject* inner = w.scene.CreateObject("Inner", w.canvas->gameObject());
    auto* innerCanvas = inner->AddComponent<Canvas>();
    innerCanvas->referenceResolution = {720, 1280};
    GameObject* child = w.scene.CreateObject("Child", inner);
    RectTransform::Add(child)->Stretch();
    EXPECT_EQ(child->GetComponent<RectTransform>()->GetCanvas(), innerCanvas);
    ExpectRectNear(child->GetComponent<RectTransform>()->GetCanvasRect(), {0, 0, 720, 1280});
}

// The scale is the smaller of the two screen-to-reference ratios, and what is left over is split
// into equal bars. On a 1000 by 1000 screen it is 1000 / 1920, the canvas is 562.5 pixels wide and
// each side bar is (1000 - 562.5) / 2 = 218.75.
TEST(UICanvasTest, ScreenMapsOntoTheCanvasFittedAndCentred) {
    struct Case {
        const char* name;
        Vec2 reference;
        Vec2 screen;
        float scale;
        Vec2 canvasTopLeftOnScreen;
        // A growing canvas takes up spare height instead of leaving bars: at 390 by 844 the scale
        // is 390 / 1080 and the height becomes 844 * 1080 / 390, about 2337. Spare width is not
        // taken up, so a wide screen still gets side bars.
        bool growTall = false;
        Vec2 size{0, 0};  // the canvas's size when it differs from the reference
    };
    const Case cases[] = {
        {"the reference screen", {1080, 1920}, {1080, 1920}, 1.0f, {0, 0}},
        {"half size", {1080, 1920}, {540, 960}, 0.5f, {0, 0}},
        {"square: bars left and right", {1080, 1920}, {1000, 1000}, 1000.0f / 1920, {218.75f, 0}},
        {"landscape window", {1080, 1920}, {1920, 1080}, 0.5625f, {656.25f, 0}},
        {"tall phone: bars above and below", {1080, 1920}, {1080, 2400}, 1.0f, {0, 240}},
        {"smaller reference scaled up", {720, 1280}, {1080, 1920}, 1.5f, {0, 0}},
        {"tall phone, growing canvas",
         {1080, 1920},
         {1080, 2400},
         1.0f,
         {0, 0},
         true,
         {1080, 2400}},
        {"tall phone at a third, growing",
         {1080, 1920},
         {390, 844},
         390.0f / 1080,
         {0, 0},
         true,
         {1080, 1080.0f * 844 / 390}},
        {"growing canvas on a wide screen keeps its bars",
         {1080, 1920},
         {1920, 1080},
         0.5625f,
         {656.25f, 0},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIWorld w;
        w.canvas->referenceResolution = c.reference;
        w.canvas->growTall = c.growTall;
        w.engine.SetScreenSize(c.screen);
        const Canvas& canvas = *w.canvas;
        // A zero width in the table means the canvas keeps its reference size.
        const Vec2 size = c.size.x > 0 ? c.size : c.reference;
        EXPECT_NEAR(canvas.size().x, size.x, 1e-3f);
        EXPECT_NEAR(canvas.size().y, size.y, 1e-2f);
        EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-5f);
        // The overload that is handed a screen size must agree with the one that uses the engine's
        // current screen.
        EXPECT_NEAR(canvas.ScaleFactor(c.screen), c.scale, 1e-5f);

        const Vec2 topLeft = canvas.ScreenToCanvas(c.canvasTopLeftOnScreen);
        EXPECT_NEAR(topLeft.x, 0, 1e-3f);
        // The top of the screen image is the canvas's full height, since the y axis turns over
        // between the two.
        EXPECT_NEAR(topLeft.y, size.y, 1e-2f);
        const Vec2 bottomRight = canvas.ScreenToCanvas(c.canvasTopLeftOnScreen + size * c.scale);
        EXPECT_NEAR(bottomRight.x, size.x, 1e-2f);
        EXPECT_NEAR(bottomRight.y, 0, 1e-2f);
        const Vec2 middle = canvas.ScreenToCanvas(c.screen * 0.5f);
        EXPECT_NEAR(middle.x, size.x * 0.5f, 1e-2f);
        EXPECT_NEAR(middle.y, size.y * 0.5f, 1e-2f);

        // On the square and landscape screens this point lies in the left bar, so the round trip
        // also shows that points outside the canvas are converted without being clamped to it.
        const Vec2 point{123.5f, 456.25f};
        const Vec2 back = canvas.CanvasToScreen(canvas.ScreenToCanvas(point));
        EXPECT_NEAR(back.x, point.x, 1e-3f);
        EXPECT_NEAR(back.y, point.y, 1e-3f);
        const Vec2 onScreen = canvas.CanvasToScreen({0, size.y});
        EXPECT_NEAR(onScreen.x, c.canvasTopLeftOnScreen.x, 1e-3f);
        EXPECT_NEAR(onScreen.y, c.canvasTopLeftOnScreen.y, 1e-3f);
    }
}

// On a canvas grown for a tall screen each widget keeps its distance from the edge it holds to.
TEST(UICanvasTest, WidgetsHoldToTheirEdgeOfAGrownCanvas) {
    struct Case {
        const char* name;
        RectTransform::Edge edge;
        // The screen is 2400 - 1920 = 480 taller than the design. A widget held to the top does
        // not move, one held to the middle moves by half of that, and one held to the bottom by
        // all of it.
        float screenTop;  // of a widget at 1600 from the top, 100 high, on a 1080 x 2400 screen
    };
    const Case cases[] = {
        {"top", RectTransform::Edge::Top, 1600},
        {"middle", RectTransform::Edge::Middle, 1600 + 240},
        {"bottom", RectTransform::Edge::Bottom, 1600 + 480},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIWorld w;
        w.canvas->growTall = true;
        GameObject* obj = w.scene.CreateObject("Bar", w.canvas->gameObject());
        auto* rect = RectTransform::Add(obj);
        // The 1920 is the design height that the top offset of 1600 is measured against.
        rect->SetTopLeft(40, 1600, 1000, 100, 1920, c.edge);
        obj->AddComponent<Image>();
        // At the design height every edge gives the same place.
        EXPECT_TRUE(w.engine.ui().IsPointerOverUI({540, 1650}));
        // The layout is not set again after the resize, so the widget has to follow the new canvas
        // height through its anchors alone. The scale stays 1 here, so the probes below, 2 units
        // either side of the top and bottom edges, are also canvas units.
        w.engine.SetScreenSize({1080, 2400});
        EXPECT_TRUE(w.engine.ui().IsPointerOverUI({540, c.screenTop + 2}));
        EXPECT_TRUE(w.engine.ui().IsPointerOverUI({540, c.screenTop + 98}));
        EXPECT_FALSE(w.engine.ui().IsPointerOverUI({540, c.screenTop - 2}));
        EXPECT_FALSE(w.engine.ui().IsPointerOverUI({540, c.screenTop + 102}));
    }
}

TEST(UICanvasTest, EmptyScreenHitsNothing) {
    UIWorld w;
    w.AddImage("Full", nullptr, 0, 0, 1080, 1920);
    ASSERT_TRUE(w.engine.ui().IsPointerOverUI({0, 0}));
    w.engine.SetScreenSize({0, 0});
    EXPECT_EQ(w.canvas->ScaleFactor(), 0.0f);
    // A scale of zero leaves no canvas point to map to. The result is NaN, for which ordered
    // comparisons are false, so even the full-screen image that was hit a moment ago no longer
    // holds the point.
    EXPECT_TRUE(std::isnan(w.canvas->ScreenToCanvas({0, 0}).x));
    EXPECT_FALSE(w.engine.ui().IsPointerOverUI({0, 0}));
}

TEST(UIImageTest, FillAmountClampsToZeroToOne) {
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float in, out;
    } cases[] = {{-0.5f, 0}, {0, 0},   {0.3f, 0.3f}, {1, 1},
                 {7, 1},     {inf, 1}, {-inf, 0},    {std::numeric_limits<float>::quiet_NaN(), 0}};
    Engine engine;
    auto* image = engine.scene().CreateObject("Bar")->AddComponent<Image>();
    EXPECT_EQ(image->fillAmount(), 1.0f);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        // Starts from a value that no bad input should produce. Without it the NaN case would
        // follow one that ends at 0, and would pass even if the call were ignored.
        image->SetFillAmount(0.5f);
        image->SetFillAmount(c.in);
        EXPECT_FLOAT_EQ(image->fillAmount(), c.out);
    }
}

// A quarter fill of the 400 by 50 bar keeps 100 units across or 12.5 units up. The origin picks
// the end it grows from: from the right it starts at 100 + 400 - 100 = 400, from the top at 200 +
// 50 - 12.5 = 237.5. A radial fill leaves the rect whole.
TEST(UIImageTest, FilledRectAndFitAspect) {
    const Rect bar{100, 200, 400, 50};
    struct Case {
        const char* name;
        FillMethod method;
        int origin;
        Rect expected;
    };
    const Case cases[] = {
        {"no fill", FillMethod::None, 0, bar},
        {"from the left", FillMethod::Horizontal, 0, {100, 200, 100, 50}},
        {"from the right", FillMethod::Horizontal, 1, {400, 200, 100, 50}},
        {"from the bottom", FillMethod::Vertical, 0, {100, 200, 400, 12.5f}},
        {"from the top", FillMethod::Vertical, 1, {100, 237.5f, 400, 12.5f}},
        {"radial: cut by the front end", FillMethod::Radial360, 2, bar},
    };
    Engine engine;
    auto* image = engine.scene().CreateObject("Bar")->AddComponent<Image>();
    image->SetFillAmount(0.25f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        ExpectRectNear(image->FilledRect(bar), c.expected);
    }

    const Rect box{0, 0, 400, 200};
    // The aspect is width over height, and the largest such rect is centred in the box. An aspect
    // of 1 is limited by the height of 200, and 4 by the width, giving 400 / 4 = 100 high. An
    // aspect of 0 gives no shape to fit, so the box comes back unchanged.
    ExpectRectNear(Image::FitAspect(box, 1), {100, 0, 200, 200});
    ExpectRectNear(Image::FitAspect(box, 4), {0, 50, 400, 100});
    ExpectRectNear(Image::FitAspect(box, 2), box);
    ExpectRectNear(Image::FitAspect(box, 0), box);
}

std::vector<std::string> Names(const std::vector<UIDrawItem>& items) {
    std::vector<std::string> names;
    for (const UIDrawItem& item : items) names.push_back(item.graphic->gameObject()->name());
    return names;
}

// Returns the first match, or nullptr when there is none. The pointer leads into the caller's
// vector, so it is valid only while that vector lives and is not changed.
const UIDrawItem* FindItem(const std::vector<UIDrawItem>& items, const std::string& name) {
    for (const UIDrawItem& item : items) {
        if (item.graphic->gameObject()->name() == name) return &item;
    }
    return nullptr;
}

// Canvases are ordered by sorting order first, and tree order counts within one canvas.
// NestedImage is therefore drawn after AfterNested although it comes earlier in the tree. The
// panel has no graphic of its own, so it adds no item, yet its alpha and rotation still reach its
// children.
TEST(UIDrawListTest, BackToFrontWithAlphaAndRotationThroughTheChain) {
    UIWorld w;
    GameObject* main = w.canvas->gameObject();
    Canvas* under = w.AddCanvas("Under", -1);  // made later but sorted below
    w.AddImage("UnderImage", under->gameObject(), 0, 0, 1080, 1920);

    w.AddBackdrop(main)->gameObject()->SetName("Background");
    GameObject* panel = w.Panel("Panel", nullptr, 90, 400, 900, 900);
    panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
    panel->transform().SetLocalRotation(10);
    Image* icon = w.AddImage("Icon", panel, 100, 100, 200, 200);
    icon->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    icon->gameObject()->transform().SetLocalRotation(20);
    w.Panel("Label", panel, 0, 0, 900, 100)->AddComponent<Text>()->text = "Level 3";
    // This and the next few images each have one reason to be left out of the list: an inactive
    // object, a disabled component, a clear colour, a group alpha of 0 and, for Zero, no width.
    w.AddImage("Hidden", panel, 0, 0, 10, 10)->gameObject()->SetActive(false);
    w.AddImage("Off", panel, 0, 0, 10, 10)->SetEnabled(false);
    w.AddImage("Clear", panel, 0, 0, 10, 10)->color = Color::Clear();
    w.AddImage("Faded", nullptr, 0, 0, 10, 10)->gameObject()->AddComponent<CanvasGroup>()->alpha =
        0;
    w.AddImage("Zero", nullptr, 0, 0, 0, 10);
    GameObject* nested = w.scene.CreateObject("Nested", main);
    RectTransform::Add(nested)->Stretch();
    nested->AddComponent<Canvas>()->sortingOrder = 5;
    w.AddImage("NestedImage", nested, 0, 0, 100, 100);
    w.AddImage("AfterNested", nullptr, 0, 0, 100, 100);

    const std::vector<UIDrawItem> items = UISystem::CollectDrawList(w.scene);
    EXPECT_EQ(Names(items), (std::vector<std::string>{"UnderImage", "Background", "Icon", "Label",
                                                      "AfterNested", "NestedImage"}));

    const UIDrawItem* iconItem = FindItem(items, "Icon");
    ASSERT_NE(iconItem, nullptr);
    EXPECT_EQ(iconItem->image, icon);
    EXPECT_EQ(iconItem->text, nullptr);
    EXPECT_EQ(iconItem->canvas, w.canvas);
    // Group alphas multiply down the chain, 0.5 * 0.5, while rotations add, 10 + 20.
    EXPECT_FLOAT_EQ(iconItem->alpha, 0.25f);
    EXPECT_FLOAT_EQ(iconItem->rotation, 30.0f);
    // The rect is given before rotation: 90 + 100 = 190 across, and 1920 - (400 + 100) - 200 =
    // 1220 up. The rotation and the pivot travel beside it in the item, the pivot here being the
    // rect's centre at (290, 1320).
    ExpectRectNear(iconItem->rect, {190, 1220, 200, 200});
    EXPECT_EQ(iconItem->rect, icon->GetCanvasRect());
    EXPECT_EQ(iconItem->drawRect, iconItem->rect);
    EXPECT_NEAR(iconItem->pivot.x, 290, 1e-3f);
    EXPECT_NEAR(iconItem->pivot.y, 1320, 1e-3f);

    const UIDrawItem* label = FindItem(items, "Label");
    ASSERT_NE(label, nullptr);
    ASSERT_NE(label->text, nullptr);
    EXPECT_EQ(label->text->text, "Level 3");
    EXPECT_EQ(label->image, nullptr);
    EXPECT_FLOAT_EQ(label->alpha, 0.5f);
    EXPECT_EQ(FindItem(items, "NestedImage")->canvas, nested->GetComponent<Canvas>());

    // The hit test follows the same order: the nested canvas is on top at its image.
    EXPECT_EQ(w.engine.ui().HitTest({50, 50}), w.scene.Find("NestedImage"));
}

// Holding a button changes only where it and its children are drawn. The layout rects and the hit
// area must stay as they were, or a press near the edge would slip off the button as it shrinks.
TEST(UIDrawListTest, HeldButtonIsDrawnShrunkAboutItsPivot) {
    UIWorld w;
    int clicks = 0;
    Button* button = w.AddButton("Play", nullptr, 100, 300, 200, 200, &clicks);
    button->pressedScale = 0.9f;
    w.AddImage("Glyph", button->gameObject(), 50, 50, 100, 100);

    w.Press({200, 400});
    std::vector<UIDrawItem> items = UISystem::CollectDrawList(w.scene);
    ASSERT_EQ(items.size(), 2u);
    ExpectRectNear(items[0].rect, {100, 1420, 200, 200});
    // The button's centre is (200, 1520). At 0.9 its 200 units become 180, starting 90 before the
    // centre at (110, 1430); the glyph shares that centre, so its 100 units become 90 and start at
    // (155, 1475).
    ExpectRectNear(items[0].drawRect, {110, 1430, 180, 180});
    ExpectRectNear(items[1].rect, {150, 1470, 100, 100});
    ExpectRectNear(items[1].drawRect, {155, 1475, 90, 90});
    // Screen point (105, 305) is canvas point (105, 1615), inside the full rect but outside the
    // drawn one, which begins at 110 and ends at 1610.
    EXPECT_EQ(w.engine.ui().HitTest({105, 305}), button->gameObject())
        << "the hit area keeps its full size";

    w.Release({200, 400});
    items = UISystem::CollectDrawList(w.scene);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].drawRect, items[0].rect);
    EXPECT_EQ(items[1].drawRect, items[1].rect);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
