/*
 * Shows the daily record and makes today's board in small steps. InitView takes the date, fills
 * the texts from DailyRecord and starts a builder when no board for that date exists; Update then
 * runs StepBuilder and ShowOffer each frame while the screen is open. When the builder finishes,
 * the puzzle and a shared copy of its level are stored together, and PlayDaily hands the level and
 * its date to GameManager. date_ ties this together: a puzzle or builder for another date counts
 * as absent.
 */
#include "game/ui/DailyView.h"

#include <cstdio>
#include <utility>

#include "engine/io/Clock.h"
#include "engine/io/Log.h"
#include "engine/loop/Engine.h"
#include "game/managers/AudioManager.h"
#include "game/managers/DailyRecord.h"
#include "game/managers/GameManager.h"
#include "game/rules/BoardNotation.h"

namespace game {

namespace {

constexpr const char* kMonths[] = {"January",   "February", "March",    "April",
                                   "May",       "June",     "July",     "August",
                                   "September", "October",  "November", "December"};
// 0001-01-01 was a Monday.
constexpr const char* kWeekdays[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                     "Friday", "Saturday", "Sunday"};

int WeekdayOf(int32_t dateKey) {
    return static_cast<int>(DailyRecord::DayNumber(dateKey) % 7);
}

std::string IsoDate(int32_t dateKey) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", dateKey / 10000, dateKey / 100 % 100,
                  dateKey % 100);
    return text;
}

// The board's picture on one line, rows parted by " / ".
std::string OneLine(const LevelData& level) {
    std::string rows = rules::PrintLevel(level);
    std::string line;
    for (char c : rows) {
        if (c == '\n') {
            line += " / ";
        } else {
            line += c;
        }
    }
    // Drops the separator left by the newline after the last row; this relies on PrintLevel ending
    // with one.
    if (line.size() >= 3) line.resize(line.size() - 3);
    return line;
}

void SetActive(engine::GameObject* obj, bool active) {
    if (obj) obj->SetActive(active);
}

}  // namespace

std::string DailyView::StreakText(int32_t streak) {
    return "Day streak: " + std::to_string(streak);
}

std::string DailyView::BestText(int32_t best) {
    return "Best streak: " + std::to_string(best);
}

std::string DailyView::DateText(int32_t dateKey) {
    // Checked first because the month indexes kMonths: a key of 0 would give index -1.
    if (!DailyRecord::IsDateKey(dateKey)) return "";
    return std::string(kWeekdays[WeekdayOf(dateKey)]) + " " + std::to_string(dateKey % 100) + " " +
           kMonths[dateKey / 100 % 100 - 1] + " " + std::to_string(dateKey / 10000);
}

std::string DailyView::CountdownText(engine::TimeSpan left) {
    return "Next puzzle in " + left.ToString();
}

engine::TimeSpan DailyView::UntilMidnight(engine::DateTime localNow) {
    // Built from the date, so the result at 00:00 is a full day, not zero; at 23:30 it is 30
    // minutes.
    const engine::DateTime midnight =
        engine::DateTime::FromDate(localNow.Year(), localNow.Month(), localNow.Day()) +
        engine::TimeSpan::FromTicks(engine::TimeSpan::kTicksPerDay);
    return midnight - localNow;
}

const rules::DailyPuzzle* DailyView::Puzzle() const {
    return puzzle_ && puzzle_->date == date_ ? &*puzzle_ : nullptr;
}

int32_t DailyView::Today() const {
    return DailyRecord::DateKey(engine().clock().Now());
}

void DailyView::InitView() {
    date_ = Today();
    const DailyRecord record(engine().settings());
    solved_ = record.SolvedToday(date_);
    if (dateTxt) dateTxt->text = DateText(date_);
    if (streakTxt) streakTxt->text = StreakText(record.StreakShown(date_));
    if (bestTxt) bestTxt->text = BestText(record.Best());
    const std::array<bool, 7> won = record.LastSevenDays(date_);
    for (size_t i = 0; i < won.size(); ++i) {
        // Slot 0 is six days back (7 - 1 - 0) and slot 6 is today. Going through day numbers
        // carries the step back over month and year ends, which subtracting from a yyyymmdd key
        // would not.
        const int32_t day = DailyRecord::KeyOfDay(DailyRecord::DayNumber(date_) -
                                                  static_cast<int64_t>(won.size() - 1 - i));
        if (engine::Text* letter = dayTxt[i])
            letter->text = std::string(1, kWeekdays[WeekdayOf(day)][0]);
        SetActive(dayTick[i], won[i]);
    }
    // A new day (or the first opening) makes its own board; one made, or being made, is kept.
    if (!Puzzle() && !(builder_ && builderDate_ == date_)) {
        // Replacing the builder also discards a board half made for another date.
        builder_ = std::make_unique<rules::DailyPuzzleBuilder>(date_, DailyRecord::kFormatVersion);
        builderDate_ = date_;
    }
    ShowOffer();
}

void DailyView::ShowOffer() {
    // A solved day whose board is not made yet is still kMaking: the solved panel and the spinner
    // both show, and the replay button waits.
    if (!Puzzle()) {
        offer_ = Offer::kMaking;
    } else {
        offer_ = solved_ ? Offer::kSolved : Offer::kPlay;
    }
    SetActive(solvedObj, solved_);
    SetActive(playBtn, !solved_ && offer_ == Offer::kPlay);
    SetActive(replayBtn, solved_ && Puzzle() != nullptr);
    SetActive(spinner, offer_ == Offer::kMaking);
    if (solved_ && countdownTxt) {
        countdownTxt->text = CountdownText(UntilMidnight(engine().clock().Now()));
    }
}

void DailyView::ShowView() {
    BaseView::ShowView();
    InitView();
}

void DailyView::HideView() {
    BaseView::HideView();
}

void DailyView::Close() {
    AudioManager::PlayClick();
    HideView();
}

void DailyView::StepBuilder() {
    if (!builder_ || builder_->Ready()) return;
    const engine::Clock& clock = engine().clock();
    const engine::TimeSpan start = clock.Steady();
    const engine::TimeSpan budget = engine::TimeSpan::FromSeconds(stepBudgetSeconds);
    // At least one step a frame, and steps while the frame's budget lasts.
    while (!builder_->Step()) {
        if (clock.Steady() - start >= budget) return;
    }
    puzzle_ = builder_->Result();
    builder_.reset();
    // Shared ownership lets a level already handed to GameManager outlive its replacement here by
    // the next day's board.
    level_ = std::make_shared<const LevelData>(puzzle_->level);
    engine::Log::Info("Daily puzzle " + IsoDate(puzzle_->date) + ": " + OneLine(puzzle_->level));
}

void DailyView::Update() {
    // A closed screen does no work; a half-made board stays in builder_ and goes on when the
    // screen reopens on the same date.
    if (!IsOpen()) return;
    // Midnight passed with the screen open: a new day, a new board.
    if (Today() != date_) InitView();
    StepBuilder();
    // Runs after StepBuilder, so the button appears in the frame that finishes the board.
    ShowOffer();
    if (engine::GameObject* turning = spinner; turning && turning->activeSelf()) {
        // A frame of 0.25 s at 1 s a turn gives 90 degrees; a turn time of zero or less stops the
        // spinner.
        const float degrees =
            spinnerTurnSeconds > 0.0f ? 360.0f * engine().deltaTime() / spinnerTurnSeconds : 0.0f;
        turning->transform().SetLocalRotation(turning->transform().localRotation() - degrees);
    }
}

void DailyView::PlayDaily() {
    AudioManager::PlayClick();
    const rules::DailyPuzzle* puzzle = Puzzle();
    GameManager* gm = GameManager::instance;
    // Tested before hiding, so a press that cannot start a game leaves the screen open.
    if (!puzzle || !level_ || !gm) return;
    HideView();
    gm->PlayDaily(level_, puzzle->date);
}

}  // namespace game
