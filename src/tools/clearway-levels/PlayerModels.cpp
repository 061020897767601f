#include "PlayerModels.h"

#include <algorithm>
#include <random>
#include <utility>

#include "game/rules/SearchBounds.h"

namespace levels {

using game::rules::LevelSolver;
using game::rules::ValueBoard;

uint64_t MixSeed(uint64_t x) {
    // Without this step 0 would be mixed to 0, as shifts and products of zero stay zero. The
    // arithmetic wraps at 64 bits.
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

namespace {

// An index below `n` from `rng`, the same on every platform.
size_t Pick(std::mt19937_64& rng, size_t n) {
    // The standard fixes the numbers of mt19937_64 but not those of its distributions, hence the
    // plain remainder. n must not be 0.
    return static_cast<size_t>(rng() % n);
}

}  // namespace

namespace {

int32_t GreedyTap(const ValueBoard& board, std::mt19937_64& rng) {
    std::vector<int32_t> cells;
    board.TapCells(&cells);
    if (cells.empty()) return game::rules::kNoCell;
    std::vector<int32_t> removing;
    ValueBoard scratch;
    for (const int32_t cell : cells) {
        if (board.TapRemoves(cell, &scratch)) removing.push_back(cell);
    }
    const std::vector<int32_t>& choice = removing.empty() ? cells : removing;
    return choice[Pick(rng, choice.size())];
}

}  // namespace

std::vector<ValueBoard> PlayGreedy(const ValueBoard& start, uint64_t seed) {
    return PlayModel(PlayerModel::kGreedy, start, seed);
}

namespace {

uint64_t GameSeed(const GreedyOptions& options, int32_t game) {
    // The game number is mixed before the XOR; with the plain number, seed 0 game 1 and seed 1
    // game 0 would be the same game.
    return MixSeed(options.seed ^ MixSeed(static_cast<uint64_t>(game)));
}

}  // namespace

std::vector<int32_t> GreedyTapsToWin(const ValueBoard& start, const GreedyOptions& options) {
    std::vector<int32_t> taps;
    taps.reserve(static_cast<size_t>(std::max(0, options.games)));
    for (int32_t game = 0; game < options.games; ++game) {
        const std::vector<ValueBoard> path = PlayGreedy(start, GameSeed(options, game));
        // The path includes the start, so 8 positions are 7 taps.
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
        // Later games count towards the win rate only, which spares their searches.
        if (game >= options.deadEndGames) continue;
        ++m.examinedGames;
        const auto count = static_cast<int64_t>(path.size());
        m.positions += count;
        if (won) continue;
        // path[lo] can be won (the start: a shipped level is solvable), path[hi] cannot (the
        // moves ran out); halve until they meet.
        size_t lo = 0;
        size_t hi = path.size() - 1;
        // A start that is already lost makes every position of the game a dead end, and the
        // halving below needs a start that can be won.
        if (!CanStillWin(path[lo], options.limits, &m.undecided)) {
            m.deadEnds += count;
            continue;
        }
        // With 9 positions, of which 6, 7 and 8 are dead, the middles are 4 (alive), 6 (dead) and
        // 5 (alive). That leaves hi at 6, the first dead one, and 9 - 6 = 3 dead ends.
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

namespace levels {

namespace {

using game::rules::kNoCell;

constexpr int32_t kLost = 1 << 28;

// A tap with its board after it.
struct Option {
    int32_t cell = kNoCell;
    ValueBoard next;
};

// The taps that change the board, each with the board it leaves.
std::vector<Option> ChangingTaps(const ValueBoard& board) {
    std::vector<int32_t> cells;
    board.TapCells(&cells);
    std::vector<Option> out;
    for (const int32_t cell : cells) {
        ValueBoard next = Apply(board, cell);
        if (!next.SamePosition(board)) out.push_back({cell, std::move(next)});
    }
    return out;
}

int32_t Removed(const ValueBoard& before, const ValueBoard& after) {
    return before.remainBlocks() - after.remainBlocks();
}

// A random one of `cells`; `kNoCell` when empty.
int32_t Any(const std::vector<int32_t>& cells, std::mt19937_64& rng) {
    return cells.empty() ? kNoCell : cells[Pick(rng, cells.size())];
}

// Of `options`, a random one of those with the best (lowest) score; `kNoCell` when empty.
template <class Score>
int32_t Best(const std::vector<Option>& options, std::mt19937_64& rng, Score&& score) {
    std::vector<int32_t> best;
    int64_t bestScore = 0;
    for (const Option& o : options) {
        const int64_t s = score(o, best.empty() ? INT64_MAX : bestScore);
        if (best.empty() || s < bestScore) {
            best.assign(1, o.cell);
            bestScore = s;
        } else if (s == bestScore) {
            best.push_back(o.cell);
        }
    }
    return Any(best, rng);
}

int32_t FallBack(const ValueBoard& board, const std::vector<Option>& changing,
                 std::mt19937_64& rng) {
    std::vector<int32_t> cells;
    for (const Option& o : changing) cells.push_back(o.cell);
    if (cells.empty()) board.TapCells(&cells);
    return Any(cells, rng);
}

int32_t CarefulTap(const ValueBoard& board, std::mt19937_64& rng) {
    const std::vector<Option> changing = ChangingTaps(board);
    std::vector<Option> removing;
    for (const Option& o : changing) {
        if (Removed(board, o.next) > 0) removing.push_back(o);
    }
    if (removing.empty()) return FallBack(board, changing, rng);
    // A tap opens the cells where a tap removes a tile after it and did not before it.
    std::vector<bool> removedBefore(static_cast<size_t>(board.grid().CellCount()), false);
    for (const Option& o : removing) removedBefore[static_cast<size_t>(o.cell)] = true;
    std::vector<int32_t> cells;
    ValueBoard scratch;
    return Best(removing, rng, [&](const Option& o, int64_t) {
        // Judged on the board as it stands, whatever the moves left.
        ValueBoard after = o.next;
        after.SetMoves(std::max(after.moves(), 1));
        after.TapCells(&cells);
        int64_t opens = 0;
        for (const int32_t cell : cells) {
            if (!removedBefore[static_cast<size_t>(cell)] && after.TapRemoves(cell, &scratch))
                ++opens;
        }
        return -opens;
    });
}

// Taps spent plus the taps still needed at least, or `kLost` when that bound already shows the
// moves left cannot clear the board.
int32_t Standing(const ValueBoard& board, int32_t spent) {
    if (board.Won()) return spent;
    // The planner counts what a person can see, not what the solver's bound proves.
    const int32_t left = game::rules::SearchBounds::CountableTaps(board);
    return left > board.moves() ? kLost : spent + left;
}

int32_t PlannerTap(const ValueBoard& board, std::mt19937_64& rng) {
    const std::vector<Option> changing = ChangingTaps(board);
    const int32_t cell = Best(changing, rng, [](const Option& o, int64_t bestSoFar) -> int64_t {
        const int32_t first = Standing(o.next, 1);
        if (first == kLost || o.next.Won()) return first;
        // The bound drops by at most one a tap, so no second tap stands better than the first
        // one does: a first tap already worse than the best is not looked into.
        if (first > bestSoFar) return first;
        int32_t best = kLost;
        for (const Option& second : ChangingTaps(o.next)) {
            best = std::min(best, Standing(second.next, 2));
            if (best <= first) break;
        }
        return best;
    });
    return cell != kNoCell ? cell : FallBack(board, changing, rng);
}

int32_t RecipeTap(const ValueBoard& board, std::mt19937_64& rng) {
    const std::vector<bool> reach = SawReach(board);
    const std::vector<Option> changing = ChangingTaps(board);
    std::vector<int32_t> leaving;
    std::vector<int32_t> leavingInReach;
    std::vector<Option> turns;
    for (const Option& o : changing) {
        if (board.RotatorAt(o.cell) >= 0) {
            turns.push_back(o);
        } else if (Removed(board, o.next) > 0) {
            (reach[static_cast<size_t>(o.cell)] ? leavingInReach : leaving).push_back(o.cell);
        }
    }
    if (!leaving.empty()) return Any(leaving, rng);
    // Of the turns, one that cuts the most.
    if (!turns.empty()) {
        return Best(turns, rng, [&](const Option& o, int64_t) { return -Removed(board, o.next); });
    }
    if (!leavingInReach.empty()) return Any(leavingInReach, rng);
    return FallBack(board, changing, rng);
}

uint64_t ModelSeed(const ModelOptions& options, PlayerModel model, int32_t game) {
    return MixSeed(options.seed ^ MixSeed(0x5EED0000ull + static_cast<uint64_t>(model)) ^
                   MixSeed(static_cast<uint64_t>(game)));
}

}  // namespace

const char* ModelName(PlayerModel model) {
    switch (model) {
        case PlayerModel::kGreedy:
            return "greedy";
        case PlayerModel::kCareful:
            return "careful";
        case PlayerModel::kPlanner:
            return "planner";
        case PlayerModel::kRecipe:
            return "recipe";
    }
    return "?";
}

std::vector<bool> SawReach(const ValueBoard& board) {
    std::vector<bool> reach(static_cast<size_t>(board.grid().CellCount()), false);
    for (int32_t r = 0; r < board.RotatorCount(); ++r) {
        ValueBoard turned = board;
        // Enough moves for the turns whatever the budget left.
        turned.SetMoves(4);
        const int32_t cell = board.Rotator(r).cell;
        for (int32_t turn = 0; turn < 4; ++turn) {
            for (const ValueBoard::PieceAt& saw : turned.Saws()) {
                if (saw.carrier == cell) reach[static_cast<size_t>(saw.cell)] = true;
            }
            if (!turned.Tap(cell).changed) break;
        }
    }
    return reach;
}

int32_t ModelTap(PlayerModel model, const ValueBoard& board, std::mt19937_64& rng) {
    switch (model) {
        case PlayerModel::kGreedy:
            return GreedyTap(board, rng);
        case PlayerModel::kCareful:
            return CarefulTap(board, rng);
        case PlayerModel::kPlanner:
            return PlannerTap(board, rng);
        case PlayerModel::kRecipe:
            return RecipeTap(board, rng);
    }
    return kNoCell;
}

std::vector<ValueBoard> PlayModel(PlayerModel model, const ValueBoard& start, uint64_t seed) {
    std::mt19937_64 rng(seed);
    std::vector<ValueBoard> path{start};
    while (!path.back().Over()) {
        const int32_t cell = ModelTap(model, path.back(), rng);
        if (cell == kNoCell) break;
        path.push_back(Apply(path.back(), cell));
    }
    return path;
}

ModelMeasures MeasureModel(PlayerModel model, const ValueBoard& start,
                           const ModelOptions& options) {
    ModelMeasures m;
    m.games = options.games;
    for (int32_t game = 0; game < options.games; ++game) {
        const std::vector<ValueBoard> path =
            PlayModel(model, start, ModelSeed(options, model, game));
        if (path.back().Won()) {
            ++m.wins;
            continue;
        }
        if (m.fatalGames >= options.fatalGames || path.size() < 2) continue;
        // The start can be won (a shipped level is solvable) and the end cannot; halve until
        // the last position that can meets the first that cannot.
        size_t lo = 0;
        size_t hi = path.size() - 1;
        if (!CanStillWin(path[lo], options.limits, &m.undecided)) continue;
        while (hi - lo > 1) {
            const size_t mid = lo + (hi - lo) / 2;
            (CanStillWin(path[mid], options.limits, &m.undecided) ? lo : hi) = mid;
        }
        ++m.fatalGames;
        m.fatalStepSum += static_cast<int64_t>(hi);
        m.afterFatalSum += static_cast<int64_t>(path.size() - 1 - hi);
    }
    return m;
}

}  // namespace levels
