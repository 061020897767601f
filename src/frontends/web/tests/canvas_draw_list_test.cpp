/*
 * Checks the flat list of floats that a UI scene becomes for the page to draw, and the functions
 * that read such a list back. The first group of tests lays real widgets on a canvas, has
 * CanvasDrawList build the commands and cuts them up with Split, so that each test can look at
 * fields by index. The second group needs no engine: it feeds hand-written commands to Items,
 * which gives each one a box and a key, and passes those items to Touched together with a region
 * to redraw. Both groups rest on the same field order and lengths, so a change to a command's
 * layout has to be carried into Split, the field indices and the hand-written builders together.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frontends/web/CanvasDrawList.h"

namespace frontend {
namespace {

// One command of the list, split off by its code the way the page's script reads it.
struct Command {
    int code = 0;
    std::vector<float> f;  // the fields after the code
};

// The list has no separators, so each command's length must come from its code. Two kinds vary in
// length: a fan's sixteenth field counts the pairs after it, and a strip's first field counts
// groups of six, so a strip of 4 has 1 + 6 * 4 = 25 fields. At an unknown code the walk ends with
// what it has, since there is no telling where the next command starts.
std::vector<Command> Split(const std::vector<float>& c) {
    std::vector<Command> out;
    for (size_t i = 0; i < c.size();) {
        const int code = static_cast<int>(c[i]);
        size_t n = 0;
        switch (code) {
            case CanvasDrawList::kBackground:
                n = 6;
                break;
            case CanvasDrawList::kImage:
                n = 21;
                break;
            case CanvasDrawList::kFan:
                n = 16 + 2 * static_cast<size_t>(c[i + 16]);
                break;
            case CanvasDrawList::kStrip:
                n = 1 + 6 * static_cast<size_t>(c[i + 1]);
                break;
            case CanvasDrawList::kText:
                n = 18;
                break;
            default:
                ADD_FAILURE() << "unknown code " << code;
                return out;
        }
        EXPECT_LE(i + 1 + n, c.size()) << "command " << code << " runs past the end";
        out.push_back({code, std::vector<float>(c.begin() + i + 1, c.begin() + i + 1 + n)});
        i += 1 + n;
    }
    return out;
}

// A half-size screen (540 x 960) with a canvas, widgets laid out in canvas units, and two
// sprite files: a pill sliced 50 units in from its left and right ends, and a plain bar.
class CanvasDrawListTest : public ::testing::Test {
protected:
    // Widgets are given in canvas units and come out at half that in pixels, which is where the
    // halved numbers in the tests come from: 600 x 180 units are 300 x 90 pixels.
    void SetUp() override {
        engine_.SetScreenSize({540, 960});
        canvas_ = engine_.scene().CreateObject("Canvas");
        engine::RectTransform::Add(canvas_);
        canvas_->AddComponent<engine::Canvas>();
        pill_.viewWidth = 200;
        pill_.viewHeight = 100;
        pill_.left = pill_.right = 50;
        bar_.viewWidth = 100;
        bar_.viewHeight = 10;
    }

    // Makes a child of the canvas holding one component of type G. The position is the widget's
    // top-left corner, measured from the canvas's own in canvas units. Call it before Build, which
    // reads the scene as it stands.
    template <class G>
    G* Widget(const std::string& name, float x, float y, float w, float h) {
        engine::GameObject* obj = engine_.scene().CreateObject(name, canvas_);
        engine::RectTransform::Add(obj)->SetTopLeft(x, y, w, h);
        return obj->AddComponent<G>();
    }

    // Returns the commands with the given code, in list order. The words of text commands are not
    // in their fields, which hold an offset and a length, so the buffer they point into is copied
    // to text_ before the local list goes away.
    std::vector<Command> Build(int code) {
        CanvasDrawList list(
            [this](const std::string& id) -> const SvgHeader* {
                // The headers are the fixture's own members, so the pointers outlive the list.
                // Null for other names is how a test gets a missing sprite.
                if (id == "pill") return &pill_;
                if (id == "bar") return &bar_;
                return nullptr;
            },
            [this](int number, const std::string& id) { registered_[id].push_back(number); });
        engine_.Tick(0.0f);
        list.Build(engine_, engine::Color::FromHex(0x2B2F6B));
        text_ = list.text();
        std::vector<Command> out;
        for (const Command& c : Split(list.commands()))
            if (c.code == code) out.push_back(c);
        return out;
    }

    engine::Engine engine_;
    engine::GameObject* canvas_ = nullptr;
    SvgHeader pill_, bar_;
    // Each call of the register callback appends its number under the sprite's name, so a sprite
    // registered twice would show as two entries.
    std::map<std::string, std::vector<int>> registered_;
    std::string text_;
};

// Image fields: 0 sprite, 1-2 raster size, 3-6 colour, 7-12 transform, 13-16 source, 17-20
// target.
TEST_F(CanvasDrawListTest, ASlicedSpriteKeepsItsEndsAndStretchesItsMiddle) {
    Widget<engine::Image>("button", 0, 0, 600, 180)->sprite = "pill";
    const auto images = Build(CanvasDrawList::kImage);
    ASSERT_EQ(images.size(), 3u);
    // The running right edge of the patches so far: each must start where the last one ended, and
    // the sum must come to the full 300 pixels. With ends of 45 each, the middle takes the
    // remaining 210.
    float x = 0;
    for (const Command& c : images) {
        EXPECT_EQ(c.f[0], 0.0f) << "one sprite, registered as number 0";
        EXPECT_FLOAT_EQ(c.f[17], x) << "patches follow each other without gaps";
        EXPECT_FLOAT_EQ(c.f[18], 0.0f);
        EXPECT_FLOAT_EQ(c.f[20], 90.0f);
        x += c.f[19];
    }
    EXPECT_FLOAT_EQ(x, 300.0f);
    // The round ends keep the pill's proportions: as wide as half its height each.
    EXPECT_NEAR(images[0].f[19], 45.0f, 0.5f);
    EXPECT_NEAR(images[2].f[19], 45.0f, 0.5f);
    // Three patches were drawn, yet the sprite was registered once.
    EXPECT_EQ(registered_, (std::map<std::string, std::vector<int>>{{"pill", {0}}}));
}

TEST_F(CanvasDrawListTest, AHorizontalFillDrawsOnlyItsShare) {
    auto* fill = Widget<engine::Image>("fill", 0, 0, 800, 40);
    fill->sprite = "bar";
    fill->fillMethod = engine::FillMethod::Horizontal;
    fill->SetFillAmount(0.25f);
    const auto images = Build(CanvasDrawList::kImage);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_FLOAT_EQ(images[0].f[19], 100.0f);  // a quarter of 400 pixels
    EXPECT_FLOAT_EQ(images[0].f[20], 20.0f);
    // From the raster's left quarter, so the picture is cut, not squeezed.
    EXPECT_NEAR(images[0].f[15] / images[0].f[1], 0.25f, 0.01f);
}

TEST_F(CanvasDrawListTest, AMissingSpriteIsAGreyPlaceholderAndNotRegistered) {
    Widget<engine::Image>("lost", 0, 0, 200, 200)->sprite = "no_such_sprite";
    const auto images = Build(CanvasDrawList::kImage);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].f[0], -1.0f);
    // The grey is 0x8A, 138 of 255, or about 0.54.
    EXPECT_NEAR(images[0].f[3], 0x8A / 255.0f, 0.01f);
    EXPECT_TRUE(registered_.empty());
}

// Text fields: 0 offset, 1 length, 2 pixels, 3 bold, 4-5 alignment, 6-9 colour, 10-15
// transform, 16-17 box.
TEST_F(CanvasDrawListTest, TextCarriesItsWordsSizeAndPlace) {
    // Alignment is left unset here, so the 0.5 and 0.5 expected below also pin down the default as
    // centred.
    auto* play = Widget<engine::Text>("play", 240, 1060, 600, 180);
    play->text = "PLAY";
    play->fontSize = 56;
    play->bold = true;
    auto* note = Widget<engine::Text>("note", 0, 0, 400, 100);
    note->text = "Tap a tile";
    note->alignment = engine::TextAlignment::TopLeft;
    const auto texts = Build(CanvasDrawList::kText);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(text_.substr(static_cast<size_t>(texts[0].f[0]), static_cast<size_t>(texts[0].f[1])),
              "PLAY");
    EXPECT_EQ(text_.substr(static_cast<size_t>(texts[1].f[0]), static_cast<size_t>(texts[1].f[1])),
              "Tap a tile");
    EXPECT_EQ(texts[0].f[2], 28.0f);
    EXPECT_EQ(texts[0].f[3], 1.0f);
    EXPECT_EQ(texts[0].f[4], 0.5f);
    EXPECT_EQ(texts[0].f[5], 0.5f);
    EXPECT_EQ(texts[1].f[4], 0.0f);
    // Vertical alignment counts upward: 1 is the top and 0.5 the middle.
    EXPECT_EQ(texts[1].f[5], 1.0f);
    // Upright, at the widget's top-left corner on screen, in a box of its size.
    EXPECT_EQ(texts[0].f[14], 120.0f);
    EXPECT_EQ(texts[0].f[15], 530.0f);
    EXPECT_FLOAT_EQ(texts[0].f[16], 300.0f);
    EXPECT_FLOAT_EQ(texts[0].f[17], 90.0f);
}

}  // namespace
}  // namespace frontend

namespace frontend {
namespace {

// Commands written by hand, as the page reads them.
std::vector<float> ImageCommand(std::vector<float> transform, float x, float y, float w, float h) {
    // The code, then sprite 0, a 64 x 64 raster and opaque white. With the transform's six
    // numbers, the whole raster as source and the target, that makes the 21 fields Split expects.
    std::vector<float> c{CanvasDrawList::kImage, 0, 64, 64, 1, 1, 1, 1};
    c.insert(c.end(), transform.begin(), transform.end());
    c.insert(c.end(), {0, 0, 64, 64, x, y, w, h});
    return c;
}

// The fixed fields are not bold, centred vertically, opaque white, and an upright transform that
// puts the box's corner at 100, 200.
std::vector<float> TextCommand(float offset, float length, float px, float ax, float w, float h) {
    return {CanvasDrawList::kText,
            offset,
            length,
            px,
            0,
            ax,
            0.5f,
            1,
            1,
            1,
            1,
            1,
            0,
            0,
            1,
            100,
            200,
            w,
            h};
}

TEST(CanvasDrawListItems, EachCommandsBoxHoldsWhatItDraws) {
    const PixelBox canvas{0, 0, 800, 1600};
    struct Case {
        const char* what;
        std::vector<float> command;
        std::string text;
        PixelBox box;
    };
    // Boxes are the drawn area, shifted by the offset of 8 and widened by a margin. The first
    // image spans x 0 to 10, so 108 to 118 after both moves, and 106 to 120 with two pixels each
    // side. The quarter turn maps x to 100 - y, so a height of 20 becomes the span 80 to 100, then
    // 88 to 108, then 86 to 110. Text gets 12 pixels at the sides and 4 above and below: 108 to
    // 308 becomes 96 to 320.
    const Case cases[] = {
        {"an image moved by the viewport's offset",
         ImageCommand({1, 0, 0, 1, 100, 50}, 0, 0, 10, 20),
         "",
         {106, 56, 120, 80}},
        {"an image turned a quarter",
         ImageCommand({0, 1, -1, 0, 100, 50}, 0, 0, 10, 20),
         "",
         {86, 56, 110, 70}},
        {"a line of text inside its box",
         TextCommand(0, 4, 20, 0.5f, 200, 40),
         "PLAY",
         {96, 204, 320, 252}},
        // One word wider than the box overflows it on both sides when centred (its glyph bound,
        // a hair over 240 pixels, rounds out to the pixel before).
        {"a word wider than its box",
         TextCommand(0, 10, 20, 0.5f, 100, 40),
         "CONTINUING",
         {25, 204, 290, 252}},
    };
    for (const Case& c : cases) {
        const auto items = CanvasDrawList::Items(c.command, c.text, 8, 8, canvas);
        ASSERT_EQ(items.size(), 1u) << c.what;
        EXPECT_EQ(items[0].box, c.box)
            << c.what << ": " << items[0].box.x0 << "," << items[0].box.y0 << " " << items[0].box.x1
            << "," << items[0].box.y1;
    }
}

TEST(CanvasDrawListItems, TextIsKeyedByItsWordsNotWhereTheyLieInTheBuffer) {
    const PixelBox canvas{0, 0, 800, 1600};
    const auto a =
        CanvasDrawList::Items(TextCommand(0, 4, 20, 0.5f, 200, 40), "PLAYHOME", 0, 0, canvas);
    const auto b =
        CanvasDrawList::Items(TextCommand(4, 4, 20, 0.5f, 200, 40), "HOMEPLAY", 0, 0, canvas);
    // Field for field the same command as the first, but its four letters now read HOME. A key
    // made from the fields alone would miss the change.
    const auto c =
        CanvasDrawList::Items(TextCommand(0, 4, 20, 0.5f, 200, 40), "HOMEPLAY", 0, 0, canvas);
    EXPECT_EQ(a[0].key, b[0].key);
    EXPECT_NE(a[0].key, c[0].key);
}

TEST(CanvasDrawListItems, TouchedKeepsTheCommandsUnderTheRegionInOrderAndStopsAtAnUnknownOne) {
    const PixelBox canvas{0, 0, 800, 1600};
    std::vector<float> c{CanvasDrawList::kBackground, 0, 0, 0, 1, 1, 1};
    const std::vector<float> left = ImageCommand({1, 0, 0, 1, 0, 0}, 10, 10, 10, 10);
    const std::vector<float> right = ImageCommand({1, 0, 0, 1, 0, 0}, 500, 10, 10, 10);
    c.insert(c.end(), left.begin(), left.end());
    c.insert(c.end(), right.begin(), right.end());
    c.push_back(99);  // a code the page does not know, and what follows it
    c.insert(c.end(), left.begin(), left.end());
    const auto items = CanvasDrawList::Items(c, "", 0, 0, canvas);
    // The background and two images; the image after the unknown code is not counted, though it is
    // a valid command.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].box, canvas);

    DirtyRegion region;
    // The left image covers 10 to 20 and falls in this box, the right one starts at 500 and does
    // not. The background's box is the whole canvas, so it is kept too.
    region.boxes = {{0, 0, 40, 40}};
    std::vector<float> want{CanvasDrawList::kBackground, 0, 0, 0, 1, 1, 1};
    want.insert(want.end(), left.begin(), left.end());
    EXPECT_EQ(CanvasDrawList::Touched(c, items, region), want);
    // A full region keeps every known command whatever its boxes say: 7 floats of background and
    // 22 for each image.
    region.full = true;
    EXPECT_EQ(CanvasDrawList::Touched(c, items, region).size(), 7u + 2 * left.size());

    // Over a copy of the first items only the ones after them are drawn: none left out, none
    // twice.
    std::vector<float> after(left.begin(), left.end());
    after.insert(after.end(), right.begin(), right.end());
    EXPECT_EQ(CanvasDrawList::Touched(c, items, region, 1), after);
    EXPECT_EQ(CanvasDrawList::Touched(c, items, region, 2), right);
    EXPECT_TRUE(CanvasDrawList::Touched(c, items, region, 3).empty());
    // The length in floats of the first so many commands, codes included: two commands are 7 + 22
    // = 29.
    EXPECT_EQ(CanvasDrawList::HeadLength(c, 0), 0u);
    EXPECT_EQ(CanvasDrawList::HeadLength(c, 2), 7u + left.size());
    // Never past the last command it knows.
    EXPECT_EQ(CanvasDrawList::HeadLength(c, 10), 7u + 2 * left.size());
}

}  // namespace
}  // namespace frontend
