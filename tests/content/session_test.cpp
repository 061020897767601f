// The session log and the solution player, on the real scene built headless.
#include <gtest/gtest.h>

#include <limits>

#include "content/AutoPlayer.h"
#include "content/SessionObserver.h"
#include "engine/io/CaptureLogSink.h"
#include "game/configs/LevelSortConfig.h"
#include "game/managers/DataManager.h"
#include "game/managers/GameManager.h"
#include "support/GameHarness.h"

namespace content {
namespace {

using clearway::testing::GameHarness;

// Only the size and the two counts matter to the callers; the tiles and solution steps themselves
// stay default-constructed.
game::LevelData Level(int w, int h, int tiles, int solutionSteps) {
    game::LevelData level;
    level.sizeWidth = w;
    level.sizeHeight = h;
    level.tiles.resize(static_cast<size_t>(tiles));
    level.solution.resize(static_cast<size_t>(solutionSteps));
    return level;
}

TEST(AutoPlayerTest, TheLargestLevelIsTheOneWithMostCellsThenPiecesThenSteps) {
    struct Case {
        std::vector<game::LevelData> levels;
        int32_t expected;
    };
    // The first row is decided by cells: 20 beats 9 and 16, although the 4 x 4 level has more
    // tiles and steps. In the second all have 16 cells, so three tiles beat two, then three steps
    // beat two. The third ties on cells and tiles and goes by steps. With nothing playable the
    // answer is -1, not an index.
    const Case cases[] = {
        {{Level(3, 3, 1, 1), Level(5, 4, 2, 2), Level(4, 4, 9, 9)}, 1},
        {{Level(4, 4, 2, 2), Level(4, 4, 3, 3), Level(2, 8, 3, 2)}, 1},
        {{Level(4, 4, 3, 2), Level(4, 4, 3, 5)}, 1},
        {{Level(9, 9, 5, 0), Level(3, 3, 1, 1)}, 1},  // a level without a solution cannot be played
        {{Level(9, 9, 5, 0)}, -1},
        {{}, -1},
    };
    for (const Case& c : cases) {
        game::LevelSortConfig catalogue;
        catalogue.levelDataList = c.levels;
        EXPECT_EQ(AutoPlayer::LargestLevel(catalogue), c.expected);
    }
}

// Runs the harness frame by frame with the observer watching, as the window's loop does.
bool RunWatched(GameHarness& h, SessionObserver& observer, const std::function<bool()>& done,
                double seconds) {
    // The time limit is counted in frames at 60 a second, so 5.0 allows 300. The condition is
    // tested before each frame, so one that already holds runs none.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
        if (done()) return true;
        // The frame comes first, so the observer sees the state that frame left behind.
        h.Frames(1);
        observer.Update();
    }
    // The last frame may have met the condition after the loop's final test.
    return done();
}

// The number is the one a player sees, counted from 1, so a caller holding a catalogue index
// passes index + 1.
std::string StartedLine(int number, const game::LevelData& level) {
    return "Level " + std::to_string(number) + " started: " + std::to_string(level.sizeWidth) +
           "x" + std::to_string(level.sizeHeight) + ", " + std::to_string(level.tiles.size()) +
           " tiles, " + std::to_string(level.moves) + " moves";
}

TEST(SessionObserverTest, TellsTheStoryOfASessionOnceEach) {
    GameHarness h;
    const game::LevelData& level = h.dataManager().levelConfig->levelDataList.at(0);
    SessionObserver observer(h.scene());
    observer.Update();
    ASSERT_TRUE(RunWatched(
        h, observer, [&] { return observer.IsShown("HomeView"); }, 5.0));
    EXPECT_EQ(h.log().Count("Loading finished"), 1u);
    EXPECT_EQ(h.log().Count("View shown: HomeView"), 1u);

    h.ClickButton(h.FindButton("HomePlayButton"));
    observer.Update();
    ASSERT_TRUE(RunWatched(
        h, observer, [&] { return observer.IsShown("GameView"); }, 2.0));
    EXPECT_EQ(h.log().Count(StartedLine(1, level)), 1u)
        << ::testing::PrintToString(h.log().Texts());
    EXPECT_EQ(h.log().Count("View hidden: HomeView"), 1u);

    // Level 1 is one tap: its one solution step.
    ASSERT_EQ(level.solution.size(), 1u);
    // The one tap costs one move, which is why the cleared line below expects level.moves - 1.
    h.TapCell(level.solution[0].posX, level.solution[0].posY);
    observer.Update();
    ASSERT_TRUE(RunWatched(
        h, observer, [&] { return observer.levelsCleared() == 1; }, 5.0))
        << ::testing::PrintToString(h.log().Texts());
    EXPECT_EQ(
        h.log().Count("Level 1 cleared with " + std::to_string(level.moves - 1) + " moves left"),
        1u)
        << ::testing::PrintToString(h.log().Texts());
    // The condition never holds, so this runs the full 30 frames and its result is of no interest.
    // They give the observer time to repeat itself; the counts after it must still be one.
    RunWatched(
        h, observer, [] { return false; }, 0.5);
    EXPECT_EQ(h.log().Count("Loading finished"), 1u);
    EXPECT_EQ(h.log().Count(StartedLine(1, level)), 1u);
}

// Stored counters at the ends of their range: the level number shown and logged stops at the
// top instead of wrapping (the sanitizer build dies on a wrap).
TEST(SessionObserverTest, StoredLevelCountersAtTheirExtremesStartSoundly) {
    struct Case {
        int32_t stored;
        std::string number;
    };
    // The stored index counts from 0 and the number from 1. One below the maximum still fits after
    // adding 1, the maximum itself must stay where it is, and the lowest value is shown as level
    // 1.
    const Case cases[] = {
        {std::numeric_limits<int32_t>::max(), "2147483647"},
        {std::numeric_limits<int32_t>::max() - 1, "2147483647"},
        {std::numeric_limits<int32_t>::min(), "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        GameHarness::Options options;
        options.storedInts = {{"LevelIndex", c.stored}, {"InitData", 1}, {"Coin", 0}};
        GameHarness h(options);
        SessionObserver observer(h.scene());
        ASSERT_TRUE(RunWatched(
            h, observer, [&] { return observer.IsShown("HomeView"); }, 5.0));
        h.ClickButton(h.FindButton("HomePlayButton"));
        ASSERT_TRUE(RunWatched(
            h, observer, [&] { return observer.IsShown("GameView"); }, 2.0));
        bool started = false;
        for (const std::string& line : h.log().Texts()) {
            // Searching backwards from position 0 can match only there, so this asks whether the
            // line starts with the text. The size, tiles and moves after the colon depend on the
            // level the counter selects and are left out.
            started = started || line.rfind("Level " + c.number + " started: ", 0) == 0;
        }
        EXPECT_TRUE(started) << ::testing::PrintToString(h.log().Texts());
    }
}

TEST(AutoPlayerTest, PlaysTheSolutionOfTheLargestLevelToTheWinAgainAndAgain) {
    GameHarness h;
    // This is an index into the catalogue, or -1 if no level has a solution, so it is checked
    // before the player gets it.
    const int32_t level = AutoPlayer::LargestLevel(*h.dataManager().levelConfig);
    ASSERT_GE(level, 0);
    AutoPlayer player(h.engine(), h.scene(), level);
    SessionObserver observer(h.scene());
    // Ends at the second clear, or after 3600 frames, one minute of game time, if the player gets
    // stuck.
    for (int frame = 0; frame < 60 * 60 && player.runsCleared() < 2; ++frame) {
        // The player takes its turn before the frame and the observer looks after it, so both
        // follow the same frame.
        player.BeforeFrame();
        h.Frames(1);
        observer.Update();
    }
    EXPECT_EQ(player.runsCleared(), 2) << ::testing::PrintToString(h.log().Texts());
    EXPECT_EQ(player.runsFailed(), 0);
    // The observer counts clears separately from the player, so the two totals check each other.
    EXPECT_EQ(observer.levelsCleared(), 2);
    const auto& record = h.dataManager().levelConfig->levelDataList.at(static_cast<size_t>(level));
    // Started twice and a third time, or twice when the last clear ended the loop.
    EXPECT_GE(h.log().Count(StartedLine(level + 1, record)), 2u);
}

}  // namespace
}  // namespace content
