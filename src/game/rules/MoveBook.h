#pragma once

#include <cstdint>
#include <span>

#include "game/rules/CellOccupancy.h"
#include "game/rules/Grid.h"
#include "game/rules/PieceMoves.h"
#include "game/rules/RotatorTurn.h"
#include "game/rules/TileScan.h"

namespace game::rules {

// The one booking of each kind of move. The value board and the scene both take the list these
// return and apply it (`ApplyMoves`); the scene then animates each move.

/// A tap on a tile: what the scan found, and the tile's move (none when it cannot move).
struct SlideBooking {
    TileScan scan;
    SlideMoves moves;
};

/// Books the slide of the tile in `origin` facing `direction`: it stops in front of what blocks
/// it, flies into the first saw of its free run, or flies off the board.
template <CellOccupancy Board>
SlideBooking BookSlide(const Grid& grid, int32_t origin, int32_t direction, const Board& board) {
    SlideBooking booking;
    booking.scan = FindNearestCell(grid, origin, direction, board);
    const TileScan& scan = booking.scan;
    if (!scan.LeavesCell()) return booking;
    const bool stops = scan.outcome == SlideOutcome::kStop;
    booking.moves.push_back({PieceKind::kTile, origin, scan.destination, !stops, false, false, 0});
    return booking;
}

/// Books an accepted `step` of the rotator in `rotatorCell`: one move per carried piece, in
/// visiting order, each saw followed by the tile it cuts where it stands (a free tile or one of
/// another rotator). Everything is decided against the board as it is before the turn.
template <CellOccupancy Board>
PieceMoves BookTurn(const Grid& grid, int32_t rotatorCell, std::span<const CarriedPiece> pieces,
                    int32_t step, const Board& board) {
    PieceMoves moves;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const CarriedPiece& piece = pieces[i];
        if (piece.kind == PieceKind::kNone) continue;
        const PieceTurn turn = PlanPieceTurn(grid, rotatorCell, piece, step, board);
        const int32_t to = turn.landing.destination;
        if (to == kNoCell) continue;  // a refused step books nothing for this piece
        moves.push_back({piece.kind, piece.cell, to, turn.cutOnArrival, turn.cutOnArrival, true,
                         static_cast<int32_t>(i)});
        if (turn.killsTile) moves.push_back({PieceKind::kTile, to, to, true, false, false, -1});
    }
    return moves;
}

}  // namespace game::rules
