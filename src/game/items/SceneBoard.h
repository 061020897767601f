#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/rules/BoardSession.h"
#include "game/rules/CellOccupancy.h"
#include "game/rules/Grid.h"
#include "game/rules/PieceMoves.h"

namespace engine {
class GameObject;
}

namespace game {

class SawElement;
class TileElement;
class TileHolder;

/// The object a booked move moved in the scene: a tile or a saw.
struct ScenePiece {
    TileElement* tile = nullptr;
    SawElement* saw = nullptr;
};

/// The board being played, as the pieces know it: its grid, its cells (the board controller's
/// `tileHolderList`), the edge of a cell and the object the cells hang under. The board
/// controller owns it; building a level sets it up and wires a reference to it into every cell
/// and piece.
///
/// It is what the rule functions read (`rules::CellOccupancy`; a destroyed piece reads as absent,
/// a carried piece names its rotator by the rotator's cell) and where a booked tap is written.
/// The pieces are a view of the board session: they report their motions to it here, and it
/// learns from them when what it booked has been shown.
class SceneBoard {
public:
    using Motion = rules::BoardSession::Motion;
    using MotionTicket = rules::BoardSession::MotionTicket;

    SceneBoard(const std::vector<engine::Ref<TileHolder>>& cells, rules::BoardSession& session)
        : cells_(cells), session_(session) {}
    SceneBoard(const SceneBoard&) = delete;
    SceneBoard& operator=(const SceneBoard&) = delete;

    /// Set at every build: the level's grid, the cell edge and the cells' parent object.
    void SetUp(const rules::Grid& grid, float tileSize, engine::GameObject* frame);

    const rules::Grid& grid() const { return grid_; }
    float tileSize() const { return tileSize_; }
    /// The object the cells hang under (the board generator's).
    engine::GameObject* frame() const;
    /// The cell of index `cell`, or null outside the board.
    TileHolder* Cell(int32_t cell) const;
    /// Centre of the square at `c` in the frame's local coordinates, on the grid or off it.
    engine::Vec3 CellPosition(rules::Cell c) const;

    /// A piece's motion begins (when its tween starts) and ends (when it completes, is cut short
    /// or its piece is destroyed); see `rules::BoardSession`. Ending replaces the ticket with a
    /// dead one, so ending twice is harmless.
    MotionTicket BeginMotion(Motion kind) const { return session_.BeginMotion(kind); }
    void EndMotion(MotionTicket& ticket) const { session_.EndMotion(ticket); }

    // ---- the accessor the rules read ----
    bool HasTile(int32_t cell) const;
    bool HasSaw(int32_t cell) const;
    bool HasRotator(int32_t cell) const;
    int32_t TileCarrier(int32_t cell) const;
    int32_t SawCarrier(int32_t cell) const;

    /// Writes a booked tap into the cells and the pieces' `tileHolder`, and returns the object
    /// each move moved. `pieces` are the objects the booking was made for, by the moves' `piece`
    /// entry (the slid tile, or the turn's carried pieces); a saw's victim is the tile its cell
    /// names. A cell forgets a piece only while it still refers to it.
    template <size_t N>
    std::vector<ScenePiece> Book(const rules::PieceList<N>& moves,
                                 std::span<const ScenePiece> pieces);

    /// The cells as the writable partner of the rules (`rules::CellBooking`), for `Book`.
    class Writer;

private:
    void Lift(const rules::PieceMove& move, const ScenePiece& piece);
    void Land(const rules::PieceMove& move, const ScenePiece& piece);

    const std::vector<engine::Ref<TileHolder>>& cells_;
    rules::BoardSession& session_;
    rules::Grid grid_;
    float tileSize_ = 1.0f;
    engine::Ref<engine::GameObject> frame_;
};

static_assert(rules::CellOccupancy<SceneBoard>);

class SceneBoard::Writer {
public:
    Writer(SceneBoard& board, std::span<const ScenePiece> pieces, std::vector<ScenePiece>& moved)
        : board_(board), pieces_(pieces), moved_(moved) {}
    void Lift(size_t i, const rules::PieceMove& move);
    void Land(size_t i, const rules::PieceMove& move) { board_.Land(move, moved_[i]); }

private:
    SceneBoard& board_;
    std::span<const ScenePiece> pieces_;
    std::vector<ScenePiece>& moved_;
};

static_assert(rules::CellBooking<SceneBoard::Writer>);

template <size_t N>
std::vector<ScenePiece> SceneBoard::Book(const rules::PieceList<N>& moves,
                                         std::span<const ScenePiece> pieces) {
    std::vector<ScenePiece> moved(moves.size());
    Writer writer(*this, pieces, moved);
    rules::ApplyMoves(moves, writer);
    return moved;
}

}  // namespace game
