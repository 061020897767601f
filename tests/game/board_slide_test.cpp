// Tapping a tile: the scan decides where the slide ends, the cells change at the tap, and the
// slide, the flight off the board or into a saw follow at 0.1 s (6 frames) per cell, with the
// bump, the neighbour flash, the dust and the sounds of a finished move.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "BoardPlay.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using clearway::testing::BoardLevel;
using clearway::testing::BoardPlay;
using game::TileElement;
namespace sounds = content::sounds;

struct At {
    int x = -1;
    int y = -1;
};

struct SlideCase {
    const char* name = "";
    std::vector<std::string_view> rows{};
    std::vector<std::vector<int32_t>> hands{};
    At tap{};
    std::vector<std::string> after{};  // the board once the tapped tile rests or is gone
    int frames = 0;                    // from the tap until then
    std::vector<std::string> log{};    // what the scan writes
    size_t bouncesAtTap = 0;           // bump sounds in the tap's own frame
    size_t bounces = 0;                // bump sounds in all
    size_t cuts = 0;                   // saw sounds
    int32_t counted = 0;               // tiles counted as removed
    At nextSaw{};                      // the saw the tile's scan remembers, if any
};

void PrintTo(const SlideCase& c, std::ostream* os) {
    *os << c.name;
}

class SlideTest : public ::testing::TestWithParam<SlideCase> {};

TEST_P(SlideTest, DecidesAtTheTapAndAnimatesAfter) {
    const SlideCase& c = GetParam();
    BoardPlay play(BoardLevel(c.rows, c.hands));
    const int32_t remain = play.Remain();
    const engine::Ref<TileElement> tile = play.Tile(c.tap.x, c.tap.y);
    ASSERT_TRUE(tile);

    play.Tap(c.tap.x, c.tap.y);
    EXPECT_EQ(play.Plays(sounds::kBounce), c.bouncesAtTap);
    EXPECT_EQ(play.LogLines(), c.log);
    // The cells and the count are booked at the tap: the board already reads as it will after
    // the move, while the tile is still on its way.
    EXPECT_EQ(play.Rows(), c.after);
    EXPECT_FALSE(BoardPlay::TapArea(tile));
    EXPECT_EQ(play.Remain(), remain - c.counted);

    const int frames = play.FramesUntil([&] { return !tile || BoardPlay::TapArea(tile); });
    EXPECT_EQ(frames, c.frames) << "frames from the tap until the tile rests or is gone";
    if (tile) {
        EXPECT_EQ(tile->gameObject()->parent(), tile->tileHolder->gameObject());
        EXPECT_NEAR(tile->transform().localPosition().x, 0.0f, 1e-5f);
        EXPECT_NEAR(tile->transform().localPosition().y, 0.0f, 1e-5f);
        if (c.nextSaw.x >= 0) {
            EXPECT_EQ(tile->nextSaw.get(), play.Saw(c.nextSaw.x, c.nextSaw.y));
        } else {
            EXPECT_EQ(tile->nextSaw.get(), nullptr);
        }
    }
    play.Frames(2);
    EXPECT_EQ(play.Rows(), c.after);
    EXPECT_EQ(play.Remain(), remain - c.counted);
    EXPECT_EQ(play.Plays(sounds::kBounce), c.bounces);
    EXPECT_EQ(play.Plays(sounds::kSaw), c.cuts);
    EXPECT_EQ(play.LogLines(), c.log);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SlideTest,
    ::testing::Values(SlideCase{.name = "TopRowFacingUpFliesEightCellsPastTheEdge",
                                .rows = {"^ .", ". <"},
                                .tap = {0, 0},
                                .after = {". .", ". <"},
                                .frames = 48,
                                .counted = 1},
                      SlideCase{.name = "ColumnOneFacingRightOnASixWideBoardFliesTwelve",
                                .rows = {". > . . . .", "^ . . . . ."},
                                .tap = {1, 0},
                                .after = {". . . . . .", "^ . . . . ."},
                                .frames = 72,
                                .counted = 1},
                      SlideCase{.name = "BlockedFacingUpLogsNoMoveAndBumpsAtOnce",
                                .rows = {"v", "^"},
                                .tap = {0, 1},
                                .after = {"v", "^"},
                                .frames = 1,
                                .log = {"NO MOVE"},
                                .bounces = 1},
                      SlideCase{.name = "DownThreeFreeCellsThenATile",
                                .rows = {"v", ".", ".", ".", "^"},
                                .tap = {0, 0},
                                .after = {".", ".", ".", "v", "^"},
                                .frames = 18,
                                .log = {"Find Cell Down Distance : 3"},
                                .bounces = 1},
                      SlideCase{.name = "UpTwoFreeCellsThenATile",
                                .rows = {"v", ".", ".", "^"},
                                .tap = {0, 3},
                                .after = {"v", "^", ".", "."},
                                .frames = 12,
                                .log = {"Find Cell Up Distance : 2"},
                                .bounces = 1},
                      SlideCase{.name = "LeftSlideWritesNothing",
                                .rows = {"> . . <"},
                                .tap = {3, 0},
                                .after = {"> < . ."},
                                .frames = 12,
                                .bounces = 1},
                      SlideCase{.name = "RightSlideWritesNothing",
                                .rows = {"> . . <"},
                                .tap = {0, 0},
                                .after = {". . > <"},
                                .frames = 12,
                                .bounces = 1},
                      SlideCase{.name = "SawAtTwoBeforeATileAtFourCuts",
                                .rows = {"> . S . <"},
                                .tap = {0, 0},
                                .after = {". . S . <"},
                                .frames = 12,
                                .cuts = 1,
                                .counted = 1,
                                .nextSaw = {2, 0}},
                      SlideCase{.name = "TileAtTwoBeforeASawAtThreeStopsUncut",
                                .rows = {"> . < S ."},
                                .tap = {0, 0},
                                .after = {". > < S ."},
                                .frames = 6,
                                .bounces = 1,
                                .nextSaw = {3, 0}},
                      SlideCase{.name = "RotatorAtTwoBeforeASawStopsWithTwoBumps",
                                .rows = {"> . R . S"},
                                .hands = {{}},
                                .tap = {0, 0},
                                .after = {". > R . S"},
                                .frames = 6,
                                .bouncesAtTap = 1,
                                .bounces = 2,
                                .nextSaw = {4, 0}},
                      SlideCase{.name = "SawAtTwoBeforeARotatorCutsAndBumpsAtTheTap",
                                .rows = {"> . S . R"},
                                .hands = {{}},
                                .tap = {0, 0},
                                .after = {". . S . R"},
                                .frames = 12,
                                .bouncesAtTap = 1,
                                .bounces = 1,
                                .cuts = 1,
                                .counted = 1,
                                .nextSaw = {2, 0}},
                      SlideCase{.name = "RotatorRightInFrontBumpsAtOnceAndAgain",
                                .rows = {"> R ."},
                                .hands = {{}},
                                .tap = {0, 0},
                                .after = {"> R ."},
                                .frames = 1,
                                .bouncesAtTap = 1,
                                .bounces = 2},
                      SlideCase{.name = "RotatorShieldsTheSawInItsOwnCell",
                                .rows = {"> . RS ."},
                                .hands = {{}},
                                .tap = {0, 0},
                                .after = {". > RS ."},
                                .frames = 6,
                                .bouncesAtTap = 1,
                                .bounces = 2,
                                .nextSaw = {2, 0}},
                      SlideCase{.name = "ASawBehindATileIsRememberedNotReached",
                                .rows = {"> < S"},
                                .tap = {0, 0},
                                .after = {"> < S"},
                                .frames = 1,
                                .bounces = 1,
                                .nextSaw = {2, 0}},
                      SlideCase{.name = "AnEmptyArmCellDoesNotStopATile",
                                .rows = {"> . . .", ". . R ."},
                                .hands = {{0, 1}},
                                .tap = {0, 0},
                                .after = {". . . .", ". . R ."},
                                .frames = 66,
                                .counted = 1},
                      SlideCase{.name = "ASawCarriedOnAnArmCutsLikeAnyOther",
                                .rows = {"> . S .", ". . R ."},
                                .hands = {{0, 1}},
                                .tap = {0, 0},
                                .after = {". . S .", ". . R ."},
                                .frames = 12,
                                .cuts = 1,
                                .counted = 1,
                                .nextSaw = {2, 0}}),
    [](const ::testing::TestParamInfo<SlideCase>& tc) { return std::string(tc.param.name); });

// The flight is animated on the one axis it runs along; the tile is counted at the tap, and the
// last tile's flight wins the level at its end, not at the tap.
TEST(SlideFlight, CountsTheTileAndWinsOnlyWhenTheLastFlightEnds) {
    BoardPlay play(BoardLevel({". .", "^ ."}));
    const engine::Ref<TileElement> tile = play.Tile(0, 1);
    const float startX = tile->transform().localPosition().x;
    play.Tap(0, 1);
    EXPECT_EQ(tile->tileHolder.get(), nullptr);
    play.Frames(30);  // 5 of the 9 cells
    ASSERT_TRUE(tile);
    EXPECT_NEAR(tile->transform().localPosition().y, 5.0f * play.TileSize(), 1e-3f);
    EXPECT_NEAR(tile->transform().localPosition().x, startX, 1e-6f);
    play.Frames(23);
    EXPECT_TRUE(tile);
    EXPECT_EQ(play.Remain(), 0);  // counted at the tap; the win waits for the flight
    EXPECT_EQ(play.State(), game::GAME_STATE::IN_GAME);
    play.Frames(1);
    EXPECT_FALSE(tile);
    EXPECT_EQ(play.Remain(), 0);
    EXPECT_EQ(play.State(), game::GAME_STATE::LEVEL_CLEAR);
}

// A blocked tile bumps in place after as long as its last slide took, shaking its picture along
// its own axis and flashing the tile in its way red and back to white.
TEST(SlideFeedback, BlockedTileBumpsAfterItsLastSlideAndFlashesTheNeighbour) {
    BoardPlay play(BoardLevel({"^", ".", ".", "^"}));
    const engine::Ref<TileElement> mover = play.Tile(0, 3);
    engine::SpriteRenderer* neighbour = play.Tile(0, 0)->tileSprite;
    play.Tap(0, 3);  // two cells up, next to the top tile
    ASSERT_EQ(play.FramesUntil([&] { return BoardPlay::TapArea(mover); }), 12);
    play.Frames(30);
    play.ClearRecords();
    ASSERT_EQ(neighbour->color, engine::Color::White());

    play.Tap(0, 1);
    EXPECT_EQ(play.LogLines(), std::vector<std::string>{"NO MOVE"});
    // In place for the 0.2 s the last slide took, tap area off all along.
    for (int f = 1; f < 12; ++f) {
        play.Frames(1);
        ASSERT_FALSE(BoardPlay::TapArea(mover)) << "frame " << f;
    }
    EXPECT_EQ(play.Plays(sounds::kBounce), 0u);
    play.Frames(1);
    EXPECT_TRUE(BoardPlay::TapArea(mover));
    EXPECT_EQ(play.Plays(sounds::kBounce), 1u);
    EXPECT_EQ(play.Rows(), (std::vector<std::string>{"^", "^", ".", "."}));

    // The shake: 0.25 s along y only, within 0.1, back at rest at the end.
    engine::GameObject* picture = mover->tileSprite->gameObject();
    float most = 0.0f;
    for (int f = 0; f < 15; ++f) {
        play.Frames(1);
        EXPECT_FLOAT_EQ(picture->transform().localPosition().x, 0.0f);
        most = std::max(most, std::fabs(picture->transform().localPosition().y));
        if (f == 11) {
            EXPECT_EQ(neighbour->color, engine::Color::Red());
        }
    }
    EXPECT_GT(most, 0.0f);
    EXPECT_LE(most, 0.1f + 1e-5f);
    EXPECT_FLOAT_EQ(picture->transform().localPosition().y, 0.0f);
    play.Frames(12);
    EXPECT_EQ(neighbour->color, engine::Color::White());
}

// Bumps that follow each other faster than a shake lasts still leave the picture at rest.
TEST(SlideFeedback, QuickBumpsLeaveThePictureAtRest) {
    BoardPlay play(BoardLevel({"< . > <"}));
    TileElement* tile = play.Tile(2, 0);
    engine::GameObject* picture = tile->tileSprite->gameObject();
    play.Tap(0, 0);  // clears the way out on the left; this tile only ever bumps
    play.Tap(2, 0);  // blocked at once: a bump in the next frame
    for (int bump = 0; bump < 4; ++bump) {
        play.Frames(4);  // well inside the 0.25 s shake
        play.Tap(2, 0);
    }
    play.Frames(30);
    EXPECT_EQ(play.Plays(sounds::kBounce), 5u);
    EXPECT_FLOAT_EQ(picture->transform().localPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(picture->transform().localPosition().y, 0.0f);
}

// A stop in front of a rotator flashes nothing: only tiles are flashed.
TEST(SlideFeedback, StopInFrontOfARotatorFlashesNothing) {
    BoardPlay play(BoardLevel({"> R ^"}, {{}}));
    engine::SpriteRenderer* far = play.Tile(2, 0)->tileSprite;
    play.Tap(0, 0);
    for (int f = 0; f < 20; ++f) {
        play.Frames(1);
        ASSERT_EQ(far->color, engine::Color::White());
    }
}

// A tile sent into a saw has no slide phase: its tap area stays off for the whole flight, so a
// second tap on it cannot start a second cut, and it is counted once.
TEST(SlideFlight, TileFlyingIntoASawCannotBeTappedAndIsCountedOnce) {
    BoardPlay play(BoardLevel({"> . . S", ". . . ^"}));
    const engine::Ref<TileElement> tile = play.Tile(0, 0);
    play.Tap(0, 0);
    EXPECT_EQ(play.Moves(), 29);
    EXPECT_EQ(play.Tile(0, 0), nullptr);
    engine::Camera* camera = play.h.engine().mainCamera();
    for (int f = 1; f < 18; ++f) {
        ASSERT_TRUE(tile) << "frame " << f;
        ASSERT_FALSE(BoardPlay::TapArea(tile)) << "frame " << f;
        if (f % 4 == 0) {
            // Tap where the tile is now, mid-flight.
            play.h.TapScreen(camera->WorldToScreenPoint(tile->transform().position()));
        } else {
            play.Frames(1);
        }
    }
    EXPECT_TRUE(tile);
    play.Frames(1);
    EXPECT_FALSE(tile);
    play.Frames(30);
    EXPECT_EQ(play.Moves(), 29);
    EXPECT_EQ(play.Remain(), 1);
    EXPECT_EQ(play.Plays(sounds::kSaw), 1u);
    EXPECT_EQ(play.Plays(sounds::kBounce), 0u);  // no slide phase, so no bump
    EXPECT_EQ(play.Saw(3, 0)->bloodVfx->playCount(), 1);
}

// A slide is booked at the tap: a tile tapped next sees the first one at its destination while
// it is still moving.
TEST(SlideBooking, ALaterScanSeesAnEarlierSlideAtItsDestination) {
    BoardPlay play(BoardLevel({"> . . <", ". . . .", ". . ^ ."}));
    play.Tap(0, 0);
    play.Tap(2, 2);
    EXPECT_EQ(play.LogLines(), std::vector<std::string>{"Find Cell Up Distance : 1"});
    play.Frames(20);
    EXPECT_EQ(play.Rows(), (std::vector<std::string>{". . > <", ". . ^ .", ". . . ."}));
}

// A carried tile is released from its arm when it leaves its cell, and not when it is blocked.
TEST(SlideBooking, ACarriedTileLeavesItsArmOnlyWhenItMoves) {
    BoardPlay play(BoardLevel({". . .", "R > ^"}, {{3, 2}}));
    game::RotatorHand* hand = play.Hand(0, 1, 3);
    const engine::Ref<TileElement> near = play.Tile(1, 1);
    const engine::Ref<TileElement> far = play.Tile(2, 1);
    ASSERT_EQ(hand->childList.size(), 2u);

    play.Tap(1, 1);  // blocked by the far tile: stays on the arm
    play.Frames(5);
    EXPECT_EQ(near->rotatorParent.get(), play.Rotator(0, 1));
    EXPECT_EQ(hand->childList[0].get(), near->gameObject());

    play.Tap(2, 1);  // flies off upward
    EXPECT_EQ(far->rotatorParent.get(), nullptr);
    EXPECT_EQ(hand->childList.size(), 2u);
    EXPECT_EQ(hand->childList[1].get(), nullptr);
    EXPECT_TRUE(hand->handsList[0]->activeSelf());
    EXPECT_FALSE(hand->handsList[1]->activeSelf());
}

// The dust stays where the tile started and comes back to it after 2 s; dust still out when the
// board is cleared goes with its tile.
TEST(SlideFeedback, DustStaysBehindForTwoSecondsAndNeverOutlivesItsTile) {
    BoardPlay play(BoardLevel({"> . . <", ". . . ."}));
    TileElement* tile = play.Tile(0, 0);
    engine::ParticleEffect* dust = tile->dustVfx;
    const engine::Vec3 start = tile->transform().position();
    play.Tap(0, 0);
    EXPECT_EQ(dust->gameObject()->parent(), nullptr);
    EXPECT_EQ(dust->playCount(), 1);
    play.Frames(60);
    EXPECT_NEAR(dust->transform().position().x, start.x, 1e-5f);
    EXPECT_EQ(dust->gameObject()->parent(), nullptr);
    play.Frames(59);
    EXPECT_EQ(dust->gameObject()->parent(), nullptr);
    play.Frames(1);
    EXPECT_EQ(dust->gameObject()->parent(), tile->gameObject());
    EXPECT_NEAR(dust->transform().localPosition().x, 0.0f, 1e-6f);

    // A new move while the dust is still out starts it again where the tile is now, for a full
    // 2 s from that move.
    play.Tap(2, 0);  // blocked by the tile at the end of the row
    play.Frames(60);
    play.Tap(2, 0);
    EXPECT_EQ(dust->playCount(), 3);
    EXPECT_NEAR(dust->transform().position().x, tile->transform().position().x, 1e-5f);
    play.Frames(119);
    EXPECT_EQ(dust->gameObject()->parent(), nullptr);
    play.Frames(1);
    EXPECT_EQ(dust->gameObject()->parent(), tile->gameObject());

    const engine::Ref<engine::ParticleEffect> loose = play.Tile(3, 0)->dustVfx;
    play.Tap(3, 0);  // blocked: dust out for 2 s
    ASSERT_EQ(loose->gameObject()->parent(), nullptr);
    play.h.gameManager().Replay();
    play.Frames(1);
    EXPECT_FALSE(loose);
    size_t detached = 0;
    for (auto* effect : play.h.engine().scene().FindObjectsOfType<engine::ParticleEffect>(true)) {
        detached += effect->effect == "dust" && !effect->gameObject()->parent() ? 1 : 0;
    }
    EXPECT_EQ(detached, 0u);
}

}  // namespace
