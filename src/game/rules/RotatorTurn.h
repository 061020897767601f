#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/rules/CellOccupancy.h"
#include "game/rules/Direction.h"
#include "game/rules/Grid.h"

namespace game::rules {

/// A piece on a rotator's hand, as a turn sees it. Entries of kind `kNone` (empty nodes, released
/// tiles) may be passed and are skipped.
struct CarriedPiece {
    PieceKind kind = PieceKind::kNone;
    int32_t cell = kNoCell;          // the cell it stands in now
    int32_t directionInRotator = 0;  // the arm position it lies on now
    int32_t handIndexInRotator = 0;  // the hand whose list holds it (never changes)
    int32_t nodeIndexInRotator = 1;  // its distance from the rotator, from 1
};

/// Where a turn takes one carried piece.
struct TurnLanding {
    /// The destination cell; `kNoCell` when it would lie off the grid (the step is then refused).
    int32_t destination = kNoCell;
    Cell destinationPos;
    /// A half turn glides through the quarter-turn position first. That position may lie off the
    /// grid (`viaCell` is then `kNoCell`); it is never booked or tested. For steps 1 and 3 it is
    /// the destination.
    Cell via;
    int32_t viaCell = kNoCell;
    /// `directionInRotator` on arrival: (d - step) mod 4.
    int32_t newDirection = 0;
};

/// The landing of `piece` after `step` clockwise quarter turns (1..3) of its rotator: it keeps its
/// distance n and moves from arm d to arm (d - step) mod 4, i.e. by n * (v(d') - v(d)) in columns
/// and rows. A non-direction or a step outside 1..3 leaves the piece where it is.
TurnLanding TurnDestination(const Grid& grid, const CarriedPiece& piece, int32_t step);

/// Why a piece refuses a step.
enum class TurnRefusal : uint8_t {
    kNone,
    kOffGrid,       // the piece would land outside the grid
    kTileInTheWay,  // a tile's destination holds a free tile or a tile of another rotator
    kSawOnSaw,      // a saw's destination holds a saw its rotator does not carry
};

/// Whether one carried piece accepts `step` for the rotator in `rotatorCell`. Only the
/// destination is examined, never the glide's via position and never rotators. A tile accepts a
/// destination that is empty, holds a saw (it dies there unless the saw is its rotator's) or holds
/// a tile of its own rotator (that tile moves away in the same turn). A saw accepts any in-grid
/// destination without a saw of another carrier; tiles never stop it.
template <CellOccupancy Board>
TurnRefusal PieceTurnRefusal(const Grid& grid, int32_t rotatorCell, const CarriedPiece& piece,
                             int32_t step, const Board& board) {
    if (piece.kind == PieceKind::kNone) return TurnRefusal::kNone;
    const TurnLanding landing = TurnDestination(grid, piece, step);
    const int32_t target = landing.destination;
    if (target == kNoCell) return TurnRefusal::kOffGrid;
    if (target == piece.cell) return TurnRefusal::kNone;
    if (piece.kind == PieceKind::kTile) {
        if (board.HasTile(target) && board.TileCarrier(target) != rotatorCell) {
            return TurnRefusal::kTileInTheWay;
        }
    } else {
        if (board.HasSaw(target) && board.SawCarrier(target) != rotatorCell) {
            return TurnRefusal::kSawOnSaw;
        }
    }
    return TurnRefusal::kNone;
}

/// The verdict of one step: accepted, or refused by the first piece, in visiting order, that
/// refuses it.
struct StepTest {
    int32_t step = 0;
    bool accepted = true;
    TurnRefusal reason = TurnRefusal::kNone;
    int32_t hand = 0;   // `handIndexInRotator` of the refusing piece
    int32_t entry = 0;  // its 0-based entry: node - 1
};

/// Whether every carried piece accepts `step`. `pieces` are visited in the rotator's order (hands
/// in list order, entries in order); the first refusal ends the visit.
template <CellOccupancy Board>
StepTest CanRotateHand(const Grid& grid, int32_t rotatorCell, std::span<const CarriedPiece> pieces,
                       int32_t step, const Board& board) {
    StepTest test;
    test.step = step;
    for (const CarriedPiece& piece : pieces) {
        const TurnRefusal reason = PieceTurnRefusal(grid, rotatorCell, piece, step, board);
        if (reason != TurnRefusal::kNone) {
            test.accepted = false;
            test.reason = reason;
            test.hand = piece.handIndexInRotator;
            test.entry = piece.nodeIndexInRotator - 1;
            return test;
        }
    }
    return test;
}

/// The rotator's choice on a tap: the smallest clockwise step 1, 2, 3 its pieces accept, or 0.
struct RotateStepChoice {
    int32_t step = 0;
    /// The refused steps before the choice, in order (all three when `step` is 0).
    std::array<StepTest, 3> refusals{};
    int32_t refusalCount = 0;
};

/// Tries steps 1, 2, 3 in turn and takes the first every carried piece accepts; 0 when none. A
/// rotator carrying nothing (or only saws with room) therefore turns a quarter clockwise.
template <CellOccupancy Board>
RotateStepChoice GetRotateStep(const Grid& grid, int32_t rotatorCell,
                               std::span<const CarriedPiece> pieces, const Board& board) {
    RotateStepChoice choice;
    for (int32_t step = 1; step <= 3; ++step) {
        const StepTest test = CanRotateHand(grid, rotatorCell, pieces, step, board);
        if (test.accepted) {
            choice.step = step;
            return choice;
        }
        choice.refusals[choice.refusalCount++] = test;
    }
    return choice;
}

/// "CAN NOT ROTATE AT  HAND " + hand + "  NODE " + entry, for a refused step.
std::string CanNotRotateLogLine(const StepTest& test);

/// The last log line of a tap on the rotator: "ROT STEP " + step, or "CAN NOT ROTATE" for 0.
std::string RotateResultLogLine(int32_t step);

/// Every log line of a tap on the rotator, in order: one refusal line per refused step, then
/// "ROT STEP " + step, or "CAN NOT ROTATE" when no step is accepted.
std::vector<std::string> RotateLogLines(const RotateStepChoice& choice);

/// The arms' rotation about z for a step, in degrees: -90 (1), -180 (2), +90 (3, shown as a
/// quarter turn counter-clockwise); 0 otherwise.
float ArmTurnDegrees(int32_t step);

/// Seconds of the arm animation: 0.125 per quarter turn for steps 1 and 2, and 0.125 for step 3,
/// which turns the short way round; 0 otherwise.
float ArmTurnSeconds(int32_t step);

/// Seconds of one glide of a carried piece; a half turn takes two.
inline constexpr float kGlideSeconds = 0.125f;

/// The booking of one carried piece's move.
struct PieceTurn {
    PieceKind kind = PieceKind::kNone;
    int32_t from = kNoCell;
    TurnLanding landing;
    /// Tile: its destination holds a saw its rotator does not carry; that saw becomes `nextSaw`
    /// and cuts the tile on arrival. (A saw of its own rotator is disregarded: it moves away.)
    bool cutOnArrival = false;
    /// Saw: its destination holds a free tile or a tile of another rotator; that tile is cut at
    /// once, when the saw books its move. Tiles of its own rotator are spared.
    bool killsTile = false;
};

/// Decides the move of one carried piece by an accepted `step` (`BookTurn` lists them for the
/// whole turn). Asked piece by piece against the live board, or for every piece against the board
/// as it was before the turn, the answers are the same.
template <CellOccupancy Board>
PieceTurn PlanPieceTurn(const Grid& grid, int32_t rotatorCell, const CarriedPiece& piece,
                        int32_t step, const Board& board) {
    PieceTurn turn;
    turn.kind = piece.kind;
    turn.from = piece.cell;
    turn.landing = TurnDestination(grid, piece, step);
    const int32_t target = turn.landing.destination;
    if (target == kNoCell || target == piece.cell) return turn;
    if (piece.kind == PieceKind::kTile) {
        turn.cutOnArrival = board.HasSaw(target) && board.SawCarrier(target) != rotatorCell;
    } else if (piece.kind == PieceKind::kSaw) {
        turn.killsTile = board.HasTile(target) && board.TileCarrier(target) != rotatorCell;
    }
    return turn;
}

/// A whole tap on a rotator: the step choice and, when it turns, the move of every carried piece
/// in visiting order (empty entries left out).
struct RotatorTurnPlan {
    RotateStepChoice choice;
    std::vector<PieceTurn> moves;
};

/// Plans the tap on the rotator in `rotatorCell` against the board as it stands before the turn.
template <CellOccupancy Board>
RotatorTurnPlan PlanRotatorTurn(const Grid& grid, int32_t rotatorCell,
                                std::span<const CarriedPiece> pieces, const Board& board) {
    RotatorTurnPlan plan;
    plan.choice = GetRotateStep(grid, rotatorCell, pieces, board);
    if (plan.choice.step == 0) return plan;
    for (const CarriedPiece& piece : pieces) {
        if (piece.kind == PieceKind::kNone) continue;
        plan.moves.push_back(PlanPieceTurn(grid, rotatorCell, piece, plan.choice.step, board));
    }
    return plan;
}

}  // namespace game::rules
