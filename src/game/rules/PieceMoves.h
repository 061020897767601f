#pragma once

#include <algorithm>
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>

#include "game/configs/LevelLimits.h"
#include "game/rules/CellOccupancy.h"
#include "game/rules/Grid.h"

namespace game::rules {

/// One piece's move in a booked tap: where it leaves and where it goes.
///
/// Kept trivial (no member initialisers) so a list of them costs nothing to set up: the solver
/// books a tap for every position it reaches.
struct PieceMove {
    PieceKind kind;
    /// The cell the piece leaves.
    int32_t from;
    /// The cell it now belongs to; `kNoCell` for a tile flying off the board. A tile flying into
    /// a saw goes to the saw's cell, and a tile cut where it stands goes to its own cell.
    int32_t to;
    /// The piece (a tile) leaves the board through this move; it is counted once.
    bool removed;
    /// A turned tile lands on a saw its rotator does not carry and dies there on arrival.
    bool cutOnArrival;
    /// Moved by its rotator's turn: it stays on its arm. Otherwise a slid tile leaves its hand.
    bool turned;
    /// The entry of the turn's carried pieces (or 0 for the slid tile) this move moves; -1 for a
    /// tile cut where it stands by a saw landing on it.
    int32_t piece;

    /// A tile cut where it stands by a turned saw.
    bool Victim() const { return piece < 0; }
};

/// The moves of one tap, in the order they were decided: a list of fixed capacity `N` that never
/// allocates. A slide moves one tile; a turn moves at most four arms of `kMaxBoardSide - 1`
/// pieces, and each carried saw cuts at most one tile (`PieceMoves`).
template <size_t N>
class PieceList {
public:
    static constexpr size_t kCapacity = N;

    PieceList() {}
    // Copies only the moves in the list, not the whole capacity.
    PieceList(const PieceList& other) { *this = other; }
    PieceList& operator=(const PieceList& other) {
        Assign(other);
        return *this;
    }
    /// Takes the moves of a list of any capacity; they must fit.
    template <size_t M>
    void Assign(const PieceList<M>& other) {
        size_ = other.size();
        std::copy(other.begin(), other.end(), items_.begin());
    }

    void clear() { size_ = 0; }
    void push_back(const PieceMove& move) { items_[size_++] = move; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const PieceMove& operator[](size_t i) const { return items_[i]; }
    const PieceMove* begin() const { return items_.data(); }
    const PieceMove* end() const { return items_.data() + size_; }

private:
    std::array<PieceMove, N> items_;  // left uninitialised beyond `size_`
    size_t size_ = 0;
};

using SlideMoves = PieceList<1>;
using PieceMoves = PieceList<8 * static_cast<size_t>(game::LevelLimits::kMaxBoardSide)>;

/// The writable partner of `CellOccupancy`: a board that can apply a list of piece moves.
/// `Lift(i, move)` takes the piece of `moves[i]` out of `move.from`; `Land(i, move)` puts it
/// where the move says (or lets it go when it is removed). The board keeps what it lifted by `i`.
template <class Board>
concept CellBooking = requires(Board& board, size_t i, const PieceMove& move) {
    board.Lift(i, move);
    board.Land(i, move);
};

/// Applies a booked tap. Every piece leaves its cell before any lands: the pieces of one turn
/// may trade cells, and a saw's victim must be gone before the saw takes its cell.
template <size_t N, CellBooking Board>
void ApplyMoves(const PieceList<N>& moves, Board& board) {
    for (size_t i = 0; i < moves.size(); ++i) board.Lift(i, moves[i]);
    for (size_t i = 0; i < moves.size(); ++i) board.Land(i, moves[i]);
}

}  // namespace game::rules
