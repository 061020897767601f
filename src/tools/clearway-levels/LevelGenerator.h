#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "LevelIdeas.h"
#include "LevelStats.h"
#include "engine/core/Random.h"
#include "game/configs/LevelData.h"
#include "game/rules/LevelPacing.h"

namespace levels {

/// The largest board a finger can play: the board zone's 1000 x 1100 units inside its margin
/// give each cell of an 8 x 9 board at least 120 units, 44 CSS pixels on a phone 390 pixels
/// wide (the touch-target size). Every shipped level keeps to it.
inline constexpr int32_t kMaxFingerColumns = 8;
inline constexpr int32_t kMaxFingerRows = 9;

using game::rules::GeneratorTarget;
using game::rules::TargetFor;

/// The planner's expected attempts a level of `role` is paced to, as the report checks them: a
/// normal level 1.5 to 3, a spike 8 to 15. False for a role with no such band.
bool PlannerAttemptsBand(LevelRole role, double* low, double* high);

/// The careful player's least win rate on a spike: a win within 200 games.
inline constexpr double kSpikeCarefulWinRate = 1.0 / 200;

/// How far measures lie from the pace `role` asks, as the report checks it: 0 when they meet
/// it; else the planner's attempts outside its band (a planner that never wins counts as 1e9
/// attempts), and 100 more for a spike the careful player wins too seldom.
double PaceShortfall(LevelRole role, const ModelMeasures& careful, const ModelMeasures& planner);

/// What misses that pace, in words ("planner 7.5 attempts, aim 8-15"); empty when it is met.
std::string PaceProblem(LevelRole role, const ModelMeasures& careful, const ModelMeasures& planner);

/// Makes levels by drawing candidate boards for a target and keeping the one that comes
/// closest to it. Every candidate is drawn from its own seed (the run's seed, the level number
/// and the attempt), judged by the solver (its optimum, within a state limit so that verifying
/// stays quick) and screened by a few games; the closest few are then played as the report
/// plays them, and the closest of those wins, the earlier attempt on a tie, so a run is the same
/// byte for byte whatever the number of threads. From level 21 a candidate that meets the pace
/// the report checks (`PaceShortfall`) always beats one that does not; while none does, more
/// batches are drawn, up to a bound, and then the closest is taken and `Outcome::paceProblem`
/// says how it misses. A board the same as one seen before, turned or mirrored, is passed over.
class LevelGenerator {
public:
    struct Options {
        uint64_t seed = 1;
        /// Positions the solver may look at to prove a candidate.
        size_t maxStates = 60000;
        /// Candidates judged in a batch. Before level 21 up to eight batches are drawn while the
        /// best is more than two points from the aim; from 21 on each idea tried gets one to
        /// three, and more while no candidate meets the pace.
        int32_t attempts = 48;
        /// Greedy games played on each candidate to screen it.
        int32_t games = 300;
        /// The closest candidates of the screen, measured again as the report measures them
        /// (its games and seed), which decides.
        int32_t finalists = 6;
        /// Candidates judged at once; the outcome does not depend on it.
        int32_t threads = 6;
        /// From level 21 on: planner games that screen a candidate (the first of the report's),
        /// and the candidates measured in full as the report measures them.
        int32_t screenGames = 100;
        int32_t ideaFinalists = 4;
        /// The games of each model the finalists are measured with: the report's.
        int32_t modelGames = ModelOptions{}.games;
    };

    struct Outcome {
        bool ok = false;
        /// The idea the level is built around; empty before level 21.
        std::string idea;
        game::LevelData level;
        LevelStats stats;
        /// The candidate taken, from 1, and its distance from the target.
        int32_t attempt = 0;
        double miss = 0.0;
        /// How the level misses the pace the report checks, empty when it meets it.
        std::string paceProblem;
        /// Candidates drawn for it, over every idea tried.
        int32_t candidates = 0;
    };

    explicit LevelGenerator(const Options& options) : options_(options) {}

    /// A board that generated levels must not repeat.
    void Remember(const game::LevelData& level);

    /// Level `levelNumber`, with its solution and moves filled in; remembered when made.
    Outcome Generate(int32_t levelNumber);

    /// The idea of the level before the next one generated, which the next must not repeat.
    void SetPreviousIdea(const std::string& idea) { previousIdea_ = idea; }
    /// The idea of a level made before (of the same ten as the next one): every ten levels from
    /// 21 on use at least four ideas.
    void RememberIdea(int32_t levelNumber, const std::string& idea) { ideaOf_[levelNumber] = idea; }

    /// The ideas level `levelNumber` tries, in order: a fresh order of all of them in every ten
    /// levels, drawn from the seed, starting at the level's place in its ten; `previous` is
    /// left out.
    std::vector<LevelIdea> IdeasFor(int32_t levelNumber, const std::string& previous) const;

    /// The board drawn for `target` from `rng` (no solution, no moves); exposed for tests.
    static game::LevelData Draw(engine::Random& rng, const GeneratorTarget& target);
    /// The same, built around `idea` (from level 21 on); a board with no tile when the idea's
    /// motif did not fit.
    static game::LevelData DrawIdea(engine::Random& rng, const GeneratorTarget& target,
                                    LevelIdea idea);

private:
    static constexpr size_t kNone = std::numeric_limits<size_t>::max();

    // A candidate drawn, proved and screened.
    struct Judged {
        bool fit = false;
        double miss = 0.0;  // by the screen, the penalty included
        int32_t optimum = 0;
        double penalty = 0.0;  // the cost of its proof and its distance from the tile count
        game::LevelData level;
        std::string key;
    };
    // A finalist measured as the report measures it.
    struct Measured {
        bool done = false;
        double shortfall = 0.0;  // `PaceShortfall`
        double miss = 0.0;
        int32_t moves = 0;  // its budget (before level 21 the measure chooses it)
        std::string problem;
    };
    // The candidates drawn around one idea (none before level 21), each batch after the last,
    // and the closest measured so far.
    struct Pool {
        std::optional<LevelIdea> idea;
        std::vector<Judged> judged;
        std::vector<Measured> measured;
        size_t best = kNone;
    };

    // Draws candidate `attempt` for the level around `idea` (by the target alone when none),
    // proves it and screens it: from level 21 on the planner player, before it greedy, which
    // also chooses its budget.
    Judged Judge(int32_t levelNumber, std::optional<LevelIdea> idea, int32_t attempt) const;
    Measured Measure(int32_t levelNumber, const Judged& judged) const;
    // Whether `a` comes closer than `b`: the pace met first, then the smaller miss.
    static bool Closer(const Measured& a, const Measured& b);
    // Judges the pool's next batch, measures the closest few of the screen, updates its best.
    void DrawBatch(int32_t levelNumber, Pool* pool) const;
    // `IdeasFor` the level, narrowed to the ideas its ten still lacks when few levels are left.
    std::vector<LevelIdea> IdeasToTry(int32_t levelNumber) const;

    Options options_;
    std::set<std::string> seen_;
    std::string previousIdea_;
    std::map<int32_t, std::string> ideaOf_;
};

}  // namespace levels
