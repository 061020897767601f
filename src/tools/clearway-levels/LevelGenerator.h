#pragma once

#include <cstdint>
#include <random>
#include <set>
#include <string>

#include "LevelStats.h"
#include "game/configs/LevelData.h"

namespace levels {

/// What level n should be like. Everything rises with n: the board from 4 x 5 towards 9 x 11
/// (the board zone holds 10 x 11 cells of 100 units), more tiles, saws from level 5, rotators
/// from level 8 and more of them, a longer shortest solution, more first taps that lose, and a
/// margin of moves over the optimum that shrinks from 3 to 1.
struct GeneratorTarget {
    int32_t width = 4;
    int32_t height = 5;
    int32_t tiles = 4;
    int32_t saws = 0;
    int32_t rotators = 0;
    int32_t maxArm = 1;
    int32_t minOptimum = 1;
    int32_t maxOptimum = 8;
    int32_t minLosingFirstTaps = 0;
    int32_t margin = 3;
};

GeneratorTarget TargetFor(int32_t levelNumber);

/// The moves a level gets over its shortest solution: 3 up to level 60, 2 up to 130, then 1.
int32_t MarginFor(int32_t levelNumber);

/// Makes levels by drawing candidate boards for a target and keeping the first one the solver
/// proves fit: cleared within the optimum window, with enough losing first taps, within the
/// state limit (so that verifying it stays quick), and not the same picture as a level seen
/// before, turned or mirrored. Each candidate is drawn from its own seed (the run's seed, the
/// level number and the attempt), so a run is repeatable; after every `relaxAfter` rejected
/// attempts the target asks one losing first tap and one tap of optimum less.
class LevelGenerator {
public:
    struct Options {
        uint64_t seed = 1;
        size_t maxStates = 20000;
        int32_t relaxAfter = 250;
        int32_t maxAttempts = 4000;
        /// Candidates judged at once; the first fit one in attempt order is taken, so the
        /// outcome does not depend on this.
        int32_t threads = 8;
    };

    struct Outcome {
        bool ok = false;
        game::LevelData level;
        LevelStats stats;
        int32_t attempts = 0;
    };

    explicit LevelGenerator(const Options& options) : options_(options) {}

    /// A board that generated levels must not repeat.
    void Remember(const game::LevelData& level);

    /// Level `levelNumber`, with its solution and moves filled in; remembered when made.
    Outcome Generate(int32_t levelNumber);

    /// The board drawn for `target` from `rng` (no solution, no moves); exposed for tests.
    static game::LevelData Draw(std::mt19937_64& rng, const GeneratorTarget& target);

private:
    struct Judged {
        bool fit = false;
        game::LevelData level;
        LevelStats stats;
        std::string key;
    };
    // Draws and judges candidate `attempt` of level `levelNumber` (duplicates aside).
    Judged Judge(int32_t levelNumber, int32_t attempt) const;

    Options options_;
    std::set<std::string> seen_;
};

}  // namespace levels
