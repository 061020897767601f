#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "PlayerModels.h"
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
    /// First taps after which the budget no longer suffices; -1 when not measured. When some
    /// could not be decided within the limits (`losingUndecided`), the ones proved.
    int32_t losingFirstTaps = -1;
    bool losingUndecided = false;
    /// Taps that change the board, on average over the positions of the shortest solution.
    double branching = 0.0;
    /// Taps on rotators in that solution.
    int32_t rotatorTurns = 0;
    /// How the greedy player fares; `greedy.games` is 0 when not measured.
    GreedyMeasures greedy;
    /// How careful, planner and recipe fare, in that order; `games` 0 when not measured.
    std::array<ModelMeasures, 3> models;
    /// Taps of the stored optimal line (the solver's when the level stores none that clears it)
    /// that are plainly safe where they come: the tap `SearchBounds::SafeTap` names, or the only
    /// tap that changes the board. -1 when there is no line.
    int32_t safeTaps = -1;
    int32_t lineTaps = 0;
    /// The idea the level file names (its optional "idea" string), empty when it names none.
    std::string idea;

    /// Moves over the optimum; -1 when there is no optimum.
    int32_t Gap() const { return optimum >= 0 ? budget - optimum : -1; }
    /// The share of the optimal line's taps that are plainly safe; -1 when there is no line.
    double SafeShare() const {
        if (safeTaps < 0) return -1.0;
        return lineTaps > 0 ? static_cast<double>(safeTaps) / lineTaps : 1.0;
    }
    /// The share of first taps that lose; -1 when not measured.
    double LosingShare() const {
        if (losingFirstTaps < 0) return -1.0;
        return firstTaps > 0 ? static_cast<double>(losingFirstTaps) / firstTaps : 0.0;
    }
};

/// Solves `level` within its own moves and measures it; `firstTaps` also tries every first tap
/// (a search each, within `probe`, or `limits` when none is given), and `greedy`, when given,
/// plays the greedy player on it, and `models` the other player models.
LevelStats AnalyzeLevel(const game::LevelData& level,
                        const game::rules::LevelSolver::Limits& limits, bool firstTaps,
                        const GreedyOptions* greedy = nullptr,
                        const game::rules::LevelSolver::Limits* probe = nullptr,
                        const ModelOptions* models = nullptr);

/// The models `LevelStats::models` holds, in its order.
inline constexpr std::array<PlayerModel, 3> kMeasuredModels{
    PlayerModel::kCareful, PlayerModel::kPlanner, PlayerModel::kRecipe};

}  // namespace levels
