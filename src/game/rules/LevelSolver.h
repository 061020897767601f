#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/rules/ValueBoard.h"

namespace game::rules {

/// Finds the fewest taps that clear a level, by a best-first search over settled value boards
/// guided by `ValueBoard::LowerBoundTaps`, within the budget.
///
/// A position is kept with the fewest taps it was reached by (a transposition table keyed on
/// the packed position) and not expanded again by a longer way. Taps that change nothing (a
/// blocked tile, a refused turn) only spend a move and are never part of a shortest solution, so
/// they are not followed. When no position within the budget clears the level, that is proved.
class LevelSolver {
public:
    struct Limits {
        /// Deepest search, in taps; the board's own moves bound it as well.
        int32_t maxTaps = 1 << 30;
        /// Distinct positions to look at before giving up.
        size_t maxStates = 4'000'000;
        /// Memory the search may hold, counted as it is taken: its table of positions seen, the
        /// way back to each and the boards waiting in its queue. It gives up rather than go
        /// past it.
        size_t maxBytes = size_t{1} << 30;
        /// Where `ValueBoard::SafeTap` names a tap, follow only that one. Off only to check
        /// that it never changes an answer.
        bool followSafeTaps = true;
    };

    enum class Status : uint8_t {
        kSolved,      // `taps` is a shortest solution
        kUnsolvable,  // proved: no sequence within the budget clears the level
        kGaveUp,      // `maxStates` or `maxBytes` reached first; nothing is proved
    };

    /// Which of the limits made a search give up.
    enum class Bound : uint8_t { kNone, kStates, kMemory };

    struct Result {
        Status status = Status::kUnsolvable;
        /// The cells to tap, in order (cell indices of the grid).
        std::vector<int32_t> taps;
        /// Distinct positions reached within the budget, the start included.
        size_t statesExplored = 0;
        /// The budget the search ran under: min(`maxTaps`, the board's moves).
        int32_t budget = 0;
        /// What stopped a search that gave up; `kNone` otherwise.
        Bound stoppedBy = Bound::kNone;
        /// The most memory the search held at once, in bytes, as `maxBytes` counts it.
        size_t peakBytes = 0;
    };

    static Result Solve(const ValueBoard& start, const Limits& limits);
    static Result Solve(const ValueBoard& start) { return Solve(start, Limits{}); }

    /// Plays `taps` from `start`; true when the level is cleared by the last of them, with every
    /// tap landing on a tile or a rotator while the level is still on.
    static bool Clears(const ValueBoard& start, const std::vector<int32_t>& taps,
                       ValueBoard* end = nullptr);

    /// The first taps (cells holding a tile or a rotator) after which the level can no longer
    /// be cleared within the moves left, in cell order; `*gaveUp` is set when some of them could
    /// not be decided within the limits.
    static std::vector<int32_t> LosingFirstTaps(const ValueBoard& start, const Limits& limits,
                                                bool* gaveUp = nullptr);
};

/// Whether `board` can still be won within its moves; `*undecided` is set when the search gave
/// up (the answer is then true).
bool CanStillWin(const ValueBoard& board, const LevelSolver::Limits& limits, bool* undecided);

}  // namespace game::rules
