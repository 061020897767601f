#pragma once

#include <cstdint>

#include "game/configs/LevelData.h"

namespace game::rules {

/// What a level is for in the pacing of the set.
enum class LevelRole : uint8_t {
    kTeaching,  // levels 1-20, made by hand
    kNormal,
    kSpike,     // a hard one: the planner needs 8-15 attempts
    kBreather,  // right after a spike: small, one rotator at most, two spare moves
};

LevelRole RoleOf(int32_t levelNumber);
const char* RoleName(LevelRole role);

/// The moves over the optimum where a slip is easy: one for each rotator whose saw is some
/// tile's way out, and one for every two tiles beside a saw that can be tapped away.
int32_t SlipMoves(const game::LevelData& level);

/// The spare moves (budget over optimum) a level of that role gets, given `SlipMoves`: a normal
/// level that many and at least one, a breather two, a spike none.
int32_t SpareMovesFor(LevelRole role, int32_t slipMoves);

/// What level n should be like. Before level 21 the boards are small and the greedy player
/// wins nearly always. From level 21 on each level is built around one idea, on boards that
/// fill up towards 8 x 9, and it is paced on the planner
/// player: a normal level takes it 1.5 to 3 attempts, every fifth one (ending in 4 or 9) is a spike
/// of 8 to 15, and the level after a spike is a breather.
struct GeneratorTarget {
    LevelRole role = LevelRole::kTeaching;
    int32_t width = 4;
    int32_t height = 5;
    int32_t tiles = 4;
    int32_t saws = 0;  // free saws
    /// Rotators drawn, between these two. From level 21 on each carries a pair of saws on
    /// opposite arms (two pairs, at one and two cells, when `doubleSaws`), and the cells its
    /// first turn brings them to hold tiles: one turn cuts them all.
    int32_t minRotators = 0;
    int32_t maxRotators = 0;
    int32_t sawDistance = 1;
    bool doubleSaws = false;
    /// Chance that a tile waiting for a saw could also be tapped away (a move the saw would
    /// have saved); otherwise it faces the rotator and can only wait.
    double tappableWaiting = 0.5;
    /// The greedy player's win rate the level aims at.
    double greedyWinRate = 1.0;
    /// Fewest taps the level should take: below it a candidate is judged the further from the
    /// target the more taps it lacks.
    int32_t minOptimum = 0;
    /// Moves over the optimum the level may get.
    int32_t minGap = 1;
    int32_t maxGap = 3;
    bool breather = false;
    /// Whether the idea's rotator may carry a tile beside its saw (see `PlaceMotif`).
    bool riders = false;
};

GeneratorTarget TargetFor(int32_t levelNumber);

GeneratorTarget TargetFor(int32_t levelNumber);

}  // namespace game::rules
