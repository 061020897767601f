// The daily puzzle's record: which wins pay, how the streak grows and breaks, the week's strip,
// and what a clock set back or forward can and cannot do.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/io/MemorySettings.h"
#include "game/managers/DailyRecord.h"

namespace {

using game::DailyRecord;

struct Win {
    int32_t date;
    bool paid;
    int32_t streak;
    int32_t best;
};

struct Story {
    const char* name;
    std::vector<Win> wins;
};

class DailyRecordStories : public testing::TestWithParam<Story> {};

TEST_P(DailyRecordStories, EachWinPaysOnceAndTheStreakFollowsTheCalendar) {
    engine::MemorySettings settings;
    DailyRecord record(settings);
    std::set<int32_t> won;
    for (const Win& step : GetParam().wins) {
        SCOPED_TRACE(step.date);
        const game::DailyWin win = record.RecordWin(step.date);
        EXPECT_EQ(win.paid, step.paid);
        EXPECT_EQ(win.streak, step.streak);
        EXPECT_EQ(win.best, step.best);
        EXPECT_EQ(record.StreakShown(step.date), step.streak);
        EXPECT_EQ(record.Best(), step.best);
        // A date the clock went back to, never won, can be played again but is not solved.
        won.insert(win.paid ? step.date : 0);
        EXPECT_EQ(record.SolvedToday(step.date), won.count(step.date) == 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Calendar, DailyRecordStories,
    testing::Values(Story{"DaysInARowAcrossAYearEnd",
                          {{20261230, true, 1, 1}, {20261231, true, 2, 2}, {20270101, true, 3, 3}}},
                    Story{"AcrossFebruaryInALeapYear",
                          {{20280228, true, 1, 1}, {20280229, true, 2, 2}, {20280301, true, 3, 3}}},
                    Story{"AGapStartsAgainAndKeepsTheBest",
                          {{20270101, true, 1, 1},
                           {20270102, true, 2, 2},
                           {20270104, true, 1, 2},
                           {20270105, true, 2, 2},
                           {20270106, true, 3, 3}}},
                    Story{"TheSameDateTwicePaysOnce",
                          {{20270101, true, 1, 1}, {20270101, false, 1, 1}}},
                    Story{"AClockSetBackReplaysForNothing",
                          {{20270110, true, 1, 1},
                           {20270111, true, 2, 2},
                           {20270109, false, 2, 2},
                           {20270111, false, 2, 2},
                           {20270112, true, 3, 3}}},
                    Story{"AClockSetForwardAndBackPaysNeitherDayTwice",
                          {{20270101, true, 1, 1},
                           {20270301, true, 1, 1},
                           {20270102, false, 1, 1},
                           {20270301, false, 1, 1},
                           {20270302, true, 2, 2}}}),
    [](const testing::TestParamInfo<Story>& story) { return std::string(story.param.name); });

TEST(DailyRecord, TheShownStreakBreaksOnceADayIsMissed) {
    engine::MemorySettings settings;
    DailyRecord record(settings);
    EXPECT_EQ(record.StreakShown(20270101), 0);
    record.RecordWin(20270101);
    record.RecordWin(20270102);
    EXPECT_EQ(record.StreakShown(20270102), 2);
    EXPECT_EQ(record.StreakShown(20270103), 2) << "yesterday's streak can still grow today";
    EXPECT_EQ(record.StreakShown(20270104), 0);
    EXPECT_EQ(record.Best(), 2);
    EXPECT_FALSE(record.SolvedToday(20270103));
}

TEST(DailyRecord, TheWeekStripTicksTheDaysWonInTheLastSeven) {
    engine::MemorySettings settings;
    DailyRecord record(settings);
    for (int32_t date : {20261225, 20261229, 20261230, 20270101}) record.RecordWin(date);
    // Seven days ending 2027-01-02: Dec 27 .. Jan 2; Dec 25 has dropped out.
    const std::array<bool, 7> expected{false, false, true, true, false, true, false};
    EXPECT_EQ(record.LastSevenDays(20270102), expected);
    // Seen from the last date won, the strip ends with it.
    const std::array<bool, 7> fromLast{false, false, false, true, true, false, true};
    EXPECT_EQ(record.LastSevenDays(20270101), fromLast);
    // A week later nothing is left on the strip.
    EXPECT_EQ(record.LastSevenDays(20270108), (std::array<bool, 7>{}));
    // After a gap of more than a week, the old bits do not come back.
    record.RecordWin(20270120);
    const std::array<bool, 7> alone{false, false, false, false, false, false, true};
    EXPECT_EQ(record.LastSevenDays(20270120), alone);
}

TEST(DailyRecord, StoredNonsenseReadsAsNoRecord) {
    engine::MemorySettings settings;
    settings.SetInt("DailyLast", 20271399);
    settings.SetInt("DailyStreak", -5);
    settings.SetInt("DailyBest", -1);
    settings.SetInt("DailyWeek", -1);
    DailyRecord record(settings);
    EXPECT_EQ(record.LastWon(), 0);
    EXPECT_EQ(record.Best(), 0);
    EXPECT_EQ(record.StreakShown(20270101), 0);
    const game::DailyWin win = record.RecordWin(20270101);
    EXPECT_TRUE(win.paid);
    EXPECT_EQ(win.streak, 1);
    EXPECT_EQ(win.best, 1);
}

TEST(DailyRecord, AStreakAtTheTopOfTheRangeStaysThere) {
    engine::MemorySettings settings;
    settings.SetInt("DailyLast", 20270101);
    settings.SetInt("DailyStreak", INT32_MAX);
    settings.SetInt("DailyBest", INT32_MAX);
    DailyRecord record(settings);
    EXPECT_EQ(record.RecordWin(20270102).streak, INT32_MAX);
}

TEST(DailyRecord, TheRewardIsStoredInTheSameWriteAsTheDate) {
    engine::MemorySettings settings;
    settings.SetInt("Coin", 100);
    DailyRecord record(settings);
    ASSERT_TRUE(record.WinPays(20270101));
    record.RecordWin(20270101, {{"Coin", 150}});
    EXPECT_EQ(settings.GetInt("Coin"), 150);
    EXPECT_EQ(settings.GetInt("DailyLast"), 20270101);
    EXPECT_FALSE(record.WinPays(20270101));
    record.RecordWin(20270101, {{"Coin", 200}});
    EXPECT_EQ(settings.GetInt("Coin"), 150) << "a replayed date stores nothing";
}

TEST(DailyRecord, DateKeysAndDayNumbersRoundTrip) {
    for (int32_t key : {20000101, 20240229, 20261231, 20270101, 99991231}) {
        EXPECT_TRUE(DailyRecord::IsDateKey(key)) << key;
        EXPECT_EQ(DailyRecord::KeyOfDay(DailyRecord::DayNumber(key)), key);
    }
    for (int32_t key : {0, -20270101, 20270229, 20271301, 20270100, 20270132, 19991231}) {
        EXPECT_FALSE(DailyRecord::IsDateKey(key)) << key;
    }
    EXPECT_EQ(DailyRecord::DayNumber(20270101) - DailyRecord::DayNumber(20261231), 1);
    EXPECT_EQ(DailyRecord::DateKey(engine::DateTime::FromDate(2027, 1, 1, 23, 59, 59)), 20270101);
}

TEST(DailyRecord, SeedsDependOnTheDateAndTheFormatOnly) {
    EXPECT_EQ(DailyRecord::Seed(20270101), DailyRecord::Seed(20270101));
    EXPECT_NE(DailyRecord::Seed(20270101, 1), DailyRecord::Seed(20270101, 2));
    // A year of dates gives a year of different seeds.
    std::set<uint64_t> seeds;
    for (int64_t day = DailyRecord::DayNumber(20270101), end = day + 365; day < end; ++day) {
        seeds.insert(DailyRecord::Seed(DailyRecord::KeyOfDay(day)));
    }
    EXPECT_EQ(seeds.size(), 365u);
}

}  // namespace
