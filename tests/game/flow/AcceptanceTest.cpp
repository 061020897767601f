// From a cold start to a built board: loading screen, home screen, play button, and the board of
// the catalogue's record with every piece where the record puts it.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/items/RotatorElement.h"
#include "game/items/SawElement.h"
#include "game/items/TileElement.h"
#include "game/items/TileHolder.h"
#include "game/managers/BoardController.h"
#include "game/managers/BoardGenerator.h"
#include "game/managers/DataManager.h"
#include "game/managers/GameManager.h"
#include "game/ui/GameView.h"
#include "game/ui/UIManager.h"
#include "support/GameHarness.h"
#include "support/TestLevels.h"

namespace {

using clearway::testing::GameHarness;
using clearway::testing::MakeLevel;
using Cell = std::pair<int, int>;

// The tolerance leaves room for float rounding in the transforms. Each axis is checked on its own,
// so a failure shows which one is off.
void ExpectNear(engine::Vec3 a, engine::Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// Checks the board against the record: the grid, its geometry on screen, and each piece.
void ExpectBoardOf(GameHarness& h, const game::LevelData& record) {
    const int w = record.sizeWidth;
    const int height = record.sizeHeight;
    // Entries off the grid build nothing, so they are left out of the expected pieces before
    // anything is counted.
    auto inside = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < height; };
    // Keyed by cell. The tile map holds the direction each tile must show; the other two only need
    // to tell whether a cell has a piece.
    std::map<Cell, int> tiles;
    std::map<Cell, int> saws;
    std::map<Cell, int> rotators;
    for (const auto& t : record.tiles) {
        if (inside(t.posX, t.posY)) tiles[{t.posX, t.posY}] = t.tileValue;
    }
    for (const auto& s : record.saws) {
        if (inside(s.posX, s.posY)) ++saws[{s.posX, s.posY}];
    }
    for (const auto& r : record.rotators) {
        if (inside(r.posX, r.posY)) ++rotators[{r.posX, r.posY}];
    }

    EXPECT_EQ(h.gameManager().currentGameState, game::GAME_STATE::IN_GAME);
    game::BoardGenerator& gen = h.boardGenerator();
    EXPECT_EQ(h.session().moves(), record.moves);
    // Only tiles on the grid count, so this can be less than the number of entries in the record.
    EXPECT_EQ(h.session().tilesLeft(), static_cast<int>(tiles.size()));
    EXPECT_EQ(h.ui().gameView->movesTxt->text, std::to_string(record.moves) + " Moves");
    engine::Scene& scene = h.engine().scene();
    // Counted over the whole scene, so a piece that was built but hangs on no cell is found as
    // well; the loop below would miss it.
    EXPECT_EQ(scene.CountLive<game::TileElement>(), tiles.size());
    EXPECT_EQ(scene.CountLive<game::SawElement>(), saws.size());
    EXPECT_EQ(scene.CountLive<game::RotatorElement>(), rotators.size());

    const auto& list = h.boardController().tileHolderList;
    // The loop indexes this list, so a wrong size has to stop here. An ASSERT leaves only this
    // helper: the calling test goes on after it.
    ASSERT_EQ(list.size(), static_cast<size_t>(w * height));
    const float ts = gen.tileSize;
    const engine::Vec3 origin = gen.transform().position();
    engine::Camera* camera = h.engine().mainCamera();
    ASSERT_NE(camera, nullptr);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < w; ++x) {
            SCOPED_TRACE("cell " + std::to_string(x) + "," + std::to_string(y));
            // Row by row from the top: on a board 4 wide, cell (2, 1) is at index 2 + 1 * 4 = 6.
            game::TileHolder* cell = list[static_cast<size_t>(x + y * w)];
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->posX, x);
            EXPECT_EQ(cell->posY, y);
            EXPECT_EQ(cell->cellIndex, x + y * w);
            EXPECT_EQ(cell->gameObject()->parent(), gen.gameObject());
            // The board is centred on the generator, and rows go down while world y goes up, hence
            // the minus. On a 4 x 3 board, cell (2, 1) lies at x = -2 + 2.5 = 0.5 and y = 1.5 -
            // 1.5 = 0 tile sizes from the centre. The size in tiles is multiplied by the float
            // before halving, so an odd side keeps its half.
            const engine::Vec3 centre = origin + engine::Vec3(-w * ts / 2 + ts * (x + 0.5f),
                                                              height * ts / 2 - ts * (y + 0.5f));
            ExpectNear(cell->transform().position(), centre);

            // The whole cell lies in the board zone of the screen, with its side margins.
            const engine::Vec2 topLeft =
                camera->WorldToScreenPoint(centre + engine::Vec3(-ts / 2, ts / 2));
            const engine::Vec2 bottomRight =
                camera->WorldToScreenPoint(centre + engine::Vec3(ts / 2, -ts / 2));
            // Screen y grows downwards, so the top left corner has the smaller values and is held
            // to the lower bounds, the bottom right one to the upper.
            EXPECT_GE(topLeft.x, 40.0f);
            EXPECT_LE(bottomRight.x, 1040.0f);
            EXPECT_GE(topLeft.y, 300.0f);
            EXPECT_LE(bottomRight.y, 1480.0f);

            const auto tile = tiles.find({x, y});
            // Checked both ways: no tile missing and none where the record has none. It must stop
            // on a difference, because the lookup result is dereferenced below and would be the
            // end iterator for an unexpected tile.
            ASSERT_EQ(static_cast<bool>(cell->tile), tile != tiles.end());
            if (cell->tile) {
                EXPECT_EQ(cell->tile->currentDirection, tile->second);
                // Cell and piece point at each other; both links must agree.
                EXPECT_EQ(cell->tile->tileHolder.get(), cell);
                EXPECT_EQ(cell->tile->gameObject()->tag(), "Tile");
                ExpectNear(cell->tile->transform().position(), centre);
            }
            ASSERT_EQ(static_cast<bool>(cell->saw), saws.count({x, y}) > 0);
            if (cell->saw) {
                EXPECT_EQ(cell->saw->tileHolder.get(), cell);
                EXPECT_EQ(cell->saw->gameObject()->tag(), "Saw");
                ExpectNear(cell->saw->transform().position(), centre);
            }
            ASSERT_EQ(static_cast<bool>(cell->rotator), rotators.count({x, y}) > 0);
            if (cell->rotator) {
                EXPECT_EQ(cell->rotator->tileHolder.get(), cell);
                EXPECT_EQ(cell->rotator->gameObject()->tag(), "Rotator");
                ExpectNear(cell->rotator->transform().position(), centre);
            }
        }
    }
}

TEST(Acceptance, HomePlayButtonBuildsTheFirstLevelOfTheShippedCatalogue) {
    GameHarness h;
    ASSERT_TRUE(h.scene().catalogueLoaded) << h.scene().catalogueError;
    // A reference into the harness's own data, so it is valid only while h lives.
    const auto& levels = h.dataManager().levelConfig->levelDataList;
    ASSERT_FALSE(levels.empty());

    h.StartGame();
    ASSERT_EQ(h.gameManager().currentGameState, game::GAME_STATE::IN_HOME);
    ASSERT_TRUE(h.ClickButton(h.FindButton("HomePlayButton")));
    ExpectBoardOf(h, levels[0]);
}

// The tile at (9, 0) and the saw at (-1, 1) are outside, leaving 3 tiles, 2 saws and 1 rotator.
// Placed by flat index alone they would land on real cells: 9 is (1, 2), and -1 + 4 = 3 is (3, 0).
// The board is wider than high, so mixed up axes show too.
TEST(Acceptance, EveryKindOfPieceLandsOnItsCell) {
    GameHarness::Options options;
    game::RotatorComponent rotator;
    rotator.posX = 1;
    rotator.posY = 1;
    rotator.hands = {3, 1};
    options.levels = {
        MakeLevel(4, 3, 7, {{0, 0, 3}, {2, 1, 1}, {3, 2, 0}, {9, 0, 2}},  // the last is outside
                  {{3, 0}, {0, 2}, {-1, 1}}, {rotator})};
    GameHarness h(options);
    h.StartGame();
    ASSERT_TRUE(h.ClickButton(h.FindButton("HomePlayButton")));
    ExpectBoardOf(h, options.levels[0]);
    // A tap on a cell centre reaches that cell's tap area through the camera.
    const engine::Vec2 screen = h.CellScreenPoint(2, 1);
    // Takes the screen point back to the world, which must give the cell's centre again.
    const engine::Vec3 world = h.engine().mainCamera()->ScreenToWorldPoint(screen);
    ExpectNear(world, h.Cell(2, 1)->transform().position());
}

}  // namespace
