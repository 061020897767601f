#pragma once

#include <cstdint>

namespace game::rules {

/// Index used for "no cell": off the grid, not found, or no carrying rotator.
inline constexpr int32_t kNoCell = -1;

/// A cell position by column and row. It may lie off the grid (a glide can pass there).
struct Cell {
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(const Cell&, const Cell&) = default;
};

/// A point in the board generator's local frame (x to the right, y upward).
struct Point2 {
    float x = 0.0f;
    float y = 0.0f;
};

/// The board's W x H grid of square cells. Columns x grow to the right, rows y grow downward from
/// the top row 0, and cells are numbered row by row: index = x + y * W.
///
/// Index arithmetic alone runs on into the next row at a row's end, so every border decision here
/// goes through column and row; nothing below ever yields an index outside 0 .. W * H - 1 except
/// `kNoCell`.
struct Grid {
    int32_t width = 0;
    int32_t height = 0;

    int32_t CellCount() const { return width * height; }

    /// x + y * W. Does not check the bounds.
    int32_t CellIndex(int32_t x, int32_t y) const { return x + y * width; }
    int32_t CellIndex(Cell c) const { return CellIndex(c.x, c.y); }

    /// Column and row of a cell index in the grid.
    int32_t PosX(int32_t index) const { return index % width; }
    int32_t PosY(int32_t index) const { return index / width; }
    Cell PosOf(int32_t index) const { return {PosX(index), PosY(index)}; }

    /// In-grid tests by column and row.
    bool Contains(int32_t x, int32_t y) const {
        return x >= 0 && x < width && y >= 0 && y < height;
    }
    bool Contains(Cell c) const { return Contains(c.x, c.y); }
    bool ContainsIndex(int32_t index) const { return index >= 0 && index < CellCount(); }

    /// Index of an in-grid position, `kNoCell` off the grid.
    int32_t IndexOrNone(Cell c) const { return Contains(c) ? CellIndex(c) : kNoCell; }

    /// Cell-index offset of one step in direction d: -W, -1, +W, +1 for 0 up, 1 left, 2 down,
    /// 3 right; 0 for a non-direction. Only meaningful together with a border test.
    int32_t StepOffset(int32_t d) const;

    /// The cell `distance` steps from `index` in direction `d`, or `kNoCell` when that leaves the
    /// grid (by column and row, so a row never wraps) or `d` is not a direction.
    int32_t CellAt(int32_t index, int32_t d, int32_t distance) const;

    /// The neighbour of `index` in direction `d`, or `kNoCell` at the border.
    int32_t Neighbor(int32_t index, int32_t d) const { return CellAt(index, d, 1); }

    /// How many cells lie between `index` and the grid's edge in direction `d`: y for up, x for
    /// left, H - 1 - y for down, W - 1 - x for right; 0 for a non-direction.
    int32_t CellsAhead(int32_t index, int32_t d) const;

    /// Centre of the square at `c` in the board generator's local frame, for cells of edge
    /// `tileSize`: the grid is centred on the origin, row 0 on top. Works for positions off the
    /// grid too, such as the position a half turn glides through.
    Point2 CellCentre(Cell c, float tileSize) const;
};

}  // namespace game::rules
