/*
 * Turns cell indices and direction codes into offsets, neighbours, edge distances and local
 * coordinates, without keeping any state between calls.
 */
#include "game/rules/Grid.h"

#include "game/rules/Direction.h"

namespace game::rules {

int32_t Grid::StepOffset(int32_t d) const {
    switch (d) {
        case kUp:
            return -width;
        case kLeft:
            return -1;
        case kDown:
            return width;
        case kRight:
            return 1;
        default:
            return 0;
    }
}

int32_t Grid::CellAt(int32_t index, int32_t d, int32_t distance) const {
    if (!IsDirection(d) || !ContainsIndex(index)) return kNoCell;
    // On a grid 5 wide, one step right from index 4 gives column 5, row 0, which IndexOrNone
    // rejects; adding 1 to the index would reach row 1 instead.
    const Cell c{PosX(index) + DeltaX(d) * distance, PosY(index) + DeltaY(d) * distance};
    return IndexOrNone(c);
}

int32_t Grid::CellsAhead(int32_t index, int32_t d) const {
    switch (d) {
        case kUp:
            return PosY(index);
        case kLeft:
            return PosX(index);
        case kDown:
            return height - 1 - PosY(index);
        case kRight:
            return width - 1 - PosX(index);
        default:
            return 0;
    }
}

Point2 Grid::CellCentre(Cell c, float tileSize) const {
    const float left = static_cast<float>(width) * -0.5f * tileSize;
    const float top = static_cast<float>(height) * 0.5f * tileSize;
    // The 0.5 moves from corner to centre: with 4 columns of size 1, column 0 lies at -1.5.
    return {left + tileSize * (static_cast<float>(c.x) + 0.5f),
            top - tileSize * (static_cast<float>(c.y) + 0.5f)};
}

}  // namespace game::rules
