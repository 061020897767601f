// The daily gift calendar: the first day, the layout of each day across calendar days, claims of
// each kind of gift, and restarts on the same store.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/ShopLayouts.h"
#include "content/SoundCatalogue.h"
#include "engine/core/GameObject.h"
#include "engine/io/DateTime.h"
#include "engine/io/Int64Text.h"
#include "engine/io/TimeSpan.h"
#include "game/managers/GameManager.h"
#include "game/ui/CurrencyView.h"
#include "game/ui/DailyGiftView.h"
#include "game/ui/DailySlot.h"
#include "game/ui/UIManager.h"
#include "support/GameHarness.h"
#include "support/TestLevels.h"

namespace {

using clearway::testing::GameHarness;
using engine::DateTime;
using engine::TimeSpan;

// The layout a slot shows. `None` is the slot as content built it: a past day never claimed
// keeps it after a restart.
enum Layout { None, Future, Claim, Done };

// Layouts are compared as words so that a failed comparison of two lists prints readable names and
// not bare numbers.
const char* Name(Layout l) {
    switch (l) {
        case Future:
            return "future";
        case Claim:
            return "claim";
        case Done:
            return "done";
        default:
            return "none";
    }
}

// A time in the middle of the afternoon, so that a day number which kept the time of day would not
// match the midnight values expected below.
const DateTime kToday = DateTime::FromDate(2024, 5, 10, 15, 30, 0);

// The form in which "FirstDay" is stored: the day number as decimal text, since it is a 64-bit
// value and sits among the string settings.
std::string DayText(DateTime date) {
    return engine::Int64ToString(game::DailyGiftView::DayNumber(date));
}

GameHarness::Options Options(DateTime now) {
    GameHarness::Options options;
    options.levels = {clearway::testing::MakeLevel(2, 2, 3, {{0, 0, 0}})};
    options.now = now;
    return options;
}

// First visit `daysAgo` calendar days before kToday (negative: in the future), with the given
// days (1-based) claimed.
GameHarness::Options Calendar(int daysAgo, const std::set<int>& claimed) {
    GameHarness::Options options = Options(kToday);
    // Without this mark the stored "FirstDay" is ignored and the calendar starts today.
    options.storedInts["CheckFirstDay"] = 1;
    // With daysAgo 2 this is the number of 8 May 2024, which makes 10 May the third day. The 15:30
    // carried along by the subtraction is dropped by DayNumber.
    options.storedStrings["FirstDay"] = DayText(kToday - TimeSpan::FromDays(daysAgo));
    // The keys count days from 1 while the slots count from 0, so "Daily3" belongs to slots[2].
    for (int day : claimed) options.storedInts["Daily" + std::to_string(day)] = 1;
    return options;
}

game::DailyGiftView& Daily(GameHarness& h) {
    return *h.ui().dailyGiftView;
}

// Reads what is on screen, not the settings: for each slot, which of its three layout objects is
// active. Tests compare the result with Expect, day 1 first.
std::vector<std::string> Layouts(GameHarness& h) {
    std::vector<std::string> out;
    for (const auto& ref : Daily(h).slots) {
        game::DailySlot& slot = *ref;
        const bool future = slot.layoutFuture->activeSelf();
        const bool claim = slot.layoutClaim->activeSelf();
        const bool done = slot.layoutComplete->activeSelf();
        // The three flags add up as integers, so two layouts shown at once fail here. A sum of 0
        // is allowed and is reported as "none".
        EXPECT_LE(future + claim + done, 1) << "slot " << slot.itemIndex;
        out.push_back(Name(future ? Future : claim ? Claim : done ? Done : None));
    }
    return out;
}

std::vector<std::string> Expect(std::initializer_list<Layout> layouts) {
    std::vector<std::string> out;
    for (Layout l : layouts) out.push_back(Name(l));
    return out;
}

// A fatal assertion in a helper leaves only the helper, so the test that called it carries on
// after a failure here. The 0.2 s give the view time to open before it is checked.
void OpenDaily(GameHarness& h) {
    ASSERT_TRUE(h.ClickButton(h.FindButton("HomeDailyButton")));
    h.Seconds(0.2);
    ASSERT_TRUE(Daily(h).isShow);
}

TEST(DailyGift, DayNumberIsTheStartOfTheLocalDayInSecondsFrom2019) {
    EXPECT_EQ(game::DailyGiftView::DayNumber(DateTime::FromDate(2019, 1, 1, 0, 0, 0)), 0);
    // One second before midnight still belongs to the day that began 86400 s after the origin.
    EXPECT_EQ(game::DailyGiftView::DayNumber(DateTime::FromDate(2019, 1, 2, 23, 59, 59)), 86400);
    // 365 days of 2019, 31 of January and 29 of February 2020, a leap year, make 425.
    EXPECT_EQ(game::DailyGiftView::DayNumber(DateTime::FromDate(2020, 3, 1, 8, 0, 0)),
              int64_t{425} * 86400);
    // Noon on the day before the origin is -43200 s. The number must go down to that day's
    // midnight, -86400; rounding towards zero would give 0 and merge two days.
    EXPECT_EQ(game::DailyGiftView::DayNumber(DateTime::FromDate(2018, 12, 31, 12, 0, 0)), -86400);
}

TEST(DailyGift, FirstEntryFixesTodayAsDayOne) {
    GameHarness h(Options(kToday));
    // Starting the game brings up the home screen, which is what stores the first day and lays out
    // the slots; no test has to open the calendar for that.
    h.StartGame();
    EXPECT_EQ(h.settings().GetInt("CheckFirstDay"), 1);
    EXPECT_EQ(h.settings().GetString("FirstDay"), DayText(kToday));
    EXPECT_EQ(Layouts(h), Expect({Claim, Future, Future, Future, Future, Future, Future}));
    const std::vector<game::RewardModel> gifts = content::DailyRewards();
    ASSERT_EQ(Daily(h).slots.size(), 7u);
    for (size_t i = 0; i < Daily(h).slots.size(); ++i) {
        const game::DailySlot& slot = *Daily(h).slots[i];
        EXPECT_EQ(slot.dayTxt->text, "Day " + std::to_string(i + 1));
        // The index runs from 0 and the label from 1: slots[0] reads "Day 1" and has itemIndex 0.
        EXPECT_EQ(slot.itemIndex, static_cast<int32_t>(i));
        EXPECT_EQ(slot.rwModel.type, gifts[i].type);
        EXPECT_EQ(slot.rwModel.total, gifts[i].total);
    }
}

TEST(DailyGift, TheGiftsRiseAndMixCoinsHammersAndBombs) {
    const std::vector<game::RewardModel> gifts = content::DailyRewards();
    ASSERT_EQ(gifts.size(), 7u);
    std::map<game::RewardModel::Reward_Type, int32_t> last;
    for (const game::RewardModel& gift : gifts) {
        // A type not seen before starts at 0 in the map, so its first gift must be above 0 and
        // each later gift of that type above the one before. Different types are not compared with
        // each other.
        EXPECT_GT(gift.total, last[gift.type]);
        EXPECT_FALSE(gift.icon.empty());
        last[gift.type] = gift.total;
    }
    // One map entry for each type that occurred, so all three kinds must turn up within the seven
    // days.
    EXPECT_EQ(last.size(), 3u);
}

TEST(DailyGift, LayoutAcrossCalendarDays) {
    struct Case {
        const char* name;
        int daysAgo;
        std::set<int> claimed;
        std::vector<std::string> layouts;
    };
    // Slot i is today's when i equals daysAgo. A day up to today that was claimed shows done, an
    // unclaimed today shows claim, an unclaimed past day shows none, and later days show future.
    // With daysAgo 2 and day 1 claimed: slot 0 done, slot 1 none, slot 2 claim, slots 3 to 6
    // future. From daysAgo 7 on, no slot is today's.
    const Case cases[] = {
        {"first day again, already claimed",
         0,
         {1},
         Expect({Done, Future, Future, Future, Future, Future, Future})},
        {"second day", 1, {1}, Expect({Done, Claim, Future, Future, Future, Future, Future})},
        {"third day with the second missed",
         2,
         {1},
         Expect({Done, None, Claim, Future, Future, Future, Future})},
        {"today's gift already claimed",
         3,
         {1, 2, 4},
         Expect({Done, Done, None, Done, Future, Future, Future})},
        {"the last day", 6, {}, Expect({None, None, None, None, None, None, Claim})},
        {"the day after the last", 7, {1, 3}, Expect({Done, None, Done, None, None, None, None})},
        {"long after the last", 40, {7}, Expect({None, None, None, None, None, None, Done})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new harness for each case, so that no layout set by one case can show through in the
        // next, where "none" means untouched.
        GameHarness h(Calendar(c.daysAgo, c.claimed));
        h.StartGame();
        EXPECT_EQ(Layouts(h), c.layouts);
        // The first day is never moved once stored.
        EXPECT_EQ(h.settings().GetString("FirstDay"),
                  DayText(kToday - TimeSpan::FromDays(c.daysAgo)));
    }
}

// A first day no visit can have stored (unreadable, the count's origin, past the range of the
// date maths) would leave every slot missed or locked for good: the calendar starts again today.
// The "Daily" keys still hold each gift to one claim.
TEST(DailyGift, AnImpossibleFirstDayStartsTheCalendarTodayWithoutASecondClaim) {
    struct Case {
        const char* name;
        std::string firstDay;
        std::set<int> claimed;
        std::vector<std::string> layouts;
    };
    const Case cases[] = {
        {"unreadable", "12x", {2}, Expect({Claim, Future, Future, Future, Future, Future, Future})},
        {"the origin", "0", {}, Expect({Claim, Future, Future, Future, Future, Future, Future})},
        {"the lowest 64-bit value",
         "-9223372036854775808",
         {},
         Expect({Claim, Future, Future, Future, Future, Future, Future})},
        {"the highest 64-bit value",
         "9223372036854775807",
         {},
         Expect({Claim, Future, Future, Future, Future, Future, Future})},
        {"day 1 claimed", "x", {1}, Expect({Done, Future, Future, Future, Future, Future, Future})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness::Options options = Options(kToday);
        options.storedInts["CheckFirstDay"] = 1;
        options.storedStrings["FirstDay"] = c.firstDay;
        for (int day : c.claimed) options.storedInts["Daily" + std::to_string(day)] = 1;
        GameHarness h(options);
        h.StartGame();
        EXPECT_EQ(Layouts(h), c.layouts);
        EXPECT_EQ(h.settings().GetString("FirstDay"), DayText(kToday));
    }
}

// A first day that is a real moment is kept, wherever it lies: one after today (stored under a
// clock that was ahead) makes every slot wait for it, as starting again today would offer a
// day a second time; one that is not a local midnight (a day begun in another time zone) counts
// whole days from it.
TEST(DailyGift, AReadableFirstDayIsKeptWhereverItLies) {
    struct Case {
        const char* name;
        int64_t firstDay;
        std::set<int> claimed;
        std::vector<std::string> layouts;
    };
    const int64_t today = game::DailyGiftView::DayNumber(kToday);
    const int64_t day = game::DailyGiftView::kSecondsPerDay;
    const Case cases[] = {
        {"a day after today",
         today + day,
         {},
         Expect({Future, Future, Future, Future, Future, Future, Future})},
        {"three days after today, day 1 claimed",
         today + 3 * day,
         {1},
         Expect({Future, Future, Future, Future, Future, Future, Future})},
        {"far in the future",
         today * 10 + 7,
         {},
         Expect({Future, Future, Future, Future, Future, Future, Future})},
        {"an hour past a midnight two days ago",
         today - 2 * day + 3600,
         {1},
         Expect({Done, None, Claim, Future, Future, Future, Future})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness::Options options = Options(kToday);
        options.storedInts["CheckFirstDay"] = 1;
        options.storedStrings["FirstDay"] = engine::Int64ToString(c.firstDay);
        for (int d : c.claimed) options.storedInts["Daily" + std::to_string(d)] = 1;
        GameHarness h(options);
        h.StartGame();
        EXPECT_EQ(Layouts(h), c.layouts);
        EXPECT_EQ(h.settings().GetString("FirstDay"), engine::Int64ToString(c.firstDay));
    }
}

// Time zones and clock changes between runs, on one store: days are counted in UTC from the
// moment the first day began, and a clock set back counts as no time passed, so no zone move or
// clock change offers a day early, twice, or again after a restart of the calendar.
TEST(DailyGift, ZoneMovesAndClockChangesNeverOfferADayTwiceOrEarly) {
    struct Run {
        double hoursFromFirst;  // the wall clock in UTC at this start, from kToday
        double zoneHours;
        std::vector<std::string> layouts;
        int claim = 0;  // the day claimed in this run, 0 for none
    };
    struct Case {
        const char* name;
        std::vector<Run> runs;
    };
    const auto start = Expect({Claim, Future, Future, Future, Future, Future, Future});
    const auto dayOneDone = Expect({Done, Future, Future, Future, Future, Future, Future});
    const auto dayTwoDue = Expect({Done, Claim, Future, Future, Future, Future, Future});
    const Case cases[] = {
        // 15:30 on the first day, then 02:00 the next day (UTC): 19:00 of the first day in a
        // zone 7 hours west, yet a day has passed since the first day began.
        {"7 hours west", {{0, 0, start, 1}, {10.5, -7, dayTwoDue}}},
        // An hour later, 12 hours east: the next date there, but not the next day.
        {"12 hours east", {{0, 0, start, 1}, {1, 12, dayOneDone}, {8, 0, dayOneDone}}},
        {"a day back", {{0, 0, start, 1}, {-24, 0, dayOneDone}, {24, 0, dayTwoDue}}},
        // Day 2 missed, day 3 claimed; the clock then set back before the first day: the
        // calendar neither starts again nor offers the missed day or the next one early.
        {"back before the first day",
         {{0, 0, start, 1},
          {48, 0, Expect({Done, None, Claim, Future, Future, Future, Future}), 3},
          {-30, 0, Expect({Done, None, Done, Future, Future, Future, Future})},
          {49, 0, Expect({Done, None, Done, Future, Future, Future, Future})},
          {72, 0, Expect({Done, None, Done, Claim, Future, Future, Future})}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto store = std::make_shared<engine::MemorySettings>();
        for (size_t i = 0; i < c.runs.size(); ++i) {
            const Run& run = c.runs[i];
            SCOPED_TRACE("run " + std::to_string(i + 1));
            GameHarness::Options options = Options(kToday);
            options.store = store;
            options.utcOffset = TimeSpan::FromHours(run.zoneHours);
            options.now = kToday + TimeSpan::FromHours(run.hoursFromFirst) + options.utcOffset;
            GameHarness h(options);
            h.StartGame();
            EXPECT_EQ(Layouts(h), run.layouts);
            if (run.claim == 0) continue;
            OpenDaily(h);
            ASSERT_TRUE(
                h.ClickButton(h.FindButton("DailyClaimButton" + std::to_string(run.claim))));
            h.Seconds(1.0);
        }
        // The first day never moved.
        EXPECT_EQ(store->GetString("FirstDay"), DayText(kToday));
    }
}

// The first day stored by an earlier version counted local days; the first start of this one
// stores the UTC moment that day began, in the zone the machine is in, once.
TEST(DailyGift, ALocalFirstDayFromAnEarlierVersionIsConvertedToUtcOnce) {
    auto store = std::make_shared<engine::MemorySettings>();
    store->SetInt("CheckFirstDay", 1);
    store->SetString("FirstDay", DayText(kToday - TimeSpan::FromDays(1)));
    store->SetInt("Daily1", 1);
    const TimeSpan zone = TimeSpan::FromHours(3);
    const int64_t utcStart =
        game::DailyGiftView::DayNumber(kToday - TimeSpan::FromDays(1)) - 3 * 3600;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        GameHarness::Options options = Options(kToday);
        options.store = store;
        options.utcOffset = zone;
        GameHarness h(options);
        h.StartGame();
        EXPECT_EQ(Layouts(h), Expect({Done, Claim, Future, Future, Future, Future, Future}));
        EXPECT_EQ(store->GetString("FirstDay"), engine::Int64ToString(utcStart));
    }
}

TEST(DailyGift, AStoredFirstDayIsIgnoredUntilItIsMarkedStored) {
    GameHarness::Options options = Options(kToday);
    // "CheckFirstDay" is left out on purpose. Were this text honoured, today would be the fourth
    // day and the claim would sit in slot 3, not in slot 0.
    options.storedStrings["FirstDay"] = DayText(kToday - TimeSpan::FromDays(3));
    GameHarness h(options);
    h.StartGame();
    EXPECT_EQ(h.settings().GetString("FirstDay"), DayText(kToday));
    EXPECT_EQ(Layouts(h), Expect({Claim, Future, Future, Future, Future, Future, Future}));
}

TEST(DailyGift, ClaimingACoinGiftPaysThroughTheCoinCredit) {
    GameHarness h(Options(kToday));
    h.StartGame();
    OpenDaily(h);
    game::GameManager& gm = h.gameManager();
    const int32_t coins = gm.currentCoin;
    // Drops the sounds made by starting and opening, so the two counts below cover the claim
    // alone: one coin sound with the click on the button, and the second when the balance is
    // updated.
    h.audio().Clear();

    ASSERT_TRUE(h.ClickButton(h.FindButton("DailyClaimButton1")));
    EXPECT_EQ(h.audio().CountPlays(content::sounds::kCoin), 1u);
    EXPECT_EQ(h.settings().GetInt("Daily1"), 1);
    game::DailySlot& slot = *Daily(h).slots[0];
    EXPECT_EQ(Layouts(h), Expect({Done, Future, Future, Future, Future, Future, Future}));
    EXPECT_EQ(slot.rewardValueTxt->text, "X50");
    EXPECT_EQ(slot.giftIcon->sprite, content::DailyRewards()[0].icon);
    // The usual coin credit: held and stored at once, shown with the coin sound 0.75 s later.
    EXPECT_EQ(gm.currentCoin, coins + 50);
    EXPECT_EQ(h.settings().GetInt("Coin"), coins + 50);
    // The text still shows the old balance while the game already holds the new one. Code that
    // needs the true balance has to read currentCoin, not the counter.
    EXPECT_EQ(h.ui().currencyView->coinTxt->text, std::to_string(coins));
    // Just past the 0.75 s delay, so the text and the second coin sound are both due.
    h.Seconds(0.8);
    EXPECT_EQ(h.ui().currencyView->coinTxt->text, std::to_string(coins + 50));
    EXPECT_EQ(h.audio().CountPlays(content::sounds::kCoin), 2u);
}

TEST(DailyGift, BoosterGiftsGoStraightToTheStock) {
    struct Case {
        int day;
        const char* key;
        // A pointer to a member lets one test body read either stock: gm.*c.field is the hammer
        // count in the first case and the bomb count in the second.
        int32_t game::GameManager::*field;
    };
    const Case cases[] = {
        {2, "Hammer", &game::GameManager::currentHammerBooster},
        {4, "Bomb", &game::GameManager::currentBombBooster},
    };
    const std::vector<game::RewardModel> gifts = content::DailyRewards();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The day to claim must be today: for day 4 the first visit is put 3 days back, on 7 May.
        GameHarness h(Calendar(c.day - 1, {}));
        h.StartGame();
        OpenDaily(h);
        game::GameManager& gm = h.gameManager();
        const int32_t before = gm.*c.field;
        const int32_t coins = gm.currentCoin;
        const int32_t total = gifts[static_cast<size_t>(c.day - 1)].total;
        ASSERT_TRUE(h.ClickButton(h.FindButton("DailyClaimButton" + std::to_string(c.day))));
        EXPECT_EQ(gm.*c.field, before + total);
        EXPECT_EQ(h.settings().GetInt(c.key), before + total);
        EXPECT_EQ(h.settings().GetInt("Daily" + std::to_string(c.day)), 1);
        EXPECT_EQ(Daily(h).slots[static_cast<size_t>(c.day - 1)]->rewardValueTxt->text,
                  "X" + std::to_string(total));
        // Longer than the 0.75 s a coin credit takes to show, so coins paid by mistake along with
        // the booster would have arrived by now.
        h.Seconds(1.0);
        EXPECT_EQ(gm.currentCoin, coins);
    }
}

TEST(DailyGift, OnlyTodaysSlotOffersItsClaimButton) {
    // A first visit two days ago makes today day 3. Days 1 and 2 are missed and days 3 onwards are
    // unclaimed, so past, present and future slots are all covered by the lookup.
    GameHarness h(Calendar(2, {}));
    h.StartGame();
    OpenDaily(h);
    // Lookups find shown objects only.
    for (int day = 1; day <= 7; ++day) {
        SCOPED_TRACE(day);
        EXPECT_EQ(h.FindButton("DailyClaimButton" + std::to_string(day)) != nullptr, day == 3);
    }
    EXPECT_TRUE(h.ClickButton(h.FindButton("DailyClaimButton3")));
    EXPECT_EQ(h.settings().GetInt("Daily3"), 1);
}

TEST(DailyGift, ClaimsCarryOverToTheNextDaysRun) {
    // Held by the test and given to both harnesses, so the first run's settings are still there
    // when its harness is gone.
    auto store = std::make_shared<engine::MemorySettings>();
    {
        GameHarness::Options options = Options(kToday);
        options.store = store;
        GameHarness h(options);
        h.StartGame();
        OpenDaily(h);
        ASSERT_TRUE(h.ClickButton(h.FindButton("DailyClaimButton1")));
        h.Seconds(1.0);
    }
    // Just after midnight: the next calendar day, however few hours later.
    GameHarness::Options options = Options(DateTime::FromDate(2024, 5, 11, 0, 5, 0));
    options.store = store;
    GameHarness h(options);
    h.StartGame();
    EXPECT_EQ(Layouts(h), Expect({Done, Claim, Future, Future, Future, Future, Future}));
}

TEST(DailyGift, ADayMissedDuringTheRunKeepsItsClaimUntilClaimed) {
    GameHarness h(Options(kToday));
    h.StartGame();
    ASSERT_EQ(Layouts(h), Expect({Claim, Future, Future, Future, Future, Future, Future}));

    // The date changes while the game runs; the home screen is entered again.
    h.clock().Advance(TimeSpan::FromDays(1));
    h.gameManager().ShowHome();
    h.Seconds(0.2);
    // Slot 0 keeps the claim layout it had, because entering the home screen again leaves a
    // missed, unclaimed slot as it stands. After a restart the same slot would show none, as in
    // the layout table above.
    EXPECT_EQ(Layouts(h), Expect({Claim, Claim, Future, Future, Future, Future, Future}));

    OpenDaily(h);
    const int32_t coins = h.gameManager().currentCoin;
    // The older gift is claimed while today's is also on offer. It must pay day 1's 50 coins, set
    // only "Daily1", and leave today's claim in place.
    ASSERT_TRUE(h.ClickButton(h.FindButton("DailyClaimButton1")));
    h.Seconds(1.0);
    EXPECT_EQ(h.settings().GetInt("Daily1"), 1);
    EXPECT_EQ(h.gameManager().currentCoin, coins + 50);
    EXPECT_EQ(Layouts(h), Expect({Done, Claim, Future, Future, Future, Future, Future}));
}

TEST(DailyGift, ClosingClicksAndHidesTheCalendar) {
    GameHarness h(Options(kToday));
    h.StartGame();
    OpenDaily(h);
    // Discards the sounds of opening the calendar, so the single click counted below belongs to
    // the close button.
    h.audio().Clear();
    ASSERT_TRUE(h.ClickButton(h.FindButton("DailyCloseButton")));
    h.Seconds(0.2);
    EXPECT_FALSE(Daily(h).isShow);
    EXPECT_EQ(h.audio().CountPlays(content::sounds::kClick), 1u);
    // The calendar lies over the home screen without leaving it, so closing it must find the game
    // state still at home.
    EXPECT_EQ(h.gameManager().currentGameState, game::GAME_STATE::IN_HOME);
}

}  // namespace
