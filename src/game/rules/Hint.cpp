/*
 * Turns one run of the level solver into a hint: a won board is answered without a search, and
 * otherwise the solver's status decides what is filled in. A line, a cell and a piece are set only
 * when it solved the position.
 */
#include "game/rules/Hint.h"

#include <utility>

namespace game::rules {

HintResult FindHint(const ValueBoard& position, const HintLimits& limits) {
    HintResult hint;
    // A won board needs no tap, so its line would be empty and `front()` below would have nothing
    // to read.
    if (position.Won()) {
        hint.status = HintStatus::kWon;
        return hint;
    }
    LevelSolver::Limits search;
    search.maxStates = limits.maxStates;
    search.maxBytes = limits.maxBytes;
    LevelSolver::Result solved = LevelSolver::Solve(position, search);
    hint.statesExplored = solved.statesExplored;
    switch (solved.status) {
        case LevelSolver::Status::kUnsolvable:
            hint.status = HintStatus::kNoWayThrough;
            return hint;
        case LevelSolver::Status::kGaveUp:
            hint.status = HintStatus::kGaveUp;
            hint.stoppedBy = solved.stoppedBy;
            return hint;
        case LevelSolver::Status::kSolved:
            break;
    }
    // Not won, so a solution has at least one tap.
    hint.status = HintStatus::kTap;
    hint.line = std::move(solved.taps);
    hint.cell = hint.line.front();
    hint.piece = position.RotatorAt(hint.cell) >= 0 ? HintPiece::kRotator : HintPiece::kTile;
    return hint;
}

}  // namespace game::rules
