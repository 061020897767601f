#pragma once

#include <cstddef>
#include <cstdint>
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

/// Whether `board` can still be won within its moves; `*undecided` is set when the search gave
/// up (the answer is then true).
bool CanStillWin(const game::rules::ValueBoard& board,
                 const game::rules::LevelSolver::Limits& limits, bool* undecided);

/// A 64-bit mix of `x` (splitmix64's finaliser), for seeds derived from seeds.
uint64_t MixSeed(uint64_t x);

}  // namespace levels
