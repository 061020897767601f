#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

#include "game/rules/LevelSolver.h"
#include "game/rules/ValueBoard.h"

namespace levels {

/// How a simple player fares on a level. "Greedy" taps, at random, any tap that removes a tile
/// right now; when there is none it taps at random among the tiles and rotators. It is the
/// player who does not stop to look, so a level it wins every time asks for no thought.
struct GreedyMeasures {
    int32_t games = 0;
    int32_t wins = 0;
    /// Games looked at for dead ends (the first `deadEndGames` of them).
    int32_t examinedGames = 0;
    /// Positions those games passed through, the start and the last one included.
    int64_t positions = 0;
    /// Of those, the ones from which the level could no longer be won with the moves left.
    int64_t deadEnds = 0;
    /// Some position could not be decided within the solver's limits (counted as alive, so
    /// the share is then a lower bound).
    bool undecided = false;

    double WinRate() const { return games > 0 ? static_cast<double>(wins) / games : 0.0; }
    double DeadEndShare() const {
        return positions > 0 ? static_cast<double>(deadEnds) / static_cast<double>(positions) : 0.0;
    }
};

struct GreedyOptions {
    int32_t games = 2000;
    uint64_t seed = 1;
    /// Lost games whose positions are judged for dead ends; each costs a few searches.
    int32_t deadEndGames = 100;
    game::rules::LevelSolver::Limits limits;
};

/// One greedy game from `start`, drawn from `seed`: the positions it passes through, in order,
/// the start first. The game ends when the level is won or the moves run out.
std::vector<game::rules::ValueBoard> PlayGreedy(const game::rules::ValueBoard& start,
                                                uint64_t seed);

/// Plays `options.games` greedy games (game i from a seed made of `options.seed` and i) and
/// judges the positions of the first `options.deadEndGames` for dead ends. A won game passed
/// through none; in a lost one the first dead position is found by halving, since every
/// position after a dead one is dead too.
GreedyMeasures MeasureGreedy(const game::rules::ValueBoard& start, const GreedyOptions& options);

/// The taps each of the games `MeasureGreedy` plays took to win, -1 for a lost one. Greedy's
/// choices do not depend on the moves left, so a game won here in t taps is won under any
/// budget of at least t, and lost under a smaller one.
std::vector<int32_t> GreedyTapsToWin(const game::rules::ValueBoard& start,
                                     const GreedyOptions& options);

using game::rules::CanStillWin;

/// A 64-bit mix of `x` (splitmix64's finaliser), for seeds derived from seeds.
uint64_t MixSeed(uint64_t x);

/// The players the report puts on every level besides greedy, each a way a person plays:
/// - careful never spends a tap that does nothing while some tap removes a tile, and of the
///   removing taps prefers the ones that open most: after which most cells where a tap removed
///   nothing now remove a tile;
/// - planner looks two taps ahead and judges where it would stand by the taps spent plus the
///   lower bound a person can count (`SearchBounds::LowerBoundTaps`: a tile no saw can reach
///   needs its own tap, one turn cuts at most one rotator's saws' worth); it never takes a tap
///   after which that bound shows the moves cannot suffice, and breaks ties at random;
/// - recipe follows three rules: never tap a tile a saw can reach, tap only tiles that leave,
///   turn a rotator only when no tile can leave.
enum class PlayerModel : uint8_t { kGreedy, kCareful, kPlanner, kRecipe };

/// The model's name as the report prints it.
const char* ModelName(PlayerModel model);

/// The cell `model` taps on `board` (not over), drawing its random choices from `rng`;
/// `kNoCell` when there is nothing to tap.
int32_t ModelTap(PlayerModel model, const game::rules::ValueBoard& board, std::mt19937_64& rng);

/// One game of `model` from `start`, drawn from `seed`: the positions it passes through, the
/// start first, up to a win or the moves running out.
std::vector<game::rules::ValueBoard> PlayModel(PlayerModel model,
                                               const game::rules::ValueBoard& start, uint64_t seed);

/// Cells a carried saw stands on in some position its rotator can be turned to from `board`,
/// one rotator at a time: where a tile can be cut without being tapped.
std::vector<bool> SawReach(const game::rules::ValueBoard& board);

struct ModelOptions {
    int32_t games = 500;
    uint64_t seed = 1;
    /// Lost games in which the first fatal tap is looked for (the first ones lost).
    int32_t fatalGames = 10;
    game::rules::LevelSolver::Limits limits;
};

/// How a model fares on a level.
struct ModelMeasures {
    int32_t games = 0;
    int32_t wins = 0;
    /// Lost games in which the first fatal tap was looked for.
    int32_t fatalGames = 0;
    /// Summed over them: the tap after which the level could no longer be won (1 for the first
    /// tap), and the taps the game went on after it.
    int64_t fatalStepSum = 0;
    int64_t afterFatalSum = 0;
    /// Some position could not be decided within the limits (counted as alive, so the fatal
    /// tap found may come later than the true one).
    bool undecided = false;

    double WinRate() const { return games > 0 ? static_cast<double>(wins) / games : 0.0; }
    /// Attempts a player like it needs on average, 1 / win rate; 0 when it never wins.
    double ExpectedAttempts() const { return wins > 0 ? 1.0 / WinRate() : 0.0; }
    double FatalStep() const {
        return fatalGames > 0 ? static_cast<double>(fatalStepSum) / fatalGames : 0.0;
    }
    double AfterFatal() const {
        return fatalGames > 0 ? static_cast<double>(afterFatalSum) / fatalGames : 0.0;
    }
};

/// Plays `options.games` games of `model` (game i from a seed made of `options.seed`, the model
/// and i) and finds the first fatal tap of the first `options.fatalGames` lost ones.
ModelMeasures MeasureModel(PlayerModel model, const game::rules::ValueBoard& start,
                           const ModelOptions& options);

}  // namespace levels
