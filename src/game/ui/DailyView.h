#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/io/DateTime.h"
#include "engine/io/TimeSpan.h"
#include "engine/ui/Text.h"
#include "game/configs/LevelData.h"
#include "game/rules/DailyPuzzle.h"
#include "game/ui/BaseView.h"

namespace game {

// The daily puzzle's screen, opened over the home screen: today's date, the streak and the best
// one, the last seven days with the won ones ticked, and PLAY; once today is won, "Solved today"
// with the time until the next puzzle (local midnight) and a replay that pays nothing. Today's
// board is made while the screen is open, a slice of work per frame behind a spinner, so no
// frame stands still while it is made.
class DailyView : public BaseView {
public:
    engine::Ref<engine::Text> dateTxt;
    engine::Ref<engine::Text> streakTxt;
    engine::Ref<engine::Text> bestTxt;
    // The last seven days, today last: the day's letter and its tick when won.
    std::array<engine::Ref<engine::Text>, 7> dayTxt;
    std::array<engine::Ref<engine::GameObject>, 7> dayTick;
    engine::Ref<engine::GameObject> playBtn;
    engine::Ref<engine::GameObject> solvedObj;
    engine::Ref<engine::Text> countdownTxt;
    engine::Ref<engine::GameObject> replayBtn;
    engine::Ref<engine::GameObject> spinner;
    // Work on the board stops for the frame once it has taken this long.
    float stepBudgetSeconds = 0.008f;
    // A turn of the spinner.
    float spinnerTurnSeconds = 1.0f;

    // What the screen offers.
    enum class Offer { kMaking, kPlay, kSolved };
    Offer offer() const { return offer_; }
    // The date shown (yyyymmdd), 0 before the screen was first filled.
    int32_t Date() const { return date_; }
    // Today's puzzle once it is made, else null.
    const rules::DailyPuzzle* Puzzle() const;

    static std::string StreakText(int32_t streak);
    static std::string BestText(int32_t best);
    // "Friday 1 January 2027" for 20270101.
    static std::string DateText(int32_t dateKey);
    static std::string CountdownText(engine::TimeSpan left);
    // The time from `localNow` to the next local midnight.
    static engine::TimeSpan UntilMidnight(engine::DateTime localNow);

    // Reads the record for today's date and starts making today's board when it is not made.
    void InitView() override;
    using BaseView::ShowView;
    void ShowView() override;
    void HideView() override;

    // Button handlers; each plays the click sound first. PLAY and the replay start today's board
    // once it is made.
    void PlayDaily();
    void Close();

protected:
    void Start() override {}
    // While open: a slice of the board's making, the spinner, the countdown, and a new day
    // at midnight.
    void Update() override;

private:
    int32_t Today() const;
    void ShowOffer();
    void StepBuilder();

    int32_t date_ = 0;
    Offer offer_ = Offer::kMaking;
    bool solved_ = false;
    std::unique_ptr<rules::DailyPuzzleBuilder> builder_;
    int32_t builderDate_ = 0;
    std::shared_ptr<const LevelData> level_;
    std::optional<rules::DailyPuzzle> puzzle_;
};

}  // namespace game
