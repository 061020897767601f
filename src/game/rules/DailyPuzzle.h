#pragma once

#include <cstdint>
#include <string>

#include "game/configs/LevelData.h"

// STAND-IN: a fixed hand-made board in place of the daily board generator, so that the daily
// screens can be built and tested before the generator lands. The interface is the generator's;
// the files are replaced by the real ones.
namespace game::rules {

/// The board of one calendar date: its date (yyyymmdd), the idea it was made around, the level
/// record (with a solution) and the fewest taps that clear it.
struct DailyPuzzle {
    int32_t date = 0;
    std::string idea;
    game::LevelData level;
    int32_t optimum = 0;
};

/// Makes a date's puzzle a bounded piece of work at a time, so a caller can spread it over
/// frames.
class DailyPuzzleBuilder {
public:
    DailyPuzzleBuilder(int32_t dateKey, uint32_t formatVersion);
    /// One bounded piece of work; true once the puzzle is ready.
    bool Step();
    bool Ready() const { return ready_; }
    /// Valid once Ready().
    const DailyPuzzle& Result() const { return puzzle_; }

private:
    int32_t dateKey_ = 0;
    int steps_ = 0;
    bool ready_ = false;
    DailyPuzzle puzzle_;
};

/// The whole of a date's puzzle at once.
DailyPuzzle MakeDailyPuzzle(int32_t dateKey, uint32_t formatVersion);

}  // namespace game::rules
