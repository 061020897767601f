#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/DateTime.h"

namespace engine {
class Settings;
}

namespace game {

/// What a win of the daily puzzle changed. `paid` is false for a date already won (or one
/// before the last won date: a clock set back replays it for nothing).
struct DailyWin {
    bool paid = false;
    int32_t streak = 0;
    int32_t best = 0;
};

/// The daily puzzle's stored record: the last date won ("DailyLast", yyyymmdd), the streak
/// ("DailyStreak"), the best streak ("DailyBest") and the dates won in the last seven days
/// ("DailyWeek": bit i set when the date i days before "DailyLast" was won, so the whole record
/// is four ints stored in one write). Dates are the player's local calendar dates as yyyymmdd.
class DailyRecord {
public:
    /// The daily boards' format: a deliberate change of the generator raises it, so a date's
    /// board never changes silently.
    static constexpr uint32_t kFormatVersion = 1;

    explicit DailyRecord(engine::Settings& settings) : settings_(settings) {}

    /// yyyymmdd of a local date and time.
    static int32_t DateKey(engine::DateTime local);
    /// True for a real calendar date between years 2000 and 9999.
    static bool IsDateKey(int32_t key);
    /// Days since 0001-01-01 of a valid key.
    static int64_t DayNumber(int32_t key);
    static int32_t KeyOfDay(int64_t dayNumber);
    /// The generator's seed for a date: the same on every platform and build.
    static uint64_t Seed(int32_t key, uint32_t formatVersion = kFormatVersion);

    /// The last date won, 0 when none (or when the stored value is not a date).
    int32_t LastWon() const;
    /// The streak as the player sees it today: the stored one while it can still grow (the last
    /// win was today or yesterday), 0 once a day has been missed.
    int32_t StreakShown(int32_t today) const;
    int32_t Best() const;
    bool SolvedToday(int32_t today) const;
    /// Whether each of the seven days ending today was won; [6] is today.
    std::array<bool, 7> LastSevenDays(int32_t today) const;

    /// Books a win of `today`'s puzzle. The record's ints and `alsoStored` (the credited coin
    /// balance, say) are stored in one write, so a kill can neither pay a date twice nor lose it.
    DailyWin RecordWin(int32_t today,
                       const std::vector<std::pair<std::string, int32_t>>& alsoStored = {});
    /// True when a win of `today` would pay: a date after the last one won.
    bool WinPays(int32_t today) const;

private:
    engine::Settings& settings_;
};

}  // namespace game
