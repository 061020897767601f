#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/configs/LevelData.h"

namespace game {

/// What the readers of levels refuse before a board is built from one.
class LevelLimits {
public:
    /// Longest side of a level's board, in cells. A rotator's four arms then reach at most
    /// 4 x 31 = 124 cells, which keeps what each rotator still carries within the value board's
    /// 128-bit set per rotator and its entry numbers within a byte.
    static constexpr int32_t kMaxBoardSide = 32;
    /// Most entries in one list of a level (tiles, saws, rotators, arms, solution steps).
    static constexpr size_t kMaxLevelEntries = 4096;
    /// Largest magnitude of a stored layout offset; anything beyond it (or not finite) is refused.
    static constexpr float kMaxOffset = 1.0e6f;

    /// The size limits alone: a side outside 1 .. `kMaxBoardSide`, or a list longer than
    /// `kMaxLevelEntries`. Empty when within them, else the first fault, e.g. "the board is
    /// 0 x 5; each side must be 1 to 32".
    static std::string LimitFault(const LevelData& level);

    /// Whether the level can be played, the one test every reader of levels applies (the level
    /// file, the catalogue, the game and every tool): empty when it can, else its first fault.
    /// Beyond the limits it refuses a budget below 0, a tile direction or an arm direction
    /// outside 0 .. 3, an arm shorter than one cell, reaching past the board or naming a
    /// direction already built, two pieces in one cell, no tile on the board, a solution step
    /// off the board, and offsets that are not finite numbers within `kMaxOffset`.
    ///
    /// A tile, saw or rotator outside the grid is no fault: the board build ignores it (it
    /// creates nothing and is not counted), and stored levels may hold such entries. Each one is
    /// added to `*ignored` (when given) as "the tile at (9, 0) lies off the board; ignored" and
    /// is otherwise not looked at. An odd last entry of a rotator's arms is ignored likewise,
    /// silently, as the board build does.
    static std::string Fault(const LevelData& level, std::vector<std::string>* ignored = nullptr);

    /// "is 1e+300, not a number from -1e+06 to 1e+06" for an offset out of range, else "".
    static std::string OffsetFault(double offset);
};

}  // namespace game
