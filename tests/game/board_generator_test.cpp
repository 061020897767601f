// Building the board of a level: the grid, the two passes, the counters and the pieces'
// set-up, through the real content templates.
//
// The board needs a game controller and a scene; this file builds the smallest such scene
// itself (game controller plus the board objects of content), without the views.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/BoardTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/io/CaptureLogSink.h"
#include "engine/io/Log.h"
#include "engine/loop/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/LevelFiles.h"
#include "game/configs/LevelCatalogue.h"
#include "game/items/RotatorElement.h"
#include "game/items/RotatorHand.h"
#include "game/items/SawElement.h"
#include "game/items/TileElement.h"
#include "game/items/TileHolder.h"
#include "game/managers/BoardController.h"
#include "game/managers/BoardGenerator.h"
#include "game/managers/DataManager.h"
#include "game/managers/GameManager.h"
#include "game/rules/Grid.h"
#include "game/rules/RotatorAssembly.h"

namespace {

using engine::Vec3;
using game::LevelData;
using game::RotatorElement;
using game::RotatorHand;
using game::SawElement;
using game::TileElement;
using game::TileHolder;

// Step handed to engine.Tick, one sixtieth. The replay test is the one that ticks the engine in
// this file; the others read the board straight after the build, so what they check must be in
// place when GenBoard returns.
constexpr float kFrame = 1.0f / 60.0f;

// Sets the size and the move budget and nothing else; the lists of tiles, saws and rotators are
// left for the test to fill. Tests that do not look at the budget take the default of 5.
LevelData Level(int32_t w, int32_t h, int32_t moves = 5) {
    LevelData level;
    level.sizeWidth = w;
    level.sizeHeight = h;
    level.moves = moves;
    return level;
}

// Compares axis by axis with a tolerance, because positions are results of float arithmetic. The
// checks are non-fatal, so one failure still reports the other axes, with `what` naming the case.
void ExpectNear(Vec3 actual, Vec3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// Fixture with its own engine and scene per test. SetUp makes the game manager and a board holding
// the shipped catalogue, but generates no cells; a test then calls Build, which swaps in its own
// levels and runs GenBoard. MakeBoard may come before Build to change the tile size or origin.
// Build does not clear what stands, so a test that builds twice calls gm->CleanBoard() in between.
class BoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Added before the board is made, so lines logged while it is set up are captured too. A
        // test that expects exactly one line therefore also shows that the set-up logged nothing.
        engine::Log::AddSink(log);
        gm = engine.scene().CreateObject("GameManager")->AddComponent<game::GameManager>();
        MakeBoard(1.0f, {});
    }
    // The sink is registered through a static call and not on this fixture's engine, so it has to
    // be taken out by hand at the end of the test.
    void TearDown() override { engine::Log::RemoveSink(log); }

    // (Re)creates the board objects with the shipped catalogue, then plays from `levels`.
    void MakeBoard(float tileSize, Vec3 origin) {
        // On the call from SetUp the generator is still null and there is nothing to destroy. A
        // later call removes the former generator's object, the parent of its cells, before the
        // new one is made.
        if (board.boardGenerator) engine::Destroy(board.boardGenerator->gameObject());
        content::BoardSetup setup;
        setup.tileSize = tileSize;
        setup.boardOrigin = origin;
        board = content::BuildBoard(engine.scene(), setup);
        // A fatal failure here leaves MakeBoard, not a test body that called it. The manager is
        // then not wired to the new board, so the failures that follow stem from this one.
        ASSERT_TRUE(board.catalogueLoaded) << board.catalogueError;
        // The manager outlives the board objects. Without these three lines it would go on
        // referring to the components of the former board after a second MakeBoard.
        gm->dataManager = board.dataManager;
        gm->boardGenerator = board.boardGenerator;
        gm->boardController = board.boardController;
    }

    // Puts a fresh catalogue in place of the data manager's and generates the level at levelIndex.
    // The index may exceed the list: with three levels, 4 plays the second one.
    void Build(std::vector<LevelData> levels, int32_t levelIndex = 0) {
        auto catalogue = std::make_shared<game::LevelSortConfig>();
        catalogue->levelDataList = std::move(levels);
        board.dataManager->levelConfig = catalogue;
        gm->levelIndex = levelIndex;
        board.boardGenerator->GenBoard();
    }
    // Naming the vector type selects the overload above. The catalogue then holds one level, which
    // the default index 0 picks.
    void Build(const LevelData& level) { Build(std::vector<LevelData>{level}); }

    // A reference to the controller's own list, not a copy, so after a rebuild the same call shows
    // the new cells.
    const std::vector<engine::Ref<TileHolder>>& Cells() const {
        return board.boardController->tileHolderList;
    }
    // Row by row lookup with the width of the last build: on a board 4 wide, (2, 1) is entry 6.
    // Nothing is range checked, and an x equal to the width would quietly give the first cell of
    // the next row.
    TileHolder* Cell(int32_t x, int32_t y) const {
        return Cells()[static_cast<size_t>(x + y * board.boardGenerator->sizeX)];
    }
    // Direction d is also the slot in rootHandList: 0 up, 1 left, 2 down, 3 right. The cell must
    // hold a rotator; a direction without a hand in the level still has its slot, with length 0.
    RotatorHand* Hand(int32_t x, int32_t y, int32_t d) const {
        return Cell(x, y)->rotator->rootHandList[static_cast<size_t>(d)];
    }

    // Members are destroyed in reverse order, so `board`, which refers to objects in this engine's
    // scene, goes before the engine. `gm` is a plain pointer to a component of that scene and is
    // valid no longer than the engine.
    engine::Engine engine;
    std::shared_ptr<engine::CaptureLogSink> log = std::make_shared<engine::CaptureLogSink>();
    game::GameManager* gm = nullptr;
    content::BoardObjects board;
};

// ---- the grid ----------------------------------------------------------------------------

TEST_F(BoardTest, CellsAreNumberedRowByRowAsChildrenOfTheGenerator) {
    Build(Level(3, 2));
    ASSERT_EQ(Cells().size(), 6u);
    // Pairs of x and y by cell index. x runs fastest, so index 3 on this board of width 3 starts
    // row 1.
    const int32_t expected[6][2] = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}};
    for (int32_t i = 0; i < 6; ++i) {
        TileHolder* cell = Cells()[static_cast<size_t>(i)];
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->cellIndex, i);
        EXPECT_EQ(cell->posX, expected[i][0]) << i;
        EXPECT_EQ(cell->posY, expected[i][1]) << i;
        EXPECT_EQ(cell->gameObject()->parent(), board.boardGenerator->gameObject());
    }
    // Cell 4 is (1, 1); its up neighbour by index, 4 - W, is the cell above it.
    const TileHolder* up = Cells()[4 - 3];
    EXPECT_EQ(up->posX, 1);
    EXPECT_EQ(up->posY, 0);
    EXPECT_EQ(board.boardGenerator->sizeX, 3);
    EXPECT_EQ(board.boardGenerator->sizeY, 2);
}

// The anchor is the top left corner of the grid, (-w * tileSize / 2, h * tileSize / 2), and a
// cell's centre lies half a tile further in, with y falling as rows go down. For tile size 0.5 and
// 5 x 1 cells the anchor is (-1.25, 0.25), and cell (4, 0) is at x = -1.25 + 4.5 * 0.5 = 1.0 and y
// = 0.25 - 0.25 = 0.
TEST_F(BoardTest, GridIsCentredOnTheGeneratorWithRowZeroOnTop) {
    struct Case {
        float tileSize;
        int32_t w, h, x, y;
        engine::Vec2 anchor;
        Vec3 centre;
    };
    const Case cases[] = {
        {1.0f, 4, 2, 0, 0, {-2.0f, 1.0f}, {-1.5f, 0.5f, 0}},
        {1.0f, 4, 2, 3, 1, {-2.0f, 1.0f}, {1.5f, -0.5f, 0}},
        {2.0f, 3, 3, 1, 1, {-3.0f, 3.0f}, {0.0f, 0.0f, 0}},
        {0.5f, 5, 1, 4, 0, {-1.25f, 0.25f}, {1.0f, 0.0f, 0}},
    };
    for (const Case& c : cases) {
        const std::string what = "tileSize " + std::to_string(c.tileSize) + " cell (" +
                                 std::to_string(c.x) + ", " + std::to_string(c.y) + ")";
        // Cleaning comes before MakeBoard, while the manager still refers to the board that is to
        // be cleared.
        gm->CleanBoard();
        MakeBoard(c.tileSize, {10.0f, -4.0f, 0.0f});
        Build(Level(c.w, c.h));
        // Compared exactly, unlike the positions: these anchors are multiples of a quarter, which
        // a float holds without rounding.
        EXPECT_EQ(board.boardGenerator->anchorBoard, c.anchor) << what;
        TileHolder* cell = Cell(c.x, c.y);
        ExpectNear(cell->transform().localPosition(), c.centre, what);
        // The origin shows in the world position alone: the cell at (1.5, -0.5) locally stands at
        // (11.5, -4.5) in the world.
        ExpectNear(cell->transform().position(), c.centre + Vec3{10.0f, -4.0f, 0.0f}, what);
    }
}

// ---- the two passes and the counters -----------------------------------------------------

TEST_F(BoardTest, CountsAndCreatesOnlyEntriesInsideTheGrid) {
    LevelData level = Level(3, 2, 11);
    // Entries are x, y and direction. Three lie in the 3 x 2 grid: (0, 0), (2, 1) and (1, 1). The
    // others each leave it on one side. (3, 0) is the telling one: its index 3 + 0 * 3 = 3 is a
    // valid cell, (0, 1), so a check of the index alone would let it in.
    level.tiles = {{0, 0, 0}, {2, 1, 3}, {-1, 0, 0}, {3, 0, 1}, {0, 2, 2}, {1, -1, 0}, {1, 1, 2}};
    level.saws = {{1, 0}, {3, 1}, {0, -1}};
    // The same trap from the other side: (-1, 1) gives index -1 + 1 * 3 = 2, which is the cell of
    // the first rotator.
    level.rotators = {{2, 0, {}, 0}, {5, 5, {0, 1}, 0}, {-1, 1, {}, 0}};
    Build(level);
    EXPECT_EQ(board.boardController->session.tilesLeft(), 3);
    EXPECT_EQ(board.boardController->session.moves(), 11);
    // Counting over the whole scene also catches a piece that was created for a bad entry but put
    // in no cell, which the cell checks below would miss.
    EXPECT_EQ(engine.scene().CountLive<TileElement>(), 3u);
    EXPECT_EQ(engine.scene().CountLive<SawElement>(), 1u);
    EXPECT_EQ(engine.scene().CountLive<RotatorElement>(), 1u);
    EXPECT_NE(Cell(0, 0)->tile, nullptr);
    EXPECT_NE(Cell(2, 1)->tile, nullptr);
    EXPECT_NE(Cell(1, 1)->tile, nullptr);
    EXPECT_NE(Cell(1, 0)->saw, nullptr);
    EXPECT_NE(Cell(2, 0)->rotator, nullptr);
}

// The grid comes from the size alone. Without tiles the count starts at 0, and the move budget is
// still taken from the level.
TEST_F(BoardTest, LevelWithoutPiecesBuildsAnEmptyGrid) {
    Build(Level(2, 2, 4));
    EXPECT_EQ(Cells().size(), 4u);
    EXPECT_EQ(board.boardController->session.tilesLeft(), 0);
    EXPECT_EQ(board.boardController->session.moves(), 4);
    EXPECT_EQ(engine.scene().CountLive<TileElement>(), 0u);
}

TEST_F(BoardTest, PlayGoesOnFromTheFirstLevelAfterTheLast) {
    const std::vector<LevelData> levels = {Level(2, 2, 3), Level(4, 3, 6), Level(5, 1, 9)};
    // The expected widths repeat after three levels, since the level is taken at index % 3: index
    // 5 gives width 5, index 6 is back at width 2.
    const int32_t expectedWidth[] = {2, 4, 5, 2, 4, 5, 2};
    for (int32_t index = 0; index < 7; ++index) {
        gm->CleanBoard();
        Build(levels, index);
        EXPECT_EQ(board.boardGenerator->sizeX, expectedWidth[index]) << index;
        EXPECT_EQ(*board.boardGenerator->currentLevelData, levels[static_cast<size_t>(index % 3)]);
        // The wrap is applied when the level is read and not written back: after index 6 the
        // manager still says 6.
        EXPECT_EQ(gm->levelIndex, index);
    }
}

TEST_F(BoardTest, PiecesStandOnTheCentreOfTheirCellAndReferBackToIt) {
    LevelData level = Level(3, 3);
    level.tiles = {{1, 1, 2}};
    // Cell (1, 1) gets a tile and a saw, so the holder must keep the two references side by side.
    // The rotator at (2, 2) has no hands and so carries neither of them.
    level.saws = {{1, 1}, {0, 2}};
    level.rotators = {{2, 2, {}, 0}};
    // A tile size other than 1 shows that a piece's local position stays zero whatever the spacing
    // of the cells.
    MakeBoard(2.0f, {});
    Build(level);

    TileHolder* middle = Cell(1, 1);
    TileElement* tile = middle->tile;
    SawElement* saw = middle->saw;
    ASSERT_NE(tile, nullptr);
    ASSERT_NE(saw, nullptr);
    EXPECT_EQ(tile->tileHolder.get(), middle);
    EXPECT_EQ(saw->tileHolder.get(), middle);
    EXPECT_EQ(Cell(0, 2)->saw->tileHolder.get(), Cell(0, 2));
    RotatorElement* rotator = Cell(2, 2)->rotator;
    ASSERT_NE(rotator, nullptr);
    EXPECT_EQ(rotator->tileHolder.get(), Cell(2, 2));
    // The vector type is spelled out because the three pointers have different types and share
    // only their base. The rotator is the one piece that is not in the middle cell.
    for (engine::Component* piece : std::vector<engine::Component*>{tile, saw, rotator}) {
        const TileHolder* cell = piece == rotator ? Cell(2, 2) : middle;
        EXPECT_EQ(piece->gameObject()->parent(), cell->gameObject());
        ExpectNear(piece->transform().localPosition(), {0, 0, 0}, piece->gameObject()->name());
    }
    EXPECT_EQ(tile->gameObject()->tag(), "Tile");
    EXPECT_EQ(saw->gameObject()->tag(), "Saw");
    EXPECT_EQ(rotator->gameObject()->tag(), "Rotator");
    EXPECT_EQ(tile->targetDistance, 0);
    EXPECT_EQ(tile->rotatorParent, nullptr);
}

// ---- tile set-up -------------------------------------------------------------------------

TEST_F(BoardTest, InitTileTakesColliderDirectionSkinPictureAndTrailColour) {
    LevelData level = Level(4, 1);
    // The tile in column d has direction d, so the loop below can use d for the cell, the sprite
    // and the colour.
    level.tiles = {{0, 0, 0}, {1, 0, 1}, {2, 0, 2}, {3, 0, 3}};
    const std::vector<engine::Color> colours = content::TrailColors();
    for (int32_t skin = 0; skin < content::kSkinCount; ++skin) {
        gm->CleanBoard();
        // Set before Build, because the sprite is chosen while the tile is being created and is
        // read below without a frame in between.
        gm->blockSkinIndex = skin;
        Build(level);
        for (int32_t d = 0; d < 4; ++d) {
            TileElement* tile = Cell(d, 0)->tile;
            ASSERT_NE(tile, nullptr);
            EXPECT_EQ(tile->currentDirection, d);
            EXPECT_EQ(tile->collider.get(), tile->GetComponent<engine::BoxCollider2D>());
            ASSERT_NE(tile->collider, nullptr);
            EXPECT_TRUE(tile->collider->enabled());
            EXPECT_EQ(tile->tileSprite->sprite, content::TileSpriteId(skin, d));
            // Both colour keys hold the colour of the tile's direction, so the hue is constant
            // along the trail, while alpha goes from 1 at time 0 to 0.5 at time 1.
            const engine::Gradient& g = tile->trailRenderer->colorGradient;
            ASSERT_EQ(g.colorKeys.size(), 2u);
            ASSERT_EQ(g.alphaKeys.size(), 2u);
            EXPECT_EQ(g.colorKeys[0].color, colours[static_cast<size_t>(d)]);
            EXPECT_EQ(g.colorKeys[1].color, colours[static_cast<size_t>(d)]);
            EXPECT_EQ(g.colorKeys[0].time, 0.0f);
            EXPECT_EQ(g.colorKeys[1].time, 1.0f);
            EXPECT_EQ(g.alphaKeys[0].alpha, 1.0f);
            EXPECT_EQ(g.alphaKeys[0].time, 0.0f);
            EXPECT_EQ(g.alphaKeys[1].alpha, 0.5f);
            EXPECT_EQ(g.alphaKeys[1].time, 1.0f);
        }
    }
}

TEST_F(BoardTest, SpriteRuleReadsSetDAtPositionD) {
    // A skin whose sets differ from each other shows which set and which entry are read.
    game::BlockConfig skin;
    // Each name tells its set and its entry. For direction 2 the expected sprite is "s2e2"; "s2e0"
    // or "s0e2" would mean that one of the two indices ignores the direction.
    for (int32_t set = 0; set < 4; ++set) {
        game::BlockSet s;
        for (int32_t e = 0; e < 4; ++e) {
            s.directionSprite.push_back("s" + std::to_string(set) + "e" + std::to_string(e));
        }
        skin.blockSetList.push_back(s);
    }
    // Replaces the skins that BuildBoard installed. The list now has one entry, so the skin index
    // must be 0 before the build.
    board.dataManager->blockConfigList = {skin};
    gm->blockSkinIndex = 0;
    LevelData level = Level(4, 1);
    level.tiles = {{0, 0, 0}, {1, 0, 1}, {2, 0, 2}, {3, 0, 3}};
    Build(level);
    for (int32_t d = 0; d < 4; ++d) {
        EXPECT_EQ(Cell(d, 0)->tile->tileSprite->sprite,
                  "s" + std::to_string(d) + "e" + std::to_string(d));
    }
}

TEST_F(BoardTest, TileOutsideTheFourDirectionsIsBuiltAndCountedWithoutPictureChange) {
    LevelData level = Level(2, 1);
    // Directions 7 and -1 are stored as they are, neither clamped nor wrapped, and both tiles
    // count towards the tiles left, so the level still needs them gone.
    level.tiles = {{0, 0, 7}, {1, 0, -1}};
    Build(level);
    EXPECT_EQ(board.boardController->session.tilesLeft(), 2);
    EXPECT_EQ(Cell(0, 0)->tile->currentDirection, 7);
    EXPECT_EQ(Cell(1, 0)->tile->currentDirection, -1);
}

// ---- rotator assembly --------------------------------------------------------------------

TEST_F(BoardTest, RotatorCollectsPiecesOnItsArmsIncludingLaterCells) {
    // Rotator at (1, 1) of a 4 x 4 board: up 1, right 2, down 2; the right and down arms reach
    // cells built after the rotator's own.
    LevelData level = Level(4, 4);
    // The hand list is flat: pairs of direction and length. Here 0, 1 is up 1, then 3, 2 is right
    // 2, then 2, 2 is down 2; left has no pair.
    level.rotators = {{1, 1, {0, 1, 3, 2, 2, 2}, 0}};
    level.tiles = {{1, 0, 1}, {2, 1, 0}, {3, 1, 2}, {1, 3, 3}};
    level.saws = {{1, 2}, {1, 3}};
    Build(level);
    RotatorElement* rotator = Cell(1, 1)->rotator;
    ASSERT_NE(rotator, nullptr);
    ASSERT_EQ(rotator->rootHandList.size(), 4u);

    // What one hand should carry, nearest node first. In this level no node in reach is empty, so
    // the number of children is also the expected length and the number of segments.
    struct Expect {
        int32_t d;
        std::vector<engine::GameObject*> children;
    };
    const std::vector<Expect> hands = {
        {0, {Cell(1, 0)->tile->gameObject()}},
        {1, {}},
        {2, {Cell(1, 2)->saw->gameObject(), Cell(1, 3)->tile->gameObject()}},  // tile before saw
        {3, {Cell(2, 1)->tile->gameObject(), Cell(3, 1)->tile->gameObject()}},
    };
    for (const Expect& e : hands) {
        RotatorHand* hand = Hand(1, 1, e.d);
        EXPECT_EQ(hand->handLength, static_cast<int32_t>(e.children.size())) << e.d;
        EXPECT_EQ(hand->handsList.size(), e.children.size()) << e.d;
        ASSERT_EQ(hand->childList.size(), e.children.size()) << e.d;
        for (size_t k = 0; k < e.children.size(); ++k) {
            EXPECT_EQ(hand->childList[k].get(), e.children[k]) << e.d << " entry " << k;
        }
    }
    for (TileElement* tile : {Cell(1, 0)->tile.get(), Cell(2, 1)->tile.get(),
                              Cell(3, 1)->tile.get(), Cell(1, 3)->tile.get()}) {
        EXPECT_EQ(tile->rotatorParent.get(), rotator);
        // Right after a build the slot of the hand and the direction of the arm are the same
        // number. They are separate fields: one finds the list that holds the piece, the other the
        // cells the arm lies over.
        EXPECT_EQ(tile->handIndexInRotator, tile->directionInRotator);
    }
    EXPECT_EQ(Cell(3, 1)->tile->directionInRotator, 3);
    // Nodes count from 1 at the cell next to the rotator. (3, 1) is two cells right of (1, 1), so
    // it is node 2 and sits in entry 1 of childList.
    EXPECT_EQ(Cell(3, 1)->tile->nodeIndexInRotator, 2);
    EXPECT_EQ(Cell(1, 3)->tile->directionInRotator, 2);
    EXPECT_EQ(Cell(1, 3)->tile->nodeIndexInRotator, 2);
    EXPECT_EQ(Cell(1, 2)->saw->rotatorParent.get(), rotator);
    EXPECT_EQ(Cell(1, 2)->saw->nodeIndexInRotator, 1);
    // The saw under the tile at (1, 3) is not collected; pieces stay children of their cells.
    EXPECT_EQ(Cell(1, 3)->saw->rotatorParent, nullptr);
    EXPECT_EQ(Cell(3, 1)->tile->gameObject()->parent(), Cell(3, 1)->gameObject());
}

TEST_F(BoardTest, ArmSegmentsLieOverTheCellsOfTheirNodes) {
    LevelData level = Level(5, 5);
    // Four hands of length 2 from the middle of a 5 x 5 board, so each arm ends exactly at the
    // edge and none is shortened.
    level.rotators = {{2, 2, {0, 2, 1, 2, 2, 2, 3, 2}, 0}};
    // With a tile size other than 1 and an origin off zero, a segment placed without regard to
    // either would miss its cell.
    MakeBoard(1.5f, {3.0f, 1.0f, 0.0f});
    Build(level);
    const game::rules::Grid grid{5, 5};
    for (int32_t d = 0; d < 4; ++d) {
        RotatorHand* hand = Hand(2, 2, d);
        ASSERT_EQ(hand->handsList.size(), 2u);
        for (int32_t k = 0; k < 2; ++k) {
            // Segment k belongs to node k + 1. The rotator's index is 12, so the second segment to
            // the right, d = 3 and k = 1, must lie over cell 14, and the first one up over cell 7.
            const int32_t node = grid.CellAt(grid.CellIndex(2, 2), d, k + 1);
            ExpectNear(hand->handsList[static_cast<size_t>(k)]->transform().position(),
                       Cells()[static_cast<size_t>(node)]->transform().position(),
                       "direction " + std::to_string(d) + " segment " + std::to_string(k));
        }
    }
}

TEST_F(BoardTest, HandsWithGapsKeepOneEntryPerNode) {
    LevelData level = Level(1, 4);
    level.rotators = {{0, 0, {2, 3}, 0}};
    // The tile is two cells below the rotator, with an empty cell before and after it. Nodes 1 and
    // 3 must still have their null entries, because a piece is looked up at node - 1; leaving out
    // the empty ones would move this tile from entry 1 to entry 0.
    level.tiles = {{0, 2, 1}};
    Build(level);
    RotatorHand* down = Hand(0, 0, 2);
    ASSERT_EQ(down->childList.size(), 3u);
    EXPECT_EQ(down->childList[0], nullptr);
    EXPECT_EQ(down->childList[1].get(), Cell(0, 2)->tile->gameObject());
    EXPECT_EQ(down->childList[2], nullptr);
    EXPECT_EQ(Cell(0, 2)->tile->nodeIndexInRotator, 2);
    EXPECT_EQ(down->handsList.size(), 3u);
}

TEST_F(BoardTest, HandsStopAtTheGridEdgeByColumnAndRow) {
    // 3 x 3, rotator at (2, 0): a right hand would wrap into the next row by index; the left
    // hand of 5 reaches two cells; the up hand reaches none.
    LevelData level = Level(3, 3);
    // As pairs: right 2, left 5, up 1, down 9. From (2, 0) on a 3 x 3 grid they are cut to 0, 2, 0
    // and 2.
    level.rotators = {{2, 0, {3, 2, 1, 5, 0, 1, 2, 9}, 0}};
    level.tiles = {{0, 1, 0}, {1, 1, 0}, {0, 0, 1}, {2, 2, 2}};
    Build(level);
    EXPECT_EQ(Hand(2, 0, 3)->handLength, 0);
    EXPECT_TRUE(Hand(2, 0, 3)->childList.empty());
    EXPECT_TRUE(Hand(2, 0, 3)->handsList.empty());
    EXPECT_EQ(Hand(2, 0, 1)->handLength, 2);
    // Two entries although one tile lies on this arm: node 1 at (1, 0) is empty, node 2 at (0, 0)
    // is taken.
    EXPECT_EQ(Hand(2, 0, 1)->childList.size(), 2u);
    EXPECT_EQ(Hand(2, 0, 0)->handLength, 0);
    EXPECT_EQ(Hand(2, 0, 2)->handLength, 2);
    ASSERT_EQ(Hand(2, 0, 2)->childList.size(), 2u);
    EXPECT_EQ(Hand(2, 0, 2)->childList[1].get(), Cell(2, 2)->tile->gameObject());
    // The tiles of the next row that an index walk would have reached stay free.
    EXPECT_EQ(Cell(0, 1)->tile->rotatorParent, nullptr);
    EXPECT_EQ(Cell(1, 1)->tile->rotatorParent, nullptr);
    EXPECT_EQ(Cell(0, 0)->tile->rotatorParent, Cell(2, 0)->rotator);
}

TEST_F(BoardTest, BadAndRepeatedDirectionsBuildNothingAndARepeatIsReported) {
    LevelData level = Level(3, 3);
    // Read in pairs: direction 4 is out of range, 0 with length 1 is built, -1 is out of range, 0
    // comes a second time, and the last 1 has no length to go with it. One hand comes out of the
    // nine numbers.
    level.rotators = {{1, 1, {4, 1, 0, 1, -1, 1, 0, 1, 1}, 0}};
    level.tiles = {{1, 0, 0}};
    Build(level);
    RotatorHand* up = Hand(1, 1, 0);
    EXPECT_EQ(up->handLength, 1);
    EXPECT_EQ(up->handsList.size(), 1u);
    EXPECT_EQ(up->childList.size(), 1u);
    for (int32_t d = 1; d < 4; ++d) {
        EXPECT_TRUE(Hand(1, 1, d)->handsList.empty()) << d;
        EXPECT_TRUE(Hand(1, 1, d)->childList.empty()) << d;
    }
    // Cell index 4 is (1, 1) on a 3 x 3 grid, and 0 is the repeated direction. The text is taken
    // from the rule itself, so the test pins the place it names and not the wording.
    const std::string warning = game::rules::DuplicateHandWarning(game::rules::Grid{3, 3}, 4, 0);
    EXPECT_NE(warning.find("(1, 1)"), std::string::npos) << warning;
    const auto lines = log->Lines();
    // One line in the whole log: the directions out of range and the unpaired number are passed
    // over without a message.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, engine::LogLevel::Warning);
    EXPECT_EQ(lines[0].text, warning);
}

TEST_F(BoardTest, APieceIsCarriedByOneRotatorOnly) {
    // Both rotators reach (1, 0); the one built first (in cell order) keeps it.
    LevelData level = Level(3, 1);
    // The rotator at (2, 0) stands first in the level's list, so the result also shows that this
    // list does not set the order.
    level.rotators = {{2, 0, {1, 1}, 0}, {0, 0, {3, 1}, 0}};
    level.tiles = {{1, 0, 0}};
    Build(level);
    EXPECT_EQ(Cell(1, 0)->tile->rotatorParent, Cell(0, 0)->rotator);
    EXPECT_EQ(Hand(0, 0, 3)->childList[0].get(), Cell(1, 0)->tile->gameObject());
    // The hand that came too late keeps its length and a null entry for the node, as if the cell
    // were empty.
    ASSERT_EQ(Hand(2, 0, 1)->childList.size(), 1u);
    EXPECT_EQ(Hand(2, 0, 1)->childList[0], nullptr);
}

TEST_F(BoardTest, ReleasingNodesHidesSegmentsBeyondTheFarthestCarriedPiece) {
    LevelData level = Level(4, 1);
    level.rotators = {{0, 0, {3, 3}, 0}};
    level.tiles = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    Build(level);
    RotatorHand* hand = Hand(0, 0, 3);
    ASSERT_EQ(hand->handsList.size(), 3u);
    // Reads the active flag of each segment, nearest first, so the lists below show the arm from
    // the rotator outwards.
    auto visible = [hand] {
        std::vector<bool> out;
        for (const auto& s : hand->handsList) out.push_back(s->activeSelf());
        return out;
    };
    hand->ReleaseTileNode(3);
    EXPECT_EQ(visible(), (std::vector<bool>{true, true, false}));
    // Node 2 is still carried, so the segment over node 1 stays visible: the arm has to reach the
    // farthest piece, and a gap on the way does not shorten it.
    hand->ReleaseTileNode(1);
    EXPECT_EQ(visible(), (std::vector<bool>{true, true, false}));
    // Releasing empties an entry and does not erase it, so the numbers of the other nodes stay
    // valid.
    EXPECT_EQ(hand->childList.size(), 3u);
    hand->ReleaseTileNode(2);
    EXPECT_EQ(visible(), (std::vector<bool>{false, false, false}));
    hand->ReleaseTileNode(0);  // no such node
    hand->ReleaseTileNode(4);
    EXPECT_EQ(hand->childList.size(), 3u);
}

// ---- rebuilding --------------------------------------------------------------------------

// Everything a build decides, in a comparable form.
struct Snapshot {
    // One line of text per cell. Text outlives the board, whereas references into the first build
    // would be of no use after CleanBoard.
    std::vector<std::string> lines;
    bool operator==(const Snapshot&) const = default;
};

Snapshot Take(const std::vector<engine::Ref<TileHolder>>& cells) {
    Snapshot s;
    // Pieces are named by the index of their cell, since pointers differ from one build to the
    // next; "-" stands for a piece without a cell.
    auto cellOf = [](const engine::Ref<TileHolder>& c) {
        return c ? std::to_string(c->cellIndex) : std::string("-");
    };
    for (const auto& cell : cells) {
        const Vec3 p = cell->transform().localPosition();
        std::string line = std::to_string(cell->cellIndex) + " " + std::to_string(cell->posX) +
                           "," + std::to_string(cell->posY) + " @" + std::to_string(p.x) + "," +
                           std::to_string(p.y);
        if (const TileElement* t = cell->tile) {
            line += " tile d" + std::to_string(t->currentDirection) + " on " +
                    cellOf(t->tileHolder) + " " + t->tileSprite->sprite;
            if (const RotatorElement* r = t->rotatorParent) {
                line += " carried by " + cellOf(r->tileHolder) + " h" +
                        std::to_string(t->handIndexInRotator) + " n" +
                        std::to_string(t->nodeIndexInRotator);
            }
        }
        if (const SawElement* saw = cell->saw) line += " saw on " + cellOf(saw->tileHolder);
        // Hands are written in slot order with their length and the tag of each entry. In the
        // replay test the rotator at (2, 2) gives "[1: Tile] [2: Tile _] [0:] [1: Saw]": up, left
        // with an empty second node, no down hand, right.
        if (const RotatorElement* r = cell->rotator) {
            line += " rotator";
            for (const auto& hand : r->rootHandList) {
                line += " [" + std::to_string(hand->handLength) + ":";
                for (const auto& child : hand->childList) {
                    line += child ? " " + child->tag() : " _";
                }
                line += "]";
            }
        }
        s.lines.push_back(line);
    }
    return s;
}

TEST_F(BoardTest, ReplayRebuildsTheSameBoardWithTheFullBudget) {
    LevelData level = Level(4, 3, 8);
    level.tiles = {{0, 0, 3}, {2, 1, 0}, {3, 1, 2}, {1, 2, 1}};
    level.saws = {{1, 0}, {3, 2}};
    level.rotators = {{2, 2, {0, 1, 3, 1, 1, 2}, 0}};
    Build(level);
    const Snapshot first = Take(Cells());
    const size_t objects = engine.scene().ObjectCount();
    // Changes the session after the snapshot, so a rebuild that carried over the old counters
    // would not come back to 8 moves and 4 tiles.
    board.boardController->session.SetMoves(1);
    board.boardController->session.Hammer(0);

    gm->CleanBoard();
    // A frame runs after the cleaning and another after the rebuild, before the objects are
    // counted. Anything left over from the first board would raise that count.
    engine.Tick(kFrame);
    board.boardGenerator->GenBoard();
    engine.Tick(kFrame);
    EXPECT_EQ(Take(Cells()), first);
    EXPECT_EQ(board.boardController->session.moves(), 8);
    EXPECT_EQ(board.boardController->session.tilesLeft(), 4);
    EXPECT_EQ(engine.scene().ObjectCount(), objects);
}

// ---- content wiring ----------------------------------------------------------------------

TEST(BuildBoard, MissingOrEmptyCatalogueIsOneErrorNamingTheFile) {
    // Plain tests and not the fixture, whose SetUp demands that a catalogue loads.
    levels_test::LevelRoot root;
    // The second file is readable but has no levels. It must count as a failed load just like the
    // missing one, with levelConfig left null.
    root.Write("empty.json", "{\"levelDataList\": []}");
    for (const char* name : {"missing.json", "empty.json"}) {
        engine::Engine engine;
        auto log = std::make_shared<engine::CaptureLogSink>();
        engine::Log::AddSink(log);
        content::BoardSetup setup;
        setup.cataloguePath = (root.path() / name).string();
        const content::BoardObjects objects = content::BuildBoard(engine.scene(), setup);
        // Taken out before the checks, because a fatal one would leave the test and skip the
        // removal.
        engine::Log::RemoveSink(log);
        EXPECT_FALSE(objects.catalogueLoaded) << name;
        EXPECT_EQ(objects.dataManager->levelConfig, nullptr) << name;
        const auto lines = log->Lines();
        ASSERT_EQ(lines.size(), 1u) << name;
        EXPECT_EQ(lines[0].level, engine::LogLevel::Error);
        EXPECT_EQ(lines[0].text, objects.catalogueError);
        EXPECT_NE(lines[0].text.find(setup.cataloguePath), std::string::npos) << lines[0].text;
    }
}

// The desktop reads the catalogue on another thread and hands it over: the file is then not
// read, and a failed read is still the one error line.
TEST(BuildBoard, ACatalogueHandedOverIsUsedInsteadOfTheFile) {
    auto levels = std::make_shared<game::LevelSortConfig>();
    levels->levelDataList.resize(3);
    for (const bool read : {true, false}) {
        engine::Engine engine;
        auto log = std::make_shared<engine::CaptureLogSink>();
        engine::Log::AddSink(log);
        content::BoardSetup setup;
        // No file is meant to be found here, so a catalogue that loads can have come from the
        // source alone.
        setup.cataloguePath = "/nonexistent/clearway/LevelSortConfig.json";
        // The source returns the catalogue, or null with the reason written to *error. It captures
        // `read` and `levels` by reference, which holds because the setup lives no longer than
        // this round of the loop.
        setup.catalogueSource = [&](std::string* error) -> std::shared_ptr<game::LevelSortConfig> {
            if (read) return levels;
            *error = "Level catalogue: elsewhere.json: not a JSON object";
            return nullptr;
        };
        const content::BoardObjects objects = content::BuildBoard(engine.scene(), setup);
        engine::Log::RemoveSink(log);
        EXPECT_EQ(objects.catalogueLoaded, read);
        // The same shared object is expected, not an equal copy.
        EXPECT_EQ(objects.dataManager->levelConfig, read ? levels : nullptr);
        const auto lines = log->Lines();
        if (read) {
            EXPECT_TRUE(lines.empty());
        } else {
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0].level, engine::LogLevel::Error);
            // The source's message is logged unchanged. It names elsewhere.json, so it cannot have
            // been made from cataloguePath.
            EXPECT_EQ(lines[0].text, "Level catalogue: elsewhere.json: not a JSON object");
        }
    }
}

TEST_F(BoardTest, GenBoardWithoutACatalogueBuildsNothing) {
    // SetUp loaded a catalogue but generated nothing, so the cells are empty beforehand; GenBoard
    // must leave them so and log one line.
    board.dataManager->levelConfig = nullptr;
    board.boardGenerator->GenBoard();
    EXPECT_TRUE(Cells().empty());
    EXPECT_EQ(engine.scene().CountLive<TileHolder>(), 0u);
    EXPECT_EQ(log->Lines().size(), 1u);
}

TEST(BuildBoard, WiresTheSkinsTemplatesAndTheShippedCatalogue) {
    engine::Engine engine;
    content::BoardSetup setup;
    setup.tileSize = 1.25f;
    const content::BoardObjects objects = content::BuildBoard(engine.scene(), setup);
    ASSERT_TRUE(objects.catalogueLoaded) << objects.catalogueError;
    EXPECT_FALSE(objects.dataManager->levelConfig->levelDataList.empty());
    EXPECT_EQ(objects.dataManager->blockConfigList.size(),
              static_cast<size_t>(content::kSkinCount));
    for (const game::BlockConfig& skin : objects.dataManager->blockConfigList) {
        ASSERT_GE(skin.blockSetList.size(), 4u);
        // Set d is read at position d, so it needs more than d entries. The check on the number of
        // sets above is fatal because this loop indexes the first four.
        for (size_t d = 0; d < 4; ++d) ASSERT_GT(skin.blockSetList[d].directionSprite.size(), d);
    }
    EXPECT_EQ(objects.boardGenerator->tileSize, 1.25f);
    EXPECT_TRUE(static_cast<bool>(objects.boardGenerator->tileHolderPrefab));
    ASSERT_NE(objects.boardController->hammerObj, nullptr);
    // The hammer object exists from the start but is inactive until something shows it.
    EXPECT_FALSE(objects.boardController->hammerObj->activeSelf());
    EXPECT_NE(objects.levelParser, nullptr);
}

}  // namespace
