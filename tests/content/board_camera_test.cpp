#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/render/Camera.h"
#include "game/configs/LevelCatalogue.h"
#include "game/items/TileHolder.h"
#include "game/managers/GameManager.h"
#include "support/GameHarness.h"
#include "support/TestLevels.h"

namespace {

using clearway::testing::GameHarness;
using clearway::testing::MakeLevel;

struct Size {
    int width;
    int height;
};

// Every cell of a freshly built board lies inside the board zone (300 - 1480 from the top of
// the canvas, 40 units of margin) and no cell is drawn larger than 150 canvas units.
class BoardFraming : public ::testing::TestWithParam<Size> {};

TEST_P(BoardFraming, EveryLevelFitsTheBoardZone) {
    const Size size = GetParam();
    GameHarness::Options options;
    options.levels = {MakeLevel(size.width, size.height, 5, {{0, 0, 0}})};
    GameHarness h(options);
    h.StartGame();
    h.PlayLevel(0);

    engine::Camera* camera = h.engine().mainCamera();
    ASSERT_NE(camera, nullptr);
    // The canvas is the screen here: 1080 x 1920 pixels.
    const float cellPixels = 1.0f / camera->WorldUnitsPerPixel();
    EXPECT_LE(cellPixels, 150.0f + 1e-3f);
    float top = 1e9f, bottom = -1e9f, left = 1e9f, right = -1e9f;
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
            const engine::Vec2 c = h.CellScreenPoint(x, y);
            top = std::min(top, c.y - cellPixels / 2);
            bottom = std::max(bottom, c.y + cellPixels / 2);
            left = std::min(left, c.x - cellPixels / 2);
            right = std::max(right, c.x + cellPixels / 2);
        }
    }
    EXPECT_GE(top, 340.0f - 1e-2f);
    EXPECT_LE(bottom, 1440.0f + 1e-2f);
    EXPECT_GE(left, 40.0f - 1e-2f);
    EXPECT_LE(right, 1040.0f + 1e-2f);
    // Centred in the zone.
    EXPECT_NEAR((top + bottom) / 2, 890.0f, 0.5f);
    EXPECT_NEAR((left + right) / 2, 540.0f, 0.5f);
    // Either the cap or one side of the zone decides the size.
    const bool capped = std::abs(cellPixels - 150.0f) < 1e-2f;
    const bool fillsWidth = std::abs(right - left - 1000.0f) < 0.5f;
    const bool fillsHeight = std::abs(bottom - top - 1100.0f) < 0.5f;
    EXPECT_TRUE(capped || fillsWidth || fillsHeight);
}

INSTANTIATE_TEST_SUITE_P(Sizes, BoardFraming,
                         ::testing::Values(Size{1, 1}, Size{3, 3}, Size{1, 5}, Size{9, 11},
                                           Size{9, 12}, Size{12, 16}, Size{20, 3}));

// The largest shipped board still gets cells of at least 120 canvas units: 44 CSS pixels on a
// phone 390 pixels wide, the touch-target size.
TEST(BoardFraming, TheLargestShippedLevelKeepsCellsOfATouchableSize) {
    std::string error;
    const auto shipped = game::LevelCatalogue::Load(
        std::string(CLEARWAY_SOURCE_DIR) + "/" + game::LevelCatalogue::kPath, &error);
    ASSERT_NE(shipped, nullptr) << error;
    ASSERT_FALSE(shipped->levelDataList.empty());
    const game::LevelData largest =
        *std::max_element(shipped->levelDataList.begin(), shipped->levelDataList.end(),
                          [](const game::LevelData& a, const game::LevelData& b) {
                              return a.sizeWidth * a.sizeHeight < b.sizeWidth * b.sizeHeight;
                          });
    GameHarness::Options options;
    options.levels = {largest};
    GameHarness h(options);
    h.StartGame();
    h.PlayLevel(0);
    engine::Camera* camera = h.engine().mainCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_GE(1.0f / camera->WorldUnitsPerPixel(), 120.0f - 1e-3f)
        << largest.sizeWidth << " x " << largest.sizeHeight;
    const engine::Vec2 first = h.CellScreenPoint(0, 0);
    const engine::Vec2 last = h.CellScreenPoint(largest.sizeWidth - 1, largest.sizeHeight - 1);
    EXPECT_GE(first.y, 340.0f);
    EXPECT_LE(last.y, 1440.0f);
}

TEST(BoardFramingTaps, ATapOnACellReachesItsTileAfterTheCameraMoved) {
    GameHarness::Options options;
    // A wide level, then a small one: the second build must be framed before the first tap.
    options.levels = {MakeLevel(12, 16, 5, {{11, 15, 3}}), MakeLevel(3, 3, 5, {{1, 1, 0}})};
    GameHarness h(options);
    h.StartGame();
    h.PlayLevel(0);
    h.gameManager().levelIndex = 1;
    h.gameManager().Replay();
    h.TapCell(1, 1);
    EXPECT_EQ(h.Cell(1, 1)->tile.get(), nullptr) << "the tap reached the tile and sent it off";
}

}  // namespace
