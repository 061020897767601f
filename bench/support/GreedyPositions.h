#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "ShippedBoards.h"
#include "game/rules/ValueBoard.h"

namespace bench_support {

// Greedy games played on each shipped level for the hint's positions.
inline constexpr int32_t kGamesPerLevel = 3;

// The level report's greedy player: at random, a tap that removes a tile right now, else any
// tap on a tile or a rotator. Appends every position it plays from to `*out`.
inline void PlayGreedy(const game::rules::ValueBoard& start, uint64_t seed,
                       std::vector<game::rules::ValueBoard>* out) {
    std::mt19937_64 rng(seed);
    game::rules::ValueBoard board = start;
    std::vector<int32_t> cells;
    std::vector<int32_t> removing;
    game::rules::ValueBoard scratch;
    while (!board.Over()) {
        board.TapCells(&cells);
        if (cells.empty()) break;
        out->push_back(board);
        removing.clear();
        for (const int32_t cell : cells) {
            if (board.TapRemoves(cell, &scratch)) removing.push_back(cell);
        }
        const std::vector<int32_t>& choice = removing.empty() ? cells : removing;
        board.Tap(choice[static_cast<size_t>(rng() % choice.size())]);
    }
}

// Every position of `kGamesPerLevel` greedy games on each shipped level, while it is still on.
inline std::vector<game::rules::ValueBoard> GreedyPositions() {
    std::vector<game::rules::ValueBoard> positions;
    const std::vector<game::rules::ValueBoard> boards = ShippedBoards();
    for (size_t level = 0; level < boards.size(); ++level) {
        for (int32_t game = 0; game < kGamesPerLevel; ++game) {
            PlayGreedy(boards[level], level * 1000 + static_cast<uint64_t>(game) + 1, &positions);
        }
    }
    return positions;
}

// The value at `share` (0..1) of `values` in order, nearest rank.
inline double Percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    const auto at = static_cast<size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
    return values[at];
}

}  // namespace bench_support
