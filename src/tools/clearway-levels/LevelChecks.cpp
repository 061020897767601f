/*
 * Judges whether a level may ship, returning one message per broken rule, and turns grid cells and
 * tap sequences into text; nothing is stored between calls.
 */
#include "LevelChecks.h"

#include "game/configs/LevelLimits.h"

namespace levels {

std::vector<std::string> LevelProblems(const game::LevelData& level) {
    std::vector<std::string> problems;
    // Whether it can be played at all is the readers' one test; a level file that fails it is
    // not read in the first place.
    if (std::string fault = game::LevelLimits::Fault(level); !fault.empty()) {
        problems.push_back(fault);
        // A level that cannot be played gets this one message; the rules below run only on
        // playable levels and add up.
        return problems;
    }
    const int32_t w = level.sizeWidth;
    const int32_t h = level.sizeHeight;
    // One message covers both sides: 13 x 14 is reported once.
    if (w > kMaxShippedSide || h > kMaxShippedSide) {
        problems.push_back("the board is " + std::to_string(w) + " x " + std::to_string(h) +
                           "; a shipped board is at most " + std::to_string(kMaxShippedSide) +
                           " cells a side");
    }
    for (const game::RotatorComponent& r : level.rotators) {
        // An empty list passes; three values leave one unpaired.
        if (r.hands.size() % 2 != 0) {
            problems.push_back("the rotator at (" + std::to_string(r.posX) + ", " +
                               std::to_string(r.posY) + ") has an odd hands list");
        }
    }
    // `Judge` sets tiles + 4 moves before calling, since a drawn board has none.
    if (level.moves < 1) problems.push_back("the level has no move");
    return problems;
}

std::string CellText(const game::rules::Grid& grid, int32_t cell) {
    return std::to_string(grid.PosX(cell)) + "," + std::to_string(grid.PosY(cell));
}

std::string TapsText(const game::rules::Grid& grid, const std::vector<int32_t>& taps) {
    std::string out;
    for (const int32_t cell : taps) {
        // No leading or trailing space; no taps give an empty string.
        if (!out.empty()) out += ' ';
        out += CellText(grid, cell);
    }
    return out;
}

}  // namespace levels
