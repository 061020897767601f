/*
 * Answers by cell index which pieces stand where, and writes booked moves back into the cells. The
 * queries go through Cell, so an index outside the list reads like an empty cell. During a
 * booking, Writer::Lift settles which object a move concerns and clears its old cell; Land then
 * puts that same object into its new cell. The two share one entry per move, so a move has to be
 * lifted before it is landed.
 */
#include "game/items/SceneBoard.h"

#include "engine/core/GameObject.h"
#include "game/items/RotatorElement.h"
#include "game/items/SawElement.h"
#include "game/items/TileElement.h"
#include "game/items/TileHolder.h"

namespace game {

namespace {

// A null rotator and a rotator without a cell give the same answer, kNoCell.
int32_t CarrierCell(const RotatorElement* rotator) {
    if (!rotator) return rules::kNoCell;
    const TileHolder* cell = rotator->tileHolder;
    return cell ? cell->cellIndex : rules::kNoCell;
}

}  // namespace

void SceneBoard::SetUp(const rules::Grid& grid, float tileSize, engine::GameObject* frame) {
    grid_ = grid;
    tileSize_ = tileSize;
    frame_ = frame;
}

engine::GameObject* SceneBoard::frame() const {
    return frame_;
}

TileHolder* SceneBoard::Cell(int32_t cell) const {
    if (cell < 0 || static_cast<size_t>(cell) >= cells_.size()) return nullptr;
    return cells_[static_cast<size_t>(cell)];
}

engine::Vec3 SceneBoard::CellPosition(rules::Cell c) const {
    const rules::Point2 p = grid_.CellCentre(c, tileSize_);
    return {p.x, p.y, 0.0f};
}

bool SceneBoard::HasTile(int32_t cell) const {
    const TileHolder* holder = Cell(cell);
    return holder && holder->tile;
}

bool SceneBoard::HasSaw(int32_t cell) const {
    const TileHolder* holder = Cell(cell);
    return holder && holder->saw;
}

bool SceneBoard::HasRotator(int32_t cell) const {
    const TileHolder* holder = Cell(cell);
    return holder && holder->rotator;
}

// kNoCell covers three cases alike: no such cell, a cell without a tile, and a tile no rotator
// carries.
int32_t SceneBoard::TileCarrier(int32_t cell) const {
    const TileHolder* holder = Cell(cell);
    const TileElement* tile = holder ? holder->tile.get() : nullptr;
    return tile ? CarrierCell(tile->rotatorParent) : rules::kNoCell;
}

int32_t SceneBoard::SawCarrier(int32_t cell) const {
    const TileHolder* holder = Cell(cell);
    const SawElement* saw = holder ? holder->saw.get() : nullptr;
    return saw ? CarrierCell(saw->rotatorParent) : rules::kNoCell;
}

// Fills entry i for Land to read. With one piece passed, as for a slide, move.piece 0 picks it,
// while -1 or 1 falls through to the tile on the cell. That tile must be read before the board
// clears the cell. If neither is found, the entry keeps two nulls and both steps leave the cells
// alone.
void SceneBoard::Writer::Lift(size_t i, const rules::PieceMove& move) {
    ScenePiece& piece = moved_[i];
    if (move.piece >= 0 && static_cast<size_t>(move.piece) < pieces_.size()) {
        piece = pieces_[static_cast<size_t>(move.piece)];
    } else if (const TileHolder* cell = board_.Cell(move.from)) {
        piece = {cell->tile.get(), nullptr};  // a saw's victim: the tile its cell names
    }
    board_.Lift(move, piece);
}

void SceneBoard::Lift(const rules::PieceMove& move, const ScenePiece& piece) {
    TileHolder* from = Cell(move.from);
    if (!from) return;
    if (move.kind == rules::PieceKind::kTile) {
        // If the cell already names tile B while tile A is being lifted, B stays.
        if (piece.tile && from->tile.get() == piece.tile) from->tile = nullptr;
    } else if (piece.saw && from->saw.get() == piece.saw) {
        from->saw = nullptr;
    }
}

void SceneBoard::Land(const rules::PieceMove& move, const ScenePiece& piece) {
    TileHolder* to = Cell(move.to);
    if (move.kind == rules::PieceKind::kSaw) {
        if (!piece.saw || !to) return;
        // Cell and saw are linked both ways at booking time; TileElement::Arrive later compares
        // the saw's holder with the tile's to decide on a cut.
        piece.saw->tileHolder = to;
        to->saw = piece.saw;
        return;
    }
    TileElement* tile = piece.tile;
    // A victim was taken off its cell by Lift and lands nowhere; its own tileHolder is left as it
    // was.
    if (!tile || move.Victim()) return;
    if (!move.removed || move.cutOnArrival) {
        // A tile turned onto a saw stands on its cell until it is cut there on arrival.
        if (!to) return;
        tile->tileHolder = to;
        to->tile = tile;
    } else if (move.to == rules::kNoCell) {
        tile->tileHolder = nullptr;  // it flies off the board
    }
    // A tile flying into a saw keeps its cell as the frame of its flight; no cell names it.
}

}  // namespace game
