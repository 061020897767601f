#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/configs/LevelData.h"
#include "game/rules/LevelSolver.h"

namespace levels {

/// What a level asks of a player, as the report and the generator measure it.
struct LevelStats {
    int32_t width = 0;
    int32_t height = 0;
    int32_t tiles = 0;
    int32_t saws = 0;
    int32_t rotators = 0;
    /// The level's moves.
    int32_t budget = 0;
    game::rules::LevelSolver::Status status = game::rules::LevelSolver::Status::kUnsolvable;
    /// Fewest taps that clear it within its budget; -1 when none do (or the search gave up).
    int32_t optimum = -1;
    /// One shortest solution.
    std::vector<int32_t> solution;
    /// Positions the search looked at.
    size_t states = 0;
    /// Cells a first tap can land on (tiles and rotators).
    int32_t firstTaps = 0;
    /// First taps after which the budget no longer suffices; -1 when not measured.
    int32_t losingFirstTaps = -1;
    /// Taps that change the board, on average over the positions of the shortest solution.
    double branching = 0.0;
    /// A single number for the curve: optimum + 2 x losing first taps + branching / 2.
    double Difficulty() const;
};

/// Solves `level` within its own moves and measures it; `firstTaps` also tries every first tap
/// (a search each).
LevelStats AnalyzeLevel(const game::LevelData& level,
                        const game::rules::LevelSolver::Limits& limits, bool firstTaps);

}  // namespace levels
