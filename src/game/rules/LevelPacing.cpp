/*
 * Sets what the generator should aim for at each level number, and how many moves a level gets
 * beyond its optimum. TargetFor follows one ramp up to level 20 and a second that ends at level
 * 200, where RoleOf picks the role that bends the numbers. SlipMoves measures a finished board by
 * trying taps on it, and SpareMovesFor turns such a count and a role into spare moves.
 */
#include "game/rules/LevelPacing.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/rules/Grid.h"
#include "game/rules/TileScan.h"
#include "game/rules/ValueBoard.h"

namespace game::rules {

namespace {

int32_t Round(double v) {
    return static_cast<int32_t>(std::lround(v));
}

}  // namespace

// Counts from the starting position only, and gives 0 for a level the board cannot be built from.
int32_t SlipMoves(const game::LevelData& level) {
    std::string error;
    ValueBoard board = ValueBoard::FromLevel(level, &error);
    if (!error.empty()) return 0;
    board.SetMoves(std::max(board.moves(), 1));
    const Grid& grid = board.grid();
    std::vector<bool> exitRotator(static_cast<size_t>(board.RotatorCount()), false);
    std::vector<bool> besideSaw(static_cast<size_t>(grid.CellCount()), false);
    for (const ValueBoard::PieceAt& saw : board.Saws()) {
        for (int32_t d = 0; d < 4; ++d) {
            const int32_t cell = grid.Neighbor(saw.cell, d);
            if (cell != kNoCell) besideSaw[static_cast<size_t>(cell)] = true;
        }
    }
    int32_t beside = 0;
    for (const ValueBoard::PieceAt& tile : board.Tiles()) {
        if (tile.carrier != kNoCell || board.RotatorAt(tile.cell) >= 0) continue;
        TapDecision decision;
        // Each tap is tried on a fresh copy, so no tile's result depends on the tiles tried before
        // it.
        ValueBoard after = board;
        const TapResult r = after.Tap(tile.cell, nullptr, &decision);
        if (r.removed == 0) continue;
        beside += besideSaw[static_cast<size_t>(tile.cell)] ? 1 : 0;
        if (r.slide == SlideOutcome::kSawCut && decision.scan.sawCell != kNoCell) {
            // A saw that no rotator carries has no carrier cell and marks nothing. The flag is
            // kept per rotator, so several tiles cut by the same one count once.
            const int32_t carrier = board.SawCarrier(decision.scan.sawCell);
            if (carrier != kNoCell)
                exitRotator[static_cast<size_t>(board.RotatorAt(carrier))] = true;
        }
    }
    // Two marked rotators and three removable tiles beside saws give 2 + 3 / 2 = 3, the half being
    // dropped.
    return static_cast<int32_t>(std::count(exitRotator.begin(), exitRotator.end(), true)) +
           beside / 2;
}

// After level 20 the roles repeat every five levels: 24 is a spike, 25 a breather, 26 to 28 are
// normal.
LevelRole RoleOf(int32_t n) {
    if (n <= 20) return LevelRole::kTeaching;
    if (n % 5 == 4) return LevelRole::kSpike;
    if (n % 5 == 0) return LevelRole::kBreather;
    return LevelRole::kNormal;
}

const char* RoleName(LevelRole role) {
    switch (role) {
        case LevelRole::kTeaching:
            return "teaching";
        case LevelRole::kNormal:
            return "normal";
        case LevelRole::kSpike:
            return "spike";
        case LevelRole::kBreather:
            return "breather";
    }
    return "?";
}

int32_t SpareMovesFor(LevelRole role, int32_t slipMoves) {
    switch (role) {
        case LevelRole::kSpike:
            // A spike is meant to be hard: its budget is its optimum.
            return 0;
        case LevelRole::kBreather:
            return 2;
        case LevelRole::kNormal:
        case LevelRole::kTeaching:
            return std::max(1, slipMoves);
    }
    return slipMoves;
}

GeneratorTarget TargetFor(int32_t n) {
    GeneratorTarget target;
    if (n <= 20) {
        // The teaching levels: small, one rotator from level 8, generous budgets.
        const double t = std::clamp((n - 1) / 19.0, 0.0, 1.0);
        // Level 1 gets 4 x 5 cells and 3 tiles, level 20 gets 6 x 6 and 6 tiles.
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
    // Past level 200 the clamp holds t at 1, so sizes and counts stop growing and only the role
    // still changes.
    const double t = std::clamp((n - 21) / 179.0, 0.0, 1.0);
    target.role = RoleOf(n);
    target.breather = target.role == LevelRole::kBreather;
    // At most 8 x 9: the board zone's 1000 x 1100 units then give every cell 120 units or more,
    // 44 CSS pixels on a phone 390 pixels wide, a cell a finger can hit.
    target.width = 6 + Round(2.0 * t);
    target.height = 7 + Round(2.0 * t);
    target.doubleSaws = t > 0.6;
    target.tiles = Round(12.0 + 18.0 * t) + (target.doubleSaws ? 2 : 0);
    target.saws = Round(1.5 * t);
    // Rotators besides the one the idea may bring.
    target.minRotators = target.role == LevelRole::kSpike ? 1 : 0;
    // The range starts from the minimum, so a spike's is shifted up by one: level 199 gets 1 to 3
    // rotators.
    target.maxRotators = target.minRotators + Round(1.0 + 1.5 * t);
    target.sawDistance = t > 0.3 ? 2 : 1;
    target.tappableWaiting = 0.5 + 0.3 * t;
    target.minOptimum = Round(9.0 + 17.0 * t);
    target.greedyWinRate = 0.0;  // paced on the planner instead
    target.riders = n > 40;
    // Must come after the ramp, since it scales down what the ramp set. At level 200, 32 tiles
    // become 18 and are capped at 14, and 8 x 9 cells become 7 x 7.
    if (target.breather) {
        target.minRotators = target.maxRotators = 0;
        target.doubleSaws = false;
        target.saws = 0;
        target.tiles = std::min(14, Round(target.tiles * 0.55));
        target.width = std::max(6, target.width - 1);
        target.height = std::max(7, target.height - 2);
        target.minOptimum = 0;
    }
    return target;
}

}  // namespace game::rules
