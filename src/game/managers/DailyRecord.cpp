/*
 * Keeps the daily board's win history in four settings: last date won, current streak, best streak
 * and a seven-bit week. Dates travel as decimal keys, which are turned into day numbers whenever a
 * gap is measured. The queries work everything out from the stored values and today's key, and
 * RecordWin is the one method that writes, moving all four values together.
 */
#include "game/managers/DailyRecord.h"

#include <algorithm>

#include "engine/core/Saturating.h"
#include "engine/io/Settings.h"
#include "engine/io/TimeSpan.h"

namespace game {

namespace {

constexpr const char* kLastKey = "DailyLast";
constexpr const char* kStreakKey = "DailyStreak";
constexpr const char* kBestKey = "DailyBest";
constexpr const char* kWeekKey = "DailyWeek";
constexpr int kWeekDays = 7;
constexpr int32_t kWeekMask = (1 << kWeekDays) - 1;

int32_t NonNegative(int32_t value) {
    return std::max(value, 0);
}

}  // namespace

// 5 March 2024 becomes 20240305. Keys sort as their dates do, so WinPays can compare them
// directly.
int32_t DailyRecord::DateKey(engine::DateTime local) {
    return local.Year() * 10000 + local.Month() * 100 + local.Day();
}

// Rejects dates that don't exist: 20230431 reads back as 1 May, so its month no longer matches.
bool DailyRecord::IsDateKey(int32_t key) {
    const int year = key / 10000;
    const int month = key / 100 % 100;
    const int day = key % 100;
    if (year < 2000 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    // FromDate carries an overlong day into the next month, so a real date reads back as itself.
    const engine::DateTime date = engine::DateTime::FromDate(year, month, day);
    return date.Month() == month && date.Day() == day;
}

// Needed for gaps because keys jump at month ends: 20240229 and 20240301 are one day apart but
// differ by 72. Expects a key that passed IsDateKey.
int64_t DailyRecord::DayNumber(int32_t key) {
    const engine::DateTime date =
        engine::DateTime::FromDate(key / 10000, key / 100 % 100, key % 100);
    return date.Ticks() / engine::TimeSpan::kTicksPerDay;
}

int32_t DailyRecord::KeyOfDay(int64_t dayNumber) {
    return DateKey(engine::DateTime::FromTicks(dayNumber * engine::TimeSpan::kTicksPerDay));
}

uint64_t DailyRecord::Seed(int32_t key, uint32_t formatVersion) {
    // splitmix64's finaliser over the version and the date: neighbouring dates get unrelated
    // seeds, and the arithmetic is the same on every compiler and in WebAssembly.
    uint64_t z = (uint64_t{formatVersion} << 32) | static_cast<uint32_t>(key);
    z += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Zero stands for no win yet; a stored value that isn't a real date counts as that too.
int32_t DailyRecord::LastWon() const {
    const int32_t last = settings_.GetInt(kLastKey);
    return IsDateKey(last) ? last : 0;
}

int32_t DailyRecord::StreakShown(int32_t today) const {
    const int32_t last = LastWon();
    if (last == 0 || !IsDateKey(today)) return 0;
    const int64_t gap = DayNumber(today) - DayNumber(last);
    // A clock set back shows the streak it had: the days ahead were already won.
    if (gap > 1) return 0;
    // A win yesterday still holds the streak today. With a valid last win the streak is at least
    // 1, even if its own setting is missing or negative.
    return std::max(NonNegative(settings_.GetInt(kStreakKey)), 1);
}

int32_t DailyRecord::Best() const {
    return NonNegative(settings_.GetInt(kBestKey));
}

bool DailyRecord::SolvedToday(int32_t today) const {
    return LastSevenDays(today)[6];
}

std::array<bool, 7> DailyRecord::LastSevenDays(int32_t today) const {
    std::array<bool, 7> won{};
    const int32_t last = LastWon();
    if (last == 0 || !IsDateKey(today)) return won;
    const int32_t bits = settings_.GetInt(kWeekKey) & kWeekMask;
    const int64_t lastDay = DayNumber(last);
    const int64_t todayDay = DayNumber(today);
    for (int i = 0; i < kWeekDays; ++i) {
        // Days from this slot's date back from the last win, which is also its bit number. Slot 6
        // is today: after a win yesterday, slot 5 gives 0 and slot 6 gives -1, which stays false.
        const int64_t before = lastDay - (todayDay - (kWeekDays - 1 - i));
        if (before >= 0 && before < kWeekDays) won[static_cast<size_t>(i)] = (bits >> before) & 1;
    }
    return won;
}

// A date pays once, and a date before the last win pays nothing.
bool DailyRecord::WinPays(int32_t today) const {
    return IsDateKey(today) && today > LastWon();
}

DailyWin DailyRecord::RecordWin(int32_t today,
                                const std::vector<std::pair<std::string, int32_t>>& alsoStored) {
    DailyWin win;
    // An unpaid win writes nothing, so the caller's `alsoStored` values are dropped as well.
    if (!WinPays(today)) {
        win.streak = StreakShown(today);
        win.best = Best();
        return win;
    }
    const int32_t last = LastWon();
    const int64_t gap = last == 0 ? 0 : DayNumber(today) - DayNumber(last);
    win.paid = true;
    // Only a win on the very next day extends the streak; a first win or a longer gap starts it at
    // 1.
    win.streak = gap == 1 ? engine::SaturatingAdd(NonNegative(settings_.GetInt(kStreakKey)), 1) : 1;
    win.best = std::max(Best(), win.streak);
    // The week's bits move along to the new last date; a gap of a week or more clears them.
    const int32_t oldBits = settings_.GetInt(kWeekKey) & kWeekMask;
    // Bits 0000011 with a gap of 2 become 0001100, and the new win sets bit 0 below, giving
    // 0001101.
    const int32_t shifted =
        last != 0 && gap < kWeekDays ? (oldBits << static_cast<int>(gap)) & kWeekMask : 0;
    std::vector<std::pair<std::string, int32_t>> values = alsoStored;
    values.emplace_back(kLastKey, today);
    values.emplace_back(kStreakKey, win.streak);
    values.emplace_back(kBestKey, win.best);
    values.emplace_back(kWeekKey, shifted | 1);
    // The caller's values and the record go out in a single call.
    settings_.SetInts(values);
    return win;
}

}  // namespace game
