/*
 * Turns a value board into the notation's picture by answering, cell by cell, what PrintBoard asks
 * for. ToText is defined here and only forwards to BoardText.
 */
#include "game/rules/BoardText.h"

#include "game/rules/ValueBoard.h"

namespace game::rules {

CellPieces PiecesAt(const ValueBoard& board, int32_t cell) {
    CellPieces pieces;
    pieces.rotator = board.HasRotator(cell);
    // Direction, carrier and state are read only where a tile stands; the saw's carrier below is
    // guarded the same way by `&&`.
    if (board.HasTile(cell)) {
        pieces.tile = board.TileDirection(cell);
        pieces.tileCarried = board.TileCarrier(cell) != kNoCell;
        pieces.tileState = board.TileStateAt(cell);
    }
    pieces.saw = board.HasSaw(cell);
    pieces.sawCarried = pieces.saw && board.SawCarrier(cell) != kNoCell;
    return pieces;
}

std::string BoardText(const ValueBoard& board) {
    const Grid& grid = board.grid();
    return PrintBoard(grid.width, grid.height,
                      [&](int32_t x, int32_t y) { return PiecesAt(board, grid.CellIndex(x, y)); });
}

std::string ValueBoard::ToText() const {
    return BoardText(*this);
}

}  // namespace game::rules
