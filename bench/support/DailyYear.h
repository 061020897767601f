#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "game/managers/DailyRecord.h"
#include "game/rules/BoardNotation.h"
#include "game/rules/DailyPuzzle.h"
#include "game/rules/Grid.h"
#include "game/rules/LevelPacing.h"
#include "game/rules/LevelSolver.h"
#include "game/rules/ValueBoard.h"

namespace bench_support {

// The year of daily puzzles the benchmarks make: 365 dates from 2027-01-01.
inline constexpr int32_t kDailyFirstDate = 20270101;
inline constexpr int32_t kDailyDates = 365;

struct DailyYear {
    std::vector<double> ms;  // generation time of each date
    int32_t proved = 0;      // dates whose board is proved within its budget, checked afresh
    int32_t fallbacks = 0;
    int32_t slowestDate = 0;
    int32_t mostCandidates = 0;
    // FNV-1a over every date's board picture, moves and solution: the same figure on every
    // build means the same boards.
    uint64_t digest = 0xCBF29CE484222325ull;
};

// Whether the puzzle's board is fair as shown: the solver clears it in its optimum within its
// moves, the stored solution clears it, and the moves are the optimum and a normal level's
// spare moves.
inline bool DailyProved(const game::rules::DailyPuzzle& puzzle) {
    using game::rules::LevelSolver;
    const game::LevelData& level = puzzle.level;
    const game::rules::ValueBoard board = game::rules::ValueBoard::FromLevel(level);
    LevelSolver::Limits limits;
    limits.maxStates = game::rules::DailyPuzzleBuilder::kMaxStates;
    const LevelSolver::Result proof = LevelSolver::Solve(board, limits);
    const game::rules::Grid grid{level.sizeWidth, level.sizeHeight};
    std::vector<int32_t> line;
    for (const game::NodeComponent& n : level.solution)
        line.push_back(grid.CellIndex(n.posX, n.posY));
    const int32_t spare =
        game::rules::SpareMovesFor(game::rules::LevelRole::kNormal, game::rules::SlipMoves(level));
    return proof.status == LevelSolver::Status::kSolved &&
           static_cast<int32_t>(proof.taps.size()) == puzzle.optimum &&
           level.moves == puzzle.optimum + spare && LevelSolver::Clears(board, line);
}

inline DailyYear MakeDailyYear() {
    DailyYear year;
    const int64_t first = game::DailyRecord::DayNumber(kDailyFirstDate);
    double slowest = -1.0;
    for (int32_t d = 0; d < kDailyDates; ++d) {
        const int32_t date = game::DailyRecord::KeyOfDay(first + d);
        const auto began = std::chrono::steady_clock::now();
        game::rules::DailyPuzzleBuilder builder(date, game::DailyRecord::kFormatVersion);
        while (!builder.Step()) {
        }
        const auto ended = std::chrono::steady_clock::now();
        const double ms = std::chrono::duration<double, std::milli>(ended - began).count();
        year.ms.push_back(ms);
        if (ms > slowest) {
            slowest = ms;
            year.slowestDate = date;
        }
        const game::rules::DailyPuzzle& puzzle = builder.Result();
        year.proved += DailyProved(puzzle) ? 1 : 0;
        year.fallbacks += builder.Fallback() ? 1 : 0;
        year.mostCandidates =
            builder.Attempts() > year.mostCandidates ? builder.Attempts() : year.mostCandidates;
        std::string text =
            game::rules::PrintLevel(puzzle.level) + std::to_string(puzzle.level.moves);
        for (const game::NodeComponent& n : puzzle.level.solution)
            text += " " + std::to_string(n.posX) + "," + std::to_string(n.posY);
        for (const unsigned char c : text) {
            year.digest ^= c;
            year.digest *= 0x100000001B3ull;
        }
    }
    return year;
}

}  // namespace bench_support
