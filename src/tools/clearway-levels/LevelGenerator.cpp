#include "LevelGenerator.h"

#include <algorithm>
#include <cmath>
#include <thread>
#include <utility>
#include <vector>

#include "LevelChecks.h"
#include "LevelSymmetry.h"
#include "game/rules/Direction.h"
#include "game/rules/Grid.h"

namespace levels {

namespace {

using game::rules::Grid;
using game::rules::kNoCell;

// How far along the level list n is: 0 for level 1, 1 for level 200 and beyond.
double Progress(int32_t n) {
    return std::clamp((n - 1) / 199.0, 0.0, 1.0);
}

int32_t Round(double v) {
    return static_cast<int32_t>(std::lround(v));
}

uint64_t Mix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

int32_t Uniform(std::mt19937_64& rng, int32_t lo, int32_t hi) {  // lo .. hi inclusive
    return lo + static_cast<int32_t>(rng() % static_cast<uint64_t>(hi - lo + 1));
}

bool Chance(std::mt19937_64& rng, double p) {
    return static_cast<double>(rng() % 1000000) < p * 1000000.0;
}

enum class Slot : uint8_t { kFree, kHub, kArm, kTile, kSaw };

struct Board {
    Grid grid;
    std::vector<Slot> slots;
    std::vector<int32_t> direction;  // of the tile in a cell
};

// Two free tiles facing each other on one line with only empty cells between lock each other
// for good; such a draw is not worth solving.
bool FacesATileFacingBack(const Board& b, int32_t cell, int32_t d) {
    for (int32_t k = 1;; ++k) {
        const int32_t next = b.grid.CellAt(cell, d, k);
        if (next == kNoCell) return false;
        const Slot s = b.slots[static_cast<size_t>(next)];
        if (s == Slot::kFree || s == Slot::kArm) continue;
        if (s != Slot::kTile) return false;
        return b.direction[static_cast<size_t>(next)] == (d + 2) % 4;
    }
}

int32_t TileDirection(std::mt19937_64& rng, const Board& b, int32_t cell) {
    int32_t d = Uniform(rng, 0, 3);
    for (int tries = 0; tries < 4 && FacesATileFacingBack(b, cell, d); ++tries) d = (d + 1) % 4;
    return d;
}

}  // namespace

GeneratorTarget TargetFor(int32_t n) {
    const double t = Progress(n);
    GeneratorTarget target;
    target.width = 4 + Round(5.0 * t);
    target.height = 5 + Round(6.0 * t);
    target.tiles = 4 + Round(11.0 * t);
    target.saws = n < 5 ? 0 : 1 + Round(2.0 * t);
    target.rotators = n < 8 ? 0 : 1 + (t > 0.3 ? 1 : 0) + (t > 0.65 ? 1 : 0);
    target.maxArm = 1 + (t > 0.4 ? 1 : 0);
    target.minOptimum = 6 + Round(7.0 * t);
    target.maxOptimum = target.minOptimum + 4;
    target.minLosingFirstTaps = Round(3.0 * t);
    target.margin = MarginFor(n);
    return target;
}

int32_t MarginFor(int32_t n) {
    return n <= 60 ? 3 : n <= 130 ? 2 : 1;
}

game::LevelData LevelGenerator::Draw(std::mt19937_64& rng, const GeneratorTarget& target) {
    Board b;
    b.grid = Grid{target.width, target.height};
    const auto cells = static_cast<size_t>(b.grid.CellCount());
    b.slots.assign(cells, Slot::kFree);
    b.direction.assign(cells, 0);
    game::LevelData level;
    level.sizeWidth = target.width;
    level.sizeHeight = target.height;
    int32_t tilesLeft = target.tiles;
    int32_t sawsLeft = target.saws;

    const auto place = [&](int32_t cell, Slot what) {
        b.slots[static_cast<size_t>(cell)] = what;
        const int32_t x = b.grid.PosX(cell);
        const int32_t y = b.grid.PosY(cell);
        if (what == Slot::kTile) {
            b.direction[static_cast<size_t>(cell)] = TileDirection(rng, b, cell);
            level.tiles.push_back({x, y, b.direction[static_cast<size_t>(cell)]});
            --tilesLeft;
        } else if (what == Slot::kSaw) {
            level.saws.push_back({x, y});
            --sawsLeft;
        }
    };

    // Rotators first, inside the border, each with one to four arms over cells no other arm
    // or hub takes, and something on at least one of them.
    for (int32_t r = 0; r < target.rotators; ++r) {
        for (int tries = 0; tries < 40; ++tries) {
            const int32_t x = Uniform(rng, 1, std::max(1, target.width - 2));
            const int32_t y = Uniform(rng, 1, std::max(1, target.height - 2));
            const int32_t hub = b.grid.IndexOrNone({x, y});
            if (hub == kNoCell || b.slots[static_cast<size_t>(hub)] != Slot::kFree) continue;
            std::vector<int32_t> directions{0, 1, 2, 3};
            std::shuffle(directions.begin(), directions.end(), rng);
            directions.resize(static_cast<size_t>(Uniform(rng, 1, 4)));
            game::RotatorComponent rotator{x, y, {}, 0};
            std::vector<int32_t> armCells;
            for (const int32_t d : directions) {
                int32_t len = 0;
                const int32_t want = Uniform(rng, 1, target.maxArm);
                while (len < want) {
                    const int32_t c = b.grid.CellAt(hub, d, len + 1);
                    if (c == kNoCell || b.slots[static_cast<size_t>(c)] != Slot::kFree) break;
                    ++len;
                }
                if (len == 0) continue;
                rotator.hands.push_back(d);
                rotator.hands.push_back(len);
                for (int32_t k = 1; k <= len; ++k) armCells.push_back(b.grid.CellAt(hub, d, k));
            }
            if (armCells.empty()) continue;
            b.slots[static_cast<size_t>(hub)] = Slot::kHub;
            for (const int32_t c : armCells) b.slots[static_cast<size_t>(c)] = Slot::kArm;
            bool carries = false;
            for (const int32_t c : armCells) {
                if (tilesLeft > 1 && Chance(rng, 0.55)) {
                    place(c, Slot::kTile);
                    carries = true;
                } else if (sawsLeft > 0 && Chance(rng, 0.25)) {
                    place(c, Slot::kSaw);
                    carries = true;
                }
            }
            if (!carries && tilesLeft > 1) place(armCells.front(), Slot::kTile);
            level.rotators.push_back(std::move(rotator));
            break;
        }
    }

    // The other saws and tiles on free cells.
    std::vector<int32_t> freeCells;
    for (int32_t c = 0; c < b.grid.CellCount(); ++c) {
        if (b.slots[static_cast<size_t>(c)] == Slot::kFree) freeCells.push_back(c);
    }
    std::shuffle(freeCells.begin(), freeCells.end(), rng);
    size_t next = 0;
    while (sawsLeft > 0 && next < freeCells.size()) place(freeCells[next++], Slot::kSaw);
    while (tilesLeft > 0 && next < freeCells.size()) place(freeCells[next++], Slot::kTile);
    return level;
}

void LevelGenerator::Remember(const game::LevelData& level) {
    seen_.insert(CanonicalBoardKey(level));
}

LevelGenerator::Judged LevelGenerator::Judge(int32_t levelNumber, int32_t attempt) const {
    Judged judged;
    GeneratorTarget target = TargetFor(levelNumber);
    const int32_t relaxed = attempt / options_.relaxAfter;
    target.minLosingFirstTaps = std::max(0, target.minLosingFirstTaps - relaxed);
    target.minOptimum = std::max(1, target.minOptimum - relaxed);

    std::mt19937_64 rng(Mix(options_.seed ^ Mix(static_cast<uint64_t>(levelNumber) << 20 ^
                                                static_cast<uint64_t>(attempt))));
    game::LevelData level = Draw(rng, target);
    level.moves = target.maxOptimum;
    if (!LevelProblems(level).empty()) return judged;
    game::rules::LevelSolver::Limits limits;
    limits.maxStates = options_.maxStates;
    LevelStats stats = AnalyzeLevel(level, limits, false);
    if (stats.optimum < target.minOptimum) return judged;
    level.moves = stats.optimum + target.margin;
    stats = AnalyzeLevel(level, limits, true);
    if (stats.optimum < 0 || stats.losingFirstTaps < target.minLosingFirstTaps) return judged;

    const game::rules::Grid grid{level.sizeWidth, level.sizeHeight};
    for (const int32_t cell : stats.solution) {
        level.solution.push_back({grid.PosX(cell), grid.PosY(cell)});
    }
    judged.fit = true;
    judged.key = CanonicalBoardKey(level);
    judged.level = std::move(level);
    judged.stats = std::move(stats);
    return judged;
}

LevelGenerator::Outcome LevelGenerator::Generate(int32_t levelNumber) {
    Outcome outcome;
    const int32_t batch = std::max(1, options_.threads);
    for (int32_t first = 0; first < options_.maxAttempts; first += batch) {
        const int32_t count = std::min(batch, options_.maxAttempts - first);
        std::vector<Judged> judged(static_cast<size_t>(count));
        std::vector<std::thread> workers;
        for (int32_t i = 1; i < count; ++i) {
            workers.emplace_back(
                [&, i] { judged[static_cast<size_t>(i)] = Judge(levelNumber, first + i); });
        }
        judged[0] = Judge(levelNumber, first);
        for (std::thread& worker : workers) worker.join();
        for (int32_t i = 0; i < count; ++i) {
            Judged& j = judged[static_cast<size_t>(i)];
            if (!j.fit || seen_.count(j.key)) continue;
            seen_.insert(j.key);
            outcome.ok = true;
            outcome.attempts = first + i + 1;
            outcome.level = std::move(j.level);
            outcome.stats = std::move(j.stats);
            return outcome;
        }
    }
    outcome.attempts = options_.maxAttempts;
    return outcome;
}

}  // namespace levels
