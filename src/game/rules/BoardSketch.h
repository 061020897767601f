#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "game/configs/LevelData.h"
#include "game/rules/Grid.h"
#include "game/rules/ValueBoard.h"

namespace game::rules {

/// A board while it is drawn: the record so far, and the value board it makes, which says what
/// stands where and how a tile's slide would end. Cells are also kept back (reserved) for the
/// rotators' arms and the tiles that wait for their saws.
class BoardSketch {
public:
    BoardSketch(int32_t width, int32_t height);

    const Grid& grid() const { return grid_; }
    const game::LevelData& level() const { return level_; }
    game::LevelData Take() { return std::move(level_); }

    /// Holds no piece and is not kept back.
    bool Open(int32_t cell) const;
    void Reserve(int32_t cell) { reserved_[static_cast<size_t>(cell)] = true; }

    /// Nothing stops a tile leaving `cell` in direction `d`: tapped now it would fly off the
    /// board or into a saw, which clears it just as well.
    bool ClearRay(int32_t cell, int32_t d) const;

    void PutTile(int32_t cell, int32_t d);
    void PutSaw(int32_t cell);
    void PutRotator(game::RotatorComponent rotator);

    /// The directions a tile may be given: all four, or three when the board is one half of a
    /// mirrored layout and no tile may face the other half.
    const std::vector<int32_t>& Directions() const { return directions_; }
    void SetDirections(std::vector<int32_t> directions) { directions_ = std::move(directions); }

    /// Built again after each piece placed, not after each cell looked at.
    const ValueBoard& Board() const;

private:
    Grid grid_;
    game::LevelData level_;
    std::vector<bool> reserved_;
    mutable ValueBoard board_;
    mutable bool stale_ = true;
    std::vector<int32_t> directions_{0, 1, 2, 3};
};

}  // namespace game::rules
