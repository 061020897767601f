#include "PlayerModels.h"

#include <algorithm>
#include <random>
#include <utility>

namespace levels {

using game::rules::LevelSolver;
using game::rules::ValueBoard;

uint64_t MixSeed(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

namespace {

// An index below `n` from `rng`, the same on every platform.
size_t Pick(std::mt19937_64& rng, size_t n) {
    return static_cast<size_t>(rng() % n);
}

}  // namespace

std::vector<ValueBoard> PlayGreedy(const ValueBoard& start, uint64_t seed) {
    std::mt19937_64 rng(seed);
    std::vector<ValueBoard> path{start};
    std::vector<int32_t> cells;
    std::vector<int32_t> removing;
    ValueBoard scratch;
    while (!path.back().Over()) {
        const ValueBoard& board = path.back();
        board.TapCells(&cells);
        if (cells.empty()) break;
        removing.clear();
        for (const int32_t cell : cells) {
            if (board.TapRemoves(cell, &scratch)) removing.push_back(cell);
        }
        const std::vector<int32_t>& choice = removing.empty() ? cells : removing;
        const int32_t cell = choice[Pick(rng, choice.size())];
        path.push_back(Apply(board, cell));
    }
    return path;
}

bool CanStillWin(const ValueBoard& board, const LevelSolver::Limits& limits, bool* undecided) {
    if (board.Won()) return true;
    if (board.Over()) return false;
    const LevelSolver::Result r = LevelSolver::Solve(board, limits);
    if (r.status == LevelSolver::Status::kGaveUp) {
        *undecided = true;
        return true;
    }
    return r.status == LevelSolver::Status::kSolved;
}

namespace {

uint64_t GameSeed(const GreedyOptions& options, int32_t game) {
    return MixSeed(options.seed ^ MixSeed(static_cast<uint64_t>(game)));
}

}  // namespace

std::vector<int32_t> GreedyTapsToWin(const ValueBoard& start, const GreedyOptions& options) {
    std::vector<int32_t> taps;
    taps.reserve(static_cast<size_t>(std::max(0, options.games)));
    for (int32_t game = 0; game < options.games; ++game) {
        const std::vector<ValueBoard> path = PlayGreedy(start, GameSeed(options, game));
        taps.push_back(path.back().Won() ? static_cast<int32_t>(path.size()) - 1 : -1);
    }
    return taps;
}

GreedyMeasures MeasureGreedy(const ValueBoard& start, const GreedyOptions& options) {
    GreedyMeasures m;
    m.games = options.games;
    for (int32_t game = 0; game < options.games; ++game) {
        const uint64_t seed = GameSeed(options, game);
        const std::vector<ValueBoard> path = PlayGreedy(start, seed);
        const bool won = path.back().Won();
        m.wins += won ? 1 : 0;
        if (game >= options.deadEndGames) continue;
        ++m.examinedGames;
        const auto count = static_cast<int64_t>(path.size());
        m.positions += count;
        if (won) continue;
        // path[lo] can be won (the start: a shipped level is solvable), path[hi] cannot (the
        // moves ran out); halve until they meet.
        size_t lo = 0;
        size_t hi = path.size() - 1;
        if (!CanStillWin(path[lo], options.limits, &m.undecided)) {
            m.deadEnds += count;
            continue;
        }
        while (hi - lo > 1) {
            const size_t mid = lo + (hi - lo) / 2;
            if (CanStillWin(path[mid], options.limits, &m.undecided)) {
                lo = mid;
            } else {
                hi = mid;
            }
        }
        m.deadEnds += count - static_cast<int64_t>(hi);
    }
    return m;
}

}  // namespace levels
