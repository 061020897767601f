// The hint's search on a thread of its own: the same answers as FindHint, only the last request
// answered, a dropped one never, a quit in the middle of a search joins cleanly, and the game's
// frames go on while a slow position is searched.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "content/ThreadHintSearch.h"
#include "game/managers/GameManager.h"
#include "game/managers/LevelParser.h"
#include "game/rules/Hint.h"
#include "game/ui/GameView.h"
#include "game/ui/UIManager.h"
#include "support/GameHarness.h"
#include "support/TestLevels.h"

namespace {

using clearway::testing::GameHarness;
using clearway::testing::MakeLevel;
using content::ThreadHintSearch;
using game::rules::HintResult;
using game::rules::ValueBoard;

// A late level whose position after these taps (cells, 8 a row) takes the solver 69,282
// positions: a few hundred milliseconds in a release build, seconds in a debug one.
constexpr const char* kSlowLevel = "tests/content/data/slow_hint_level.json";
const std::vector<int32_t> kSlowTaps = {42, 58, 40, 69, 11};
constexpr int32_t kSlowWidth = 8;

game::LevelData SlowLevel() {
    game::LevelData level;
    std::string error;
    EXPECT_TRUE(game::LevelParser::ReadLevelFile(
        std::string(CLEARWAY_SOURCE_DIR) + "/" + kSlowLevel, &level, &error))
        << error;
    return level;
}

ValueBoard SlowPosition() {
    ValueBoard board = ValueBoard::FromLevel(SlowLevel());
    for (const int32_t cell : kSlowTaps) board.Tap(cell);
    return board;
}

// Waits for `done` on the worker, polling; the bound only keeps a broken worker from hanging
// the run.
template <typename Done>
bool WaitFor(Done done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

std::optional<HintResult> Answer(ThreadHintSearch& search) {
    std::optional<HintResult> answer;
    EXPECT_TRUE(WaitFor([&] { return (answer = search.Poll()).has_value(); }));
    return answer;
}

void ExpectSame(const HintResult& got, const HintResult& want) {
    EXPECT_EQ(got.status, want.status);
    EXPECT_EQ(got.cell, want.cell);
    EXPECT_EQ(got.piece, want.piece);
    EXPECT_EQ(got.line, want.line);
}

TEST(ThreadHintSearch, AnswersAsFindHintDoesOnceEachAndOnlyForTheLastRequest) {
    // Two tiles facing right in a row; the won board has none.
    const ValueBoard winnable = ValueBoard::FromLevel(MakeLevel(3, 3, 2, {{0, 1, 3}, {1, 1, 3}}));
    ValueBoard lost = winnable;
    lost.Tap(3);  // the left one only bumps into the right one
    const ValueBoard won = ValueBoard::FromLevel(MakeLevel(3, 3, 2, {{1, 1, 3}}));
    ValueBoard cleared = won;
    cleared.Tap(4);
    ThreadHintSearch search;
    EXPECT_FALSE(search.Pending());
    EXPECT_FALSE(search.Poll().has_value());
    for (const ValueBoard* position : std::vector<const ValueBoard*>{&winnable, &lost, &cleared}) {
        search.Request(*position, nullptr);
        EXPECT_TRUE(search.Pending());
        const std::optional<HintResult> answer = Answer(search);
        ASSERT_TRUE(answer.has_value());
        ExpectSame(*answer, game::rules::FindHint(*position));
        EXPECT_FALSE(search.Pending());
        EXPECT_FALSE(search.Poll().has_value());
    }

    // A request replaced while its search runs: only the new one's answer comes.
    search.Request(SlowPosition(), nullptr);
    ASSERT_TRUE(WaitFor([&] { return search.SearchesStarted() == 4; }));
    search.Request(lost, nullptr);
    const std::optional<HintResult> answer = Answer(search);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->status, game::rules::HintStatus::kNoWayThrough);
    ASSERT_TRUE(WaitFor([&] { return search.SearchesFinished() == 5; }));
    EXPECT_FALSE(search.Poll().has_value());
}

TEST(ThreadHintSearch, ACancelledSearchNeverAnswersAndAQuitDuringOneJoinsCleanly) {
    {
        ThreadHintSearch search;
        search.Request(SlowPosition(), nullptr);
        ASSERT_TRUE(WaitFor([&] { return search.SearchesStarted() == 1; }));
        search.Cancel();
        EXPECT_FALSE(search.Pending());
        ASSERT_TRUE(WaitFor([&] { return search.SearchesFinished() == 1; }));
        EXPECT_FALSE(search.Poll().has_value());
        EXPECT_FALSE(search.Pending());
    }
    ThreadHintSearch search;
    search.Request(SlowPosition(), nullptr);
    ASSERT_TRUE(WaitFor([&] { return search.SearchesStarted() == 1; }));
    // Leaves scope with the search under way: the destructor waits for it, nothing leaks.
}

TEST(ThreadHintSearch, TheGameKeepsMakingFramesWhileASlowPositionIsSearched) {
    GameHarness::Options options;
    // The hint opens at the eleventh level: ten small ones before the slow one.
    for (int i = 0; i < 10; ++i) options.levels.push_back(MakeLevel(3, 3, 2, {{1, 1, 3}}));
    options.levels.push_back(SlowLevel());
    options.storedInts = {{"InitData", 1}, {"Hint", 3}};
    options.hintSearch = std::make_shared<ThreadHintSearch>();
    GameHarness h(options);
    h.PlayLevel(10);
    for (const int32_t cell : kSlowTaps) {
        h.TapCell(cell % kSlowWidth, cell / kSlowWidth);
        ASSERT_TRUE(h.play().Settle(5.0));
    }
    const HintResult want = game::rules::FindHint(h.session().position());
    ASSERT_EQ(want.status, game::rules::HintStatus::kTap);

    game::GameView& view = *h.ui().gameView;
    ASSERT_TRUE(h.ClickButton(h.FindButton("HintBooster")));
    ASSERT_TRUE(view.HintSearching());
    // A frame loop paced by the wall clock, as a window's is.
    int frames = 0;
    while (view.HintSearching() && frames < 200'000) {
        h.Frames(1);
        ++frames;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(view.HintSearching());
    // Frames went on while the search ran: the press did not wait for the answer.
    EXPECT_GT(frames, 10);
    EXPECT_EQ(view.HintCell(), want.cell);
    EXPECT_EQ(h.gameManager().currentHintBooster, 2);
}

}  // namespace
