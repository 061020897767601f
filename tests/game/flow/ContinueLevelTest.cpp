// A level closed in the middle (a kill, a closed window) is offered again at the next start and
// goes on from where it stood: a new game on the same store plays on from the stored position,
// moves and all. A level over or left is not offered, and a stored level that does not fit is
// dropped with one log line.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/SnapshotText.h"
#include "game/managers/BoardGenerator.h"
#include "game/managers/GameManager.h"
#include "game/managers/LevelResume.h"
#include "game/ui/FailView.h"
#include "game/ui/GameView.h"
#include "game/ui/HomeView.h"
#include "game/ui/UIManager.h"
#include "game/ui/WinView.h"
#include "support/GameHarness.h"
#include "support/TestLevels.h"

namespace {

using clearway::testing::BoardLevel;
using clearway::testing::Describe;
using clearway::testing::GameHarness;
using game::GAME_STATE;
using game::LevelResume;

// Each test plays a level in one GameHarness and then starts a second one, either on the first
// one's store or on a stored record written by hand. The record under LevelResume::kKey carries a
// level between runs: it is there after a tap, gone once the level is won, restarted or left, and
// dropped at start when it doesn't match the level that is next. The home button's caption tells
// whether a level is on offer. Level numbers in code count from 0, so index 2 is the "level 3" of
// captions and log lines.
constexpr int32_t kRotatorLevel = 2;  // level 3: the hammer is open
constexpr int32_t kBudget = 6;

// Without a store the game gets a fresh one with the seeds below; with one it takes over coins,
// boosters, level and record from the run before.
GameHarness::Options Options(std::shared_ptr<engine::MemorySettings> store = nullptr) {
    GameHarness::Options options;
    options.levels = {
        BoardLevel({"> ."}, {}, 3),
        BoardLevel({"> >"}, {}, 3),
        BoardLevel({"> . v . <",  //
                    ". ^ . . .",  //
                    "v . R S .",  //
                    ". < . . ^",  //
                    "S . > . ."},
                   {{0, 2, 1, 1, 3, 1}}, kBudget),
    };
    // A restart runs on the store as the last run left it.
    if (!store) {
        // LevelIndex makes the rotator level the next one, which the record checks compare
        // against. The coins have to cover the moves bought in one case, and the hammers let
        // another case use the booster.
        options.storedInts = {{"InitData", 1},
                              {"Coin", 1000},
                              {"Hammer", 3},
                              {"Bomb", 3},
                              {"LevelIndex", kRotatorLevel}};
    }
    // The move empties the parameter, so the test for a null store has to come first.
    options.store = std::move(store);
    return options;
}

// A missing caption gives a marker text, so the comparison fails with a readable message instead
// of crashing on a null pointer.
std::string PlayCaption(GameHarness& h) {
    engine::GameObject* caption = h.FindObject("HomePlayButtonCaption");
    engine::Text* text = caption ? caption->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "(no caption)";
}

bool Click(GameHarness& h, const char* button) {
    return h.ClickButton(h.FindButton(button));
}

// Taps until the moves run out and the out-of-moves popup is up.
void RunOutOfMoves(GameHarness& h) {
    // Cell (2, 2) is the rotator in the middle of the board. It stays there after a tap, so the
    // same cell can use up the whole budget, and the loop relies on each of these taps costing a
    // move.
    while (h.session().moves() > 0) {
        h.TapCell(2, 2);
        h.play().Settle(5.0);
    }
    // The popup follows the last move by about two seconds, which the 4 second limit leaves room
    // for.
    ASSERT_TRUE(h.RunUntil([&] { return h.ui().failView->isShow; }, 4.0));
}

// The same moment seen from two sides: the scene as drawn and the position the rules hold.
// Comparing both catches pieces rebuilt differently from the rules' board.
struct Stood {
    std::string scene;
    std::string position;
    int32_t moves = 0;
};

// Call it only after Settle, or pieces still in motion make two equal positions look different.
Stood Now(GameHarness& h) {
    return {Describe(h.play().Snapshot()), h.session().position().ToText(), h.session().moves()};
}

TEST(ContinueLevel, ANewRunOnTheSameStoreGoesOnFromThePositionAndMovesLeft) {
    struct Case {
        const char* name;
        std::function<void(GameHarness&)> play;
        bool failed;  // the out-of-moves popup was up
    };
    const Case cases[] = {
        {"taps on a rotator and a tile",
         [](GameHarness& h) {
             h.TapCell(2, 2);
             h.play().Settle(5.0);
             h.TapCell(0, 0);
         },
         false},
        {"a hammer",
         [](GameHarness& h) {
             h.TapCell(2, 2);
             h.play().Settle(5.0);
             ASSERT_TRUE(Click(h, "HammerBooster"));
             h.Seconds(0.2);
             h.TapCell(1, 1);
             h.Seconds(1.5);
         },
         false},
        {"moves bought after they ran out",
         [](GameHarness& h) {
             RunOutOfMoves(h);
             ASSERT_TRUE(Click(h, "FailBuyMovesButton"));
             h.Seconds(0.5);
             // The 6 moves ran down to 0 and the purchase adds 10. The tap that follows leaves 9,
             // so the record must be able to hold more moves than the level's own budget of 6.
             ASSERT_EQ(h.session().moves(), 10);
             h.TapCell(0, 2);
         },
         false},
        {"the out-of-moves popup up", [](GameHarness& h) { RunOutOfMoves(h); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness h(Options());
        h.StartGame();
        EXPECT_EQ(PlayCaption(h), "PLAY");
        h.PlayLevel(kRotatorLevel);
        c.play(h);
        h.play().Settle(5.0);
        const Stood before = Now(h);
        // Guards against a case that did nothing: an untouched board would match a freshly started
        // level and prove nothing.
        ASSERT_GT(h.session().HistorySize(), 0u);
        // Compared after the restart, so that continuing neither charges again for bought moves
        // nor gives the coins back.
        const int32_t coins = h.gameManager().currentCoin;

        // The run ends here, as a kill would end it: nothing more is written.
        GameHarness next(Options(h.store()));
        next.StartGame();
        EXPECT_EQ(PlayCaption(next), "Continue level 3");
        ASSERT_TRUE(Click(next, "HomePlayButton"));
        ASSERT_TRUE(next.RunUntil([&] { return next.ui().gameView->isShow; }, 1.0));
        next.play().Settle(5.0);
        const Stood after = Now(next);
        EXPECT_EQ(after.position, before.position);
        EXPECT_EQ(after.moves, before.moves);
        EXPECT_EQ(after.scene, before.scene);
        EXPECT_EQ(next.gameManager().currentCoin, coins);
        // The first harness is still alive here, so its move counter can be read next to the new
        // one's.
        EXPECT_EQ(next.ui().gameView->movesTxt->text, h.ui().gameView->movesTxt->text);
        // A level stored with no moves left is continued too, and it has to lead back to the popup
        // instead of a board where taps do nothing.
        if (c.failed) {
            EXPECT_TRUE(next.RunUntil([&] { return next.ui().failView->isShow; }, 4.0));
            EXPECT_EQ(next.gameManager().currentGameState, GAME_STATE::LEVEL_FAIL);
        } else {
            // And play goes on from there.
            EXPECT_EQ(next.gameManager().currentGameState, GAME_STATE::IN_GAME);
            next.TapCell(2, 2);
            EXPECT_EQ(next.session().moves(), before.moves - 1);
        }
    }
}

TEST(ContinueLevel, AWinALossTakenOrLeavingTheLevelLeavesNothingToContinue) {
    struct Case {
        const char* name;
        int32_t level;
        std::function<void(GameHarness&)> end;
        // Index expected after the restart. The win moves on from 1 to 2; the other two cases stay
        // on 2.
        int32_t nextLevel;
    };
    const Case cases[] = {
        {"won", 1,
         [](GameHarness& h) {
             h.TapCell(1, 0);
             h.play().Settle(5.0);
             // Shows that a record existed in the middle of the level, so its absence later is the
             // win's doing. The tile in front goes first, which clears the way for the one behind
             // it.
             ASSERT_FALSE(h.settings().GetString(LevelResume::kKey).empty());
             h.TapCell(0, 0);
             h.play().Settle(5.0);
         },
         2},
        {"replayed from the out-of-moves popup", kRotatorLevel,
         [](GameHarness& h) {
             RunOutOfMoves(h);
             ASSERT_TRUE(Click(h, "FailRestartButton"));
             h.Seconds(0.5);
         },
         kRotatorLevel},
        {"left for home", kRotatorLevel,
         [](GameHarness& h) {
             h.TapCell(2, 2);
             h.play().Settle(5.0);
             ASSERT_TRUE(Click(h, "GameHomeButton"));
             h.Seconds(0.5);
         },
         kRotatorLevel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness h(Options());
        h.StartGame();
        h.PlayLevel(c.level);
        c.end(h);
        // Checked on the run that ended the level, before another start could have dropped the
        // record itself.
        EXPECT_FALSE(h.settings().HasKey(LevelResume::kKey));

        GameHarness next(Options(h.store()));
        next.StartGame();
        EXPECT_EQ(PlayCaption(next), "PLAY");
        EXPECT_EQ(next.gameManager().levelIndex, c.nextLevel);
        ASSERT_TRUE(Click(next, "HomePlayButton"));
        ASSERT_TRUE(next.RunUntil([&] { return next.ui().gameView->isShow; }, 1.0));
        // An empty history and the full budget together show a fresh start, not a continued level
        // that merely lacked the caption.
        EXPECT_EQ(next.session().HistorySize(), 0u);
        EXPECT_EQ(next.session().moves(), next.boardGenerator().currentLevelData->moves);
    }
}

TEST(ContinueLevel, AStoredLevelThatDoesNotFitIsDroppedWithOneLogLine) {
    // A record made on level 3's board as it stands after a tap, written for other levels and
    // boards.
    GameHarness maker(Options());
    maker.StartGame();
    maker.PlayLevel(kRotatorLevel);
    maker.TapCell(0, 0);
    // Read straight after the tap with no Settle, so the record must already be written while the
    // tile may still be moving.
    const std::string good = maker.settings().GetString(LevelResume::kKey);
    ASSERT_FALSE(good.empty());
    GameHarness other(Options());
    other.StartGame();
    other.PlayLevel(1);
    other.TapCell(1, 0);
    const std::string ofLevel2 = other.settings().GetString(LevelResume::kKey);
    ASSERT_FALSE(ofLevel2.empty());

    struct Case {
        const char* name;
        std::string record;
        std::string why;
    };
    // Overwrites the 16 characters after the first space found from index 2 on. With that space at
    // index 3, characters 0 to 3 are kept, 4 to 19 are replaced and the rest resumes at 20, which
    // is 3 + 17. The length stays the same, so only the file check can object.
    const std::string changedFile = good.substr(0, good.find(' ', 2) + 1) + "0123456789abcdef" +
                                    good.substr(good.find(' ', 2) + 17);
    // Each record differs in one way, so each reason is reached on its own. The position ends the
    // record at two characters per byte, so cutting two characters turns 15 bytes into 14.
    const Case cases[] = {
        {"garbage", "\x01\xff not a level", "not a stored level"},
        {"another level's", ofLevel2, "it is level 2's, level 3 is next"},
        {"from a level file since changed", changedFile, "the level's file has changed"},
        {"a position cut short", good.substr(0, good.size() - 2),
         "the position holds 14 bytes, the level 15"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness::Options options = Options();
        options.storedStrings = {{LevelResume::kKey, c.record}};
        GameHarness h(options);
        h.StartGame();
        const std::string line = "The stored level in play is not continued: " + c.why;
        EXPECT_EQ(h.log().Count(line), 1u) << ::testing::PrintToString(h.log().Texts());
        // The bad record is removed as well as ignored, so the next start doesn't meet it again.
        EXPECT_FALSE(h.settings().HasKey(LevelResume::kKey));
        EXPECT_EQ(PlayCaption(h), "PLAY");
        h.PlayLevel(kRotatorLevel);
        // The level must still be playable from its beginning, with nothing of the rejected record
        // carried over.
        EXPECT_EQ(h.session().moves(), kBudget);
        EXPECT_EQ(h.session().HistorySize(), 0u);
    }
}

}  // namespace
