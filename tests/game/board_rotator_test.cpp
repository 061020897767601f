// Tapping a rotator: the choice of the step with its refusal lines, the booking of every carried
// piece at the tap, the glides (0.125 s each, two for a half turn), the arm animation, the saw
// cuts of a turn and the tap area that comes back only when everything has arrived.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "BoardPlay.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using clearway::testing::BoardLevel;
using clearway::testing::BoardPlay;
using game::RotatorElement;
using game::SawElement;
using game::TileElement;
namespace sounds = content::sounds;

using Rows = std::vector<std::string>;

const char* const kRefusedUpNode0 = "CAN NOT ROTATE AT  HAND 0  NODE 0";

float ArmAngle(const RotatorElement* rotator) {
    return rotator->mainHandRoot->transform().localRotation();
}

struct TurnCase {
    const char* name = "";
    std::vector<std::string_view> rows{};
    std::vector<std::vector<int32_t>> hands{};
    int x = 0;  // the rotator tapped
    int y = 0;
    Rows log{};
    Rows after{};          // once everything has arrived
    int frames = 0;        // from the tap until the rotator's tap area is back on
    float degrees = 0.0f;  // the arms' rotation
    int32_t counted = 0;   // tiles cut by the turn
};

void PrintTo(const TurnCase& c, std::ostream* os) {
    *os << c.name;
}

class TurnTest : public ::testing::TestWithParam<TurnCase> {};

TEST_P(TurnTest, ChoosesTheStepBooksThePiecesAndTurnsTheArms) {
    const TurnCase& c = GetParam();
    BoardPlay play(BoardLevel(c.rows, c.hands));
    RotatorElement* rotator = play.Rotator(c.x, c.y);
    ASSERT_NE(rotator, nullptr);
    const int32_t remain = play.Remain();

    play.Tap(c.x, c.y);
    EXPECT_EQ(play.LogLines(), c.log);
    EXPECT_EQ(play.Moves(), 29);
    EXPECT_EQ(play.Plays(sounds::kRotate), 1u);
    EXPECT_EQ(play.FramesUntil([&] { return BoardPlay::TapArea(rotator); }), c.frames);
    play.Frames(3);
    EXPECT_EQ(play.Rows(), c.after);
    EXPECT_FLOAT_EQ(ArmAngle(rotator), c.degrees);
    EXPECT_EQ(play.Remain(), remain - c.counted);
    EXPECT_EQ(play.LiveTiles(), static_cast<size_t>(play.Remain()));
    // Every carried piece rests on the cell of its arm and node.
    for (const game::RotatorHand* hand : {play.Hand(c.x, c.y, 0), play.Hand(c.x, c.y, 1),
                                          play.Hand(c.x, c.y, 2), play.Hand(c.x, c.y, 3)}) {
        for (const auto& entry : hand->childList) {
            if (!entry) continue;
            const int arm = entry->CompareTag("Tile")
                                ? entry->GetComponent<TileElement>()->directionInRotator
                                : entry->GetComponent<SawElement>()->directionInRotator;
            const int node = entry->CompareTag("Tile")
                                 ? entry->GetComponent<TileElement>()->nodeIndexInRotator
                                 : entry->GetComponent<SawElement>()->nodeIndexInRotator;
            const int dx = arm == 1 ? -1 : arm == 3 ? 1 : 0;
            const int dy = arm == 0 ? -1 : arm == 2 ? 1 : 0;
            game::TileHolder* cell = play.Cell(c.x + dx * node, c.y + dy * node);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(entry->parent(), cell->gameObject());
            EXPECT_NEAR(entry->transform().localPosition().x, 0.0f, 1e-5f);
            EXPECT_NEAR(entry->transform().localPosition().y, 0.0f, 1e-5f);
        }
    }
}

// Every board holds a tile somewhere: one without any is cleared, and takes no taps.
INSTANTIATE_TEST_SUITE_P(
    Boards, TurnTest,
    ::testing::Values(
        TurnCase{.name = "CarryingNothingTurnsAQuarter",
                 .rows = {"^ . .", ". R .", ". . ."},
                 .hands = {{}},
                 .x = 1,
                 .y = 1,
                 .log = {"ROT STEP 1"},
                 .after = {"^ . .", ". R .", ". . ."},
                 .frames = 8,
                 .degrees = -90.0f},
        TurnCase{.name = "CarryingOnlySawsTurnsAQuarter",
                 .rows = {". S .", ". R .", "^ . ."},
                 .hands = {{0, 1}},
                 .x = 1,
                 .y = 1,
                 .log = {"ROT STEP 1"},
                 .after = {". . .", ". R S", "^ . ."},
                 .frames = 8,
                 .degrees = -90.0f},
        TurnCase{.name = "BlockedForAQuarterTurnsHalf",
                 .rows = {". ^ .", ". R <", ". . ."},
                 .hands = {{0, 1}},
                 .x = 1,
                 .y = 1,
                 .log = {kRefusedUpNode0, "ROT STEP 2"},
                 .after = {". . .", ". R <", ". ^ ."},
                 .frames = 16,
                 .degrees = -180.0f},
        TurnCase{.name = "BlockedForOneAndTwoTurnsThreeQuarters",
                 .rows = {". ^ .", ". R <", ". > ."},
                 .hands = {{0, 1}},
                 .x = 1,
                 .y = 1,
                 .log = {kRefusedUpNode0, kRefusedUpNode0, "ROT STEP 3"},
                 .after = {". . .", "^ R <", ". > ."},
                 .frames = 8,
                 .degrees = 90.0f},
        TurnCase{.name = "ATileOfTheSameRotatorInTheWayDoesNotBlock",
                 .rows = {". ^ .", ". R >", ". . ."},
                 .hands = {{0, 1, 3, 1}},
                 .x = 1,
                 .y = 1,
                 .log = {"ROT STEP 1"},
                 .after = {". . .", ". R ^", ". > ."},
                 .frames = 8,
                 .degrees = -90.0f},
        TurnCase{.name = "BlockedForEveryStepRefuses",
                 .rows = {". ^ .", "> R <", ". v ."},
                 .hands = {{0, 1}},
                 .x = 1,
                 .y = 1,
                 .log = {kRefusedUpNode0, kRefusedUpNode0, kRefusedUpNode0, "CAN NOT ROTATE"},
                 .after = {". ^ .", "> R <", ". v ."},
                 .frames = 0,
                 .degrees = 0.0f},
        // The right edge is judged by column: the quarter turn would leave the grid, not wrap
        // into the first cell of the next row.
        TurnCase{.name = "ALandingPastTheRowEndIsRefused",
                 .rows = {". . ^", ". . R", ". . ."},
                 .hands = {{0, 1}},
                 .x = 2,
                 .y = 1,
                 .log = {kRefusedUpNode0, "ROT STEP 2"},
                 .after = {". . .", ". . R", ". . ^"},
                 .frames = 16,
                 .degrees = -180.0f},
        // Saws refuse too when they would leave the grid; the half turn glides through the
        // quarter-turn position above the board.
        TurnCase{.name = "ASawThatWouldLeaveTheTopIsRefused",
                 .rows = {"S R .", "^ . ."},
                 .hands = {{1, 1}},
                 .x = 1,
                 .y = 0,
                 .log = {"CAN NOT ROTATE AT  HAND 1  NODE 0", "ROT STEP 2"},
                 .after = {". R S", "^ . ."},
                 .frames = 16,
                 .degrees = -180.0f},
        TurnCase{.name = "ASawOntoAFreeSawIsRefused",
                 .rows = {"^ S .", ". R S", ". . ."},
                 .hands = {{0, 1}},
                 .x = 1,
                 .y = 1,
                 .log = {kRefusedUpNode0, "ROT STEP 2"},
                 .after = {"^ . .", ". R S", ". S ."},
                 .frames = 16,
                 .degrees = -180.0f},
        // An empty node keeps its entry: the tile at node 2 is tested and moved as node 2 (a
        // test at node 1 would find the free tile to the right and refuse the quarter turn).
        TurnCase{.name = "AHandWithAGapTurnsItsFarTileAsItsOwnNode",
                 .rows = {". . ^ . .", ". . . . .", ". . R < .", ". . . . .", ". . . . ."},
                 .hands = {{0, 2}},
                 .x = 2,
                 .y = 2,
                 .log = {"ROT STEP 1"},
                 .after = {". . . . .", ". . . . .", ". . R < ^", ". . . . .", ". . . . ."},
                 .frames = 8,
                 .degrees = -90.0f},
        TurnCase{.name = "ATileLandingOnAFreeSawDies",
                 .rows = {". ^ .", ". R S", ". . ."},
                 .hands = {{0, 1}},
                 .x = 1,
                 .y = 1,
                 .log = {"ROT STEP 1"},
                 .after = {". . .", ". R S", ". . ."},
                 .frames = 8,
                 .degrees = -90.0f,
                 .counted = 1},
        TurnCase{.name = "ATileIgnoresASawOfItsOwnRotator",
                 .rows = {". ^ .", ". R S", ". . ."},
                 .hands = {{0, 1, 3, 1}},
                 .x = 1,
                 .y = 1,
                 .log = {"ROT STEP 1"},
                 .after = {". . .", ". R ^", ". S ."},
                 .frames = 8,
                 .degrees = -90.0f},
        TurnCase{.name = "ASawLandingOnAFreeTileCutsIt",
                 .rows = {". S .", ". R ^", ". . ."},
                 .hands = {{0, 1}},
                 .x = 1,
                 .y = 1,
                 .log = {"ROT STEP 1"},
                 .after = {". . .", ". R S", ". . ."},
                 .frames = 8,
                 .degrees = -90.0f,
                 .counted = 1},
        TurnCase{.name = "ASawSparesATileOfItsOwnRotator",
                 .rows = {". S .", ". R >", ". . ."},
                 .hands = {{0, 1, 3, 1}},
                 .x = 1,
                 .y = 1,
                 .log = {"ROT STEP 1"},
                 .after = {". . .", ". R S", ". > ."},
                 .frames = 8,
                 .degrees = -90.0f},
        TurnCase{.name = "ASawCutsATileOfAnotherRotator",
                 .rows = {"S . .", "R ^ .", ". R ."},
                 .hands = {{0, 1}, {0, 1}},
                 .x = 0,
                 .y = 1,
                 .log = {"ROT STEP 1"},
                 .after = {". . .", "R S .", ". R ."},
                 .frames = 8,
                 .degrees = -90.0f,
                 .counted = 1}),
    [](const ::testing::TestParamInfo<TurnCase>& tc) { return std::string(tc.param.name); });

// A tile on the up arm at node 2 moves from R - 2W to R + 2 in one glide; its arrow stays.
TEST(CarriedTurn, TheTileMovesButKeepsItsArrow) {
    BoardPlay play(BoardLevel({". . < . .", ". . . . .", ". . R . .", ". . . . ."}, {{0, 2}}));
    const engine::Ref<TileElement> tile = play.Tile(2, 0);
    const std::string picture = tile->tileSprite->sprite;
    play.Tap(2, 2);
    // Booked at the tap: the cell already holds it, its tap area is off while it glides.
    EXPECT_EQ(play.Tile(4, 2), tile.get());
    EXPECT_EQ(play.Tile(2, 0), nullptr);
    EXPECT_EQ(tile->tileHolder.get(), play.Cell(4, 2));
    EXPECT_FALSE(BoardPlay::TapArea(tile));
    EXPECT_EQ(tile->directionInRotator, 0);
    play.Frames(7);
    EXPECT_FALSE(BoardPlay::TapArea(tile));
    EXPECT_EQ(tile->directionInRotator, 0);
    play.Frames(1);
    EXPECT_TRUE(BoardPlay::TapArea(tile));
    EXPECT_EQ(tile->directionInRotator, 3);
    EXPECT_EQ(tile->handIndexInRotator, 0);
    EXPECT_EQ(tile->nodeIndexInRotator, 2);
    EXPECT_EQ(tile->currentDirection, 1);
    EXPECT_EQ(tile->tileSprite->sprite, picture);
    EXPECT_FLOAT_EQ(tile->transform().localRotation(), 0.0f);
    EXPECT_EQ(play.Hand(2, 2, 0)->childList[1].get(), tile->gameObject());
}

// A half turn glides through the quarter-turn position, which is never booked or tested, and
// arrives after 0.25 s with the arm direction of the half turn.
TEST(CarriedTurn, AHalfTurnPassesAboveTheRotatorAndArrivesOnTheRight) {
    // Left arm, node 1: the quarter turn would land above the rotator, on a free tile.
    BoardPlay play(BoardLevel({". v .", "^ R .", ". . ."}, {{1, 1}}));
    const engine::Ref<TileElement> tile = play.Tile(0, 1);
    game::TileHolder* above = play.Cell(1, 0);
    game::TileHolder* right = play.Cell(2, 1);
    play.Tap(1, 1);
    EXPECT_EQ(play.LogLines(), (Rows{"CAN NOT ROTATE AT  HAND 1  NODE 0", "ROT STEP 2"}));
    EXPECT_EQ(right->tile.get(), tile.get());
    EXPECT_EQ(tile->gameObject()->parent(), above->gameObject());
    play.Frames(8);
    EXPECT_EQ(tile->gameObject()->parent(), right->gameObject());
    EXPECT_NEAR(tile->transform().position().x, above->transform().position().x, 1e-4f);
    EXPECT_NEAR(tile->transform().position().y, above->transform().position().y, 1e-4f);
    EXPECT_NE(above->tile.get(), tile.get());
    EXPECT_EQ(tile->directionInRotator, 1);
    play.Frames(7);
    EXPECT_FALSE(BoardPlay::TapArea(tile));
    play.Frames(1);
    EXPECT_EQ(tile->directionInRotator, 3);
    EXPECT_TRUE(BoardPlay::TapArea(tile));
    EXPECT_NEAR(tile->transform().position().x, right->transform().position().x, 1e-4f);
}

// The arms finish a half turn a frame before the pieces' second glides; the rotator cannot be
// tapped until the last piece has arrived.
TEST(CarriedTurn, TheTapAreaStaysOffUntilTheLastGlideHasEnded) {
    BoardPlay play(BoardLevel({". ^ .", ". R <", ". . .", ". . ."}, {{0, 1}}));
    RotatorElement* rotator = play.Rotator(1, 1);
    const engine::Ref<TileElement> tile = play.Tile(1, 0);
    play.Tap(1, 1);
    EXPECT_TRUE(rotator->IsTurning());
    play.Frames(14);
    play.Tap(1, 1);  // frame 15: the arms end their half turn in this frame
    EXPECT_FLOAT_EQ(ArmAngle(rotator), -180.0f);
    EXPECT_TRUE(tile->IsGliding());
    EXPECT_FALSE(BoardPlay::TapArea(rotator));
    EXPECT_EQ(play.Moves(), 29);  // the tap did not reach it
    play.Frames(1);               // frame 16: the tile arrives
    EXPECT_FALSE(tile->IsGliding());
    EXPECT_EQ(tile->directionInRotator, 2);
    EXPECT_TRUE(BoardPlay::TapArea(rotator));
    EXPECT_FALSE(rotator->IsTurning());
    play.Tap(1, 1);
    EXPECT_EQ(play.Moves(), 28);
    EXPECT_EQ(play.LogLines().back(), "ROT STEP 1");
}

// Every tap shows the marker for 0.25 s, refused or not; a refusal gives the tap area back at
// once, and a new tap keeps the marker a full period from that tap.
TEST(CarriedTurn, TheMarkerShowsAQuarterSecondFromEveryTap) {
    BoardPlay play(BoardLevel({". ^ .", "> R <", ". v ."}, {{0, 1}}));
    RotatorElement* rotator = play.Rotator(1, 1);
    engine::GameObject* marker = rotator->rotWrong;
    ASSERT_FALSE(marker->activeSelf());
    play.Tap(1, 1);
    EXPECT_TRUE(marker->activeSelf());
    EXPECT_TRUE(BoardPlay::TapArea(rotator));
    play.Frames(9);
    play.Tap(1, 1);  // refused again, frame 10
    EXPECT_EQ(play.Moves(), 28);
    play.Frames(14);
    EXPECT_TRUE(marker->activeSelf());
    play.Frames(1);
    EXPECT_FALSE(marker->activeSelf());
    EXPECT_EQ(play.Rows(), (Rows{". ^ .", "> R <", ". v ."}));
}

// A tile that slid off its arm no longer restricts its former rotator: tested from where it
// stopped as if still on the right arm, it would be refused by the tile at the bottom left.
TEST(CarriedTurn, AReleasedTileNoLongerRestricts) {
    BoardPlay play(BoardLevel({". . .", ". R v", ". . .", ". < ^"}, {{3, 1}}));
    const engine::Ref<TileElement> tile = play.Tile(2, 1);
    play.Tap(2, 1);
    EXPECT_EQ(play.LogLines(), (Rows{"Find Cell Down Distance : 1"}));
    EXPECT_EQ(tile->rotatorParent.get(), nullptr);
    EXPECT_EQ(play.Hand(1, 1, 3)->childList[0].get(), nullptr);
    play.Frames(10);
    play.ClearRecords();
    play.Tap(1, 1);
    EXPECT_EQ(play.LogLines(), (Rows{"ROT STEP 1"}));
    play.Frames(10);
    EXPECT_EQ(play.Rows(), (Rows{". . .", ". R .", ". . v", ". < ^"}));
}

// A tile and a saw on one arm keep their distances and their order through any number of turns.
TEST(CarriedTurn, PiecesOnOneArmKeepTheirDistancesThroughEveryTurn) {
    BoardPlay play(
        BoardLevel({". . . . .", ". . . . .", ". . R > S", ". . . . .", ". . . . ."}, {{3, 2}}));
    const engine::Ref<TileElement> tile = play.Tile(3, 2);
    const engine::Ref<SawElement> saw = play.Saw(4, 2);
    const int at[4][2][2] = {
        {{2, 3}, {2, 4}}, {{1, 2}, {0, 2}}, {{2, 1}, {2, 0}}, {{3, 2}, {4, 2}}};
    for (int turn = 0; turn < 4; ++turn) {
        play.Tap(2, 2);
        play.Frames(10);
        EXPECT_EQ(play.Tile(at[turn][0][0], at[turn][0][1]), tile.get()) << "turn " << turn;
        EXPECT_EQ(play.Saw(at[turn][1][0], at[turn][1][1]), saw.get()) << "turn " << turn;
        EXPECT_EQ(tile->directionInRotator, saw->directionInRotator);
    }
    EXPECT_FLOAT_EQ(ArmAngle(play.Rotator(2, 2)), -360.0f);
}

// The kill of a turn: a tile landing on a foreign saw dies on arrival with the saw's blood and
// sound; a saw turned onto a tile cuts it at once.
TEST(CarriedTurn, ATileLandingOnASawDiesOnArrivalAndASawCutsAtTheTap) {
    {
        BoardPlay play(BoardLevel({". ^ .", ". R S", ". . <"}, {{0, 1}}));
        const engine::Ref<TileElement> tile = play.Tile(1, 0);
        SawElement* saw = play.Saw(2, 1);
        play.Tap(1, 1);
        EXPECT_EQ(tile->nextSaw.get(), saw);
        EXPECT_EQ(play.Cell(2, 1)->tile.get(), tile.get());
        play.Frames(7);
        EXPECT_EQ(play.Plays(sounds::kSaw), 0u);
        play.Frames(1);
        EXPECT_EQ(play.Plays(sounds::kSaw), 1u);
        EXPECT_GE(saw->bloodVfx->playCount(), 1);
        EXPECT_EQ(play.Hand(1, 1, 0)->childList[0].get(), nullptr);
        EXPECT_FALSE(BoardPlay::TapArea(tile));
        EXPECT_EQ(play.Remain(), 1);  // counted when the turn was booked
        play.Frames(1);
        EXPECT_FALSE(tile);
        EXPECT_EQ(play.Remain(), 1);
        EXPECT_EQ(play.Haptics(engine::HapticPreset::MediumImpact), 1u);
    }
    {
        BoardPlay play(BoardLevel({". S .", ". R ^", ". . <"}, {{0, 1}}));
        const engine::Ref<TileElement> victim = play.Tile(2, 1);
        play.Tap(1, 1);
        EXPECT_EQ(play.Cell(2, 1)->tile.get(), nullptr);
        EXPECT_EQ(play.Plays(sounds::kSaw), 1u);
        EXPECT_EQ(victim->nextSaw.get(), play.Saw(2, 1));
        play.Frames(1);
        EXPECT_FALSE(victim);
        EXPECT_EQ(play.Remain(), 1);
    }
}

// The cut on arrival is decided when the turn is booked: a tile booked onto a saw dies when it
// arrives even if the saw's own rotator turns it away while the tile glides in, as the board
// session counted it at the tap.
TEST(CarriedTurn, ATileBookedOntoASawIsCutEvenIfTheSawTurnsAwayDuringTheGlide) {
    BoardPlay play(BoardLevel({"^ . ^", "R S .", ". R ."}, {{0, 1}, {0, 1}}));
    const engine::Ref<TileElement> tile = play.Tile(0, 0);
    play.Tap(0, 1);  // the tile heads for the saw's cell
    EXPECT_EQ(tile->nextSaw.get(), play.Saw(1, 1));
    EXPECT_EQ(play.Remain(), 1);
    play.Tap(1, 2);  // the saw leaves it
    play.Frames(20);
    EXPECT_FALSE(tile);
    EXPECT_EQ(play.Rows(), (Rows{". . ^", "R . .", ". R S"}));
    EXPECT_EQ(play.Remain(), 1);
    EXPECT_EQ(play.Plays(sounds::kSaw), 1u);
}

// A blocked carried tile bumps at once; a turn the frame after still plays that bump, and the
// tile cannot be tapped until its glide ends.
TEST(CarriedTurn, ATurnRightAfterABlockedTapKeepsTheTileUntappableUntilItArrives) {
    BoardPlay play(BoardLevel({". v .", ". ^ .", ". R ."}, {{0, 1}}));
    const engine::Ref<TileElement> tile = play.Tile(1, 1);
    play.Tap(1, 1);  // blocked by the tile above
    play.Tap(1, 2);  // the rotator, next frame
    EXPECT_EQ(play.Plays(sounds::kBounce), 1u);
    for (int f = 1; f < 8; ++f) {
        play.Frames(1);
        ASSERT_FALSE(BoardPlay::TapArea(tile)) << "frame " << f;
    }
    play.Frames(1);
    EXPECT_TRUE(BoardPlay::TapArea(tile));
    EXPECT_EQ(play.Rows(), (Rows{". v .", ". . .", ". R ^"}));
    EXPECT_NEAR(tile->transform().localPosition().x, 0.0f, 1e-5f);
    EXPECT_NEAR(tile->transform().localPosition().y, 0.0f, 1e-5f);
}

// A tile whose record gives it no direction never slides; a saw turned onto it still cuts it
// where it stands, and it is counted like any other.
TEST(CarriedTurn, ASawCutsATileWithoutADirectionWhereItStands) {
    game::LevelData level = BoardLevel({". S .", ". R .", ". . <"}, {{0, 1}});
    level.tiles.push_back({2, 1, 7});
    BoardPlay play(level);
    const engine::Ref<TileElement> odd = play.Tile(2, 1);
    ASSERT_TRUE(odd);
    play.Tap(2, 1);  // it cannot move
    play.Frames(5);
    EXPECT_EQ(play.Tile(2, 1), odd.get());
    play.Tap(1, 1);
    play.Frames(1);
    EXPECT_FALSE(odd);
    EXPECT_EQ(play.Remain(), 1);
    EXPECT_EQ(play.LiveTiles(), 1u);
}

// Every saw spins counter-clockwise, a turn every 2 s, carried or not.
TEST(SawSpin, BladesTurnAFullCircleEveryTwoSeconds) {
    BoardPlay play(BoardLevel({"S . .", ". R .", ". S ."}, {{2, 1}}));
    engine::GameObject* free = play.Saw(0, 0)->sawRoot;
    engine::GameObject* carried = play.Saw(1, 2)->sawRoot;
    const float a = free->transform().localRotation();
    play.Frames(30);
    EXPECT_NEAR(std::fmod(free->transform().localRotation() - a + 360.0f, 360.0f), 90.0f, 1e-2f);
    play.Tap(1, 1);
    play.Frames(29);
    EXPECT_NEAR(std::fmod(free->transform().localRotation() - a + 360.0f, 360.0f), 180.0f, 1e-2f);
    EXPECT_NEAR(std::fmod(carried->transform().localRotation() - a + 360.0f, 360.0f), 180.0f,
                1e-2f);
}

}  // namespace
