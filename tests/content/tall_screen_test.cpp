#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/items/TileHolder.h"
#include "support/GameHarness.h"
#include "support/TestLevels.h"

// A screen taller than 9:16 gets a taller canvas (1080 wide) whose extra height goes to the
// board zone: the top bar keeps to the top, the boosters to the bottom, popups to the middle.
namespace {

using clearway::testing::GameHarness;
using clearway::testing::MakeLevel;

struct Shape {
    const char* name;
    float width, height;  // screen pixels
};

// Screen pixels to canvas units and the canvas's extra height, for a screen 1080 units wide.
struct Units {
    float perPixel;
    float extra;
    explicit Units(const Shape& s)
        : perPixel(1080.0f / s.width),
          extra(std::max(0.0f, 1080.0f * s.height / s.width - 1920.0f)) {}
};

class TallScreen : public ::testing::TestWithParam<Shape> {};

void ExpectFramedFor(GameHarness& h, int w, int ht, const Units& u, const std::string& what) {
    engine::Camera* camera = h.engine().mainCamera();
    ASSERT_NE(camera, nullptr);
    const float cell = u.perPixel / camera->WorldUnitsPerPixel();
    float top = 1e9f, bottom = -1e9f, left = 1e9f, right = -1e9f;
    for (int y = 0; y < ht; ++y) {
        for (int x = 0; x < w; ++x) {
            const engine::Vec2 c = h.CellScreenPoint(x, y);
            top = std::min(top, c.y * u.perPixel - cell / 2);
            bottom = std::max(bottom, c.y * u.perPixel + cell / 2);
            left = std::min(left, c.x * u.perPixel - cell / 2);
            right = std::max(right, c.x * u.perPixel + cell / 2);
        }
    }
    EXPECT_GE(top, 340.0f - 0.05f) << what;
    EXPECT_LE(bottom, 1440.0f + u.extra + 0.05f) << what;
    EXPECT_GE(left, 40.0f - 0.05f) << what;
    EXPECT_LE(right, 1040.0f + 0.05f) << what;
    EXPECT_NEAR((top + bottom) / 2, (300.0f + 1480.0f + u.extra) / 2, 0.5f) << what;
}

float CentreY(GameHarness& h, const std::string& button, const Units& u) {
    engine::Button* b = h.FindButton(button);
    return b ? h.ButtonScreenPoint(b).y * u.perPixel : -1.0f;
}

TEST_P(TallScreen, TheBoardZoneTakesTheExtraHeightAndTheBarsKeepToTheirEdges) {
    const Shape shape = GetParam();
    const Units u(shape);
    GameHarness::Options options;
    // Tall and narrow, so the zone's height decides the cell size.
    options.levels = {MakeLevel(5, 12, 9, {{2, 11, 0}})};
    GameHarness h(options);
    h.engine().SetScreenSize({shape.width, shape.height});
    h.StartGame();
    h.PlayLevel(0);

    ExpectFramedFor(h, 5, 12, u, shape.name);
    EXPECT_NEAR(CentreY(h, "GameHomeButton", u), 28.0f + 72.0f, 0.5f) << shape.name;
    EXPECT_NEAR(CentreY(h, "HammerBooster", u), 1516.0f + 100.0f + u.extra, 0.5f) << shape.name;

    // Popups sit in the middle of the taller canvas.
    for (const char* panel : {"WinPanel", "FailPanel", "SettingPanel", "ShopPanel"}) {
        engine::GameObject* obj = h.FindObject(panel);
        ASSERT_NE(obj, nullptr) << panel;
        const engine::Rect r = obj->GetComponent<engine::RectTransform>()->GetCanvasRect();
        EXPECT_NEAR(r.yMin() + r.height / 2, (1920.0f + u.extra) / 2, 1.0f)
            << shape.name << " " << panel;
    }

    // Input goes through the same picture: a cell and a booster are still hit where drawn.
    h.TapCell(2, 11);
    EXPECT_EQ(h.Cell(2, 11)->tile.get(), nullptr) << shape.name << ": the tap reached the tile";
    h.gameManager().Replay();
    h.Seconds(0.5);
    EXPECT_TRUE(h.ClickButton(h.FindButton("HammerBooster"))) << shape.name;
}

INSTANTIATE_TEST_SUITE_P(Shapes, TallScreen,
                         ::testing::Values(Shape{"9:16", 1080, 1920}, Shape{"390x844", 390, 844},
                                           Shape{"9:22 at 2x", 1080, 2640}));

TEST(TallScreenTurn, AResizeInTheMiddleOfALevelFramesTheBoardAgain) {
    GameHarness::Options options;
    options.levels = {MakeLevel(5, 12, 9, {{2, 11, 0}})};
    GameHarness h(options);
    h.StartGame();
    h.PlayLevel(0);
    const Shape tall{"390x844", 390, 844};
    h.engine().SetScreenSize({tall.width, tall.height});
    h.Frames(1);
    const Units u(tall);
    ExpectFramedFor(h, 5, 12, u, "after growing");
    EXPECT_NEAR(CentreY(h, "HammerBooster", u), 1516.0f + 100.0f + u.extra, 0.5f);
    const Shape back{"9:16", 1080, 1920};
    h.engine().SetScreenSize({back.width, back.height});
    h.Frames(1);
    ExpectFramedFor(h, 5, 12, Units(back), "after shrinking back");
}

}  // namespace
