/*
 * Words the duplicate-hand warning and finds the arm segments past the farthest piece still
 * carried.
 */
#include "game/rules/RotatorAssembly.h"

namespace game::rules {

std::string DuplicateHandWarning(const Grid& grid, int32_t rotatorCell, int32_t direction) {
    return "Rotator at (" + std::to_string(grid.PosX(rotatorCell)) + ", " +
           std::to_string(grid.PosY(rotatorCell)) + "): second hand for direction " +
           std::to_string(direction) + " ignored";
}

SegmentRange SegmentsToHide(std::span<const PieceKind> entries, int32_t segmentCount) {
    // With entries tile, none, none and 3 segments this ends at 1, hiding 1..2; all empty hides
    // 0..2.
    int32_t carriedEnd = static_cast<int32_t>(entries.size());
    while (carriedEnd > 0 && entries[carriedEnd - 1] == PieceKind::kNone) --carriedEnd;
    return {carriedEnd, segmentCount - 1};
}

}  // namespace game::rules
