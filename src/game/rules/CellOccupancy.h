#pragma once

#include <concepts>
#include <cstdint>

namespace game::rules {

/// What the board's decisions need to know about the cells, and nothing more.
///
/// The rule functions take the board as a template parameter satisfying this concept, so the
/// scene (a thin view over the board controller's cells) and the level tools' value board each
/// pass their own cheap type and no call goes through a virtual table. Every call gets a cell
/// index in 0 .. W * H - 1; the rules never ask about a cell outside the grid.
///
/// - `HasTile(cell)`, `HasSaw(cell)`, `HasRotator(cell)`: whether the cell refers to a tile, a saw,
///   a rotator (a destroyed piece reads as absent).
/// - `TileCarrier(cell)`: the cell index of the rotator that carries the tile in `cell`, or
///   `kNoCell` for a free tile. Asked only when `HasTile(cell)` is true. Rotators never move, so
///   the rotator's own cell names it.
/// - `SawCarrier(cell)`: the same for the saw in `cell`; asked only when `HasSaw(cell)` is true.
template <class Board>
concept CellOccupancy = requires(const Board& board, int32_t cell) {
    { board.HasTile(cell) } -> std::convertible_to<bool>;
    { board.HasSaw(cell) } -> std::convertible_to<bool>;
    { board.HasRotator(cell) } -> std::convertible_to<bool>;
    { board.TileCarrier(cell) } -> std::convertible_to<int32_t>;
    { board.SawCarrier(cell) } -> std::convertible_to<int32_t>;
};

/// The kind of a piece a rotator arm carries at one node.
enum class PieceKind : uint8_t { kNone, kTile, kSaw };

}  // namespace game::rules
