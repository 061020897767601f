#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/rules/LevelSolver.h"
#include "game/rules/ValueBoard.h"

namespace game::rules {

/// What a hint found for a position.
enum class HintStatus : uint8_t {
    kTap,           // `cell` is the first tap of a shortest line that clears the level
    kNoWayThrough,  // proved: the level can no longer be cleared with the moves left
    kGaveUp,        // the search reached its bound first; nothing is proved, no tap is given
    kWon,           // the level is cleared already: there is nothing to hint
};

/// What the hinted cell holds: the piece a tap there reaches (a rotator's cell takes the tap
/// even with a tile under it).
enum class HintPiece : uint8_t { kNone, kTile, kRotator };

struct HintResult {
    HintStatus status = HintStatus::kNoWayThrough;
    /// The cell to tap (an index of the grid), `kNoCell` unless `status` is `kTap`.
    int32_t cell = kNoCell;
    HintPiece piece = HintPiece::kNone;
    /// A shortest line that clears the level from here, `cell` first; empty unless `kTap`.
    std::vector<int32_t> line;
    /// Distinct positions the search looked at.
    size_t statesExplored = 0;
    /// Which bound stopped a search that gave up (`kGaveUp`); `kNone` otherwise.
    LevelSolver::Bound stoppedBy = LevelSolver::Bound::kNone;
};

/// The bound of one hint search: at most `maxStates` positions and `maxBytes` of memory, as
/// `LevelSolver` counts what it holds, so one search holds at most 128 MiB. A search that
/// reaches either gives up (bench/hint.cpp counts how often that happens over the positions
/// greedy play reaches).
struct HintLimits {
    /// Distinct positions looked at before giving up.
    size_t maxStates = 400'000;
    /// Memory the search may hold before giving up.
    size_t maxBytes = size_t{128} << 20;
};

/// The hint for `position` with its moves left: the first tap of a line that clears the level
/// in the fewest taps (`LevelSolver` from this position, within the moves left and `limits`).
/// Such a tap keeps the level winnable, and tapping the hint of every position in turn clears it
/// within the moves whenever that can still be done.
HintResult FindHint(const ValueBoard& position, const HintLimits& limits = {});

}  // namespace game::rules
