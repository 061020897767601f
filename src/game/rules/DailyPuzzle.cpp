// STAND-IN for the daily board generator: every date gets the same small hand-made board, ready
// after a few steps as the real builder would be after many.
#include "game/rules/DailyPuzzle.h"

#include <string_view>
#include <vector>

#include "game/rules/BoardNotation.h"

namespace game::rules {

namespace {

constexpr int kStandInSteps = 3;

DailyPuzzle StandInPuzzle(int32_t dateKey) {
    DailyPuzzle puzzle;
    puzzle.date = dateKey;
    puzzle.idea = "stand-in";
    const std::vector<std::string_view> rows = {
        "> . . v",
        ". ^ . .",
        ". . < S",
        "^ . . .",
    };
    std::string error;
    ParseLevel(rows, {}, 7, &puzzle.level, &error);
    puzzle.level.solution = {{3, 0}, {0, 0}, {1, 1}, {2, 2}, {0, 3}};
    puzzle.optimum = 5;
    return puzzle;
}

}  // namespace

// The stand-in has one board for every version.
DailyPuzzleBuilder::DailyPuzzleBuilder(int32_t dateKey, uint32_t /*formatVersion*/)
    : dateKey_(dateKey) {}

bool DailyPuzzleBuilder::Step() {
    if (ready_) return true;
    if (++steps_ >= kStandInSteps) {
        puzzle_ = StandInPuzzle(dateKey_);
        ready_ = true;
    }
    return ready_;
}

DailyPuzzle MakeDailyPuzzle(int32_t dateKey, uint32_t formatVersion) {
    DailyPuzzleBuilder builder(dateKey, formatVersion);
    while (!builder.Step()) {
    }
    return builder.Result();
}

}  // namespace game::rules
