// Taps on the board by game state, what a tap costs and sounds like, and the hammer and bomb
// routines with the breaks they cause.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "BoardPlay.h"
#include "engine/render/ParticleEffect.h"

namespace {

using clearway::testing::BoardLevel;
using clearway::testing::BoardPlay;
using engine::HapticPreset;
using game::GAME_STATE;
using game::TileElement;
namespace sounds = content::sounds;

using Rows = std::vector<std::string>;

// Counts live effects by their name string, so it can be compared directly with the number of
// tiles a booster broke.
size_t Explosions(BoardPlay& play) {
    size_t n = 0;
    for (auto* effect : play.h.engine().scene().FindObjectsOfType<engine::ParticleEffect>(true)) {
        n += effect->effect == "explosion" ? 1 : 0;
    }
    return n;
}

// ---- taps by state ---------------------------------------------------------------------------

struct StateCase {
    // Doubles as the test's name suffix and as the text printed on failure.
    const char* name;
    GAME_STATE state;
    int32_t moves;  // moves left when the tap comes
    // Picks which half of the test body applies: the tap slides the tile and is paid for, or
    // leaves no trace.
    bool acts;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as the
// struct. Without it a failing case would print as raw bytes.
void PrintTo(const StateCase& c, std::ostream* os) {
    *os << c.name;
}

class TapByStateTest : public ::testing::TestWithParam<StateCase> {};

TEST_P(TapByStateTest, OnlyPlayWithMovesLeftSlidesATile) {
    const StateCase& c = GetParam();
    BoardPlay play(BoardLevel({". . .", ". > ."}));
    play.h.session().SetMoves(c.moves);
    play.h.gameManager().SetGameState(c.state);
    play.Tap(1, 1);
    play.Frames(20);
    if (c.acts) {
        EXPECT_EQ(play.Rows(), (Rows{". . .", ". . ."}));
        EXPECT_EQ(play.Moves(), c.moves - 1);
        EXPECT_EQ(play.Clips().front(), sounds::ComboClip(0));
        EXPECT_EQ(play.Haptics(HapticPreset::LightImpact), 1u);
    } else {
        EXPECT_EQ(play.Rows(), (Rows{". . .", ". > ."}));
        EXPECT_EQ(play.Moves(), c.moves);
        EXPECT_TRUE(play.Clips().empty());
        EXPECT_TRUE(play.h.haptics().played.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    States, TapByStateTest,
    ::testing::Values(StateCase{"InGame", GAME_STATE::IN_GAME, 5, true},
                      StateCase{"InGameOnTheLastMove", GAME_STATE::IN_GAME, 1, true},
                      StateCase{"InGameWithoutMoves", GAME_STATE::IN_GAME, 0, false},
                      StateCase{"InHome", GAME_STATE::IN_HOME, 5, false},
                      StateCase{"PopUp", GAME_STATE::POP_UP, 5, false},
                      StateCase{"BoosterWorking", GAME_STATE::BOOSTER_WORKING, 5, false},
                      StateCase{"LevelClear", GAME_STATE::LEVEL_CLEAR, 5, false},
                      StateCase{"LevelFail", GAME_STATE::LEVEL_FAIL, 5, false}),
    [](const ::testing::TestParamInfo<StateCase>& tc) { return std::string(tc.param.name); });

// A tap on a tile or a rotator costs a move whether or not the piece moves; a tap on a saw or on
// an empty cell costs nothing.
TEST(BoardTap, TilesAndRotatorsCostAMoveEvenWhenTheyCannotMove) {
    BoardPlay play(BoardLevel({"v S .", "^ R ."}, {{0, 1}}));
    // Up hand over the saw; the saw has room for every step, so the rotator turns.
    play.Tap(0, 1);  // blocked
    EXPECT_EQ(play.Moves(), 29);
    // The whole list is compared before any further frame runs, so it holds only the tap's note.
    // The bump has its own clip, which is looked for one frame later.
    EXPECT_EQ(play.Clips(), (Rows{sounds::ComboClip(0)}));
    EXPECT_EQ(play.Haptics(HapticPreset::LightImpact), 1u);
    play.Frames(1);
    EXPECT_EQ(play.Plays(sounds::kBounce), 1u);  // the bump

    play.Tap(2, 0);  // empty
    play.Frames(10);
    EXPECT_EQ(play.Moves(), 29);
    play.Tap(1, 1);  // the rotator
    EXPECT_EQ(play.Moves(), 28);
    EXPECT_EQ(play.Plays(sounds::kRotate), 1u);
    EXPECT_EQ(play.Haptics(HapticPreset::LightImpact), 2u);
    // The quarter turn carries the saw from (1, 0), above the hub at (1, 1), to (2, 1) on its
    // right. These frames let it arrive, so that the next tap really lands on it.
    play.Frames(20);
    play.Tap(2, 1);  // the saw, turned to the right arm: no collider, no cost
    EXPECT_EQ(play.Moves(), 28);
    // One pulse for the blocked tile and one for the rotator; the taps on the empty cell and on
    // the saw added none.
    EXPECT_EQ(play.h.haptics().played.size(), 2u);
}

// The notes run through five clips and wrap: taps 1 to 5 give combo_0 to combo_4, and taps 6 and 7
// start again at combo_0 and combo_1.
TEST(BoardTap, SuccessiveTileTapsCycleThroughTheComboSounds) {
    BoardPlay play(BoardLevel({"^ ^ ^ ^ ^ ^ ^"}));
    for (int x = 0; x < 7; ++x) play.Tap(x, 0);
    Rows combos;
    for (const std::string& clip : play.Clips()) {
        // A match at position 0 means the name starts with the prefix. Clips of other kinds are
        // dropped, while the notes keep the order they were played in.
        if (clip.rfind("combo_", 0) == 0) combos.push_back(clip);
    }
    EXPECT_EQ(combos,
              (Rows{"combo_0", "combo_1", "combo_2", "combo_3", "combo_4", "combo_0", "combo_1"}));
}

// The first level's hint goes at the first tap that hits a piece's tap area; later levels never
// touch it.
TEST(BoardTap, OnlyTheFirstLevelHidesTheHintAndOnlyForATapOnAPiece) {
    const auto level = BoardLevel({". S", "> ."});
    {
        // The catalogue holds the same layout twice, so the two halves of the test differ only in
        // the level index they start from.
        BoardPlay play({level, level}, 0);
        engine::GameObject* hint = play.h.ui().gameView->tutObj;
        ASSERT_TRUE(hint->activeSelf());
        play.Tap(1, 1);  // empty
        play.Tap(1, 0);  // a saw has no tap area
        EXPECT_TRUE(hint->activeSelf());
        play.Tap(0, 1);
        EXPECT_FALSE(hint->activeSelf());
    }
    {
        BoardPlay play({level, level}, 1);
        engine::GameObject* hint = play.h.ui().gameView->tutObj;
        // Switched on by hand, so the check does not depend on how the second level leaves the
        // hint when it opens. A tap that hid it would then show.
        hint->SetActive(true);
        play.Tap(0, 1);
        EXPECT_TRUE(hint->activeSelf());
    }
}

TEST(BoardTap, WithHapticsOffNothingVibrates) {
    BoardPlay play({BoardLevel({"> S . <", ". R . .", "^ ^ . ."}, {{}})}, 0, false);
    play.Tap(0, 0);  // cut
    play.Tap(1, 1);  // rotator
    play.Frames(30);
    play.ArmHammer();
    play.Tap(0, 2);
    // Longer than the 60 frames a booster holds the board, so play has resumed before the next
    // booster is armed.
    play.Frames(70);
    play.ArmBomb();
    play.Tap(1, 2);
    play.Frames(70);
    // Proves the steps took effect, so the empty haptics list means something: of four tiles, one
    // is cut, one hammered and one bombed, leaving the one at (3, 0).
    EXPECT_EQ(play.Remain(), 1);
    EXPECT_TRUE(play.h.haptics().played.empty());
}

// ---- the bomb --------------------------------------------------------------------------------

struct BombCase {
    const char* name = "";
    std::vector<std::string_view> rows{};
    int x = 0;  // the bombed tile
    int y = 0;
    // The board expected straight after the tap, in the same notation as the starting rows.
    Rows after{};
};

void PrintTo(const BombCase& c, std::ostream* os) {
    *os << c.name;
}

class BombTest : public ::testing::TestWithParam<BombCase> {};

TEST_P(BombTest, BreaksTheTileAndItsFourNeighboursAtOnce) {
    const BombCase& c = GetParam();
    BoardPlay play(BoardLevel(c.rows, {{}}));
    const int32_t remain = play.Remain();
    play.ArmBomb();
    const int32_t bombs = play.h.gameManager().currentBombBooster;
    play.Tap(c.x, c.y);

    EXPECT_EQ(play.Rows(), c.after);
    const auto broken = static_cast<size_t>(remain - play.Remain());
    EXPECT_EQ(play.LiveTiles(), static_cast<size_t>(play.Remain()));
    EXPECT_EQ(play.Clips(), (Rows{sounds::kBomb, sounds::ComboClip(0)}));
    EXPECT_EQ(play.Haptics(HapticPreset::MediumImpact), broken);
    EXPECT_EQ(Explosions(play), broken);
    EXPECT_EQ(play.State(), GAME_STATE::BOOSTER_WORKING);
    EXPECT_EQ(play.Moves(), 30);
    EXPECT_EQ(play.h.gameManager().currentBombBooster, bombs - 1);  // spent as it breaks
}

// The edge cases guard against finding neighbours by plain cell index. On a board 3 wide, (2, 1)
// is cell 5 and cell 6 is (0, 2) on the next row, which must survive. Likewise (0, 1) is cell 3
// and cell 2 is (2, 0) on the row above.
INSTANTIATE_TEST_SUITE_P(Areas, BombTest,
                         ::testing::Values(BombCase{.name = "LastColumnSparesTheNextRow",
                                                    .rows = {"^ ^ ^", "^ ^ ^", "^ ^ R"},
                                                    .x = 2,
                                                    .y = 1,
                                                    .after = {"^ ^ .", "^ . .", "^ ^ R"}},
                                           BombCase{.name = "BottomRightCorner",
                                                    .rows = {"^ ^ R", "^ ^ ^", "^ ^ ^"},
                                                    .x = 2,
                                                    .y = 2,
                                                    .after = {"^ ^ R", "^ ^ .", "^ . ."}},
                                           BombCase{.name = "FirstColumnSparesThePreviousRow",
                                                    .rows = {"^ ^ ^", "^ ^ ^", "^ ^ R"},
                                                    .x = 0,
                                                    .y = 1,
                                                    .after = {". ^ ^", ". . ^", ". ^ R"}},
                                           BombCase{.name = "NoNeighboursBreaksOnlyTheTile",
                                                    .rows = {"^ . ^", ". ^ .", "^ . R"},
                                                    .x = 1,
                                                    .y = 1,
                                                    .after = {"^ . ^", ". . .", "^ . R"}},
                                           BombCase{.name = "SawsRotatorsAndDiagonalsStay",
                                                    .rows = {"^ S ^", "R ^ ^", "^ . ^"},
                                                    .x = 1,
                                                    .y = 1,
                                                    .after = {"^ S ^", "R . .", "^ . ^"}}),
                         [](const ::testing::TestParamInfo<BombCase>& tc) {
                             // GoogleTest needs these names to be unique and made of letters and
                             // digits, so a new case name can have no spaces or punctuation.
                             return std::string(tc.param.name);
                         });

TEST(Bomb, TapsDuringTheNextSecondAreIgnoredThenPlayResumes) {
    BoardPlay play(BoardLevel({"^ . . ^", ". . . .", ". ^ . ."}));
    play.ArmBomb();
    play.Tap(0, 0);
    EXPECT_EQ(play.State(), GAME_STATE::BOOSTER_WORKING);
    play.Tap(1, 2);
    play.Frames(57);
    // The ignored taps take a frame each, so 1 + 57 + 1 frames have passed after this one, and the
    // next completes the 60 of a second.
    play.Tap(3, 0);
    EXPECT_EQ(play.Rows(), (Rows{". . . ^", ". . . .", ". ^ . ."}));
    EXPECT_EQ(play.Moves(), 30);
    EXPECT_EQ(play.State(), GAME_STATE::BOOSTER_WORKING);
    play.Frames(1);  // one second after the bomb
    EXPECT_EQ(play.State(), GAME_STATE::IN_GAME);
    EXPECT_EQ(play.h.boardController().currentBoosterTile.get(), nullptr);
    // The views are looked at only after ten more frames, which gives the change from booster view
    // to game view time to finish.
    play.Frames(10);
    EXPECT_FALSE(play.h.ui().boosterView->isShow);
    EXPECT_TRUE(play.h.ui().gameView->isShow);
    // The same tile that was ignored during the wait now costs a move, so input really is back.
    play.Tap(1, 2);
    EXPECT_EQ(play.Moves(), 29);
}

// The bomb breaks the last three tiles; the bombed one, counted last, wins the level, and the
// routine's end does not take the game back from the win popup.
TEST(Bomb, BreakingTheLastTilesWinsAndTheWinStands) {
    BoardPlay play(BoardLevel({". > .", ". ^ <", ". . ."}));
    play.ArmBomb();
    play.Tap(1, 1);
    EXPECT_EQ(play.Remain(), 0);
    EXPECT_EQ(play.State(), GAME_STATE::LEVEL_CLEAR);
    EXPECT_EQ(game::GameManager::count, 1);
    // Runs well past the routine's end at 60 frames, so the second state check sees what that end
    // did.
    play.Frames(90);
    EXPECT_EQ(play.State(), GAME_STATE::LEVEL_CLEAR);
    EXPECT_FALSE(play.h.ui().boosterView->isShow);
}

// A neighbour on a rotator's arm is released from it as it breaks.
TEST(Bomb, ACarriedNeighbourLeavesItsArm) {
    // The arm points right and is two nodes long, so it carries both tiles. Bombing the outer one
    // at (2, 0) takes the inner one at (1, 0) as its neighbour.
    BoardPlay play(BoardLevel({"R ^ ^", ". . ."}, {{3, 2}}));
    game::RotatorHand* hand = play.Hand(0, 0, 3);
    play.ArmBomb();
    play.Tap(2, 0);
    EXPECT_EQ(play.Remain(), 0);
    // Broken pieces leave empty slots and the list keeps its length. The assertion stops the test
    // here if that changes, before the slots are indexed.
    ASSERT_EQ(hand->childList.size(), 2u);
    EXPECT_EQ(hand->childList[0].get(), nullptr);
    EXPECT_EQ(hand->childList[1].get(), nullptr);
    EXPECT_FALSE(hand->handsList[0]->activeSelf());
    EXPECT_FALSE(hand->handsList[1]->activeSelf());
}

// ---- the hammer ------------------------------------------------------------------------------

TEST(Hammer, ShowsOverTheCellForASecondThenBreaksTheTile) {
    BoardPlay play(BoardLevel({"^ . .", ". > ."}));
    const engine::Ref<TileElement> tile = play.Tile(1, 1);
    const engine::Vec3 where = play.Cell(1, 1)->transform().position();
    engine::GameObject* hammer = play.h.boardController().hammerObj;
    play.ArmHammer();
    const int32_t hammers = play.h.gameManager().currentHammerBooster;
    play.Tap(1, 1);
    EXPECT_EQ(play.State(), GAME_STATE::BOOSTER_WORKING);
    EXPECT_EQ(play.h.boardController().currentBoosterTile.get(), tile.get());
    EXPECT_TRUE(hammer->activeSelf());
    EXPECT_FLOAT_EQ(hammer->transform().position().x, where.x);
    EXPECT_FLOAT_EQ(hammer->transform().position().y, where.y);
    EXPECT_EQ(play.Moves(), 30);
    EXPECT_TRUE(play.Clips().empty());

    play.Frames(59);
    EXPECT_TRUE(tile);
    EXPECT_EQ(play.Remain(), 2);
    play.Frames(1);
    EXPECT_FALSE(tile);
    EXPECT_EQ(play.Remain(), 1);
    EXPECT_EQ(play.Cell(1, 1)->tile.get(), nullptr);
    // The strike, its combo note, then whatever the booster hint plays as it goes.
    const Rows clips = play.Clips();
    ASSERT_GE(clips.size(), 2u);
    EXPECT_EQ(Rows(clips.begin(), clips.begin() + 2),
              (Rows{sounds::kHammer, sounds::ComboClip(0)}));
    EXPECT_EQ(play.Plays(sounds::kHammer), 1u);
    EXPECT_EQ(play.Haptics(HapticPreset::MediumImpact), 1u);
    EXPECT_FALSE(hammer->activeSelf());
    EXPECT_EQ(play.State(), GAME_STATE::IN_GAME);
    EXPECT_EQ(play.h.gameManager().currentHammerBooster, hammers - 1);  // spent as it breaks

    // The explosion: at half scale where the tile was, gone 2 s later.
    engine::ParticleEffect* explosion = nullptr;
    for (auto* effect : play.h.engine().scene().FindObjectsOfType<engine::ParticleEffect>()) {
        if (effect->effect == "explosion") explosion = effect;
    }
    ASSERT_NE(explosion, nullptr);
    EXPECT_EQ(explosion->gameObject()->parent(), nullptr);
    EXPECT_FLOAT_EQ(explosion->transform().localScale().x, 0.5f);
    EXPECT_FLOAT_EQ(explosion->transform().position().x, where.x);
    EXPECT_FLOAT_EQ(explosion->transform().position().y, where.y);
    const engine::Ref<engine::ParticleEffect> gone = explosion;
    play.Frames(119);
    EXPECT_TRUE(gone);
    play.Frames(1);
    EXPECT_FALSE(gone);
}

TEST(Hammer, ArmedHammerIgnoresEverythingButATile) {
    BoardPlay play(BoardLevel({"^ S .", ". R ."}, {{}}));
    play.ArmHammer();
    play.Tap(2, 0);  // empty
    play.Tap(1, 0);  // a saw
    play.Tap(1, 1);  // a rotator
    play.Frames(5);
    EXPECT_EQ(play.State(), GAME_STATE::HAMMER_BOOSTER);
    EXPECT_EQ(play.Moves(), 30);
    EXPECT_TRUE(play.Clips().empty());
    EXPECT_EQ(play.h.engine().scene().FindWithTag("Rotator")->transform().localRotation(), 0.0f);
    // The hammer is still armed after the three misses, so a tap on a tile starts the routine
    // without arming it again.
    play.Tap(0, 0);
    EXPECT_EQ(play.State(), GAME_STATE::BOOSTER_WORKING);
}

// A tile gone by the end of the hammer's wait is not broken again: no sound, no second count,
// and play still resumes.
TEST(Hammer, TileGoneBeforeTheStrikeIsLeftAloneAndPlayResumes) {
    BoardPlay play(BoardLevel({"^ . .", ". > ."}));
    const engine::Ref<TileElement> tile = play.Tile(1, 1);
    play.ArmHammer();
    play.Tap(1, 1);
    play.Frames(20);
    // Sent off the board meanwhile (booked as a tap is, whatever the state).
    play.h.boardController().TapCell(play.Cell(1, 1)->cellIndex);
    play.ClearRecords();
    play.Frames(40);
    EXPECT_EQ(play.Remain(), 1);
    EXPECT_EQ(play.Plays(sounds::kHammer), 0u);
    EXPECT_EQ(play.State(), GAME_STATE::IN_GAME);
    EXPECT_FALSE(play.h.boardController().hammerObj->activeSelf());
}

}  // namespace
