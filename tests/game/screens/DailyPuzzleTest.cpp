// The daily puzzle from the home screen: its screen's states, its board played like a level, the
// reward paid once per date whatever the clock does, and the player's own level left alone.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/DateTime.h"
#include "engine/io/TimeSpan.h"
#include "engine/ui/Button.h"
#include "game/managers/BoardController.h"
#include "game/managers/BoardGenerator.h"
#include "game/managers/DailyRecord.h"
#include "game/managers/GameManager.h"
#include "game/managers/LevelResume.h"
#include "game/rules/BoardNotation.h"
#include "game/rules/DailyPuzzle.h"
#include "game/rules/Hint.h"
#include "game/ui/BaseView.h"
#include "game/ui/DailyView.h"
#include "game/ui/FailView.h"
#include "game/ui/GameView.h"
#include "game/ui/HomeView.h"
#include "game/ui/UIManager.h"
#include "game/ui/WinView.h"
#include "support/GameHarness.h"

namespace clearway::testing {
namespace {

using game::DailyRecord;
using game::DailyView;
using game::GAME_STATE;

constexpr int32_t kToday = 20240501;  // the harness's clock: 2024-05-01 10:00 local
constexpr int32_t kReward = 50;

int32_t DaysFrom(int32_t key, int64_t days) {
    return DailyRecord::KeyOfDay(DailyRecord::DayNumber(key) + days);
}

class DailyGame {
public:
    explicit DailyGame(GameHarness::Options options = {}) : h(std::move(options)) { h.StartGame(); }

    game::GameManager& gm() { return h.gameManager(); }
    DailyView& view() { return *h.ui().dailyView; }
    bool Click(const std::string& name) { return h.ClickButton(h.FindButton(name)); }
    int32_t Coins() { return h.settings().GetInt("Coin"); }

    // Opens the daily screen from home and waits until today's board is made.
    bool Open() {
        if (!AtHome() || !Click("DailyButton")) return false;
        return h.RunUntil(
            [&] {
                return view().phase() == game::BaseView::Phase::SHOWN &&
                       view().offer() != DailyView::Offer::kMaking;
            },
            10.0);
    }
    // The home screen fully shown.
    bool AtHome() {
        return h.RunUntil(
            [&] {
                return gm().currentGameState == GAME_STATE::IN_HOME &&
                       h.ui().homeView->phase() == game::BaseView::Phase::SHOWN;
            },
            2.0);
    }
    // PLAY (or the replay) on the open screen, up to the board in play.
    bool Play(const std::string& button = "DailyPuzzlePlayButton") {
        if (!Click(button)) return false;
        return h.RunUntil([&] { return h.ui().gameView->isShow && !view().IsOpen(); }, 2.0);
    }
    // Taps the puzzle's own solution, the board settling after each tap, up to the win popup.
    bool Solve() {
        const game::rules::DailyPuzzle* puzzle = view().Puzzle();
        if (!puzzle) return false;
        for (const game::NodeComponent& step : puzzle->level.solution) {
            h.TapCell(step.posX, step.posY);
            h.RunUntil([&] { return h.session().Settled(); }, 10.0);
        }
        return h.RunUntil([&] { return gm().currentGameState == GAME_STATE::LEVEL_CLEAR; }, 5.0);
    }
    // Waits out the win popup's reveal and claims, back home.
    bool Claim() {
        h.Seconds(4.0);
        return Click("WinClaimButton") && AtHome();
    }
    // The whole round: open, play, solve, claim.
    bool WinToday(const std::string& button = "DailyPuzzlePlayButton") {
        return Open() && Play(button) && Solve() && Claim();
    }
    void SetDate(int32_t key) {
        h.clock().Set(engine::DateTime::FromDate(key / 10000, key / 100 % 100, key % 100, 10));
    }

    GameHarness h;
};

std::map<std::string, int32_t> Record(int32_t last, int32_t streak, int32_t best, int32_t week) {
    return {{"DailyLast", last}, {"DailyStreak", streak}, {"DailyBest", best}, {"DailyWeek", week}};
}

// The first date from kToday whose board takes at least `steps` builder steps to make, so a
// screen stepping once a frame is seen making it; 0 when no date of a year does.
int32_t SlowToMake(int32_t steps) {
    for (int32_t date = kToday, day = 0; day < 366; date = DaysFrom(date, 1), ++day) {
        game::rules::DailyPuzzleBuilder builder(date, game::DailyRecord::kFormatVersion);
        int32_t taken = 1;
        while (!builder.Step()) ++taken;
        if (taken >= steps) return date;
    }
    return 0;
}

TEST(DailyPuzzleScreen, ShowsTheRecordOfToday) {
    struct Case {
        const char* name;
        std::map<std::string, int32_t> stored;
        DailyView::Offer offer;
        const char* streak;
        const char* best;
        std::array<bool, 7> ticks;  // today last
    };
    const Case cases[] = {
        {"never played", {}, DailyView::Offer::kPlay, "Day streak: 0", "Best streak: 0", {}},
        {"won yesterday and the day before",
         Record(DaysFrom(kToday, -1), 2, 4, 0b11),
         DailyView::Offer::kPlay,
         "Day streak: 2",
         "Best streak: 4",
         {false, false, false, false, true, true, false}},
        {"won today, and three days before",
         Record(kToday, 3, 5, 0b1011),
         DailyView::Offer::kSolved,
         "Day streak: 3",
         "Best streak: 5",
         {false, false, false, true, false, true, true}},
        {"a day missed since the last win",
         Record(DaysFrom(kToday, -2), 6, 6, 0b1),
         DailyView::Offer::kPlay,
         "Day streak: 0",
         "Best streak: 6",
         {false, false, false, false, true, false, false}},
        {"the last win over a week ago",
         Record(DaysFrom(kToday, -9), 3, 3, 0b111),
         DailyView::Offer::kPlay,
         "Day streak: 0",
         "Best streak: 3",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness::Options options;
        options.storedInts = c.stored;
        DailyGame d(std::move(options));
        ASSERT_TRUE(d.Open());
        EXPECT_EQ(d.view().offer(), c.offer);
        EXPECT_EQ(d.view().dateTxt->text, "Wednesday 1 May 2024");
        EXPECT_EQ(d.view().streakTxt->text, c.streak);
        EXPECT_EQ(d.view().bestTxt->text, c.best);
        std::array<bool, 7> ticks{};
        for (size_t i = 0; i < ticks.size(); ++i) ticks[i] = d.view().dayTick[i]->activeSelf();
        EXPECT_EQ(ticks, c.ticks);
        const bool solved = c.offer == DailyView::Offer::kSolved;
        EXPECT_EQ(d.view().solvedObj->activeSelf(), solved);
        EXPECT_EQ(d.view().playBtn->activeSelf(), !solved);
        EXPECT_EQ(d.view().replayBtn->activeSelf(), solved);
        EXPECT_FALSE(d.view().spinner->activeSelf());
        // The strip's letters end on today, a Wednesday.
        EXPECT_EQ(d.view().dayTxt[6]->text, "W");
        EXPECT_EQ(d.view().dayTxt[0]->text, "T");
    }
}

TEST(DailyPuzzleScreen, SpinsWhileTheBoardIsMadeAndCountsDownToMidnightOnceSolved) {
    const int32_t today = SlowToMake(4);
    ASSERT_NE(today, 0);
    GameHarness::Options options;
    options.storedInts = Record(today, 1, 1, 0b1);
    options.now =
        engine::DateTime::FromDate(today / 10000, today / 100 % 100, today % 100, 23, 59, 50);
    DailyGame d(std::move(options));
    // One step of the board's making a frame, so its making is seen.
    d.view().stepBudgetSeconds = 0.0f;
    ASSERT_TRUE(d.Click("DailyButton"));
    // Opened, the board not made yet: the spinner stands where the buttons will be.
    EXPECT_EQ(d.view().offer(), DailyView::Offer::kMaking);
    EXPECT_TRUE(d.view().spinner->activeSelf());
    EXPECT_FALSE(d.view().replayBtn->activeSelf());
    const float turned = d.view().spinner->transform().localRotation();
    d.h.Frames(1);
    EXPECT_NE(d.view().spinner->transform().localRotation(), turned);
    ASSERT_TRUE(d.h.RunUntil([&] { return d.view().offer() == DailyView::Offer::kSolved; }, 10.0));
    EXPECT_FALSE(d.view().spinner->activeSelf());
    EXPECT_TRUE(d.view().replayBtn->activeSelf());
    EXPECT_EQ(d.view().countdownTxt->text, "Next puzzle in 00:00:10");
    d.h.clock().Advance(engine::TimeSpan::FromSeconds(2.0));
    d.h.Frames(1);
    EXPECT_EQ(d.view().countdownTxt->text, "Next puzzle in 00:00:08");
    // Midnight with the screen open: the new day's board, to play.
    d.h.clock().Advance(engine::TimeSpan::FromSeconds(8.0));
    ASSERT_TRUE(d.h.RunUntil([&] { return d.view().offer() == DailyView::Offer::kPlay; }, 15.0));
    EXPECT_EQ(d.view().Date(), DaysFrom(today, 1));
    EXPECT_EQ(d.view().Puzzle()->date, DaysFrom(today, 1));
    EXPECT_EQ(d.view().streakTxt->text, "Day streak: 1");
    EXPECT_FALSE(d.view().solvedObj->activeSelf());
}

TEST(DailyPuzzleScreen, ClosingReturnsHome) {
    DailyGame d;
    ASSERT_TRUE(d.Open());
    ASSERT_TRUE(d.Click("DailyPuzzleCloseButton"));
    d.h.Seconds(0.3);
    EXPECT_FALSE(d.view().isShow);
    EXPECT_TRUE(d.h.ui().homeView->isShow);
    EXPECT_EQ(d.gm().currentGameState, GAME_STATE::IN_HOME);
}

TEST(DailyPuzzlePlay, AWinPaysTheRewardOnceAndNamesTheStreak) {
    DailyGame d;
    const int32_t coins = d.Coins();
    ASSERT_TRUE(d.Open());
    ASSERT_TRUE(d.Play());
    EXPECT_EQ(d.h.ui().gameView->levelTxt->text, game::GameView::kDailyLabel);
    ASSERT_TRUE(d.Solve());
    // Booked with the win, before any claim: the coins and the record in the store.
    EXPECT_EQ(d.Coins(), coins + kReward);
    EXPECT_EQ(d.h.settings().GetInt("DailyLast"), kToday);
    EXPECT_EQ(d.h.settings().GetInt("DailyStreak"), 1);
    d.h.Seconds(0.5);
    game::WinView& win = *d.h.ui().winView;
    EXPECT_EQ(win.titleTxt->text, game::WinView::kDailyTitle);
    EXPECT_EQ(win.dailyStreakTxt->text, "Day streak: 1");
    EXPECT_EQ(win.resultRewardTxt->text, "+50");
    EXPECT_FALSE(win.multiplierObj->activeSelf());
    EXPECT_TRUE(win.dailyObj->activeInHierarchy());
    EXPECT_FALSE(win.doubleGetBtn->gameObject()->activeSelf());
    ASSERT_TRUE(d.Claim());
    EXPECT_EQ(d.Coins(), coins + kReward);
    EXPECT_EQ(d.gm().currentCoin, coins + kReward);

    // Today is solved now; its replay plays the same board and pays nothing.
    ASSERT_TRUE(d.Open());
    EXPECT_EQ(d.view().offer(), DailyView::Offer::kSolved);
    ASSERT_TRUE(d.Play("DailyPuzzleReplayButton"));
    ASSERT_TRUE(d.Solve());
    d.h.Seconds(0.5);
    EXPECT_EQ(win.resultRewardTxt->text, "+0");
    EXPECT_EQ(win.dailyNoteTxt->text, game::WinView::kDailyUnpaidText);
    EXPECT_EQ(win.dailyStreakTxt->text, "Day streak: 1");
    ASSERT_TRUE(d.Claim());
    EXPECT_EQ(d.Coins(), coins + kReward);
    EXPECT_EQ(d.h.settings().GetInt("DailyStreak"), 1);

    // A level's win popup afterwards is the level's again.
    ASSERT_TRUE(d.AtHome());
    d.h.PlayLevel(0);
    EXPECT_FALSE(d.gm().PlayingDaily());
    for (const game::NodeComponent& step : d.h.boardGenerator().currentLevelData->solution) {
        d.h.TapCell(step.posX, step.posY);
        d.h.RunUntil([&] { return d.h.session().Settled(); }, 10.0);
    }
    ASSERT_TRUE(
        d.h.RunUntil([&] { return d.gm().currentGameState == GAME_STATE::LEVEL_CLEAR; }, 5.0));
    d.h.Seconds(0.5);
    EXPECT_EQ(win.titleTxt->text, game::WinView::kLevelTitle);
    EXPECT_TRUE(win.multiplierObj->activeSelf());
    EXPECT_FALSE(win.dailyObj->activeSelf());
    EXPECT_TRUE(win.doubleGetBtn->gameObject()->activeSelf());
    EXPECT_EQ(win.resultRewardTxt->text, "+" + std::to_string(game::WinView::RewardFor(0)));
    EXPECT_EQ(d.h.settings().GetInt("LevelIndex"), 1);
}

TEST(DailyPuzzlePlay, AClockSetBackOrForwardNeverPaysADateTwiceNorGrowsTheStreakTwice) {
    DailyGame d;
    const int32_t start = d.Coins();
    struct Step {
        int64_t day;  // from the first date played
        bool pays;
        int32_t streak;
        int32_t best;
    };
    const Step steps[] = {
        {0, true, 1, 1},    // the first date
        {1, true, 2, 2},    // the next day grows the streak
        {0, false, 2, 2},   // set back to a date won: nothing
        {-1, false, 2, 2},  // set back to a date never won, before the last: nothing
        {4, true, 1, 2},    // forward past a gap: pays, the streak starts again
        {4, false, 1, 2},   // the same date again
        {1, false, 1, 2},   // back again
        {5, true, 2, 2},    // on from the last date won
    };
    int32_t paid = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE("day " + std::to_string(step.day));
        d.SetDate(DaysFrom(kToday, step.day));
        ASSERT_TRUE(d.Open());
        const bool solved = d.view().offer() == DailyView::Offer::kSolved;
        ASSERT_TRUE(d.Play(solved ? "DailyPuzzleReplayButton" : "DailyPuzzlePlayButton"));
        ASSERT_TRUE(d.Solve());
        EXPECT_EQ(d.gm().DailyWinBooked().paid, step.pays);
        ASSERT_TRUE(d.Claim());
        if (step.pays) paid += kReward;
        EXPECT_EQ(d.Coins(), start + paid);
        EXPECT_EQ(d.h.settings().GetInt("DailyStreak"), step.streak);
        EXPECT_EQ(d.h.settings().GetInt("DailyBest"), step.best);
    }
}

TEST(DailyPuzzlePlay, LeavesTheLevelIndexTheLevelInPlayAndTheLevelRewardAlone) {
    // A game closed in the middle of level 5 leaves it to continue.
    auto store = std::make_shared<engine::MemorySettings>();
    std::string inPlay;
    {
        GameHarness::Options options;
        options.store = store;
        options.storedInts = {{"LevelIndex", 4}};
        DailyGame first(std::move(options));
        first.h.PlayLevel(4);
        const game::rules::ValueBoard& position = first.h.session().position();
        for (int32_t cell = 0; cell < position.grid().CellCount(); ++cell) {
            if (!position.HasTile(cell)) continue;
            first.h.TapCell(cell % position.grid().width, cell / position.grid().width);
            break;
        }
        first.h.RunUntil([&] { return first.h.session().Settled(); }, 5.0);
        inPlay = store->GetString(game::LevelResume::kKey);
        ASSERT_FALSE(inPlay.empty());
    }
    GameHarness::Options options;
    options.store = store;
    DailyGame d(std::move(options));
    ASSERT_EQ(d.h.ui().homeView->playTxt->text, "Continue level 5");

    // The daily left in the middle, then played to a win.
    ASSERT_TRUE(d.Open());
    ASSERT_TRUE(d.Play());
    const game::NodeComponent first = d.view().Puzzle()->level.solution.front();
    d.h.TapCell(first.posX, first.posY);
    d.h.RunUntil([&] { return d.h.session().Settled(); }, 5.0);
    ASSERT_TRUE(d.Click("GameHomeButton"));
    ASSERT_TRUE(d.AtHome());
    EXPECT_EQ(store->GetString(game::LevelResume::kKey), inPlay);
    EXPECT_EQ(d.h.ui().homeView->playTxt->text, "Continue level 5");
    ASSERT_TRUE(d.WinToday());

    EXPECT_EQ(store->GetInt("LevelIndex"), 4);
    EXPECT_EQ(d.gm().levelIndex, 4);
    EXPECT_EQ(store->GetInt("WinReward"), 0);
    EXPECT_EQ(store->GetString(game::LevelResume::kKey), inPlay);
    EXPECT_EQ(d.h.ui().homeView->levelTxt->text, "5");
    EXPECT_EQ(d.h.ui().homeView->playTxt->text, "Continue level 5");
    // PLAY goes on with level 5 where it was left.
    ASSERT_TRUE(d.AtHome());
    ASSERT_TRUE(d.Click("HomePlayButton"));
    EXPECT_FALSE(d.gm().PlayingDaily());
    EXPECT_EQ(d.h.ui().gameView->levelTxt->text, "5");
    EXPECT_EQ(
        d.h.session().moves(),
        game::rules::ValueBoard::FromLevel(*d.h.boardGenerator().currentLevelData).moves() - 1);
}

TEST(DailyPuzzlePlay, TheBoardTakesBoostersAndAFailedBoardIsReplayedAsItWas) {
    GameHarness::Options options;
    // Far enough on for every booster to be open.
    options.storedInts = {{"LevelIndex", 20}};
    DailyGame d(std::move(options));
    ASSERT_TRUE(d.Open());
    ASSERT_TRUE(d.Play());
    const std::string start = game::rules::PrintLevel(d.view().Puzzle()->level);
    game::rules::BoardSession& session = d.h.session();

    // The hint marks the first tap of a shortest way through this board.
    const int32_t hints = d.gm().currentHintBooster;
    const game::rules::HintResult expected = game::rules::FindHint(session.position());
    ASSERT_EQ(expected.status, game::rules::HintStatus::kTap);
    ASSERT_TRUE(d.Click("HintBooster"));
    d.h.RunUntil([&] { return d.h.ui().gameView->HintCell() >= 0; }, 5.0);
    EXPECT_EQ(d.h.ui().gameView->HintCell(), expected.cell);
    EXPECT_EQ(d.gm().currentHintBooster, hints - 1);

    // The hammer breaks the tile it is aimed at, and is spent.
    const int32_t hammers = d.gm().currentHammerBooster;
    const int32_t tiles = session.tilesLeft();
    int32_t tile = -1;
    for (int32_t cell = 0; cell < session.position().grid().CellCount() && tile < 0; ++cell) {
        if (session.position().HasTile(cell)) tile = cell;
    }
    ASSERT_GE(tile, 0);
    ASSERT_TRUE(d.Click("HammerBooster"));
    const int32_t width = session.position().grid().width;
    d.h.TapCell(tile % width, tile / width);
    ASSERT_TRUE(d.h.RunUntil([&] { return d.gm().currentGameState == GAME_STATE::IN_GAME; }, 3.0));
    EXPECT_EQ(session.tilesLeft(), tiles - 1);
    EXPECT_FALSE(session.position().HasTile(tile));
    EXPECT_EQ(d.gm().currentHammerBooster, hammers - 1);

    // Out of moves: the usual popup, whose replay builds the daily board again from its start.
    session.SetMoves(0);
    ASSERT_TRUE(d.h.RunUntil([&] { return d.h.ui().failView->isShow; }, 4.0));
    ASSERT_TRUE(d.Click("FailRestartButton"));
    d.h.Seconds(0.5);
    EXPECT_TRUE(d.gm().PlayingDaily());
    EXPECT_EQ(d.gm().currentGameState, GAME_STATE::IN_GAME);
    EXPECT_EQ(game::rules::PrintLevel(*d.h.boardGenerator().currentLevelData), start);
    EXPECT_EQ(session.moves(), d.view().Puzzle()->level.moves);
    EXPECT_EQ(d.gm().levelIndex, 20);
    EXPECT_FALSE(d.h.settings().HasKey(game::LevelResume::kKey));
}

}  // namespace
}  // namespace clearway::testing
