/*
 * Measures one level by building its value board, solving it within the given limits, then
 * replaying lines of taps on copies of that board. Piece counts and the budget are taken from the
 * level record first, so they are filled even when the board cannot be built. The greedy, model
 * and losing-tap measures are optional and, like the replays, run only once a solution is found;
 * otherwise those fields keep their defaults.
 */
#include "LevelStats.h"

#include <string>
#include <string_view>

#include "game/rules/ValueBoard.h"

namespace levels {

using game::rules::LevelSolver;
using game::rules::ValueBoard;

LevelStats AnalyzeLevel(const game::LevelData& level, const LevelSolver::Limits& limits,
                        bool firstTaps, const GreedyOptions* greedy,
                        const LevelSolver::Limits* probe, const ModelOptions* models) {
    LevelStats stats;
    stats.width = level.sizeWidth;
    stats.height = level.sizeHeight;
    // Counted by scene tag, so every kind of tile counts as a tile.
    game::ForEachPieceList(level, [&](const game::PieceKindInfo& kind, size_t count) {
        const std::string_view tag = kind.sceneTag;
        int32_t* total = tag == game::kTileTag      ? &stats.tiles
                         : tag == game::kSawTag     ? &stats.saws
                         : tag == game::kRotatorTag ? &stats.rotators
                                                    : nullptr;
        if (total) *total += static_cast<int32_t>(count);
    });
    stats.budget = level.moves;
    std::string error;
    const ValueBoard board = ValueBoard::FromLevel(level, &error);
    // Leaves the status at its default, `kUnsolvable`, with no search run.
    if (!error.empty()) return stats;

    std::vector<int32_t> cells;
    board.TapCells(&cells);
    stats.firstTaps = static_cast<int32_t>(cells.size());

    const LevelSolver::Result result = LevelSolver::Solve(board, limits);
    stats.status = result.status;
    stats.states = result.statesExplored;
    // Status and states are stored before this return, so a search that gave up still reports how
    // far it looked.
    if (result.status != LevelSolver::Status::kSolved) return stats;
    stats.optimum = static_cast<int32_t>(result.taps.size());
    stats.solution = result.taps;

    // Effective taps along the way the solution goes.
    ValueBoard at = board;
    int64_t effective = 0;
    for (const int32_t tap : result.taps) {
        stats.rotatorTurns += at.RotatorAt(tap) >= 0 ? 1 : 0;
        at.TapCells(&cells);
        // `Apply` leaves `at` as it is, so each cell is tried from the same position; only the
        // real tap below moves the replay on.
        for (const int32_t cell : cells) effective += Apply(at, cell).SamePosition(at) ? 0 : 1;
        at.Tap(tap);
    }
    // Three taps with 4, 3 and 2 effective choices give 9 / 3 = 3.0; an empty solution would
    // divide by zero.
    stats.branching = result.taps.empty() ? 0.0
                                          : static_cast<double>(effective) /
                                                static_cast<double>(result.taps.size());

    if (firstTaps) {
        bool gaveUp = false;
        stats.losingFirstTaps = static_cast<int32_t>(
            LevelSolver::LosingFirstTaps(board, probe ? *probe : limits, &gaveUp).size());
        stats.losingUndecided = gaveUp;
    }
    if (greedy) stats.greedy = MeasureGreedy(board, *greedy);
    if (models) {
        for (size_t m = 0; m < kMeasuredModels.size(); ++m) {
            // The first fatal tap is looked for in the careful and planner games: each look is
            // a few searches, and the recipe player seldom loses.
            ModelOptions options = *models;
            if (kMeasuredModels[m] == PlayerModel::kRecipe) options.fatalGames = 0;
            stats.models[m] = MeasureModel(kMeasuredModels[m], board, options);
        }
    }

    std::vector<int32_t> line;
    for (const game::NodeComponent& step : level.solution)
        line.push_back(board.grid().IndexOrNone({step.posX, step.posY}));
    // The stored line counts only if it clears this board.
    if (line.empty() || !LevelSolver::Clears(board, line)) line = result.taps;
    // Zero instead of -1 marks the line as measured, so an empty one has a `SafeShare` of 1.0.
    stats.safeTaps = 0;
    stats.lineTaps = static_cast<int32_t>(line.size());
    // The first replay left `at` at the end of the solution, so it starts over.
    at = board;
    for (const int32_t tap : line) {
        bool safe = at.SafeTap() == tap;
        if (!safe) {
            // The only tap that changes anything cannot be a mistake.
            at.TapCells(&cells);
            int32_t changing = 0;
            for (const int32_t cell : cells) changing += Apply(at, cell).SamePosition(at) ? 0 : 1;
            safe = changing == 1;
        }
        stats.safeTaps += safe ? 1 : 0;
        at.Tap(tap);
    }
    return stats;
}

}  // namespace levels
