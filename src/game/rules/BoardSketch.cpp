/*
 * Builds a level record piece by piece and answers whether a cell is free or a tile there could
 * leave. The answers come from a ValueBoard made from the record, rebuilt only when asked for
 * after a change.
 */
#include "game/rules/BoardSketch.h"

#include "game/rules/TileScan.h"

namespace game::rules {

BoardSketch::BoardSketch(int32_t width, int32_t height)
    : grid_{width, height}, reserved_(static_cast<size_t>(grid_.CellCount()), false) {
    level_.sizeWidth = width;
    level_.sizeHeight = height;
}

bool BoardSketch::Open(int32_t cell) const {
    // kNoCell has to be ruled out before the cell is used as an index.
    if (cell == kNoCell || reserved_[static_cast<size_t>(cell)]) return false;
    const ValueBoard& b = Board();
    return !b.HasTile(cell) && !b.HasSaw(cell) && !b.HasRotator(cell);
}

bool BoardSketch::ClearRay(int32_t cell, int32_t d) const {
    const SlideOutcome outcome = FindNearestCell(grid_, cell, d, Board()).outcome;
    return outcome == SlideOutcome::kOffBoard || outcome == SlideOutcome::kSawCut;
}

void BoardSketch::PutTile(int32_t cell, int32_t d) {
    level_.tiles.push_back({grid_.PosX(cell), grid_.PosY(cell), d});
    // Without this mark, Open and ClearRay would go on answering from the board before this tile.
    stale_ = true;
}

void BoardSketch::PutSaw(int32_t cell) {
    level_.saws.push_back({grid_.PosX(cell), grid_.PosY(cell)});
    stale_ = true;
}

void BoardSketch::PutRotator(game::RotatorComponent rotator) {
    level_.rotators.push_back(std::move(rotator));
    stale_ = true;
}

const ValueBoard& BoardSketch::Board() const {
    if (stale_) {
        board_ = ValueBoard::FromLevel(level_);
        stale_ = false;
    }
    return board_;
}

}  // namespace game::rules
