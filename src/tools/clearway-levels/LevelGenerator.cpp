#include "LevelGenerator.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "LevelChecks.h"
#include "LevelSymmetry.h"
#include "ParallelFor.h"
#include "PlayerModels.h"
#include "game/rules/Direction.h"
#include "game/rules/Grid.h"
#include "game/rules/TileScan.h"
#include "game/rules/ValueBoard.h"

namespace levels {

namespace {

using game::rules::FindNearestCell;
using game::rules::Grid;
using game::rules::kNoCell;
using game::rules::LevelSolver;
using game::rules::SlideOutcome;
using game::rules::ValueBoard;

int32_t Round(double v) {
    return static_cast<int32_t>(std::lround(v));
}

int32_t Uniform(std::mt19937_64& rng, int32_t lo, int32_t hi) {  // lo .. hi inclusive
    return lo + static_cast<int32_t>(rng() % static_cast<uint64_t>(hi - lo + 1));
}

bool Chance(std::mt19937_64& rng, double p) {
    return static_cast<double>(rng() % 1000000) < p * 1000000.0;
}

template <class T>
void Shuffle(std::vector<T>& items, std::mt19937_64& rng) {
    // Fisher-Yates with our own draw, so that the order is the same on every standard library.
    for (size_t i = items.size(); i > 1; --i) {
        std::swap(items[i - 1], items[static_cast<size_t>(rng() % i)]);
    }
}

// A board while it is drawn: the record so far, and the value board it makes, which says what
// stands where and how a tile's slide would end. Cells are also kept back (reserved) for the
// rotators' arms and the tiles that wait for their saws.
class Sketch {
public:
    explicit Sketch(const GeneratorTarget& target)
        : grid_{target.width, target.height},
          reserved_(static_cast<size_t>(grid_.CellCount()), false) {
        level_.sizeWidth = target.width;
        level_.sizeHeight = target.height;
    }

    const Grid& grid() const { return grid_; }
    const game::LevelData& level() const { return level_; }
    game::LevelData Take() { return std::move(level_); }

    /// Holds no piece and is not kept back.
    bool Open(int32_t cell) const {
        if (cell == kNoCell || reserved_[static_cast<size_t>(cell)]) return false;
        const ValueBoard& b = Board();
        return !b.HasTile(cell) && !b.HasSaw(cell) && !b.HasRotator(cell);
    }
    void Reserve(int32_t cell) { reserved_[static_cast<size_t>(cell)] = true; }

    /// Nothing stops a tile leaving `cell` in direction `d`: tapped now it would fly off the
    /// board or into a saw, which clears it just as well.
    bool ClearRay(int32_t cell, int32_t d) const {
        const SlideOutcome outcome = FindNearestCell(grid_, cell, d, Board()).outcome;
        return outcome == SlideOutcome::kOffBoard || outcome == SlideOutcome::kSawCut;
    }

    void PutTile(int32_t cell, int32_t d) {
        level_.tiles.push_back({grid_.PosX(cell), grid_.PosY(cell), d});
        stale_ = true;
    }
    void PutSaw(int32_t cell) {
        level_.saws.push_back({grid_.PosX(cell), grid_.PosY(cell)});
        stale_ = true;
    }
    void PutRotator(game::RotatorComponent rotator) {
        level_.rotators.push_back(std::move(rotator));
        stale_ = true;
    }

private:
    // Built again after each piece placed, not after each cell looked at.
    const ValueBoard& Board() const {
        if (stale_) {
            board_ = ValueBoard::FromLevel(level_);
            stale_ = false;
        }
        return board_;
    }

    Grid grid_;
    game::LevelData level_;
    std::vector<bool> reserved_;
    mutable ValueBoard board_;
    mutable bool stale_ = true;
};

// A cell beside a rotator where a tile waits for the saw the rotator's first turn brings.
struct Waiting {
    int32_t cell = kNoCell;
    int32_t towardHub = 0;
};

// Rotators with saws on two opposite arms; the two cells their first quarter turn brings each
// saw to wait with tiles. The cells between hub and saws stay empty, so nothing else can come to
// stand where only a saw would reach it.
std::vector<Waiting> PlaceRotators(Sketch& sketch, std::mt19937_64& rng,
                                   const GeneratorTarget& target) {
    const Grid& grid = sketch.grid();
    const int32_t rotators =
        Uniform(rng, target.minRotators, std::max(target.minRotators, target.maxRotators));
    const int32_t k = target.sawDistance;
    std::vector<Waiting> waiting;
    for (int32_t r = 0; r < rotators; ++r) {
        for (int tries = 0; tries < 60; ++tries) {
            if (target.width < 2 * k + 1 || target.height < 2 * k + 1) break;
            const int32_t x = Uniform(rng, k, target.width - 1 - k);
            const int32_t y = Uniform(rng, k, target.height - 1 - k);
            const int32_t hub = grid.CellIndex(x, y);
            const int32_t axis = Uniform(rng, 0, 1);  // saws up and down, or left and right
            const int32_t a = axis;                   // 0 up or 1 left
            const int32_t c = (a + 2) % 4;
            const int32_t p = (a + 1) % 4;  // the waiting sides
            const int32_t q = (a + 3) % 4;
            bool fits = sketch.Open(hub);
            for (int32_t j = 1; j <= k && fits; ++j) {
                for (const int32_t d : {a, c, p, q}) {
                    fits = fits && sketch.Open(grid.CellAt(hub, d, j));
                }
            }
            if (!fits) continue;
            sketch.Reserve(hub);
            for (const int32_t d : {a, c}) {
                for (int32_t j = 1; j <= k; ++j) {
                    const int32_t cell = grid.CellAt(hub, d, j);
                    sketch.Reserve(cell);
                    if (j == k || target.doubleSaws) sketch.PutSaw(cell);
                }
            }
            for (const int32_t d : {p, q}) {
                for (int32_t j = 1; j <= k; ++j) {
                    const int32_t cell = grid.CellAt(hub, d, j);
                    sketch.Reserve(cell);
                    if (j == k || target.doubleSaws) waiting.push_back({cell, (d + 2) % 4});
                }
            }
            sketch.PutRotator({x, y, {a, k, c, k}, 0});
            break;
        }
    }
    return waiting;
}

// The cells around each hub at the saws' distances are where saws go: no other tile there.
void ReserveSawPaths(Sketch& sketch, int32_t sawDistance) {
    const Grid& grid = sketch.grid();
    for (const game::RotatorComponent& r : sketch.level().rotators) {
        const int32_t hub = grid.CellIndex(r.posX, r.posY);
        for (int32_t d = 0; d < 4; ++d) {
            for (int32_t j = 1; j <= sawDistance; ++j) {
                const int32_t cell = grid.CellAt(hub, d, j);
                if (cell != kNoCell) sketch.Reserve(cell);
            }
        }
    }
}

// Each waiting tile faces its hub, or now and then a way out, so that it could also be tapped
// away (a move the saw would have saved).
void PlaceWaitingTiles(Sketch& sketch, std::mt19937_64& rng, const GeneratorTarget& target,
                       const std::vector<Waiting>& waiting) {
    for (const Waiting& w : waiting) {
        int32_t d = w.towardHub;
        if (Chance(rng, target.tappableWaiting)) {
            std::vector<int32_t> directions{0, 1, 2, 3};
            Shuffle(directions, rng);
            for (const int32_t e : directions) {
                if (e != w.towardHub && sketch.ClearRay(w.cell, e)) {
                    d = e;
                    break;
                }
            }
        }
        sketch.PutTile(w.cell, d);
    }
}

void PlaceFreeSaws(Sketch& sketch, std::mt19937_64& rng, const GeneratorTarget& target) {
    std::vector<int32_t> freeCells;
    for (int32_t c = 0; c < sketch.grid().CellCount(); ++c) {
        if (sketch.Open(c)) freeCells.push_back(c);
    }
    Shuffle(freeCells, rng);
    for (int32_t s = 0; s < target.saws && !freeCells.empty(); ++s) {
        sketch.PutSaw(freeCells.back());
        freeCells.pop_back();
    }
}

// The other tiles, each placed so that it could leave the board were it the first to go: played
// backwards, every tile has a way out. Many go on the way out of a tile already there, so tiles
// wait for each other in chains.
void PlaceChainedTiles(Sketch& sketch, std::mt19937_64& rng, const GeneratorTarget& target) {
    const Grid& grid = sketch.grid();
    const auto cells = static_cast<uint64_t>(grid.CellCount());
    const std::vector<game::TileComponent>& tiles = sketch.level().tiles;
    auto tilesLeft = target.tiles - static_cast<int32_t>(tiles.size());
    for (int tries = 0; tilesLeft > 0 && tries < 60 * target.tiles; ++tries) {
        int32_t cell = kNoCell;
        if (!tiles.empty() && Chance(rng, 0.6)) {
            const game::TileComponent& t = tiles[static_cast<size_t>(rng() % tiles.size())];
            const int32_t from = grid.CellIndex(t.posX, t.posY);
            const int32_t ahead = grid.CellsAhead(from, t.tileValue);
            if (ahead == 0) continue;
            cell = grid.CellAt(from, t.tileValue, Uniform(rng, 1, ahead));
        } else {
            cell = static_cast<int32_t>(rng() % cells);
        }
        if (!sketch.Open(cell)) continue;
        std::vector<int32_t> directions{0, 1, 2, 3};
        Shuffle(directions, rng);
        for (const int32_t d : directions) {
            if (sketch.ClearRay(cell, d)) {
                sketch.PutTile(cell, d);
                --tilesLeft;
                break;
            }
        }
    }
}

}  // namespace

GeneratorTarget TargetFor(int32_t n) {
    GeneratorTarget target;
    if (n <= 20) {
        // The teaching levels: small, one rotator from level 8, generous budgets.
        const double t = std::clamp((n - 1) / 19.0, 0.0, 1.0);
        target.width = 4 + Round(2.0 * t);
        target.height = 5 + Round(1.0 * t);
        target.tiles = 3 + Round(3.0 * t);
        target.saws = n < 5 ? 0 : 1;
        target.minRotators = target.maxRotators = n < 8 ? 0 : 1;
        target.tappableWaiting = 1.0;
        target.greedyWinRate = 1.0;
        target.minGap = 3;
        target.maxGap = 3;
        return target;
    }
    const double t = std::clamp((n - 21) / 179.0, 0.0, 1.0);
    target.breather = n % 10 == 5;
    target.width = 6 + Round(3.0 * t);
    target.height = 7 + Round(4.0 * t);
    target.doubleSaws = t > 0.55;
    // A pair of saws more on each rotator clears two tiles more a turn: more tiles keep the
    // optimum rising.
    target.tiles = Round(12.0 + 28.0 * t) + (target.doubleSaws ? 4 : 0);
    target.saws = Round(2.0 * t);
    target.minRotators = 1 + Round(1.5 * t);
    target.maxRotators = 1 + Round(3.0 * t);
    target.sawDistance = t > 0.3 ? 2 : 1;
    target.tappableWaiting = 0.5 + 0.3 * t;
    // Falls from 85 % towards 1 %: under 30 % by level 100 and under 10 % by level 150, a
    // little less every level.
    double rate = 0.005 + 0.845 * std::exp(-(n - 21) / 36.0);
    target.minGap = 0;
    target.maxGap = 2;
    // The optimum climbs with the curve; rotators that cut several tiles a turn would otherwise
    // let it lag behind the tile count.
    target.minOptimum = n > 150 ? 31 + Round(8.0 * (n - 151) / 49.0) : Round(10.0 + 24.0 * t);
    if (n > 150) target.tiles += 3;
    // More would crowd a 9 x 11 board past what a player can read at a glance.
    target.tiles = std::min(target.tiles, 45);
    if (target.breather) {
        rate = std::min(rate * 1.5 + 0.04, n >= 150 ? 0.09 : n >= 100 ? 0.27 : 0.95);
        // Late breathers are easier to read, not shorter: they still take 25 taps or more.
        const bool late = n > 130;
        target.tiles = Round(target.tiles * (late ? 0.9 : 0.75));
        target.minOptimum =
            late ? std::max(25, target.minOptimum - 5) : Round(target.minOptimum * 0.75);
        target.width = std::max(6, target.width - 1);
        target.minGap = 1;
    }
    target.greedyWinRate = rate;
    return target;
}

game::LevelData LevelGenerator::Draw(std::mt19937_64& rng, const GeneratorTarget& target) {
    Sketch sketch(target);
    const std::vector<Waiting> waiting = PlaceRotators(sketch, rng, target);
    ReserveSawPaths(sketch, target.sawDistance);
    PlaceWaitingTiles(sketch, rng, target, waiting);
    PlaceFreeSaws(sketch, rng, target);
    PlaceChainedTiles(sketch, rng, target);
    return sketch.Take();
}

void LevelGenerator::Remember(const game::LevelData& level) {
    seen_.insert(CanonicalBoardKey(level));
}

LevelGenerator::Judged LevelGenerator::Judge(int32_t levelNumber, int32_t attempt) const {
    Judged judged;
    const GeneratorTarget target = TargetFor(levelNumber);
    std::mt19937_64 rng(MixSeed(options_.seed ^ MixSeed(static_cast<uint64_t>(levelNumber) << 20 ^
                                                        static_cast<uint64_t>(attempt))));
    game::LevelData level = Draw(rng, target);
    const auto tiles = static_cast<int32_t>(level.tiles.size());
    level.moves = tiles + 4;
    if (!LevelProblems(level).empty()) return judged;
    // A few greedy games first: a board they never clear with moves to spare is mostly a board
    // nobody can clear, and proving that is the dearest search of all. The shortest of their
    // wins bounds the optimum, which keeps the search short.
    ValueBoard board = ValueBoard::FromLevel(level);
    int32_t bound = 0;
    for (int32_t game = 0; game < 24; ++game) {
        const std::vector<ValueBoard> path = PlayGreedy(
            board, MixSeed(options_.seed ^ MixSeed(static_cast<uint64_t>(levelNumber) << 40 ^
                                                   static_cast<uint64_t>(attempt) << 8 ^
                                                   static_cast<uint64_t>(game))));
        const auto taps = static_cast<int32_t>(path.size()) - 1;
        if (path.back().Won() && (bound == 0 || taps < bound)) bound = taps;
    }
    if (bound == 0) return judged;
    level.moves = bound;
    board = ValueBoard::FromLevel(level);
    LevelSolver::Limits limits;
    limits.maxStates = options_.maxStates;
    const LevelSolver::Result first = LevelSolver::Solve(board, limits);
    if (first.status != LevelSolver::Status::kSolved) return judged;
    const auto optimum = static_cast<int32_t>(first.taps.size());

    // The greedy player under the largest budget allowed; a game won within fewer taps is won
    // under the smaller budgets too, and greedy's choices do not depend on the moves left.
    level.moves = optimum + target.maxGap;
    board = ValueBoard::FromLevel(level);
    std::vector<int32_t> tapsToWin;
    for (int32_t game = 0; game < options_.games; ++game) {
        const uint64_t seed =
            MixSeed(options_.seed ^ MixSeed(static_cast<uint64_t>(levelNumber)) ^
                    MixSeed(static_cast<uint64_t>(attempt) << 32 ^ static_cast<uint64_t>(game)));
        const std::vector<ValueBoard> path = PlayGreedy(board, seed);
        if (path.back().Won()) tapsToWin.push_back(static_cast<int32_t>(path.size()) - 1);
    }
    int32_t gap = target.minGap;
    double miss = 2.0;
    for (int32_t g = target.minGap; g <= target.maxGap; ++g) {
        const auto wins = std::count_if(tapsToWin.begin(), tapsToWin.end(),
                                        [&](int32_t t) { return t <= optimum + g; });
        const double rate = static_cast<double>(wins) / std::max(1, options_.games);
        const double m = std::abs(rate - target.greedyWinRate);
        if (m < miss) {
            miss = m;
            gap = g;
        }
    }
    level.moves = optimum + gap;
    // The proof the shipped level will need: cheap ones are preferred a little.
    const LevelSolver::Result proof = LevelSolver::Solve(ValueBoard::FromLevel(level), limits);
    if (proof.status != LevelSolver::Status::kSolved) return judged;
    judged.penalty = 0.05 * static_cast<double>(proof.statesExplored) /
                         static_cast<double>(std::max<size_t>(1, options_.maxStates)) +
                     0.5 * std::abs(tiles - target.tiles) / std::max(1, target.tiles) +
                     0.25 * std::max(0, target.minOptimum - optimum);
    miss += judged.penalty;
    judged.optimum = optimum;

    const Grid grid{level.sizeWidth, level.sizeHeight};
    for (const int32_t cell : proof.taps) {
        level.solution.push_back({grid.PosX(cell), grid.PosY(cell)});
    }
    judged.fit = true;
    judged.miss = miss;
    judged.key = CanonicalBoardKey(level);
    judged.level = std::move(level);
    return judged;
}

LevelGenerator::Outcome LevelGenerator::Generate(int32_t levelNumber) {
    // Batches of candidates until the best is close enough to the aim, or the last batch: the
    // same batches in the same order on every run.
    constexpr int32_t kBatches = 8;
    // Two points of win rate, or a fifth of the aim when that is finer: late levels aim at a
    // point or two, where two points more would double them.
    const double closeEnough = std::min(0.02, TargetFor(levelNumber).greedyWinRate / 5.0);
    const auto batch = static_cast<size_t>(std::max(1, options_.attempts));
    std::vector<Judged> judged;
    Outcome outcome;
    for (int32_t round = 0; round < kBatches; ++round) {
        outcome = Decide(levelNumber, &judged, judged.size() + batch);
        if (outcome.ok && outcome.miss <= closeEnough) break;
    }
    if (!outcome.ok) return outcome;
    seen_.insert(CanonicalBoardKey(outcome.level));
    LevelSolver::Limits limits;
    limits.maxStates = options_.maxStates;
    GreedyOptions greedy;
    greedy.deadEndGames = 0;
    outcome.stats = AnalyzeLevel(outcome.level, limits, false, &greedy);
    return outcome;
}

LevelGenerator::Outcome LevelGenerator::Decide(int32_t levelNumber, std::vector<Judged>* all,
                                               size_t count) const {
    Outcome outcome;
    std::vector<Judged>& judged = *all;
    const size_t first = judged.size();
    judged.resize(count);
    ParallelFor(first, count, options_.threads,
                [&](size_t i) { judged[i] = Judge(levelNumber, static_cast<int32_t>(i)); });

    std::vector<size_t> screened;
    for (size_t i = 0; i < count; ++i) {
        if (judged[i].fit && !seen_.count(judged[i].key)) screened.push_back(i);
    }
    std::stable_sort(screened.begin(), screened.end(),
                     [&](size_t a, size_t b) { return judged[a].miss < judged[b].miss; });
    // At a win rate of a few points the screen's few games tell candidates apart poorly:
    // more of them go on to be measured.
    const GeneratorTarget target = TargetFor(levelNumber);
    const int32_t finalists =
        std::max(1, options_.finalists) * (target.greedyWinRate < 0.05 ? 3 : 1);
    screened.resize(std::min(screened.size(), static_cast<size_t>(finalists)));

    // The finalists, played with the report's games and seed under the largest budget; the
    // budget that comes closest is theirs.
    std::vector<double> finalMiss(screened.size(), 0.0);
    std::vector<int32_t> finalGap(screened.size(), 0);
    ParallelFor(0, screened.size(), options_.threads, [&](size_t f) {
        const Judged& j = judged[screened[f]];
        game::LevelData level = j.level;
        level.moves = j.optimum + target.maxGap;
        const std::vector<int32_t> taps =
            GreedyTapsToWin(ValueBoard::FromLevel(level), GreedyOptions{});
        double best = 2.0;
        for (int32_t g = target.minGap; g <= target.maxGap; ++g) {
            const auto wins = std::count_if(
                taps.begin(), taps.end(), [&](int32_t t) { return t >= 0 && t <= j.optimum + g; });
            const double rate =
                static_cast<double>(wins) / static_cast<double>(std::max<size_t>(1, taps.size()));
            const double m = std::abs(rate - target.greedyWinRate);
            if (m < best) {
                best = m;
                finalGap[f] = g;
            }
        }
        finalMiss[f] = best + j.penalty;
    });

    const Judged* best = nullptr;
    size_t bestFinalist = 0;
    for (size_t f = 0; f < screened.size(); ++f) {
        const size_t i = screened[f];
        const bool better = !best || finalMiss[f] < finalMiss[bestFinalist] ||
                            (finalMiss[f] == finalMiss[bestFinalist] && i < screened[bestFinalist]);
        if (better) {
            best = &judged[i];
            bestFinalist = f;
            outcome.attempt = static_cast<int32_t>(i) + 1;
        }
    }
    if (!best) return outcome;
    outcome.ok = true;
    outcome.miss = finalMiss[bestFinalist];
    outcome.level = best->level;
    outcome.level.moves = best->optimum + finalGap[bestFinalist];
    return outcome;
}

}  // namespace levels
