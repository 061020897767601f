// The free-ads timer: restore and catch-up at start, claims taken and given back, the per-frame
// countdown and its notifications, the countdown texts, pause and resume, and the durable save.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/GameConfig.h"
#include "engine/io/DateTime.h"
#include "engine/io/Int64Text.h"
#include "engine/io/Log.h"
#include "engine/io/MemorySettings.h"
#include "engine/io/TimeSpan.h"
#include "game/managers/FreeAdsTimer.h"
#include "support/GameHarness.h"
#include "support/TestLevels.h"

namespace {

using clearway::testing::GameHarness;
using engine::DateTime;
using engine::TimeSpan;

const DateTime kNow = DateTime::FromDate(2024, 5, 1, 10, 0, 0);

GameHarness::Options BaseOptions() {
    GameHarness::Options options;
    options.levels = {clearway::testing::MakeLevel(2, 2, 3, {{0, 0, 0}})};
    options.now = kNow;
    return options;
}

// A stored timer state: `number` claims, the running period started `minutesAgo` before now.
GameHarness::Options StoredTimer(int32_t number, double minutesAgo) {
    GameHarness::Options options = BaseOptions();
    options.storedInts["FreeAdsNumber"] = number;
    options.storedStrings["FreeAdsRecoveryTime"] =
        engine::Int64ToString((kNow - TimeSpan::FromMinutes(minutesAgo)).Ticks());
    return options;
}

game::FreeAdsTimer& Timer(GameHarness& h) {
    return *h.scene().freeAdsTimer;
}

// Records what each notification saw, in order: "R" for the remaining time, "L" for the lives.
struct Recorder {
    explicit Recorder(game::FreeAdsTimer& timer) {
        timer.OnRecoveryTimeChanged.Connect(nullptr, [this, &timer] {
            events.push_back("R");
            seconds.push_back(timer.secondsToNextLife);
        });
        timer.OnLivesChanged.Connect(nullptr, [this] { events.push_back("L"); });
    }
    std::vector<std::string> events;
    std::vector<double> seconds;
};

TEST(FreeAdsTimer, FirstStartHasEveryClaimAndNoCountdown) {
    GameHarness h(BaseOptions());
    game::FreeAdsTimer& timer = Timer(h);
    Recorder seen(timer);
    h.Frames(1);
    EXPECT_EQ(timer.MaxFreeAds(), 10);
    EXPECT_EQ(timer.freeAdsNumber, 10);
    EXPECT_TRUE(timer.HasMaxLives());
    EXPECT_EQ(timer.LivesText(), "10");
    EXPECT_EQ(timer.secondsToNextLife, 0.0);
    EXPECT_EQ(timer.RemainingTimeString(), "Full");
    EXPECT_TRUE(timer.calculateSteps);
    // The first frame's InitTimer notifies both; at the maximum the step does nothing more.
    EXPECT_EQ(seen.events, (std::vector<std::string>{"R", "L"}));
    EXPECT_EQ(h.settings().GetInt("MaxFreeAds"), 10);
    EXPECT_EQ(h.settings().GetInt("FreeAdsNumber"), 10);
    EXPECT_EQ(h.settings().GetString("FreeAdsRecoveryTime"), engine::Int64ToString(kNow.Ticks()));
}

// The catch-up at the first frame after a restart.
TEST(FreeAdsTimer, CatchUpAtStartHandsBackTheClaimsDueWhileClosed) {
    struct Case {
        const char* name;
        int32_t stored;
        double minutesAgo;
        int32_t claims;
        double secondsLeft;
        // How long before now the stored start lies after the catch-up.
        double startMinutesAgo;
        const char* text;
    };
    const Case cases[] = {
        // Two periods ran out; the start moves by whole periods, keeping the 5 minutes of the
        // third that already ran.
        {"65 minutes, 7 of 10", 7, 65, 9, 1500, 5, "25:00"},
        {"95 minutes, 9 of 10", 9, 95, 10, 0, 65, "Full"},
        {"29 minutes, 4 of 10: nothing due yet", 4, 29, 4, 60, 29, "01:00"},
        {"exactly one period", 3, 30, 4, 1800, 0, "30:00"},
        {"a day closed fills up", 0, 24 * 60, 10, 0, 24 * 60 - 10 * 30, "Full"},
        // A start 10 minutes after now (stored by an earlier version, which kept local times)
        // counts as now, and is stored so: the countdown is one period, never more, and the
        // next start counts on from it.
        {"a start after now", 5, -10, 5, 1800, 0, "30:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness h(StoredTimer(c.stored, c.minutesAgo));
        game::FreeAdsTimer& timer = Timer(h);
        Recorder seen(timer);
        h.Frames(1);
        EXPECT_EQ(timer.freeAdsNumber, c.claims);
        ASSERT_FALSE(seen.seconds.empty());
        // What the countdown started from, before the first step took a frame off it.
        EXPECT_NEAR(seen.seconds.front(), c.secondsLeft, 1e-6);
        EXPECT_EQ(timer.recoveryStartTime, kNow - TimeSpan::FromMinutes(c.startMinutesAgo));
        EXPECT_EQ(h.settings().GetInt("FreeAdsNumber"), c.claims);
        EXPECT_EQ(h.settings().GetString("FreeAdsRecoveryTime"),
                  engine::Int64ToString(timer.recoveryStartTime.Ticks()));
        // The text of the starting countdown (the first step has since taken a frame off it).
        timer.secondsToNextLife = seen.seconds.front();
        EXPECT_EQ(timer.RemainingTimeString(), c.text);
    }
}

// A restart right after a catch-up hands back the claim when its period is over, not a whole
// period after the catch-up.
TEST(FreeAdsTimer, ARestartAfterTheCatchUpKeepsThePartOfThePeriodThatRan) {
    auto store = std::make_shared<engine::MemorySettings>();
    const DateTime times[] = {kNow, kNow + TimeSpan::FromMinutes(25)};
    const int32_t claims[] = {9, 10};
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        GameHarness::Options options = StoredTimer(7, 65);
        if (run == 1) {
            options.storedInts.clear();
            options.storedStrings.clear();
        }
        options.store = store;
        options.now = times[run];
        GameHarness h(options);
        h.Frames(1);
        EXPECT_EQ(Timer(h).freeAdsNumber, claims[run]);
    }
}

// Clocks that jump, through the injectable clock: the catch-up never hands out a claim twice,
// never counts below zero and never shows more than one period.
TEST(FreeAdsTimer, ClockFaultsNeverGiveAClaimTwiceNorACountdownAboveOnePeriod) {
    struct Step {
        double minutesFromStart;  // where the clock stands at this run of the game
        int32_t claims;           // claims after the catch-up
    };
    struct Case {
        const char* name;
        std::vector<Step> runs;
    };
    const Case cases[] = {
        // A claim was taken at 0 (9 of 10). Then the clock goes back 8 hours (another time zone)
        // and forward again: the claim comes back once, when its period is over.
        {"time zones back and forth", {{-8 * 60, 9}, {10, 9}, {20, 9}, {35, 10}, {-8 * 60, 10}}},
        {"forward a year, then back", {{365.0 * 24 * 60, 10}, {5, 10}}},
        {"back a day, then past the period, then back again",
         {{-24 * 60, 9}, {-24 * 60 + 31, 9}, {31, 10}, {-24 * 60, 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto store = std::make_shared<engine::MemorySettings>();
        {
            GameHarness::Options options = BaseOptions();
            options.store = store;
            GameHarness h(options);
            h.Frames(1);
            ASSERT_TRUE(Timer(h).ConsumeLife());
        }
        for (const Step& step : c.runs) {
            SCOPED_TRACE(step.minutesFromStart);
            GameHarness::Options options = BaseOptions();
            options.store = store;
            options.now = kNow + TimeSpan::FromMinutes(step.minutesFromStart);
            GameHarness h(options);
            game::FreeAdsTimer& timer = Timer(h);
            h.Frames(1);
            EXPECT_EQ(timer.freeAdsNumber, step.claims);
            EXPECT_GE(timer.secondsToNextLife, 0.0);
            EXPECT_LE(timer.secondsToNextLife, 30 * 60.0);
            const std::string text = timer.RemainingTimeString();
            EXPECT_TRUE(text == "Full" || (text.size() == 5 && text <= "30:00")) << text;
        }
    }
}

// Time zones and clock changes between runs, on one store. All ten claims were taken at t0 (UTC,
// zone UTC). Times are counted in UTC: a zone move changes nothing, and a clock set back counts
// as no time passed, while the time a run goes on still counts.
TEST(FreeAdsTimer, ZoneMovesAndClockChangesNeitherPayEarlyNorRestartTheCountdown) {
    struct Run {
        double wallMinutes;  // the wall clock in UTC at this start, from t0
        double zoneHours;
        int32_t claims;      // after the catch-up
        double secondsLeft;  // the countdown it starts from
        // Then, before this run ends: the player sets the clock by this, and time passes.
        double setClockMinutes = 0;
        double passMinutes = 0;
    };
    struct Case {
        const char* name;
        std::vector<Run> runs;
    };
    const double fiveSeconds = 5.0 / 60.0;
    const double day = 24 * 60;
    const Case cases[] = {
        {"7 hours west", {{fiveSeconds, -7, 0, 1795}, {30 + fiveSeconds, -7, 1, 1795}}},
        {"12 hours east", {{fiveSeconds, 12, 0, 1795}, {30 + fiveSeconds, 12, 1, 1795}}},
        // The clock goes back a day during a run that then goes on 5 minutes; the next starts,
        // with the clock still back, count on from there and show no fresh period; once the
        // clock is right again one claim is due, and only one.
        {"a day back",
         {{0, 0, 0, 1800, -day, 5},
          {-day + 10, 0, 0, 1500},
          {-day + 20, 0, 0, 1500},
          {31, 0, 1, 1740}}},
        // Back and right again between runs, twice: only the time counted before counts.
        {"a day back and forth",
         {{fiveSeconds, 0, 0, 1795},
          {-day + 1, 0, 0, 1795},
          {2, 0, 0, 1680},
          {-day + 3, 0, 0, 1680},
          {10, 0, 0, 1200}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto store = std::make_shared<engine::MemorySettings>();
        {
            GameHarness::Options options = BaseOptions();
            options.store = store;
            GameHarness h(options);
            h.Frames(1);
            for (int i = 0; i < 10; ++i) ASSERT_TRUE(Timer(h).ConsumeLife());
        }
        for (size_t i = 0; i < c.runs.size(); ++i) {
            const Run& run = c.runs[i];
            SCOPED_TRACE("run " + std::to_string(i + 1));
            GameHarness::Options options = BaseOptions();
            options.store = store;
            options.utcOffset = TimeSpan::FromHours(run.zoneHours);
            options.now = kNow + TimeSpan::FromMinutes(run.wallMinutes) + options.utcOffset;
            GameHarness h(options);
            game::FreeAdsTimer& timer = Timer(h);
            Recorder seen(timer);
            h.Frames(1);
            EXPECT_EQ(timer.freeAdsNumber, run.claims);
            ASSERT_FALSE(seen.seconds.empty());
            EXPECT_NEAR(seen.seconds.front(), run.secondsLeft, 1e-3);
            h.clock().SetUtc(h.clock().UtcNow() + TimeSpan::FromMinutes(run.setClockMinutes));
            h.clock().Advance(TimeSpan::FromMinutes(run.passMinutes));
        }
    }
}

// The start stored by an earlier version is local time: the first start of this one reads it
// in the zone the machine is in and stores it in UTC, once.
TEST(FreeAdsTimer, ALocalStartFromAnEarlierVersionIsConvertedToUtcOnce) {
    auto store = std::make_shared<engine::MemorySettings>();
    const TimeSpan zone = TimeSpan::FromHours(2);
    // 9 of 10, the period started at local kNow in a zone 2 hours east (08:00 UTC).
    store->SetInt("FreeAdsNumber", 9);
    store->SetString("FreeAdsRecoveryTime", engine::Int64ToString(kNow.Ticks()));
    const struct {
        double minutes;  // after the start, UTC
        int32_t claims;
    } runs[] = {{20, 9}, {31, 10}};
    for (const auto& run : runs) {
        SCOPED_TRACE(run.minutes);
        GameHarness::Options options = BaseOptions();
        options.store = store;
        options.utcOffset = zone;
        options.now = kNow + TimeSpan::FromMinutes(run.minutes);
        GameHarness h(options);
        h.Frames(1);
        EXPECT_EQ(Timer(h).freeAdsNumber, run.claims);
        if (run.claims == 9) {
            EXPECT_EQ(Timer(h).recoveryStartTime, kNow - zone);
            EXPECT_NEAR(Timer(h).secondsToNextLife, 600, 0.02);
        }
        EXPECT_EQ(store->GetInt("StoredTimesUtc"), 1);
    }
}

// Stored values no run of the game writes read as the nearest sound value.
TEST(FreeAdsTimer, OutOfRangeStoredValuesReadAsTheNearestSoundOne) {
    struct Case {
        const char* name;
        int32_t storedMax;
        int32_t storedNumber;
        std::string storedStart;
        int32_t max;
        int32_t claims;
        double secondsLeft;
    };
    const std::string now = engine::Int64ToString(kNow.Ticks());
    const Case cases[] = {
        {"a negative count", 10, -5, now, 10, 0, 1800},
        {"a negative maximum", -3, 2, now, 0, 0, 0},
        // The first day of the calendar: every claim came back long ago, counted at once.
        {"a start at tick 0 with a huge maximum", 1000000, 0, "0", 1000000, 1000000, 0},
        {"a start far in the future", 10, 4, "3155378975999999999", 10, 4, 1800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness::Options options = BaseOptions();
        options.storedInts["MaxFreeAds"] = c.storedMax;
        options.storedInts["FreeAdsNumber"] = c.storedNumber;
        options.storedStrings["FreeAdsRecoveryTime"] = c.storedStart;
        GameHarness h(options);
        game::FreeAdsTimer& timer = Timer(h);
        h.Frames(1);
        EXPECT_EQ(timer.MaxFreeAds(), c.max);
        EXPECT_EQ(timer.freeAdsNumber, c.claims);
        EXPECT_NEAR(timer.secondsToNextLife, c.secondsLeft, 0.02);
    }
}

TEST(FreeAdsTimer, StoredStateIsRestoredAndCutToTheStoredMaximum) {
    struct Case {
        const char* name;
        std::map<std::string, int32_t> ints;
        std::map<std::string, std::string> strings;
        int32_t max;
        int32_t claims;
    };
    const std::string start = engine::Int64ToString(kNow.Ticks());
    const Case cases[] = {
        {"a stored maximum wins over the default",
         {{"MaxFreeAds", 5}, {"FreeAdsNumber", 3}},
         {{"FreeAdsRecoveryTime", start}},
         5,
         3},
        {"more claims than the maximum are cut",
         {{"MaxFreeAds", 4}, {"FreeAdsNumber", 9}},
         {{"FreeAdsRecoveryTime", start}},
         4,
         4},
        {"a count without its start time is ignored", {{"FreeAdsNumber", 2}}, {}, 10, 10},
        {"a start time without a count is ignored", {}, {{"FreeAdsRecoveryTime", start}}, 10, 10},
        {"an unreadable start time is a fresh start",
         {{"FreeAdsNumber", 2}},
         {{"FreeAdsRecoveryTime", "yesterday"}},
         10,
         10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness::Options options = BaseOptions();
        options.storedInts = c.ints;
        options.storedStrings = c.strings;
        GameHarness h(options);
        h.Frames(1);
        EXPECT_EQ(Timer(h).MaxFreeAds(), c.max);
        EXPECT_EQ(Timer(h).freeAdsNumber, c.claims);
        EXPECT_EQ(h.settings().GetInt("MaxFreeAds"), c.max);
        EXPECT_EQ(h.settings().GetInt("FreeAdsNumber"), c.claims);
    }
}

TEST(FreeAdsTimer, ConsumingTheFirstClaimStartsAThirtyMinuteCountdown) {
    GameHarness h(BaseOptions());
    game::FreeAdsTimer& timer = Timer(h);
    h.Frames(1);
    h.clock().Advance(TimeSpan::FromMinutes(7));
    const DateTime now = h.clock().Now();
    Recorder seen(timer);
    const int saves = h.settings().SaveCount();

    EXPECT_TRUE(timer.ConsumeLife());
    EXPECT_EQ(timer.freeAdsNumber, 9);
    EXPECT_FALSE(timer.HasMaxLives());
    EXPECT_EQ(timer.recoveryStartTime, now);
    EXPECT_EQ(timer.secondsToNextLife, 1800.0);
    EXPECT_EQ(timer.RemainingTimeString(), "30:00");
    EXPECT_EQ(seen.events, (std::vector<std::string>{"R", "L"}));
    EXPECT_EQ(h.settings().GetInt("MaxFreeAds"), 10);
    EXPECT_EQ(h.settings().GetInt("FreeAdsNumber"), 9);
    EXPECT_EQ(h.settings().GetString("FreeAdsRecoveryTime"), engine::Int64ToString(now.Ticks()));
    EXPECT_EQ(h.settings().SaveCount(), saves + 1);

    // A second claim leaves the running period alone.
    h.Frames(30);
    h.clock().Advance(TimeSpan::FromSeconds(0.5));
    EXPECT_TRUE(timer.ConsumeLife());
    EXPECT_EQ(timer.freeAdsNumber, 8);
    EXPECT_EQ(timer.recoveryStartTime, now);
    EXPECT_NEAR(timer.secondsToNextLife, 1799.5, 1e-3);
    EXPECT_EQ(timer.RemainingTimeString(), "29:59");
}

TEST(FreeAdsTimer, ConsumingWithNoClaimLeftChangesNothing) {
    GameHarness h(StoredTimer(0, 10));
    game::FreeAdsTimer& timer = Timer(h);
    h.Frames(1);
    const double seconds = timer.secondsToNextLife;
    const DateTime start = timer.recoveryStartTime;
    Recorder seen(timer);
    const int saves = h.settings().SaveCount();
    EXPECT_FALSE(timer.ConsumeLife());
    EXPECT_EQ(timer.freeAdsNumber, 0);
    EXPECT_EQ(timer.secondsToNextLife, seconds);
    EXPECT_EQ(timer.recoveryStartTime, start);
    EXPECT_TRUE(seen.events.empty());
    EXPECT_EQ(h.settings().SaveCount(), saves);
}

TEST(FreeAdsTimer, EveryRunningFrameTakesTheFrameTimeOffTheCountdown) {
    GameHarness h(StoredTimer(6, 0));
    game::FreeAdsTimer& timer = Timer(h);
    h.Frames(1);
    Recorder seen(timer);
    const double before = timer.secondsToNextLife;
    h.Frames(30);
    EXPECT_NEAR(timer.secondsToNextLife, before - 0.5, 1e-4);
    EXPECT_EQ(seen.events, std::vector<std::string>(30, "R"));
    EXPECT_EQ(timer.freeAdsNumber, 6);
}

TEST(FreeAdsTimer, TheFrameAClaimComesBackRaisesEachNotificationTwice) {
    struct Case {
        const char* name;
        int32_t claims;
        double secondsAfter;
    };
    const Case cases[] = {
        {"another period starts", 7, 1800.0},
        {"the last claim stops the countdown", 9, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness h(StoredTimer(c.claims, 0));
        game::FreeAdsTimer& timer = Timer(h);
        h.Frames(1);
        // Two frames from the end: the first takes the countdown below zero, the second hands
        // the claim back.
        timer.secondsToNextLife = 0.01;
        h.Frames(1);
        EXPECT_LT(timer.secondsToNextLife, 0.0);
        EXPECT_EQ(timer.RemainingTimeString(), "00:00");
        EXPECT_EQ(timer.freeAdsNumber, c.claims);

        h.clock().Advance(TimeSpan::FromSeconds(2));
        Recorder seen(timer);
        h.Frames(1);
        EXPECT_EQ(timer.freeAdsNumber, c.claims + 1);
        EXPECT_EQ(seen.events, (std::vector<std::string>{"R", "L", "L", "R"}));
        EXPECT_EQ(timer.secondsToNextLife, c.secondsAfter);
        EXPECT_EQ(timer.recoveryStartTime, h.clock().Now());
        EXPECT_EQ(h.settings().GetInt("FreeAdsNumber"), c.claims + 1);
    }
}

TEST(FreeAdsTimer, GiveOneLifeAndFillLivesStopAtTheMaximum) {
    GameHarness h(StoredTimer(8, 0));
    game::FreeAdsTimer& timer = Timer(h);
    h.Frames(1);
    timer.GiveOneLife();
    EXPECT_EQ(timer.freeAdsNumber, 9);
    timer.FillLives();
    EXPECT_EQ(timer.freeAdsNumber, 10);
    EXPECT_EQ(timer.secondsToNextLife, 0.0);
    Recorder seen(timer);
    timer.GiveOneLife();
    EXPECT_EQ(timer.freeAdsNumber, 10);
    EXPECT_TRUE(seen.events.empty());
}

TEST(FreeAdsTimer, CountdownTexts) {
    struct Case {
        double seconds;
        bool simpleHours;
        const char* text;
    };
    const Case cases[] = {
        {1800.0, false, "30:00"},
        {59.9, false, "00:59"},
        {1.0, false, "00:01"},
        {0.0, false, "00:00"},
        {-0.016, false, "00:00"},
        // Up to one hour only minutes and seconds are shown, so the full hour reads as sixty
        // minutes, not as the clock's 00 minutes of 01:00:00.
        {3600.0, false, "60:00"},
        {3600.0, true, "60:00"},
        {3601.0, false, "01:00:01"},
        {9000.0, false, "02:30:00"},
        {1800.0, true, "30:00"},
        {3601.0, true, ">1 hr"},
        {5400.0, true, ">2 hr"},
        {9000.0, true, ">2 hr"},
        {9100.0, true, ">3 hr"},
        {12600.0, true, ">4 hr"},
        {16200.0, true, ">4 hr"},
    };
    GameHarness h(StoredTimer(4, 0));
    game::FreeAdsTimer& timer = Timer(h);
    h.Frames(1);
    timer.calculateSteps = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.seconds) + (c.simpleHours ? " simple" : ""));
        timer.SimpleHourFormat = c.simpleHours;
        timer.secondsToNextLife = c.seconds;
        EXPECT_EQ(timer.RemainingTimeString(), c.text);
    }
}

TEST(FreeAdsTimer, FullTextIsTheConfiguredOneOrTheCountdownWhenEmpty) {
    content::GameConfig config = content::GameConfig::LoadDefault();
    config.freeAds.customFullLivesText = "";
    GameHarness::Options options = BaseOptions();
    options.config = config;
    GameHarness h(options);
    h.Frames(1);
    EXPECT_EQ(Timer(h).RemainingTimeString(), "00:00");

    config.freeAds.customFullLivesText = "All set";
    options.config = config;
    GameHarness other(options);
    other.Frames(1);
    EXPECT_EQ(Timer(other).RemainingTimeString(), "All set");
}

TEST(FreeAdsTimer, LongPeriodsFromTheConfiguration) {
    for (bool simple : {false, true}) {
        SCOPED_TRACE(simple ? "simple hours" : "hh:mm:ss");
        content::GameConfig config = content::GameConfig::LoadDefault();
        config.freeAds.minutesToRecover = 150;
        config.freeAds.simpleHourFormat = simple;
        GameHarness::Options options = BaseOptions();
        options.config = config;
        GameHarness h(options);
        h.Frames(1);
        ASSERT_TRUE(Timer(h).ConsumeLife());
        EXPECT_EQ(Timer(h).RemainingTimeString(), simple ? ">2 hr" : "02:30:00");
        h.Frames(30);
        EXPECT_EQ(Timer(h).RemainingTimeString(), simple ? ">2 hr" : "02:29:59");
    }
}

TEST(FreeAdsTimer, PauseStopsTheCountdownAndResumeCatchesUp) {
    struct Case {
        const char* name;
        double minutesPaused;
        int32_t claims;
        double secondsLeft;
    };
    const Case cases[] = {
        {"a short pause", 10, 9, 1200},
        {"a pause longer than the period", 31, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness h(BaseOptions());
        game::FreeAdsTimer& timer = Timer(h);
        h.Frames(1);
        ASSERT_TRUE(timer.ConsumeLife());

        h.engine().SetPaused(true);
        EXPECT_TRUE(timer.applicationWasPaused);
        EXPECT_FALSE(timer.calculateSteps);
        const double frozen = timer.secondsToNextLife;
        h.Frames(120);
        EXPECT_EQ(timer.secondsToNextLife, frozen);

        h.clock().Advance(TimeSpan::FromMinutes(c.minutesPaused));
        Recorder seen(timer);
        h.engine().SetPaused(false);
        EXPECT_FALSE(timer.applicationWasPaused);
        EXPECT_TRUE(timer.calculateSteps);
        EXPECT_EQ(timer.freeAdsNumber, c.claims);
        EXPECT_NEAR(timer.secondsToNextLife, c.secondsLeft, 1e-6);
        ASSERT_GE(seen.events.size(), 2u);
        EXPECT_EQ(seen.events[seen.events.size() - 2], "R");
        EXPECT_EQ(seen.events.back(), "L");
        EXPECT_EQ(h.settings().GetInt("FreeAdsNumber"), c.claims);
    }
}

TEST(FreeAdsTimer, ResumeWithoutAnEarlierPauseDoesNothing) {
    GameHarness h(BaseOptions());
    game::FreeAdsTimer& timer = Timer(h);
    h.Frames(1);
    ASSERT_TRUE(timer.ConsumeLife());
    h.Frames(6);
    const double seconds = timer.secondsToNextLife;
    h.clock().Advance(TimeSpan::FromMinutes(45));
    Recorder seen(timer);
    h.engine().scene().SendApplicationPause(false);
    EXPECT_TRUE(seen.events.empty());
    EXPECT_EQ(timer.freeAdsNumber, 9);
    EXPECT_EQ(timer.secondsToNextLife, seconds);
}

TEST(FreeAdsTimer, AFailedDurableSaveIsLoggedAndTheStateKept) {
    GameHarness h(BaseOptions());
    game::FreeAdsTimer& timer = Timer(h);
    h.Frames(1);
    h.settings().FailSaves("disk full");
    h.log().Clear();
    ASSERT_TRUE(timer.ConsumeLife());
    EXPECT_EQ(timer.freeAdsNumber, 9);
    EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error,
                                 "Could not save LivesManager preferences: disk full"));
    EXPECT_EQ(h.log().Count("Could not save LivesManager preferences: disk full"), 1u);
    // The values were set all the same; only their durability failed.
    EXPECT_EQ(h.settings().GetInt("FreeAdsNumber"), 9);
}

TEST(FreeAdsTimer, StateIsSavedWhenTheTimerGoesAndRestoredAtTheNextStart) {
    auto store = std::make_shared<engine::MemorySettings>();
    {
        GameHarness::Options options = BaseOptions();
        options.store = store;
        GameHarness h(options);
        h.Frames(1);
        ASSERT_TRUE(Timer(h).ConsumeLife());
        ASSERT_TRUE(Timer(h).ConsumeLife());
        // Overwritten behind the timer's back, to see the save it makes when it goes.
        store->SetInt("FreeAdsNumber", 0);
    }
    EXPECT_EQ(store->GetInt("FreeAdsNumber"), 8);

    GameHarness::Options options = BaseOptions();
    options.store = store;
    options.now = kNow + TimeSpan::FromMinutes(40);
    GameHarness h(options);
    h.Frames(1);
    // One period of the 40 minutes ran out; 20 minutes are left of the next, which started
    // 10 minutes ago.
    EXPECT_EQ(Timer(h).freeAdsNumber, 9);
    EXPECT_EQ(Timer(h).recoveryStartTime, options.now - TimeSpan::FromMinutes(10));
    EXPECT_NEAR(Timer(h).secondsToNextLife, 1200.0, 0.02);
}

}  // namespace
