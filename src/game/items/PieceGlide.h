#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/tween/TweenHandle.h"
#include "game/items/SceneBoard.h"
#include "game/rules/PieceMoves.h"
#include "game/rules/RotatorTurn.h"

namespace engine {
class GameObject;
}

namespace game {

/// How the pieces move on screen once a move is booked.
///
/// A turn: the glide of a carried tile or saw to the cell its rotator's turn has booked for it:
/// one glide of `rules::kGlideSeconds` to the destination or, for a half turn, two, the first to
/// the quarter-turn position. For each glide the piece is made a child of the glide's target
/// keeping its world position, then moves to the target's centre with linear ease.
///
/// A flight: a tile flying off the board or into a saw, straight along its direction.
class PieceGlide {
public:
    /// Starts the glide of `piece` on `board` and returns true; `onArrive` runs when the last
    /// glide ends (never, if the piece is destroyed first). Returns false, and starts nothing,
    /// when the destination is not one of the board's cells.
    static bool Start(const SceneBoard& board, engine::GameObject* piece,
                      const rules::TurnLanding& landing, int32_t step,
                      std::function<void()> onArrive);

    /// Animates a booked turn of `step`: every carried piece glides to its cell, and a saw's
    /// victim is cut where it stands. `moved` are the objects `SceneBoard::Book` returned for
    /// `moves`; `pieces` the carried pieces the turn was booked for.
    static void PlayTurn(const SceneBoard& board, const rules::PieceMoves& moves,
                         std::span<const ScenePiece> moved,
                         std::span<const rules::CarriedPiece> pieces, int32_t step);

    /// The flight of a tile `cells` cells along `direction`, in the frame of its cell, with
    /// linear ease and `TileElement::kSecondsPerCell` a cell. Inactive for a non-direction.
    static engine::TweenHandle FlyAlong(engine::GameObject* tile, float tileSize, int32_t direction,
                                        int32_t cells);
};

}  // namespace game
